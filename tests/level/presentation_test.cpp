/*
 * Checks the level's clock text, follow camera and progress bar in a bare world, where each test
 * builds just the objects its component needs and steps frames. The formatter is also tested as a
 * plain function, first on fixed values and then over a long run of frame times.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/level/follow.h"
#include "game/level/progress_line.h"
#include "game/level/time_check.h"
#include "tests/support/test_world.h"

using engine::Vector3;

namespace {

using PresentationTest = testing_support::TestWorld;

// Seconds are truncated like the minutes and hundredths, so the clock never runs backwards.
TEST(TimeCheckFormat, EveryFieldIsTruncatedSoTheClockOnlyMovesForward) {
    // 125.25 seconds is 2 minutes, 5 seconds and 25 hundredths. 59.99 is the case next to a minute
    // boundary: rounding its seconds up would give 60, while truncation keeps 59.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "00:00:00"}, {2.6f, "00:02:60"}, {3.1f, "00:03:10"}, {59.5f, "00:59:50"},
                 {59.99f, "00:59:99"}, {61.0f, "01:01:00"}, {125.25f, "02:05:25"}};
    for (const auto& c : cases) EXPECT_EQ(TimeCheck::Format(c.seconds), c.text) << c.seconds;
    // Read as a number of hundredths, the text never goes down as time goes up.
    auto hundredths = [](const std::string& text) {
        // Fields sit at offsets 0, 3 and 6 of the text: "00:59:99" gives 5999 and "01:01:00" gives
        // 6100.
        return std::stoi(text.substr(0, 2)) * 6000 + std::stoi(text.substr(3, 2)) * 100 + std::stoi(text.substr(6, 2));
    };
    int last = 0;
    // 7800 frames at 60 a second cover 130 seconds, so the check crosses the minute boundary
    // twice.
    for (int frame = 0; frame < 60 * 130; ++frame) {
        const int now = hundredths(TimeCheck::Format(static_cast<float>(frame) / 60.0f));
        ASSERT_GE(now, last) << "frame " << frame;
        last = now;
    }
}

TEST_F(PresentationTest, ClockStopsWhileTheGameIsFrozen) {
    auto* clock = world.CreateGameObject("Clock")->AddComponent<TimeCheck>();
    clock->timerText = world.CreateGameObject("Text")->AddComponent<engine::Text>();
    RunFor(1.1f);
    const std::string running = clock->timerText->text;
    // 1.1 seconds is clear of the whole second, so a frame more or less does not change this
    // prefix.
    EXPECT_EQ(running.substr(0, 5), "00:01");
    engine::Time::timeScale = 0.0f;
    RunFor(2.0f);
    EXPECT_EQ(clock->timerText->text, running);
}

TEST_F(PresentationTest, CameraSettlesBehindTheLeaderUntilReleased) {
    engine::GameObject* leader = world.CreateGameObject("Player");
    leader->SetTag("MainPlayer");
    leader->transform()->SetPosition({2.0f, 0.0f, 30.0f});
    // Follow is given no target here and has to find the leader itself, so the leader is created
    // and tagged first.
    auto* follow = world.CreateGameObject("Camera")->AddComponent<Follow>();
    follow->transform()->SetPosition({-20.0f, 40.0f, 90.0f});
    RunFor(5.0f);
    const Vector3 at = follow->transform()->position();
    EXPECT_FLOAT_EQ(at.y, Follow::kHeight);
    EXPECT_NEAR(at.x, 2.0f, 0.01f);
    // The camera comes to rest 11 units behind the leader: 30 - 11 = 19.
    EXPECT_NEAR(at.z, 19.0f, 0.01f);

    // Clearing the target releases the camera; the leader's jump must then leave it at exactly the
    // same position.
    follow->lookAt.reset();
    leader->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    RunFor(1.0f);
    EXPECT_EQ(follow->transform()->position(), at);
}

TEST_F(PresentationTest, ProgressFillsTowardTheFinishAndHoldsPastIt) {
    engine::GameObject* leader = world.CreateGameObject("Player");
    engine::GameObject* finish = world.CreateGameObject("FinishLine");
    finish->transform()->SetPosition({0.0f, 0.0f, 100.0f});
    auto* line = world.CreateGameObject("Progress")->AddComponent<ProgressLine>();
    line->Player = leader->transform();
    line->EndLine = finish->transform();
    line->slider = world.CreateGameObject("Slider")->AddComponent<engine::Slider>();
    Step();
    // The full length is the gap between leader and finish at the start, 100 - 0.
    EXPECT_FLOAT_EQ(line->maxDistance, 100.0f);
    EXPECT_FLOAT_EQ(line->slider->value, 0.0f);

    leader->transform()->SetPosition({0.0f, 0.0f, 75.0f});
    Step();
    // 25 of 100 units remain, so the bar stands at 1 - 25 / 100 = 0.75.
    EXPECT_NEAR(line->slider->value, 0.75f, 1e-5f);
    // One unit past the finish the bar keeps its last value; the distance to the line, now growing
    // again, must not move it.
    leader->transform()->SetPosition({0.0f, 0.0f, 101.0f});
    Step();
    EXPECT_NEAR(line->slider->value, 0.75f, 1e-5f);
}

}  // namespace
