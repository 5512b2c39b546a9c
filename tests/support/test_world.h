#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace testing_support {

// A fresh world per test, stepped with a fixed frame, with every log line captured.
class TestWorld : public ::testing::Test {
protected:
    TestWorld();
    ~TestWorld() override;

    // Runs `frames` frames of `dt` seconds of real time each.
    void Step(int frames = 1, float dt = 1.0f / 60.0f);
    // Runs frames until `seconds` of real time have passed.
    void RunFor(float seconds, float dt = 1.0f / 60.0f);

    bool Logged(engine::LogKind kind, const std::string& line) const { return log_->Contains(kind, line); }
    int LogCount(engine::LogKind kind, const std::string& line) const { return log_->Count(kind, line); }
    const engine::CaptureLogSink& log() const { return *log_; }

    engine::World world;

private:
    engine::CaptureLogSink* log_;
    int sinkId_;
};

}  // namespace testing_support
