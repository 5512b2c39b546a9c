/*
 * Binds string keys to the members of three types in the engine's type registry, so that fields
 * and the OnClaim method can be reached by name. The keys are independent of the C++ identifiers:
 * renaming a member in code leaves its key alone, while editing a string changes the name that
 * data has to use.
 */
#include "sdk/daily_rewards/register_daily_rewards_types.h"

#include "engine/serialize/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "sdk/daily_rewards/daily_rewards_interface.h"

namespace sdk {

void RegisterDailyRewardsTypes(engine::TypeRegistry& registry) {
    registry.Register<DailyReward>("DailyReward").Field("reward", &DailyReward::reward).Field("unit", &DailyReward::unit);
    registry.Register<DailyRewardsTable>("DailyRewardsTable").Field("rewards", &DailyRewardsTable::rewards);
    registry.Register<DailyRewardsInterface>("DailyRewardsInterface")
        .Field("rewardsTable", &DailyRewardsInterface::rewardsTable)
        .Field("canvas", &DailyRewardsInterface::canvas)
        .Field("txtTimeDue", &DailyRewardsInterface::txtTimeDue)
        .Field("btnClaim", &DailyRewardsInterface::btnClaim)
        .Field("listDays", &DailyRewardsInterface::listDays)
        .Field("readyToClaim", &DailyRewardsInterface::readyToClaim)
        .Method("OnClaim", &DailyRewardsInterface::OnClaim);
}

}  // namespace sdk
