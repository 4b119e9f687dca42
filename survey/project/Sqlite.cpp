/*
 * Wraps the SQLite C API for the project store. Database opens a connection from a path turned
 * into a URI and turns off what a file could make run. Statement owns one prepared statement: a
 * caller binds parameters from 1, calls step until it returns false, checks done() to tell the end
 * from an error, and calls reset() before reusing it. Transaction brackets a group of writes.
 * Failures come back as values: a null Database, an invalid Statement, or a Status carrying
 * SQLite's message.
 */
#include "survey/project/Sqlite.h"

#include <sqlite3.h>

#include <filesystem>

namespace nimbrela::survey {

void Statement::finalize(sqlite3_stmt* stmt) { sqlite3_finalize(stmt); }

Statement& Statement::bind(int index, int64_t value) {
    sqlite3_bind_int64(stmt_.get(), index, value);
    return *this;
}

Statement& Statement::bind(int index, double value) {
    sqlite3_bind_double(stmt_.get(), index, value);
    return *this;
}

Statement& Statement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view may end right after the
    // call; the explicit size keeps embedded NULs and needs no terminator.
    sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

// An empty span may hold a null data pointer, which SQLite would store as NULL, so a non-null
// empty string is passed instead.
Statement& Statement::bindBlob(int index, std::span<const uint8_t> bytes) {
    // A zero-length blob is still a blob, not NULL.
    sqlite3_bind_blob(stmt_.get(), index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                      static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bindNull(int index) {
    sqlite3_bind_null(stmt_.get(), index);
    return *this;
}

Statement& Statement::bind(int index, std::optional<int32_t> value) {
    return value ? bind(index, int64_t{*value}) : bindNull(index);
}

bool Statement::step() {
    // Stepping a statement that failed to prepare records SQLITE_MISUSE, so done() is false and
    // callers see a failure, not an empty result.
    lastCode_ = stmt_ ? sqlite3_step(stmt_.get()) : SQLITE_MISUSE;
    return lastCode_ == SQLITE_ROW;
}

// Rewinds the statement, sets every parameter back to NULL and clears lastCode_, so done() stays
// false until the next step.
void Statement::reset() {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
    lastCode_ = 0;
}

int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_.get(), column); }

double Statement::real(int column) const { return sqlite3_column_double(stmt_.get(), column); }

std::string Statement::text(int column) const {
    // The text is fetched before its byte count, the order in which the count matches the
    // converted text; a NULL column gives an empty string.
    const auto* p = sqlite3_column_text(stmt_.get(), column);
    const int n = sqlite3_column_bytes(stmt_.get(), column);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

std::span<const uint8_t> Statement::blob(int column) const {
    const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(stmt_.get(), column));
    const int n = sqlite3_column_bytes(stmt_.get(), column);
    return p ? std::span<const uint8_t>(p, static_cast<size_t>(n)) : std::span<const uint8_t>();
}

std::optional<int32_t> Statement::optionalInt(int column) const {
    if (sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL) return std::nullopt;
    return static_cast<int32_t>(sqlite3_column_int64(stmt_.get(), column));
}

std::optional<double> Statement::optionalReal(int column) const {
    if (sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_double(stmt_.get(), column);
}

Statement& Statement::bind(int index, std::optional<double> value) {
    return value ? bind(index, *value) : bindNull(index);
}

namespace {

// The path as an SQLite URI, so that options can go with it.
std::string fileUri(const std::string& path) {
    if (path == ":memory:") return "file::memory:";
    std::error_code ec;
    // A relative path is made absolute against the working directory; if that fails, the path is
    // used as given.
    const std::string absolute = std::filesystem::absolute(path, ec).string();
    std::string uri = "file://";
    for (const char c : ec ? path : absolute) {
        // These three characters would end the path or start an escape in a URI, so each is
        // percent-encoded: '#' becomes %23.
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri;
}

// What a file brings along may not act: no triggers, no views, no writes
// to the schema, no functions with side effects in the schema.
bool makeDefensive(sqlite3* db) {
    // Every setting must take; if any is refused, open treats the connection as failed rather than
    // running without it.
    int unused = 0;
    return sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, &unused) == SQLITE_OK &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &unused) == SQLITE_OK &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, &unused) == SQLITE_OK &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &unused) == SQLITE_OK &&
           sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, &unused) == SQLITE_OK;
}

}  // namespace

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_.get(), column) == SQLITE_NULL; }

bool Statement::columnsAre(std::string_view kinds) const {
    for (size_t i = 0; i < kinds.size(); ++i) {
        const int type = sqlite3_column_type(stmt_.get(), static_cast<int>(i));
        bool fits = false;
        switch (kinds[i]) {
        case 'i': fits = type == SQLITE_INTEGER; break;
        case 'n': fits = type == SQLITE_INTEGER || type == SQLITE_NULL; break;
        case 'r': fits = type == SQLITE_FLOAT || type == SQLITE_INTEGER; break;
        case 't': fits = type == SQLITE_TEXT; break;
        case 'b': fits = type == SQLITE_BLOB; break;
        case 'm': fits = type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL; break;
        case 's': fits = type == SQLITE_TEXT || type == SQLITE_NULL; break;
        }
        if (!fits) return false;
    }
    return true;
}

std::unique_ptr<Database> Database::open(const std::string& path, Mode mode, std::string& error) {
    int code = 0;
    return open(path, mode, error, code);
}

std::unique_ptr<Database> Database::open(const std::string& path, Mode mode, std::string& error, int& code) {
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    std::string uri = fileUri(path);
    switch (mode) {
    case Mode::ReadOnly: {
        flags |= SQLITE_OPEN_READONLY;
        std::error_code ec;
        // With a WAL file present its contents must be read, which needs a normal read-only open;
        // without one, immutable=1 lets SQLite open without locks and without creating -shm or
        // -wal.
        uri += std::filesystem::exists(path + "-wal", ec) ? "?mode=ro" : "?mode=ro&immutable=1";
        break;
    }
    case Mode::ReadWrite: flags |= SQLITE_OPEN_READWRITE; break;
    case Mode::Create: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    }
    sqlite3* db = nullptr;
    code = sqlite3_open_v2(uri.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK && !makeDefensive(db)) code = SQLITE_ERROR;
    if (code != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even on failure; it carries the detailed message and
        // still has to be closed, while closing a null handle does nothing.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        code &= 0xFF;
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 0);
    // Another program reading the file (the sqlite3 shell) holds it only briefly.
    sqlite3_busy_timeout(db, 2000);
    return std::unique_ptr<Database>(new Database(db));
}

Database::~Database() { sqlite3_close(db_); }

Status Database::exec(const char* sql) {
    char* message = nullptr;
    // On failure sqlite3_exec may hand back its own message, which must be released with
    // sqlite3_free; without one, the connection's last error is used.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return {};
    Status s = Status::failed(message ? message : lastError());
    sqlite3_free(message);
    return s;
}

Statement Database::prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare yields an invalid Statement; the reason stays in lastError until the next
    // call on the connection.
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) return Statement();
    return Statement(stmt);
}

std::optional<int64_t> Database::queryInt(const char* sql) {
    Statement s = prepare(sql);
    // Null both when the statement cannot be prepared and when it returns no row; only the first
    // column of the first row is read.
    if (!s.valid() || !s.step()) return std::nullopt;
    return s.integer(0);
}

int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

std::string Database::lastError() const { return sqlite3_errmsg(db_); }

int Database::lastCode() const { return sqlite3_errcode(db_) & 0xFF; }

int Database::lastSystemError() const { return sqlite3_system_errno(db_); }

Transaction::Transaction(Database& db, Kind kind) : db_(db) {
    // IMMEDIATE takes the write lock at once, so a busy file fails here, not halfway.
    begun_ = db_.exec(kind == Kind::Write ? "BEGIN IMMEDIATE" : "BEGIN").ok();
}

Transaction::~Transaction() {
    // Rolls back when commit was never reached or itself failed, so an early return in a caller
    // undoes its partial writes.
    if (begun_ && !finished_) db_.exec("ROLLBACK");
}

Status Transaction::commit() {
    if (!begun_) return Status::failed(db_.lastError());
    Status s = db_.exec("COMMIT");
    if (s.ok()) finished_ = true;
    return s;
}

}  // namespace nimbrela::survey
