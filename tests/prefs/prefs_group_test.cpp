/*
 * Checks that a group of preference writes is stored whole or not at all, whether the process dies
 * or the disk fills up in its midst. Most tests first run the purchase once to count its file
 * writes through FaultVfs, put the old values back, then repeat it with a failure at each write in
 * turn. Further tests cover a save made inside a group and the scoped PrefsTransaction form.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_transaction.h"
#include "tests/prefs/fault_vfs.h"
#include "tests/prefs/prefs_test_support.h"

using engine::PlayerPrefs;
using engine::PrefsStore;
using prefs_testing::FaultVfs;
using prefs_testing::TempDir;

namespace fs = std::filesystem;

namespace {

// Every key with its value as text, from a store opened on `file` afresh.
std::map<std::string, std::string> Contents(const std::string& file) {
    std::map<std::string, std::string> out;
    auto store = PrefsStore::Open(file);
    // GetString gives its fallback for an integer, so the fallback carries the number as text:
    // coin at 500 becomes "500", while a text value stands as it is.
    for (const std::string& key : store->Keys()) out[key] = store->GetString(key, std::to_string(store->GetInt(key)));
    return out;
}

class PrefsGroupTest : public ::testing::Test {
protected:
    PrefsGroupTest() {
        store = PrefsStore::Open(file);
        store->SetInt("coin", 500);
        store->SetInt("Item4", 0);
    }

    // The purchase of skin 4: three writes, one group.
    bool Buy(PrefsStore& into) {
        into.BeginGroup();
        into.SetInt("coin", 0);
        into.BeginGroup();  // a helper's own group joins the outer one
        into.SetInt("Item4", 1);
        // The inner end commits nothing by itself, so it succeeds even where the outer commit is
        // about to fail.
        EXPECT_TRUE(into.EndGroup());
        into.SetInt("skin", 4);
        return into.EndGroup();
    }

    // Members are destroyed in reverse order: the store closes while the VFS, the folder and the
    // log capture still exist.
    prefs_testing::LogCapture log;
    TempDir dir;
    std::string file = dir.File("prefs.db");
    // Before the store: it sees the files opened after it.
    FaultVfs vfs{file};
    std::unique_ptr<PrefsStore> store;
};

// The skin key is absent here, not 0: a group that was undone must not leave the key behind.
const std::map<std::string, std::string> kBefore = {{"Item4", "0"}, {"coin", "500"}};
const std::map<std::string, std::string> kAfter = {{"Item4", "1"}, {"coin", "0"}, {"skin", "4"}};

// What a process killed at each write of the group leaves: the files as they
// were just before that write reached them.
TEST_F(PrefsGroupTest, AProcessKilledAtAnyWriteOfAGroupLeavesAllOfItOrNone) {
    std::vector<std::string> copies;
    // The copy for write n holds what the writes before n left. The log file goes along, since
    // committed values may still be only there.
    vfs.beforeWrite = [&](int n) {
        const std::string copy = dir.File("kill-" + std::to_string(n));
        fs::copy_file(file, copy);
        if (fs::exists(file + "-wal")) fs::copy_file(file + "-wal", copy + "-wal");
        copies.push_back(copy);
    };
    EXPECT_TRUE(Buy(*store));
    // Later writes, such as those made when the store closes, would add copies that already hold
    // the finished group.
    vfs.beforeWrite = nullptr;
    ASSERT_GE(copies.size(), 2u);
    for (const std::string& copy : copies) {
        SCOPED_TRACE(copy);
        // Even the copy made before the last write must show the old values, as the group counts
        // only once its commit is complete.
        EXPECT_EQ(Contents(copy), kBefore);
    }
    store.reset();
    EXPECT_EQ(Contents(file), kAfter);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0].text;
}

// The same with the process really killed by a signal at each write.
TEST_F(PrefsGroupTest, AProcessKilledBySignalAtAnyWriteOfAGroupLeavesNoneOfIt) {
    const int start = vfs.writes();
    ASSERT_TRUE(Buy(*store));
    // The counter also holds the fixture's writes; going from 12 to 15 means the group took 3.
    const int writes = vfs.writes() - start;
    store->SetInt("coin", 500);
    store->SetInt("Item4", 0);
    store->DeleteKey("skin");
    // An SQLite connection must not be carried across a fork, so the parent closes its own and
    // each child opens another.
    store.reset();
    ASSERT_GE(writes, 2);
    for (int kill = 1; kill <= writes; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto dying = PrefsStore::Open(file);
            // The child inherits the parent's count, and opening may write as well. If it stands
            // at 20 after opening, kill 2 strikes before write 22.
            const int opened = vfs.writes();
            vfs.beforeWrite = [&](int n) {
                if (n - opened == kill) raise(SIGKILL);
            };
            Buy(*dying);
            // Reached only if the group made fewer writes than expected; the parent then sees a
            // normal exit and fails. It also skips the fixture's destructors in the child.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(Contents(file), kBefore);
    }
}

TEST_F(PrefsGroupTest, AGroupThatCannotBeStoredLeavesTheStoreAsItWasWithOneLine) {
    const int start = vfs.writes();
    Buy(*PrefsStore::OpenInMemory());
    EXPECT_EQ(vfs.writes(), start) << "a store in memory writes no file";
    ASSERT_TRUE(Buy(*store));
    const int writes = vfs.writes() - start;
    store->SetInt("coin", 500);
    store->SetInt("Item4", 0);
    store->DeleteKey("skin");
    ASSERT_GE(writes, 1);
    for (int full = 1; full <= writes; ++full) {
        SCOPED_TRACE(full);
        const std::size_t lines = log.lines().size();
        // Counts from the present total: at 20 with full 2, write 21 passes and 22 onwards fail.
        vfs.fullFrom = vfs.writes() + full;
        EXPECT_FALSE(Buy(*store));
        vfs.fullFrom = 0;
        EXPECT_EQ(store->GetInt("coin"), 500);
        EXPECT_EQ(store->GetInt("Item4"), 0);
        EXPECT_FALSE(store->HasKey("skin"));
        // One line for the whole group, however many of its steps were refused.
        ASSERT_EQ(log.lines().size(), lines + 1);
        EXPECT_EQ(log.lines().back().text,
                  "Preferences store: could not commit (database or disk is full); none of the changes made together "
                  "with it were stored, and the store holds what it held before them");
    }
    // With room again the store goes on, and what it held survives a reopen.
    EXPECT_TRUE(Buy(*store));
    store.reset();
    EXPECT_EQ(Contents(file), kAfter);
}

TEST_F(PrefsGroupTest, ASaveInsideAGroupWaitsForTheCommit) {
    store->BeginGroup();
    store->SetInt("coin", 1);
    store->Save();
    EXPECT_TRUE(store->InGroup());
    // The fixture's own values are still in the log, so a checkpoint made too early would show as
    // an empty file.
    EXPECT_GT(fs::file_size(file + "-wal"), 0u) << "nothing is checkpointed inside the group";
    EXPECT_TRUE(store->EndGroup());
    EXPECT_FALSE(store->InGroup());
    EXPECT_EQ(fs::file_size(file + "-wal"), 0u) << "the save runs once the group is stored";
    EXPECT_TRUE(store->EndGroup()) << "an unmatched end does nothing";
    EXPECT_TRUE(log.lines().empty());
}

TEST(PlayerPrefsGroupTest, TheScopedFormCommitsAtItsEndAndAFailureReachesTheHandlerOnce) {
    prefs_testing::LogCapture log;
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    FaultVfs vfs(file);
    PlayerPrefs::Open(file);
    int told = 0;
    PlayerPrefs::SetNotStoredHandler([&] { ++told; });
    {
        engine::PrefsTransaction outer;
        PlayerPrefs::SetInt("coin", 7);
        {
            engine::PrefsTransaction inner;
            PlayerPrefs::SetInt("key", 2);
        }
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 7);
    EXPECT_EQ(told, 0);
    {
        // The very next write fails, and so does each one after it until this is set back to 0.
        vfs.fullFrom = vfs.writes() + 1;
        engine::PrefsTransaction purchase;
        PlayerPrefs::SetInt("coin", 0);
        PlayerPrefs::SetInt("key", 3);
        EXPECT_FALSE(purchase.Commit());
        EXPECT_FALSE(purchase.Commit()) << "a second commit gives the same answer";
        EXPECT_EQ(told, 1);
        // Outside a group each failed write is its own.
        PlayerPrefs::SetInt("coin", 1);
        EXPECT_EQ(told, 2);
        vfs.fullFrom = 0;
    }
    // Neither the group's 0 nor the single write of 1 was stored, so the value from the first
    // transaction stands.
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("key"), 2);
    // The handler refers to a local variable and PlayerPrefs is static, so both handler and store
    // are let go before the test's locals are destroyed.
    PlayerPrefs::SetNotStoredHandler(nullptr);
    PlayerPrefs::Close();
}

}  // namespace
