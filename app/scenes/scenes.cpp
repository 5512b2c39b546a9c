/*
 * Gives a world what it needs to load its data. The type registrations of the engine, game and
 * service modules are gathered in one registry, which is installed together with the resolved data
 * folder, and the boot and level scene indices are then tied to their scene files. Last comes the
 * clip event handler, which is set on the Animator class and not on this world, so it finds its
 * registry through the object that raised the event.
 */
#include "app/scenes/scenes.h"

#include <memory>

#include "common/register_common_types.h"
#include "engine/anim/animator.h"
#include "engine/anim/register_anim_types.h"
#include "engine/audio/register_audio_types.h"
#include "engine/core/world.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/serialize/data_dir.h"
#include "engine/serialize/data_system.h"
#include "engine/serialize/type_registry.h"
#include "engine/ui/register_ui_types.h"
#include "game/battle/register_battle_types.h"
#include "game/content/register_content_types.h"
#include "game/crowd/register_crowd_types.h"
#include "game/level/register_level_types.h"
#include "game/progress/register_progress_types.h"
#include "store/register_store_types.h"
#include "sdk/daily_rewards/register_daily_rewards_types.h"
#include "services/ads/register_ads_types.h"
#include "services/cross_promotion/register_cross_promotion_types.h"
#include "services/notifications/register_notification_types.h"
#include "services/tracking/register_tracking_types.h"
#include "ui/register_ui_game_types.h"

namespace varnok {

void RegisterScenes(engine::World& world, const std::string& dataDir) {
    // Filled here while this function still holds it: the move into InstallData leaves this
    // pointer null, so the types of a new module have to be registered before that call.
    auto registry = std::make_shared<engine::TypeRegistry>();
    engine::RegisterAnimTypes(*registry);
    GameCommon::RegisterCommonTypes(*registry);
    engine::RegisterAudioTypes(*registry);
    engine::RegisterPhysicsTypes(*registry);
    engine::RegisterRenderTypes(*registry);
    engine::RegisterUiTypes(*registry);
    RegisterStoreTypes(*registry);
    RegisterLevelTypes(*registry);
    RegisterUiGameTypes(*registry);
    RegisterTrackingTypes(*registry);
    RegisterAdsTypes(*registry);
    sdk::RegisterDailyRewardsTypes(*registry);
    RegisterCrossPromotionTypes(*registry);
    RegisterNotificationTypes(*registry);
    RegisterCrowdTypes(*registry);
    RegisterContentTypes(*registry);
    RegisterProgressTypes(*registry);
    RegisterBattleTypes(*registry);
    engine::InstallData(world, std::move(registry), engine::ResolveDataDir(dataDir));
    engine::RegisterSceneFile(world, kBootSceneIndex, "boot");
    engine::RegisterSceneFile(world, kLevelSceneIndex, "level");
    // A clip's events call the methods of that name on the animated object's
    // components, as its own world's types know them; the game, the level
    // tool and the tests all play the boss's throws and fire this way.
    engine::Animator::SetClipEventHandler([](engine::GameObject& object, const std::string& method) {
        // Looked up anew for each event, so the lambda captures nothing and can outlive this call
        // and the world it was given. With a null registry no method is called and the result is
        // 0.
        const engine::TypeRegistry* types = object.world().GetSystem<engine::DataSystem>().registry();
        return types ? types->CallOnObject(object, method) : 0;
    });
}

}  // namespace varnok
