/*
 * Keeps one object alive across scene loads and, on return from the background, may request an
 * app-open ad and restart game time.
 */
#include "store/time_play.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"

void TimePlay::Awake() {
    // A later copy removes itself, so the first one's counters survive.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void TimePlay::OnApplicationPause(bool paused) {
    if (!paused) ShowAdsOpen();
}

void TimePlay::ShowAdsOpen() {
    // This flag holds back the ad request only.
    if (!showAds) {
        if (appOpenRequest) appOpenRequest();
        engine::Log::Info("show ads");
    }
    // The run goes on unless the player left it paused behind a panel.
    if (!pausedByPanel || !pausedByPanel()) engine::Time::timeScale = 1.0f;
}

void TimePlay::LowerShowAdsLater() {
    engine::Tween::DelayedCall(*this, 1.0f, [this] { showAds = false; });
}
