/*
 * Checks the game's tracking calls and the components around them: event names written to the
 * analytics file, the start-up dependency check, the test-scene buttons and the message receiver.
 * Events are read back through EventFile, while component behaviour is seen in the captured log
 * and in ServicesApp's static state. The dependency check answers after a delay, so those tests
 * step the world and look both before and after the answer is due.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "sdk/services_app/services_app.h"
#include "services/tracking/crashlytics_init.h"
#include "services/tracking/crashlytics_tester.h"
#include "services/tracking/demo_tracking.h"
#include "services/tracking/firebase_message.h"
#include "services/tracking/game_tracking.h"
#include "services/tracking/tracking_event.h"
#include "tests/support/test_world.h"
#include "tests/tracking/event_file.h"

using engine::LogKind;
using tracking_testing::EventFile;

namespace {

// ServicesApp is static, so it is configured with defaults on both sides of a test; otherwise an
// instance or a status from one test would leak into the next.
class TrackingTest : public testing_support::TestWorld {
protected:
    TrackingTest() { sdk::ServicesApp::Configure({}); }
    ~TrackingTest() override { sdk::ServicesApp::Configure({}); }
};

TEST_F(TrackingTest, EveryGameEventFoldsItsArgumentIntoTheName) {
    EventFile file("game_events");
    struct Case {
        std::function<void()> send;
        std::string name;
    };
    const std::vector<Case> cases = {
        // The first level of a fresh install is level 0; losing the third sends 2.
        {[] { GameTracking::LogCompleteLevel(0); }, "CompleteLevel_0"},
        {[] { GameTracking::LogLossLevel(2); }, "LossLevel_2"},
        {[] { GameTracking::LogCompleteLevel(123); }, "CompleteLevel_123"},
        {[] { GameTracking::LogWatchVideoReward("panel_WIN"); }, "WatchVideoReward_panel_WIN"},
        {[] { GameTracking::LogWatchVideoReward("panel_UPGRADE"); }, "WatchVideoReward_panel_UPGRADE"},
        {[] { GameTracking::LogTypeAds("Admob_Full"); }, "TypeAds_Admob_Full"},
        {[] { GameTracking::LogTypeAds("VelaAds_Reward"); }, "TypeAds_VelaAds_Reward"},
        {[] { TrackingEvent::LogSignUp(); }, "sign_up"},
        {[] { TrackingEvent::LogSpendVirtualCurrency(); }, "spend_virtual_currency"},
    };
    // Names are collected in sending order and compared as a whole list, so a missing, doubled or
    // reordered event fails.
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.send();
        expected.push_back(c.name);
    }
    EXPECT_EQ(file.Names(), expected);
    // Two of the cases, levels 0 and 123, go through LogCompleteLevel.
    EXPECT_EQ(LogCount(LogKind::Info, "log completelevel"), 2);
}

TEST_F(TrackingTest, TheKitComesUpWhenEveryDependencyIsAvailableAndOtherwiseSaysWhy) {
    struct Case {
        sdk::DependencyStatus status;
        bool created;
        std::string error;
    };
    // The available case runs first, so the second also shows that Configure clears the instance
    // created before it.
    const Case cases[] = {
        {sdk::DependencyStatus::Available, true, ""},
        {sdk::DependencyStatus::UnavailableUpdaterequired, false,
         "Could not resolve all outside-service dependencies: UnavailableUpdaterequired"},
    };
    for (const Case& c : cases) {
        sdk::ServicesSettings settings;
        settings.dependencyStatus = c.status;
        settings.checkLatency = 0.5f;
        sdk::ServicesApp::Configure(settings);
        engine::GameObject* object = world.CreateGameObject("Services");
        object->AddComponent<CrashlyticsInit>();
        // Two frames are about 0.03 s, well short of the 0.5 s latency; the 30 frames that follow
        // bring the total to 32 and past it.
        Step(2);
        EXPECT_FALSE(sdk::ServicesApp::HasDefaultInstance()) << "the check answers later";
        RunFor(0.5f);
        EXPECT_EQ(sdk::ServicesApp::HasDefaultInstance(), c.created);
        if (!c.error.empty()) {
            EXPECT_TRUE(Logged(LogKind::Error, c.error));
        }
        // Removes this case's component so that it plays no part in the next case's check.
        world.DestroyImmediate(object);
    }
}

TEST_F(TrackingTest, ACheckStillUnderwayWhenItsComponentGoesAnswersNobody) {
    engine::GameObject* object = world.CreateGameObject("Services");
    object->AddComponent<CrashlyticsInit>();
    // One frame lets the component start its check before it is destroyed. The default settings
    // would let the check succeed, so a default instance after the wait would mean the answer was
    // still acted on.
    Step();
    world.DestroyImmediate(object);
    RunFor(1.0f);
    EXPECT_FALSE(sdk::ServicesApp::HasDefaultInstance());
}

TEST_F(TrackingTest, TestSceneButtonsLogAndSendTheirEvents) {
    EventFile file("kit");
    engine::GameObject* object = world.CreateGameObject("Kit");
    auto* demo = object->AddComponent<DemoTracking>();
    demo->OnButtonTracking1();
    demo->OnButtonTracking2();
    EXPECT_EQ(file.Names(), (std::vector<std::string>{"ClickButton1", "ClickButton2"}));
    EXPECT_TRUE(Logged(LogKind::Info, "Tracking 1"));
    EXPECT_TRUE(Logged(LogKind::Info, "Tracking 2"));

    // The call has to return normally: an exception escaping it would fail the test, so the error
    // is looked for in the log instead.
    object->AddComponent<CrashlyticsTester>()->ThrowException();
    EXPECT_EQ(sdk::ServicesApp::GetLogLevel(), sdk::LogLevel::Debug);
    EXPECT_TRUE(Logged(LogKind::Error, "Crash reporting: exception recorded: test exception please ignore"));
}

TEST_F(TrackingTest, TheMessageReceiverNeverWritesTheTokenToTheLog) {
    auto* receiver = world.CreateGameObject("Messages")->AddComponent<FirebaseMessage>();
    receiver->OnTokenReceived({"secret-token-123"});
    receiver->OnMessageReceived({{"studio-sender", "m1"}});
    EXPECT_TRUE(Logged(LogKind::Info, "Received Registration Token: "));
    EXPECT_TRUE(Logged(LogKind::Info, "Received a new message from: studio-sender"));
    // Searches the captured lines of all kinds, not just the one announcing the token.
    for (const auto& line : log().lines) EXPECT_EQ(line.text.find("secret-token-123"), std::string::npos);
}

}  // namespace
