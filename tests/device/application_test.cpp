/*
 * Checks two pieces of static Application state: the identifier read from settings/app.json under
 * the data path, and the forced network reachability. The fixture remembers the data path in force
 * and clears a per-process temporary folder; a test writes settings there, points Application at
 * them and compares the identifier and the newest log line. Because that state is static and
 * outlives a test, the fixture's destructor puts the old path back and drops the forced
 * reachability.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "engine/device/application.h"
#include "tests/support/test_world.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ApplicationTest : public testing_support::TestWorld {
protected:
    // The path is saved in the initializer list, before a test body can change it. The process id
    // keeps parallel runs apart, and the removal clears what an earlier run with the same id may
    // have left.
    ApplicationTest() : shippedData_(Application::dataPath()) {
        root_ = fs::path(testing::TempDir()) / ("varnok_app_" + std::to_string(::getpid()));
        fs::remove_all(root_);
    }
    ~ApplicationTest() override {
        Application::SetDataPath(shippedData_);
        Application::SetInternetReachability(std::nullopt);
        fs::remove_all(root_);
    }

    // A data folder whose settings/app.json holds `json` (none when null).
    std::string DataFolder(const std::string& name, const char* json) {
        const fs::path folder = root_ / name;
        fs::create_directories(folder / "settings");
        // The temporary stream closes at the end of this statement, so the text is written out
        // before the path is returned.
        if (json) std::ofstream(folder / "settings" / "app.json") << json;
        return folder.string();
    }

    std::string shippedData_;
    fs::path root_;
};

TEST_F(ApplicationTest, TheShippedSettingsNameTheGame) {
    EXPECT_EQ(Application::identifier(), "com.studio.varnok");
}

TEST_F(ApplicationTest, IdentifierFallsBackToEmptyWithOneLineWhenTheSettingIsMissingOrUnsafe) {
    struct Case {
        const char* name;
        const char* json;
        std::string identifier;
        LogKind kind;
        std::string problem;  // the log line after the file's path; empty: no line
    };
    const Case cases[] = {
        {"good", R"({"identifier": "com.other.game", "extra": 1})", "com.other.game", LogKind::Info, ""},
        {"missing", nullptr, "", LogKind::Warning, ""},
        {"not_json", "identifier = x", "", LogKind::Error,
         " at /: expected valid JSON (parse error at line 1, column 1: syntax error while parsing value - invalid literal; last read: 'i')"},
        {"array", "[\"com.x\"]", "", LogKind::Error, ": expected a JSON object"},
        {"number", R"({"identifier": 5})", "", LogKind::Error, ": \"identifier\" must be a string"},
        {"absent", R"({"id": "com.x"})", "", LogKind::Error, ": \"identifier\" must be a string"},
        {"empty", R"({"identifier": ""})", "", LogKind::Error, ""},
        {"query", R"({"identifier": "com.x&referrer=evil"})", "", LogKind::Error, ""},
        {"space", R"({"identifier": "com.x y"})", "", LogKind::Error, ""},
    };
    // An empty problem does not always mean silence: "good" expects no line, "missing" expects the
    // not-found warning, and "empty", "query" and "space" expect this shared text.
    const std::string onlyPlain = ": \"identifier\" may hold only letters, digits, '.', '_' and '-'";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Application::SetDataPath(DataFolder(c.name, c.json));
        // The log keeps growing over the cases, so each one counts from here.
        const std::size_t before = log().lines.size();
        EXPECT_EQ(Application::identifier(), c.identifier);
        // The second read must give the same value without logging again.
        EXPECT_EQ(Application::identifier(), c.identifier);
        const std::string file = (root_ / c.name / "settings" / "app.json").string();
        if (c.identifier.empty()) {
            ASSERT_EQ(log().lines.size(), before + 1) << "one line, read once";
            EXPECT_EQ(log().lines.back().kind, c.kind);
            // What the reader refuses is said as every data file's refusal is.
            const std::string lead = c.problem.starts_with(" at /") ? "Can't load " + file : file;
            std::string expected = c.json ? lead + (c.problem.empty() ? onlyPlain : c.problem)
                                           : "Application settings not found: " + file;
            EXPECT_EQ(log().lines.back().text, expected);
        } else {
            EXPECT_EQ(log().lines.size(), before);
        }
    }
}

TEST_F(ApplicationTest, ASettingsFolderWhereTheFileShouldBeIsOneLine) {
    const std::string folder = DataFolder("folder", nullptr);
    // This makes app.json itself a directory, so the path exists but cannot be read as a file.
    fs::create_directories(fs::path(folder) / "settings" / "app.json");
    Application::SetDataPath(folder);
    EXPECT_EQ(Application::identifier(), "");
    EXPECT_EQ(log().lines.back().text,
              "Can't load " + (fs::path(folder) / "settings" / "app.json").string() + " at /: expected a file, not a directory");
}

TEST_F(ApplicationTest, ForcedReachabilityWinsUntilCleared) {
    for (NetworkReachability forced : {NetworkReachability::NotReachable, NetworkReachability::ReachableViaCarrier,
                                       NetworkReachability::ReachableViaLocalArea}) {
        Application::SetInternetReachability(forced);
        EXPECT_EQ(Application::internetReachability(), forced);
    }
    // nullopt removes the override, and the getter must then agree with a fresh probe. The network
    // has to stay the same between the two calls.
    Application::SetInternetReachability(std::nullopt);
    EXPECT_EQ(Application::internetReachability(), ProbeNetworkReachability());
}

}  // namespace
