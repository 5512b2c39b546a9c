#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A prepared statement kept for the life of its connection. Each use goes
// through a Binding, which binds parameters in order and resets the statement
// when it goes out of scope, so a statement never holds a read lock between calls.
class SqliteStatement {
public:
    class Binding {
    public:
        explicit Binding(sqlite3_stmt* statement) : statement_(statement) {}
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;
        ~Binding() {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }

        Binding& Text(std::string_view text);
        Binding& Integer(std::int64_t value);
        Binding& Real(double value);
        // SQLITE_ROW, SQLITE_DONE or an error code.
        int Step() { return sqlite3_step(statement_); }
        sqlite3_stmt* get() const { return statement_; }

    private:
        sqlite3_stmt* statement_;
        int next_ = 1;
    };

    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}

    Binding Use() const { return Binding(statement_.get()); }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    struct Finalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    std::unique_ptr<sqlite3_stmt, Finalize> statement_;
};

// One open database connection; closed on destruction.
class SqliteConnection {
public:
    // Opens (creating when missing) the database at `path`; ":memory:" opens a
    // private in-memory database. Check ok() afterwards.
    // Read-only opens write nothing; immutable ones also take no locks and
    // read no log file (for a file in a folder that cannot be written).
    enum class Mode { ReadWrite, ReadOnly, Immutable };
    explicit SqliteConnection(const std::string& path, Mode mode = Mode::ReadWrite);

    bool ok() const { return code_ == SQLITE_OK; }
    // The first failure's result code and message.
    int code() const { return code_; }
    const std::string& error() const { return error_; }

    // Runs statements that return no rows; false (and the failure recorded) on error.
    bool Exec(const char* sql);
    // The first column of every row on one line, rows and the lines within
    // them joined by "; " (failures recorded).
    std::string QueryText(const char* sql);
    SqliteStatement Prepare(const char* sql);
    // The connection's latest error message (for failures after opening).
    std::string LastError() const { return sqlite3_errmsg(db_.get()); }
    sqlite3* get() const { return db_.get(); }

private:
    void Fail(int code);

    struct Close {
        void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
    };
    std::unique_ptr<sqlite3, Close> db_;
    int code_ = SQLITE_OK;
    std::string error_;
};

}  // namespace engine
