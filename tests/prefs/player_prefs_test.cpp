/*
 * Exercises the static PlayerPrefs calls from start to close: a memory store serves calls made
 * before any Open, an opened file takes its place, and the default path is worked out from
 * XDG_DATA_HOME and HOME. The store behind these calls is shared by the whole process, so the
 * fixture closes it before and after each test. ScopedEnv puts changed environment variables back
 * when its scope ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_file.h"
#include "tests/prefs/prefs_test_support.h"

using engine::PlayerPrefs;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied into a string because a later
    // setenv may invalidate the pointer getenv returned. The name is kept as a bare pointer, so it
    // must outlive this object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was unset before, which is restored as unset and not as
    // an empty string.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class PlayerPrefsTest : public ::testing::Test {
protected:
    // Members exist before this body runs and outlive the destructor's body, so the final Close
    // happens while the log is still captured and the folder still exists.
    PlayerPrefsTest() { PlayerPrefs::Close(); }
    ~PlayerPrefsTest() override { PlayerPrefs::Close(); }

    prefs_testing::LogCapture log;
    prefs_testing::TempDir dir;
};

}  // namespace

TEST_F(PlayerPrefsTest, WithoutAnOpenStoreAFreshMemoryStoreServesUntilClose) {
    EXPECT_TRUE(PlayerPrefs::Path().empty());
    PlayerPrefs::SetInt("coin", 4);
    PlayerPrefs::SetFloat("sound", 0.5f);
    PlayerPrefs::SetString("name", "x");
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 4);
    EXPECT_EQ(PlayerPrefs::GetFloat("sound"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 8), 8);
    PlayerPrefs::Save();

    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("coin"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlayerPrefsTest, OpenedFileOutlivesCloseAndReplacesTheMemoryStore) {
    PlayerPrefs::SetInt("memory only", 1);
    // Neither folder exists yet, so Open has to create both.
    const std::string file = dir.File("nested/folder/prefs.db");
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::Path(), file);
    EXPECT_FALSE(PlayerPrefs::HasKey("memory only"));
    PlayerPrefs::SetInt("coin", 12);
    PlayerPrefs::Close();

    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 12);
    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::Keys().empty());
}

TEST_F(PlayerPrefsTest, DefaultFileFollowsTheUsersDataFolder) {
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/data/home");
        EXPECT_EQ(engine::DefaultPrefsPath(), "/data/home/varnok/prefs.db");
    }
    // Unset, empty and relative values all lead to the fallback under HOME.
    for (const char* ignored : {static_cast<const char*>(nullptr), "", "relative/data"}) {
        ScopedEnv xdg("XDG_DATA_HOME", ignored);
        EXPECT_EQ(engine::DefaultPrefsPath(), "/home/player/.local/share/varnok/prefs.db");
    }
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(engine::DefaultPrefsPath(), "");

    // With nowhere to keep a file, the game still runs on a memory store.
    PlayerPrefs::Open();
    PlayerPrefs::SetInt("coin", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PlayerPrefsTest, OpenWithoutAPathUsesTheDefaultFile) {
    ScopedEnv xdg("XDG_DATA_HOME", dir.path().c_str());
    PlayerPrefs::Open();
    EXPECT_EQ(PlayerPrefs::Path(), dir.File("varnok/prefs.db"));
    PlayerPrefs::SetInt("coin", 2);
    PlayerPrefs::Close();
    EXPECT_TRUE(std::filesystem::exists(dir.File("varnok/prefs.db")));
}
