#pragma once

#include <string>

#include "engine/ui/button.h"
#include "tests/support/test_world.h"
#include "tests/tracking/event_file.h"

// The shipped boot and level scenes on a fresh store, with the ad stand-ins
// set up from a settings text and the device's wall clock at a fixed time.
class AdsFixture : public testing_support::TestWorld {
protected:
    static constexpr const char* kStart = "2026-12-22T09:30:00";

    AdsFixture();
    ~AdsFixture() override;

    // Both stand-ins take their sections of `settings` (an SDK settings file's text).
    static void Configure(const std::string& settings);
    // Loads the boot scene, which opens the level; runs until the stand-ins
    // have had time to initialise and fill.
    void Boot();
    void LoadLevelAgain();

    // The button on the live object of that name (the last one made, so a
    // fresh overlay wins over a closing one); fails the test when there is none.
    engine::Button* Control(const std::string& name);
    bool Has(const std::string& name) const;
    void Tap(const std::string& name) { Control(name)->onClick.Invoke(); }

    static int Coins();
    static bool ShowAds();

    tracking_testing::EventFile events{"ads"};
};
