/*
 * Boots the registered scenes without a window and checks frame count, active scene, load count,
 * clock and log after one run.
 */
#include <gtest/gtest.h>

#include "app/varnok/headless_runner.h"
#include "app/scenes/scenes.h"
#include "engine/core/time.h"
#include "tests/support/test_world.h"

using namespace engine;

using HeadlessRunnerTest = testing_support::TestWorld;

TEST_F(HeadlessRunnerTest, BootsIntoTheLevelSceneAndRunsFixedFrames) {
    varnok::RegisterScenes(world);
    varnok::HeadlessRunner runner(world);
    // Two seconds give 120 frames, 60 to the second, with both scene loads falling inside that
    // run.
    EXPECT_EQ(runner.Run(2.0), 120);
    EXPECT_EQ(world.activeSceneIndex(), kLevelSceneIndex);
    EXPECT_EQ(world.sceneLoadCount(), 2);
    EXPECT_NEAR(Time::time, 2.0f, 1e-4f);
    EXPECT_TRUE(Logged(LogKind::Info, "Loaded scene 0 \"boot\""));
    EXPECT_TRUE(Logged(LogKind::Info, "Loaded scene 1 \"level\""));
}
