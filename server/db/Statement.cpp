/*
 * Wraps one compiled statement through its cycle of binding, stepping, reading columns and
 * resetting. SQLite's error results become DatabaseError, carrying the connection's message.
 * Column values belong to the current row, so they are read after Step returns true and before the
 * next Step or Reset.
 */
#include "server/db/Statement.hpp"

#include "server/db/DatabaseError.hpp"

#include <sqlite3.h>

namespace server {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    // The length is passed, so the view needs no terminating zero. The persistent flag tells
    // SQLite that the statement will be kept for long, as Database's cache does.
    int rc = sqlite3_prepare_v3(db_, sql.data(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        throw DatabaseError(rc, std::string("Preparing a statement failed: ") + sqlite3_errmsg(db_));
    }
}

// This must run before the connection closes, which is why Database clears its cache first.
Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::Check(int rc) const {
    if (rc != SQLITE_OK) {
        throw DatabaseError(rc, sqlite3_errmsg(db_));
    }
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the caller's text may go away before the
    // statement runs.
    Check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    Check(sqlite3_bind_blob64(stmt_, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT));
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(sqlite3_bind_null(stmt_, index));
    return *this;
}

Statement& Statement::Bind(int index, const std::optional<std::string>& text) {
    return text ? Bind(index, std::string_view(*text)) : BindNull(index);
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    throw DatabaseError(rc, sqlite3_errmsg(db_));
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() {
    // The result is ignored because it repeats an error of the last step, which Step has already
    // thrown; Query's destructor also calls this and must not throw.
    sqlite3_reset(stmt_);
    // A reset alone keeps the bound values, and the next user of the cached statement would
    // inherit them.
    sqlite3_clear_bindings(stmt_);
}

// Columns count from 0, unlike parameters. NULL reads as 0 here, so a caller that must tell them
// apart asks IsNull first.
std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::Real(int column) const { return sqlite3_column_double(stmt_, column); }

std::string Statement::Text(int column) const {
    const auto* p = sqlite3_column_text(stmt_, column);
    // Asked after the text, since fetching it may convert the value, and the size must be that of
    // the converted form. Using the size also keeps embedded zero bytes.
    int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(reinterpret_cast<const char*>(p), std::size_t(n)) : std::string();
}

std::optional<std::string> Statement::OptionalText(int column) const {
    // The type is checked before the text is fetched, because SQLite leaves it undefined after a
    // conversion.
    if (IsNull(column)) {
        return std::nullopt;
    }
    return Text(column);
}

bool Statement::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

} // namespace server
