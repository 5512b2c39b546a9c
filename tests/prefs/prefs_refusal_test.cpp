#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/prefs_test_support.h"

using engine::PrefsStore;
using prefs_testing::ReadBytes;
using prefs_testing::TempDir;

namespace fs = std::filesystem;

namespace {

void Exec(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A database file the game must not write into, and what opening it says.
struct Refused {
    const char* name;
    const char* sql;
    // Whether its "prefs" rows are read.
    bool readsValues;
    const char* line;  // after "Preferences store FILE"
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class PrefsRefusalTest : public ::testing::TestWithParam<Refused> {
protected:
    prefs_testing::LogCapture log;
    TempDir dir;
};

TEST_P(PrefsRefusalTest, IsLeftUntouchedAndTheGamePlaysFromMemoryWithOneLine) {
    const Refused& c = GetParam();
    const std::string target = dir.File("other.sqlite");
    Exec(target, c.sql);
    // The game is pointed at it through a link, as --prefs may be.
    const std::string link = dir.File("prefs.db");
    fs::create_symlink(target, link);
    const std::string before = ReadBytes(target);
    {
        auto store = PrefsStore::Open(link);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text, "Preferences store " + link + c.line);
        EXPECT_EQ(store->GetInt("coin"), c.readsValues ? 5000 : 0);
        EXPECT_EQ(store->GetFloat("sound"), c.readsValues ? 1.0f : 0.0f);
        EXPECT_EQ(store->GetFloat("music"), c.readsValues ? 0.5f : 0.0f);
        store->SetInt("coin", 12);
        EXPECT_EQ(store->GetInt("coin"), 12);
        store->Save();
    }
    EXPECT_EQ(ReadBytes(target), before);
    for (const char* side : {"-wal", "-journal", "-shm"}) EXPECT_FALSE(fs::exists(target + side)) << side;
    EXPECT_TRUE(fs::is_symlink(link));
}

INSTANTIATE_TEST_SUITE_P(
    Files, PrefsRefusalTest,
    ::testing::Values(
        Refused{"AnotherProgramsDatabase",
                "CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url TEXT);"
                "INSERT INTO moz_places(url) VALUES('https://example.org');",
                false, " is another program's database (it holds moz_places); it is left untouched; keeping preferences in memory for this run"},
        Refused{"OursBesideOtherTables",
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
                "CREATE TABLE accounts(name TEXT); INSERT INTO prefs VALUES('coin', 5000), ('sound', 1.0), ('music', 0.5);",
                false, " is another program's database (it holds accounts); it is left untouched; keeping preferences in memory for this run"},
        Refused{"ALaterVersionsExtraColumn",
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value, changed INTEGER NOT NULL) WITHOUT ROWID;"
                "INSERT INTO prefs VALUES('coin', 5000, 1), ('sound', 1.0, 1), ('music', 0.5, 1);",
                true, " has a table this version does not write (key|TEXT|1; value||0; changed|INTEGER|0); its values are read, and changes are kept in memory for this run"},
        Refused{"AValueColumnThatTurnsFloatsIntoIntegers",
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value INTEGER) WITHOUT ROWID;"
                "INSERT INTO prefs VALUES('coin', 5000), ('sound', 1.0), ('music', 0.5);",
                true, " has a table this version does not write (key|TEXT|1; value|INTEGER|0); its values are read, and changes are kept in memory for this run"}),
    [](const ::testing::TestParamInfo<Refused>& param) { return param.param.name; });

// A log file beside the store that belongs to another user is opened
// read-only by SQLite: the store is read, whole, and left as it is.
TEST(PrefsJournalTest, AStoreWhoseLogFileCannotBeWrittenIsReadAndLeftAsItIs) {
    TempDir dir;
    const std::string file = dir.File("prefs.db");
    // A run that ends without closing leaves its last values in the log file.
    const pid_t writer = fork();
    ASSERT_NE(writer, -1);
    if (writer == 0) {
        auto store = PrefsStore::Open(file);
        store->SetInt("level", 12);
        store->SetInt("coin", 700);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_GT(fs::file_size(file + "-wal"), 0u);
    const std::string before = ReadBytes(file) + ReadBytes(file + "-wal");

    // The log belongs to root and only root writes it; the store and its
    // folder are the player's. Root writes anywhere, so the game runs as an
    // ordinary user in a child process (a non-root run takes the write bit
    // off its own log file instead).
    const bool root = geteuid() == 0;
    fs::permissions(file + "-wal", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (root) {
        ASSERT_EQ(chown(dir.path().c_str(), 65534, 65534), 0);
        ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        prefs_testing::LogCapture log;
        int fault = 0;
        {
            auto store = PrefsStore::Open(file);
            if (store->GetInt("level") != 12 || store->GetInt("coin") != 700) fault |= 1;
            store->SetInt("coin", 1200);
            if (store->GetInt("coin") != 1200) fault |= 2;
        }
        if (log.lines().size() != 1 ||
            log.lines()[0].text.rfind("Preferences store " + file + " cannot be written (", 0) != 0 ||
            log.lines()[0].text.find("; its values are read, and changes are kept in memory for this run") == std::string::npos) {
            fault |= 4;
        }
        for (const auto& line : log.lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
        _exit(fault);
    }
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: values not read, 2: changes not kept, 4: not one line, 10: no ordinary user";
    EXPECT_TRUE(ReadBytes(file) + ReadBytes(file + "-wal") == before) << "the files changed";
    EXPECT_FALSE(fs::exists(file + "-shm"));
}

}  // namespace
