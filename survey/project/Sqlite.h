#pragma once

// Thin owners of SQLite's connection and statement handles: every handle is
// closed on every path, and failures come back as values with SQLite's text.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "survey/project/Status.h"

struct sqlite3;
struct sqlite3_stmt;

namespace nimbrela::survey {

class Statement {
public:
    Statement() = default;
    explicit Statement(sqlite3_stmt* stmt) : stmt_(stmt, &finalize) {}

    bool valid() const { return stmt_ != nullptr; }
    // Parameters count from 1, as in SQL.
    Statement& bind(int index, int64_t value);
    Statement& bind(int index, double value);
    Statement& bind(int index, std::string_view text);
    Statement& bindBlob(int index, std::span<const uint8_t> bytes);
    Statement& bindNull(int index);
    Statement& bind(int index, std::optional<int32_t> value);
    Statement& bind(int index, std::optional<double> value);

    // True while a row is there; `done()` tells a clean end from a failure.
    bool step();
    bool done() const { return lastCode_ == kDone; }
    int lastCode() const { return lastCode_; }
    void reset();

    int64_t integer(int column) const;
    double real(int column) const;
    std::string text(int column) const;
    std::span<const uint8_t> blob(int column) const;
    std::optional<int32_t> optionalInt(int column) const;
    std::optional<double> optionalReal(int column) const;
    bool isNull(int column) const;
    // Whether each column holds the storage class its letter names, from
    // column 0 on: 'i' integer, 'n' integer or NULL, 'r' real (or integer),
    // 't' text, 'b' blob, 'm' real (or integer) or NULL, 's' text or NULL. SQLite stores any value in any column, so what a
    // file holds is checked before it is read as a number.
    bool columnsAre(std::string_view kinds) const;

private:
    static constexpr int kDone = 101;  // SQLITE_DONE
    static void finalize(sqlite3_stmt* stmt);
    std::unique_ptr<sqlite3_stmt, void (*)(sqlite3_stmt*)> stmt_{nullptr, &finalize};
    int lastCode_ = 0;
};

class Database {
public:
    // ReadOnly never writes beside the file either: without a WAL file next
    // to it the file is opened as immutable, so no -wal or -shm is created.
    enum class Mode { ReadOnly, ReadWrite, Create };

    // A connection, or null with `error` set (and `code`, SQLite's primary
    // result code, when given). Every connection is defensive: triggers and
    // views a file brings do not run, and its schema cannot be written.
    static std::unique_ptr<Database> open(const std::string& path, Mode mode, std::string& error, int& code);
    static std::unique_ptr<Database> open(const std::string& path, Mode mode, std::string& error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Status exec(const char* sql);
    Statement prepare(const char* sql);
    // The value of a pragma or query that gives one whole number.
    std::optional<int64_t> queryInt(const char* sql);
    int64_t lastInsertId() const;
    // SQLite's text of the last failure, and its primary result code.
    std::string lastError() const;
    int lastCode() const;
    // The operating system's error number behind the last failure (ENOSPC, EROFS ...).
    int lastSystemError() const;

private:
    explicit Database(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

// Runs a group of statements as one transaction: committed on `commit()`,
// rolled back when the guard leaves without it.
class Transaction {
public:
    // Write takes the write lock at once; Read keeps one snapshot of the
    // file for every statement until the transaction ends.
    enum class Kind { Write, Read };
    explicit Transaction(Database& db, Kind kind = Kind::Write);
    ~Transaction();
    bool begun() const { return begun_; }
    Status commit();

private:
    Database& db_;
    bool begun_ = false;
    bool finished_ = false;
};

}  // namespace nimbrela::survey
