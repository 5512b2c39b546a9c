/*
 * Feeds PrefsStore::Open files it cannot use normally and checks what is left on disk, what the
 * returned store holds and what is logged. The parameterized test covers broken content: the file
 * and its side files are renamed with a time stamp and a fresh store takes the path. The sequence
 * tests cover repeated breakage and the cases where nothing may be moved: a locked store, a folder
 * at the path and a file without write permission. The helpers at the top build the damage and
 * find the renamed files.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <vector>
#include <functional>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/prefs_test_support.h"

using engine::LogKind;
using engine::PrefsStore;
using prefs_testing::ReadBytes;
using prefs_testing::TempDir;
using prefs_testing::WriteBytes;

namespace fs = std::filesystem;

namespace {

// A saved store large enough to span many pages.
void WriteLargeStore(const std::string& path) {
    // The values alone take 400 x 40 = 16,000 bytes, so the file reaches past the third 4096-byte
    // page. Save runs before the store closes so that the rows are in the main file, where the
    // callers then do their damage.
    auto store = PrefsStore::Open(path);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(40, 'v'));
    store->Save();
}

void Overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    // Opening for both reading and writing keeps the existing content; an output-only stream would
    // empty the file first.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file << bytes;
}

// Files in `dir` whose names start with `prefix`.
std::vector<std::string> Named(const fs::path& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    }
    // Directory order is unspecified. Sorting also puts a main file ahead of its "-shm" and "-wal"
    // companions, which lets callers take element 0 as the main file.
    std::sort(out.begin(), out.end());
    return out;
}

// "prefs.db.broken-" followed by a UTC time such as 20240501T101500Z.
bool IsStampedName(const std::string& name) {
    const std::string prefix = "prefs.db.broken-";
    // The min keeps substr from throwing on a name shorter than the prefix; such a name then fails
    // the prefix test below.
    const std::string stamp = name.substr(std::min(prefix.size(), name.size()));
    if (name.rfind(prefix, 0) != 0 || stamp.size() != 16) return false;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        // '#' stands for any digit. In 20240501T101500Z the T is at index 8 and the Z at index 15,
        // and the other 14 places must be digits; their ranges are not checked.
        const char expected = i == 8 ? 'T' : i == 15 ? 'Z' : '#';
        if (expected == '#' ? !std::isdigit(static_cast<unsigned char>(stamp[i])) : stamp[i] != expected) return false;
    }
    return true;
}

// One way to break a store: make writes the unusable file at the given path, and name labels the
// test case.
struct BrokenStore {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const BrokenStore& store, std::ostream* os) { *os << store.name; }

class PrefsRecoveryTest : public ::testing::TestWithParam<BrokenStore> {
protected:
    prefs_testing::LogCapture log;
    TempDir dir;
    std::string file = dir.File("prefs.db");
};

}  // namespace

TEST_P(PrefsRecoveryTest, BrokenStoreIsKeptAsideWithItsSideFilesAndAFreshOneIsUsed) {
    GetParam().make(file);
    // Side files are written after make, because some cases open and close a real store there, and
    // SQLite manages files with these names itself.
    WriteBytes(file + "-wal", "log of the broken store");
    WriteBytes(file + "-shm", std::string(64, 's'));
    const std::string original = ReadBytes(file);

    auto store = PrefsStore::Open(file);

    // A fresh, working store at the same path.
    EXPECT_EQ(store->path(), file);
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("coin", 3);
    // Closing first means the value below has to come from the file and not from a live store.
    store.reset();
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("coin"), 3);

    // The old main file is kept byte for byte, its side files beside it.
    const std::vector<std::string> aside = Named(dir.path(), "prefs.db.broken-");
    ASSERT_EQ(aside.size(), 3u) << ::testing::PrintToString(aside);
    const std::string moved = dir.File(aside[0]);
    EXPECT_TRUE(IsStampedName(aside[0])) << aside[0];
    EXPECT_EQ(ReadBytes(moved), original);
    EXPECT_EQ(ReadBytes(moved + "-wal"), "log of the broken store");
    // Only existence is checked: SQLite treats this file as an index it can rebuild from the log,
    // so its bytes are not promised.
    EXPECT_TRUE(fs::exists(moved + "-shm"));

    // One error line, naming both places.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("Preferences store " + file + " could not be used ("), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find("moved it aside to " + moved + " and started a fresh store"),
              std::string::npos)
        << log.lines()[0].text;
}

// The last lambda turns each name into a test name suffix, so names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, PrefsRecoveryTest,
    ::testing::Values(
        BrokenStore{"Zeros", [](const std::string& path) { WriteBytes(path, std::string(8192, '\0')); }},
        BrokenStore{"Truncated",
                    [](const std::string& path) {
                        WriteLargeStore(path);
                        // The extra 100 bytes make the cut fall inside a page: a file of ten
                        // 4096-byte pages would shrink from 40960 to 20580 bytes, five pages and a
                        // fragment.
                        fs::resize_file(path, fs::file_size(path) / 2 + 100);
                    }},
        BrokenStore{"NotADatabase",
                    [](const std::string& path) { WriteBytes(path, "coin=3\nlevel=7\nthis is not a database\n"); }},
        // Opens fine; only the integrity check finds the damaged page.
        BrokenStore{"DamagedPage",
                    [](const std::string& path) {
                        WriteLargeStore(path);
                        // Offset 12388 is 100 bytes into the fourth page, so the database header
                        // in the first page stays intact.
                        Overwrite(path, 3 * 4096 + 100, std::string(300, '\0'));
                    }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PrefsRecoverySequenceTest, EachBrokenStoreGetsItsOwnPlaceAside) {
    prefs_testing::LogCapture log;
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    for (const char* content : {"first broken store", "second broken store"}) {
        WriteBytes(file, content);
        // The temporary store closes at the end of this statement, so the next round overwrites a
        // file that nobody holds open.
        PrefsStore::Open(file)->SetInt("coin", 1);
    }
    const std::vector<std::string> aside = Named(dir.path(), "prefs.db.broken-");
    ASSERT_EQ(aside.size(), 2u);
    // Both renames can happen within the same second, so name order need not match creation order;
    // the contents are sorted before comparing.
    std::vector<std::string> contents{ReadBytes(dir.File(aside[0])), ReadBytes(dir.File(aside[1]))};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first broken store", "second broken store"}));
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(PrefsRecoverySequenceTest, AStoreLockedByAnotherProcessIsNotMovedAside) {
    prefs_testing::LogCapture log;
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    PrefsStore::Open(file)->SetInt("coin", 5);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // A second connection plays the other process. In WAL mode BEGIN EXCLUSIVE alone still admits
    // readers, so exclusive locking mode is needed to shut them out.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto store = PrefsStore::Open(file);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_TRUE(store->path().empty());
    EXPECT_TRUE(Named(dir.path(), "prefs.db.broken-").empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("is in use by another process"), std::string::npos) << log.lines()[0].text;
    // With the lock gone the same file opens again and still holds its value, so the refused Open
    // did no harm to it.
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("coin"), 5);
}

TEST(PrefsRecoverySequenceTest, AFolderInPlaceOfTheStoreIsLeftAloneAndMemoryServes) {
    prefs_testing::LogCapture log;
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    fs::create_directory(file);

    auto store = PrefsStore::Open(file);
    store->SetInt("coin", 2);
    EXPECT_EQ(store->GetInt("coin"), 2);
    EXPECT_TRUE(store->path().empty());
    EXPECT_TRUE(fs::is_directory(file));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text,
              "Preferences store " + file + " is not a file; keeping preferences in memory for this run");
}

TEST(PrefsRecoverySequenceTest, ASoundStoreThatCannotBeWrittenIsReadAndLeftInPlace) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    {
        auto store = PrefsStore::Open(file);
        store->SetInt("level", 12);
        store->SetString("timeReward", "2024-05-01");
        store->Save();
    }
    const std::string before = prefs_testing::ReadBytes(file);
    // The folder needs read and execute rights for others, since mkdtemp makes it private to its
    // owner and the child may run as another user.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root writes anywhere, so the game runs as an ordinary user in a child process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The group is dropped before the user, because an ordinary user may no longer change its
        // group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        prefs_testing::LogCapture log;
        auto store = PrefsStore::Open(file);
        // Each failed check sets its own bit, so an exit status of 5 means that checks 1 and 4
        // both failed.
        int fault = 0;
        if (store->GetInt("level") != 12 || store->GetString("timeReward") != "2024-05-01") fault |= 1;
        store->SetInt("level", 13);
        if (store->GetInt("level") != 13) fault |= 2;
        if (log.lines().size() != 1 ||
            log.lines()[0].text.find(" cannot be written (") == std::string::npos ||
            log.lines()[0].text.find("; its values are read, and changes are kept in memory for this run") == std::string::npos) {
            fault |= 4;
        }
        // _exit skips destructors and GoogleTest's own shutdown. A normal return would run the
        // child's copy of TempDir and delete the folder the parent still checks.
        _exit(fault);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: values not read, 2: changes not kept, 4: not one line, 10: no ordinary user";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(Named(dir.path(), "prefs.db.broken-").empty());
    // Compared before the next Open, which has write access again and may change the file.
    EXPECT_EQ(prefs_testing::ReadBytes(file), before);
    EXPECT_EQ(PrefsStore::Open(file)->GetInt("level"), 12);
}
