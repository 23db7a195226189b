// A small SQLite wrapper: one database connection, prepared statements with bound parameters only
// (no statement text is ever built from values), transactions as scopes. Every failure raises
// plat::EDatabaseError carrying SQLite's message. Texts are bound and read as the bytes they are,
// without any conversion: the databases hold database text in the database code page.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace suite {

enum class OpenMode { ReadOnly, ReadWrite, Create };

class Statement;

class Database {
  public:
    // Opens (or, with OpenMode::Create, creates) the database file. Foreign keys on, a busy
    // time-out so that concurrent writers wait instead of failing at once, and write-ahead logging
    // with full synchronisation for writable databases (a committed write survives a crash).
    Database(const std::filesystem::path& file, OpenMode mode);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;

    // Runs statements that take no parameters (schema scripts). Statement text only, never values.
    void ExecScript(std::string_view sql);
    Statement Prepare(std::string_view sql);
    // Prepares exactly one statement; anything after it other than blanks and a ";" is refused.
    Statement PrepareSingle(std::string_view sql);

    std::int64_t LastInsertRowId() const;
    int Changes() const;
    const std::filesystem::path& File() const { return file_; }
    sqlite3* Handle() const { return db_; }

    // From now on only reading is allowed on this connection: statements that write, attach
    // databases, change settings (PRAGMA) or the schema are refused when they are prepared.
    void RestrictToReading();

    // Stops any running statement after the given number of milliseconds (0: no limit). A stopped
    // statement raises "interrupted".
    void SetTimeLimit(int milliseconds);

  private:
    [[noreturn]] void Raise(int code, std::string_view what) const;
    friend class Statement;

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
    std::int64_t deadlineMs_ = 0;
};

// A prepared statement. Parameters are 1-based, as in SQLite.
class Statement {
  public:
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    Statement& Bind(int index, std::string_view text);  // text bytes, unchanged
    Statement& Bind(int index, const char* text) { return Bind(index, std::string_view(text)); }
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& BindBlob(int index, std::string_view bytes);
    Statement& BindNull(int index);
    int ParameterCount() const;

    // Steps once: true when a row is available.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    bool IsNull(int column) const;
    std::string Text(int column) const;  // bytes; empty for Null
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Blob(int column) const;
    // The column as a variant: Null, an integer (Integer when it fits 32 bits, else Int64), a double,
    // or code-page text (text and blobs alike, as bytes).
    plat::Variant Value(int column) const;
    // Whether the statement only reads (SQLite's own judgement of the compiled program).
    bool IsReadOnly() const;

  private:
    friend class Database;
    Statement(Database* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    void Check(int code, std::string_view what) const;

    Database* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

// A transaction for one scope: BEGIN IMMEDIATE on construction, ROLLBACK on destruction unless
// Commit was called.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void Commit();

  private:
    Database& db_;
    bool done_ = false;
};

}  // namespace suite
