/*
 * Gives each audio test a freshly opened device and puts the shared AudioDevice back to closed,
 * default settings afterwards. Stepping is tied to the wall clock because the mixer plays in real
 * time.
 */
#include "tests/audio/audio_fixture.h"

#include <chrono>
#include <thread>

#include "engine/core/game_object.h"

using namespace engine;

namespace audio_testing {

AudioTest::AudioTest() {
    AudioSettings silent;
    silent.silent = true;
    Reopen(silent);
}

AudioTest::~AudioTest() {
    AudioDevice::Instance().Close();
    AudioDevice::Instance().Configure({});
}

void AudioTest::Reopen(const AudioSettings& settings) {
    // Closing comes first so that EnsureOpen opens the device anew with the new settings.
    AudioDevice::Instance().Close();
    AudioDevice::Instance().Configure(settings);
    AudioDevice::Instance().EnsureOpen();
}

AudioSource* AudioTest::MakeSource(const std::string& name) {
    return world.CreateGameObject(name)->AddComponent<AudioSource>();
}

bool AudioTest::StepUntil(const std::function<bool()>& done, float seconds) {
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + std::chrono::duration<float>(seconds);
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Step(1, 0.005f);
    }
    // Asked once more after the deadline, so a condition met by the last step still counts.
    return done();
}

int AudioTest::WarningsStartingWith(const std::string& prefix) const {
    int count = 0;
    for (const auto& line : log().lines) {
        if (line.kind == LogKind::Warning && line.text.starts_with(prefix)) ++count;
    }
    return count;
}

}  // namespace audio_testing
