/*
 * Brings the process-wide state the ad tests share (preferences, random seed, wall clock, ad
 * settings) to known values before each test. The destructor then puts back the settings,
 * reachability and clock, which would otherwise outlive the test's world. Tests that need other
 * settings call Configure before Boot, and then find controls by name among the live objects.
 */
#include "tests/ads/ads_fixture.h"

#include <nlohmann/json.hpp>

#include "app/scenes/scenes.h"
#include "engine/core/random.h"
#include "engine/device/application.h"
#include "engine/device/wall_clock.h"
#include "engine/prefs/player_prefs.h"
#include "store/game_data.h"
#include "store/scene_index.h"
#include "store/time_play.h"
#include "sdk/admob_ads/admob_ads.h"
#include "sdk/vela_ads/vela_ads.h"

AdsFixture::AdsFixture() {
    engine::PlayerPrefs::Close();
    engine::Random::InitState(7);
    engine::WallClock::Set(*engine::WallClock::Parse(kStart));
    Configure("{}");
    varnok::RegisterScenes(world);
}

AdsFixture::~AdsFixture() {
    Configure("{}");
    engine::Application::SetInternetReachability(std::nullopt);
    engine::WallClock::UseSystemClock();
    engine::PlayerPrefs::Close();
}

void AdsFixture::Configure(const std::string& settings) {
    const nlohmann::json parsed = nlohmann::json::parse(settings);
    sdk::VelaAds::Configure(parsed.value("vela", nlohmann::json::object()));
    sdk::admob::Configure(parsed.value("admob", nlohmann::json::object()));
}

void AdsFixture::Boot() {
    world.LoadSceneImmediate(kBootSceneIndex);
    // These two seconds show up in other expectations: a start at 09:30:00 makes a claim right
    // after Boot read 09:30:02.
    RunFor(2.0f);
}

void AdsFixture::LoadLevelAgain() {
    world.LoadSceneImmediate(kLevelSceneIndex);
    Step();
}

engine::Button* AdsFixture::Control(const std::string& name) {
    engine::Button* found = nullptr;
    for (engine::GameObject* object : world.LiveObjects()) {
        if (object->name == name && object->activeInHierarchy()) {
            if (auto* button = object->GetComponent<engine::Button>()) found = button;
        }
    }
    // A missing control is recorded as a failure without ending the test, so callers still need a
    // button to invoke.
    EXPECT_NE(found, nullptr) << "no control " << name;
    static engine::Button none;
    return found ? found : &none;
}

bool AdsFixture::Has(const std::string& name) const {
    for (engine::GameObject* object : world.LiveObjects()) {
        if (object->name == name && object->activeInHierarchy()) return true;
    }
    return false;
}

// -1 tells a missing store from an empty purse.
int AdsFixture::Coins() { return GameData::instance ? GameData::instance->GetCoin() : -1; }

bool AdsFixture::ShowAds() { return TimePlay::instance && TimePlay::instance->showAds; }
