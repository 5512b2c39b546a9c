#pragma once

#include <functional>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "tests/support/test_world.h"

namespace audio_testing {

// A world whose audio device opens afresh with the given settings (the
// dummy driver unless a test says otherwise) and is closed again after.
class AudioTest : public testing_support::TestWorld {
protected:
    AudioTest();
    ~AudioTest() override;

    void Reopen(const engine::AudioSettings& settings);
    engine::AudioSource* MakeSource(const std::string& name = "speaker");
    // Steps frames in real time (the mixer plays in real time) until `done`
    // holds or `seconds` pass; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, float seconds);
    void StepFor(float seconds) { StepUntil([] { return false; }, seconds); }
    int WarningsStartingWith(const std::string& prefix) const;
};

}  // namespace audio_testing
