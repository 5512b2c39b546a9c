#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/core/game_object.h"
#include "sdk/config/sdk_config.h"
#include "sdk/services_app/services_app.h"
#include "services/tracking/crashlytics_init.h"
#include "tests/support/test_world.h"

using engine::LogKind;
using sdk::DependencyStatus;

namespace {

// SdkConfig and ServicesApp hold static state that outlives a test, so the destructor resets both
// before removing the file. The process id in the file name keeps parallel test processes apart.
class SdkSettingsTest : public testing_support::TestWorld {
protected:
    SdkSettingsTest()
        : file_((std::filesystem::temp_directory_path() / ("varnok_sdk_" + std::to_string(::getpid()) + ".json"))
                    .string()) {}
    ~SdkSettingsTest() override {
        sdk::SdkConfig::Load("");
        sdk::ServicesApp::Configure({});
        std::filesystem::remove(file_);
    }

    void LoadText(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(file_) << text;
        sdk::SdkConfig::Load(file_);
    }

    std::string file_;
};

TEST_F(SdkSettingsTest, TheServicesSectionDecidesWhatTheDependencyCheckAnswersAndWhen) {
    LoadText(R"({"services": {"dependencyStatus": "UnavailableMissing", "checkLatency": 1.0}})");
    sdk::ServicesApp::Configure(sdk::ReadServicesSettings(sdk::SdkConfig::Section("services")));
    world.CreateGameObject("Services")->AddComponent<CrashlyticsInit>();
    // With a latency of 1.0 s, 54 frames (0.9 s) must bring no answer; 12 more reach 1.1 s, past
    // the deadline.
    RunFor(0.9f);
    EXPECT_FALSE(Logged(LogKind::Error, "Could not resolve all outside-service dependencies: UnavailableMissing"));
    RunFor(0.2f);
    EXPECT_TRUE(Logged(LogKind::Error, "Could not resolve all outside-service dependencies: UnavailableMissing"));
    EXPECT_FALSE(sdk::ServicesApp::HasDefaultInstance());
}

TEST_F(SdkSettingsTest, UnusableSettingsKeepTheDefaultsAndSaySo) {
    struct Case {
        std::string text;
        std::string warning;
    };
    // Each warning text differs, so one left in the log by an earlier case cannot satisfy a later
    // one. In the last case the text is 13 characters long, so the parser reports the end of input
    // at column 14.
    const Case cases[] = {
        {R"({"services": {"dependencyStatus": "Sometimes"}})",
         R"(SDK settings: services.dependencyStatus "Sometimes" is not a dependency status; keeping Available)"},
        {R"({"services": {"dependencyStatus": 3}})",
         "SDK settings: services.dependencyStatus 3 is not a dependency status; keeping Available"},
        {R"({"services": {"checkLatency": -1}})",
         "SDK settings: services.checkLatency -1 is not a number of seconds; keeping the default"},
        {R"({"services": {"checkLatency": "soon"}})",
         R"(SDK settings: services.checkLatency "soon" is not a number of seconds; keeping the default)"},
        {R"([1, 2])", "SDK settings: " + file_ + " is not a JSON object; every stand-in keeps its defaults"},
        {R"({"services": )", "SDK settings: " + file_ +
                                  " at /services: expected valid JSON (parse error at line 1, column 14: syntax error while parsing value - "
                                  "unexpected end of input; expected '[', '{', or a literal); every stand-in keeps its defaults"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LoadText(c.text);
        const sdk::ServicesSettings settings = sdk::ReadServicesSettings(sdk::SdkConfig::Section("services"));
        EXPECT_TRUE(Logged(LogKind::Warning, c.warning));
        EXPECT_EQ(settings.dependencyStatus, DependencyStatus::Available);
        // Compared with a fresh ServicesSettings, so changing the default latency does not break
        // the test.
        EXPECT_FLOAT_EQ(settings.checkLatency, sdk::ServicesSettings{}.checkLatency);
    }
    sdk::SdkConfig::Load(file_ + ".missing");
    EXPECT_TRUE(Logged(LogKind::Warning,
                       "SDK settings: " + file_ + ".missing at /: expected an existing file; every stand-in keeps its defaults"));
    // The failed load must also clear what was there before: Section gives an empty object, not
    // old values.
    EXPECT_TRUE(sdk::SdkConfig::Section("services").empty());
    // A directory where the file should be (this used to abort the game).
    const std::string folder = std::filesystem::path(file_).parent_path().string();
    sdk::SdkConfig::Load(folder);
    EXPECT_TRUE(Logged(LogKind::Warning,
                       "SDK settings: " + folder + " at /: expected a file, not a directory; every stand-in keeps its defaults"));
    EXPECT_TRUE(sdk::SdkConfig::Section("services").empty());
}

}  // namespace
