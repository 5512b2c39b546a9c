/*
 * Exercises PrefsStore through its own calls and, from the other side, through raw SQL on the same
 * file. Tests write values, reopen the store so that answers come from the file, and compare
 * types, key lists, fallbacks and log lines. Where another tool's data is needed, the store is
 * closed first, rows are inserted with RawExec, and the store is opened again. RawRows shows how
 * the values really lie in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/prefs_store.h"
#include "tests/prefs/prefs_test_support.h"

using engine::PrefsStore;
using prefs_testing::TempDir;

namespace {

// Runs raw SQL on a store file, as another tool would.
void RawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from the function when it fails, which works only in one returning void;
    // RawRows returns a value and so uses EXPECT_EQ.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so SQLite has to free it; null is accepted.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Every row as "key|type|value", in table order.
std::vector<std::string> RawRows(const std::string& path) {
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    // Read-only, so that looking at the file neither creates a missing one nor changes its rows.
    EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The type is asked for as a column of its own, because reading every column as text hides it:
    // 0.5 comes out as "float|real|0.5".
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs", -1, &statement, nullptr),
              SQLITE_OK);
    // The statement stays null if preparing it failed, and the result is then an empty list.
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < 3; ++c) {
            if (c) row += '|';
            row += reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
        }
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

class PrefsStoreTest : public ::testing::Test {
protected:
    void Reopen() {
        // The old store must be closed before the new one opens; assigning directly would open the
        // second while the first still held the file.
        store.reset();
        store = PrefsStore::Open(file);
    }

    // Declared before the store, so lines logged while it opens are captured as well.
    prefs_testing::LogCapture log;
    TempDir dir;
    std::string file = dir.File("prefs.db");
    std::unique_ptr<PrefsStore> store = PrefsStore::Open(file);
};

}  // namespace

TEST_F(PrefsStoreTest, EachValueKeepsItsTypeAcrossReopen) {
    store->SetInt("int", 42);
    store->SetFloat("float", 0.5f);
    store->SetString("numeric text", "12");  // must stay text, not become a number
    store->SetString("empty text", "");
    store->SetInt("int then text", 7);
    // The last set decides the type as well as the value: the integer 7 gives way to a text.
    store->SetString("int then text", "seven");
    Reopen();

    EXPECT_EQ(store->GetInt("int"), 42);
    EXPECT_EQ(store->GetFloat("float"), 0.5f);
    EXPECT_EQ(store->GetString("numeric text"), "12");
    EXPECT_EQ(store->GetString("empty text", "none"), "");
    EXPECT_EQ(store->GetString("int then text"), "seven");
    EXPECT_EQ(store->GetInt("missing", 9), 9);
    // Text reads do not convert: the integer 42 gives the fallback, not "42".
    EXPECT_EQ(store->GetString("int", "none"), "none");
    EXPECT_TRUE(store->HasKey("empty text"));
    EXPECT_TRUE(log.lines().empty());
    store.reset();
    // Rows come back sorted by key, not in the order they were set.
    EXPECT_EQ(RawRows(file), (std::vector<std::string>{"empty text|text|", "float|real|0.5", "int|integer|42",
                                                       "int then text|text|seven", "numeric text|text|12"}));
}

// A number kept under the other numeric type or as text (another tool's
// doing) reads as that number; what is no number reads as the fallback. Each
// says so in one line per key and run, and nothing is written back.
TEST_F(PrefsStoreTest, ANumberOfTheOtherTypeOrAsTextReadsAsThatNumberWithOneLine) {
    store.reset();
    RawExec(file, "INSERT INTO prefs(key, value) VALUES('real coin', 5000.0), ('text coin', '5000'), "
                  "('fraction', 2.75), ('word', 'many'), ('blob', x'01'), ('int sound', 1), ('text sound', '0.5'), "
                  "('huge text', '1e300'), ('padded', ' 7')");
    Reopen();
    struct Case {
        const char* key;
        bool asInt;  // read with GetInt, else GetFloat
        // A double holds every int and float exactly, so one field serves both kinds of read.
        double read;
        const char* line;
    };
    // A fraction is cut, not rounded, so 2.75 reads as 2. Text counts only when all of it is a
    // whole number in range: "5000" does, while "1e300" and " 7" with its leading space give the
    // fallback -1.
    const Case cases[] = {
        {"real coin", true, 5000, "\"real coin\" holds the real 5000 where a whole number is kept; it is read as 5000"},
        {"text coin", true, 5000, "\"text coin\" holds the text \"5000\" where a whole number is kept; it is read as 5000"},
        {"fraction", true, 2, "\"fraction\" holds the real 2.75 where a whole number is kept; it is read as 2"},
        {"word", true, -1, "\"word\" holds the text \"many\", not a whole number; it is read as -1"},
        {"blob", true, -1, "\"blob\" holds bytes, not a whole number; it is read as -1"},
        {"huge text", true, -1, "\"huge text\" holds the text \"1e300\", not a whole number; it is read as -1"},
        {"padded", true, -1, "\"padded\" holds the text \" 7\", not a whole number; it is read as -1"},
        {"int sound", false, 1, "\"int sound\" holds the integer 1 where a float is kept; it is read as 1"},
        {"text sound", false, 0.5, "\"text sound\" holds the text \"0.5\" where a float is kept; it is read as 0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::size_t before = log.lines().size();
        // The second read must give the same value without adding to the log, which is why exactly
        // one new line is expected below.
        for (int twice = 0; twice < 2; ++twice) {
            if (c.asInt) {
                EXPECT_EQ(store->GetInt(c.key, -1), static_cast<int>(c.read));
            } else {
                EXPECT_EQ(store->GetFloat(c.key, -1.0f), static_cast<float>(c.read));
            }
        }
        ASSERT_EQ(log.lines().size(), before + 1);
        EXPECT_EQ(log.lines().back().kind, engine::LogKind::Warning);
        EXPECT_EQ(log.lines().back().text, std::string("Preferences store: ") + c.line);
    }
    store.reset();
    // Reading repairs nothing: the file holds what the other tool wrote.
    const std::vector<std::string> rows = RawRows(file);
    EXPECT_NE(std::find(rows.begin(), rows.end(), "word|text|many"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "real coin|real|5000.0"), rows.end());
}

TEST_F(PrefsStoreTest, ExtremeValuesAndOddKeysRoundTrip) {
    // The explicit length keeps the zero byte and the b after it; from the bare literal the string
    // would end at "a".
    const std::string withNul("a\0b", 3);
    // Pasted into SQL text this would close the quote and drop the table. It is used as a key and
    // as a value, and must come back unchanged from both.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    store->SetInt("max", INT_MAX);
    store->SetInt("min", INT_MIN);
    // Below the smallest normal float, about 1.18e-38, so it also shows that subnormal values
    // survive.
    store->SetFloat("tiny", 1e-38f);
    store->SetFloat("huge", -3.4e38f);
    store->SetString("nul", withNul);
    store->SetString("unicode ключ ✓", "значение ✓");
    store->SetInt("", 5);
    // A default string_view has a null data pointer. It must name the same key as "" does, so this
    // text replaces the 5 set just before, and ten sets leave nine keys.
    store->SetString(std::string_view(), std::string_view());
    store->SetInt(hostile, 1);
    store->SetString("quote\"key", hostile);
    Reopen();

    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetFloat("tiny"), 1e-38f);
    EXPECT_EQ(store->GetFloat("huge"), -3.4e38f);
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("unicode ключ ✓"), "значение ✓");
    EXPECT_EQ(store->GetString("", "none"), "");
    EXPECT_EQ(store->GetInt(hostile), 1);
    EXPECT_EQ(store->GetString("quote\"key"), hostile);
    EXPECT_EQ(store->Keys().size(), 9u);
    EXPECT_TRUE(log.lines().empty());

    // Entries keep each value's kind, in key order.
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 9u);
    EXPECT_EQ(entries.front().key, "");
    auto entry = [&](const std::string& key) {
        // For keys known to be present only: the iterator is used without comparing it with the
        // end.
        return std::find_if(entries.begin(), entries.end(), [&](const engine::PrefsEntry& e) { return e.key == key; })->value;
    };
    // std::get throws if the variant holds another kind, so these lines check the type along with
    // the value.
    EXPECT_EQ(std::get<int>(entry("min")), INT_MIN);
    EXPECT_EQ(std::get<float>(entry("huge")), -3.4e38f);
    EXPECT_EQ(std::get<std::string>(entry("nul")), withNul);

    store->DeleteKey(hostile);
    EXPECT_FALSE(store->HasKey(hostile));
    EXPECT_EQ(store->Keys().size(), 8u);
}

TEST_F(PrefsStoreTest, DeletesRemoveOnlyWhatTheyNameAndTheStoreGoesOnAfterDeleteAll) {
    store->SetInt("b", 1);
    store->SetInt("a", 2);
    store->SetFloat("c", 3.0f);
    // Setting a key again replaces its value; b is listed once in the sorted keys and reads as 4.
    store->SetInt("b", 4);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c"}));

    store->DeleteKey("a");
    // Deleting a key that does not exist changes nothing.
    store->DeleteKey("never set");
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 4);

    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->HasKey("b"));
    // A set after DeleteAll shows that only the rows went and the table is still usable, and the
    // reopen shows that it was stored.
    store->SetInt("a", 1);
    Reopen();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a"}));
}

TEST_F(PrefsStoreTest, TableIsReadableByOtherToolsAndTheirOutOfRangeValuesReadAsTheFallback) {
    store->SetInt("coin", 0);
    store->SetFloat("sound", 1.0f);
    store->SetString("timeReward", "2024-05-01");
    store.reset();
    // The float 1.0 stays a real instead of collapsing into the integer 1, and the date stays
    // plain text.
    EXPECT_EQ(RawRows(file),
              (std::vector<std::string>{"coin|integer|0", "sound|real|1.0", "timeReward|text|2024-05-01"}));

    // 4294967296 is 2 to the power 32, which would wrap to 0 in 32 bits; the fallback of -1 tells
    // a refusal from a wrapped value.
    RawExec(file, "INSERT INTO prefs(key, value) VALUES('big', 4294967296), ('blob', x'01')");
    Reopen();
    EXPECT_EQ(store->GetInt("big", -1), -1);
    EXPECT_EQ(store->GetString("blob", "none"), "none");
    // The key exists even though its value cannot be read as text, so HasKey does not depend on
    // the type.
    EXPECT_TRUE(store->HasKey("blob"));
}

TEST_F(PrefsStoreTest, ANumberBeyondItsTypeIsRefusedAlikeByReadsAndTheEntryListWithOneLine) {
    store->SetInt("level", 3);
    store.reset();
    // The first lies above INT_MAX, 2147483647; the second is exactly one below INT_MIN; 1e300
    // exceeds the largest float, about 3.4e38.
    RawExec(file, "INSERT INTO prefs(key, value) VALUES('coin', 9999999999), ('key', -2147483649), ('sound', 1e300)");
    Reopen();
    EXPECT_EQ(store->GetInt("coin"), 0);
    // Nothing is remembered as the value: each read of a refused key returns the fallback of that
    // very call, here 5 after 0.
    EXPECT_EQ(store->GetInt("coin", 5), 5);
    EXPECT_EQ(store->GetInt("key"), 0);
    EXPECT_EQ(store->GetFloat("sound"), 0.0f);
    EXPECT_EQ(store->GetInt("level"), 3);
    // What a dump lists: no value for the refused keys, never a wrapped one.
    for (const engine::PrefsEntry& entry : store->Entries()) {
        if (entry.key == "level") {
            EXPECT_EQ(std::get<int>(entry.value), 3);
        } else {
            // monostate marks a key that is listed but has no usable value, so a dump still shows
            // that it exists.
            EXPECT_TRUE(std::holds_alternative<std::monostate>(entry.value)) << entry.key;
        }
    }
    // One line each for coin, key and sound, although coin was read twice and Entries went over
    // all of them again.
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0].text, "Preferences store: \"coin\" holds 9999999999, outside the 32-bit range; it is read as no value");
    // Written again by the game, the key holds a value it can read.
    store->SetInt("coin", 12);
    EXPECT_EQ(store->GetInt("coin"), 12);
}

TEST_F(PrefsStoreTest, SaveMovesEveryValueIntoTheMainFile) {
    for (int i = 0; i < 50; ++i) store->SetInt("k" + std::to_string(i), i);
    store->Save();
    // The store is still open, so the log file exists; its zero length shows that the save emptied
    // it.
    EXPECT_EQ(std::filesystem::file_size(file + "-wal"), 0u);

    // The main file alone, without its log, already holds everything.
    const std::string copy = dir.File("copy.db");
    // Only the main file is copied, so a value still held in the log would be missing from the
    // copy.
    std::filesystem::copy_file(file, copy);
    auto copied = PrefsStore::Open(copy);
    // The last value written is the one most likely to be still in the log alone.
    EXPECT_EQ(copied->GetInt("k49"), 49);
    EXPECT_EQ(copied->Keys().size(), 50u);
}

TEST(PrefsStoreMemoryTest, InMemoryStoresArePrivateAndHaveNoFile) {
    auto a = PrefsStore::OpenInMemory();
    auto b = PrefsStore::OpenInMemory();
    a->SetInt("k", 1);
    // Saving without a file must leave the values as they are.
    a->Save();
    EXPECT_EQ(a->GetInt("k"), 1);
    EXPECT_FALSE(b->HasKey("k"));
    EXPECT_TRUE(a->path().empty());
}
