/*
 * Runs the registered scenes through HeadlessRunner and checks the outcome by counts: Run takes
 * seconds, steps the world at 60 frames a second and returns the number of frames. A
 * SimulationTimes passed to the runner collects one duration per frame.
 */
#include <gtest/gtest.h>

#include "app/varnok/headless_runner.h"
#include "app/varnok/simulation_times.h"
#include "app/scenes/scenes.h"
#include "engine/core/time.h"
#include "tests/support/test_world.h"

using namespace engine;

using HeadlessRunnerTest = testing_support::TestWorld;

TEST_F(HeadlessRunnerTest, BootsIntoTheLevelSceneAndRunsFixedFrames) {
    varnok::RegisterScenes(world);
    varnok::HeadlessRunner runner(world);
    // 2.0 s at 60 frames a second is 120 frames; the boot scene and the level scene make two
    // loads.
    EXPECT_EQ(runner.Run(2.0), 120);
    EXPECT_EQ(world.activeSceneIndex(), kLevelSceneIndex);
    EXPECT_EQ(world.sceneLoadCount(), 2);
    EXPECT_NEAR(Time::time, 2.0f, 1e-4f);
    EXPECT_TRUE(Logged(LogKind::Info, "Loaded scene 0 \"boot\""));
    EXPECT_TRUE(Logged(LogKind::Info, "Loaded scene 1 \"level\""));
}

TEST_F(HeadlessRunnerTest, KeepsEachFramesSimulationTimeWhenAsked) {
    varnok::RegisterScenes(world);
    varnok::SimulationTimes times;
    varnok::HeadlessRunner runner(world, &times);
    EXPECT_EQ(runner.Run(0.5), 30);
    ASSERT_EQ(times.milliseconds().size(), 30u);
    // Loading the level scene costs something; no frame costs nothing or less.
    EXPECT_GT(times.milliseconds()[0], 0.0f);
    for (const float ms : times.milliseconds()) EXPECT_GE(ms, 0.0f);
    const std::string json = times.ToJson();
    // rfind from position 0 finds the text at the very start or not at all.
    EXPECT_EQ(json.rfind("{\"frames\": 30, \"simulationMs\": [", 0), 0u) << json.substr(0, 60);
    EXPECT_EQ(json.back(), '}');
}
