/*
 * Gives the SDK code delayed calls by hanging them on one hidden-away host object that outlives
 * scene loads.
 */
#include "sdk/ad_screen/sdk_host.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

namespace sdk {

engine::GameObject& SdkHost::Object() {
    static engine::Ref<engine::GameObject> host;
    // The static Ref can still point into an earlier world, so a change of world makes a new host.
    if (!host || &host->world() != &engine::World::Current()) {
        engine::GameObject* made = engine::World::Current().CreateGameObject("SdkHost");
        engine::DontDestroyOnLoad(made);
        host = made;
    }
    return *host;
}

void SdkHost::After(float seconds, std::function<void()> fn) {
    engine::Tween::DelayedCall(Object(), seconds < 0.0f ? 0.0f : seconds, std::move(fn));
}

void SdkTimers::After(float seconds, std::function<void()> fn) {
    SdkHost::After(seconds, [this, run = run_, fn = std::move(fn)] {
        // run_ is copied when the call is scheduled; if it has changed by the due time, fn is
        // dropped. The check reads run_ through this, so the timers object must still exist then.
        if (run_ == run) fn();
    });
}

}  // namespace sdk
