/*
 * Opens an SQLite database, prepares and runs statements on it, and keeps the first failure it
 * records. After that, Exec and Prepare return without calling SQLite, so a caller can chain
 * several calls and test ok() once at the end. Errors from stepping a Binding directly are not
 * recorded here; they reach the caller as the result of Step.
 */
#include "engine/prefs/sqlite_connection.h"

namespace engine {

SqliteStatement::Binding& SqliteStatement::Binding::Text(std::string_view text) {
    // A null pointer would bind SQL NULL, not an empty text. The text is bound
    // without a copy: it outlives this binding, which unbinds it when it ends.
    sqlite3_bind_text64(statement_, next_++, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
    return *this;
}

// Parameters count from 1 in call order, so Text(key) followed by Integer(5) fills ?1 and ?2.
SqliteStatement::Binding& SqliteStatement::Binding::Integer(std::int64_t value) {
    sqlite3_bind_int64(statement_, next_++, value);
    return *this;
}

SqliteStatement::Binding& SqliteStatement::Binding::Real(double value) {
    sqlite3_bind_double(statement_, next_++, value);
    return *this;
}

namespace {

// `path` as an SQLite URI filename.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        // Left as they are, '?' would start the query, '#' the fragment and '%' an escape. For '?'
        // (0x3F) the two digits are 3 and 15, giving "%3F".
        if (c == '%' || c == '?' || c == '#') {
            static const char* digits = "0123456789ABCDEF";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri + query;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, Mode mode) {
    sqlite3* db = nullptr;
    // The game touches its store from the main thread only, so SQLite's own
    // per-connection mutex is skipped.
    int rc = SQLITE_OK;
    if (mode == Mode::Immutable) {
        rc = sqlite3_open_v2(FileUri(path, "?immutable=1").c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    } else {
        const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    // A failed open usually still yields a handle, which must be closed and holds the message, so
    // it is owned before rc is checked.
    db_.reset(db);
    if (rc != SQLITE_OK) {
        code_ = rc;
        error_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        return;
    }
    sqlite3_extended_result_codes(db, 1);
}

void SqliteConnection::Fail(int code) {
    // Later errors are often consequences of the first, so they must not replace it.
    if (!ok()) return;
    code_ = code;
    error_ = sqlite3_errmsg(db_.get());
}

bool SqliteConnection::Exec(const char* sql) {
    if (!ok()) return false;
    int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) Fail(rc);
    return rc == SQLITE_OK;
}

std::string SqliteConnection::QueryText(const char* sql) {
    SqliteStatement statement = Prepare(sql);
    // An empty result can also mean failure, so callers need ok() to tell them apart.
    if (!statement) return {};
    auto use = statement.Use();
    std::string out;
    int rc;
    // Rows "a\nb" and "c" come out as "a; b; c".
    while ((rc = use.Step()) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(use.get(), 0);
        if (!out.empty()) out += "; ";
        for (const char* c = reinterpret_cast<const char*>(text); c && *c; ++c) {
            if (*c == '\n') {
                out += "; ";
            } else {
                out += *c;
            }
        }
    }
    if (rc != SQLITE_DONE) Fail(rc);
    return out;
}

SqliteStatement SqliteConnection::Prepare(const char* sql) {
    if (!ok()) return {};
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) {
        Fail(rc);
        return {};
    }
    return SqliteStatement(statement);
}

}  // namespace engine
