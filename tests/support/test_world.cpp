/*
 * Gives a test captured logs and a fixed random seed, and steps its world frame by frame.
 */
#include "tests/support/test_world.h"

#include <memory>

#include "engine/core/random.h"

namespace testing_support {

TestWorld::TestWorld() {
    engine::Log::SetConsoleEnabled(false);
    auto sink = std::make_unique<engine::CaptureLogSink>();
    log_ = sink.get();
    sinkId_ = engine::Log::AddSink(std::move(sink));
    engine::Random::InitState(1234);
}

TestWorld::~TestWorld() { engine::Log::RemoveSink(sinkId_); }

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
}

void TestWorld::RunFor(float seconds, float dt) {
    // Adding 0.5 rounds to the nearest frame, so 0.45 s at 1/60 gives 27 despite float error.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    Step(frames, dt);
}

}  // namespace testing_support
