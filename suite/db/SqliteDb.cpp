// The SQLite wrapper.
#include "suite/db/SqliteDb.h"

#include <sqlite3.h>

#include <chrono>
#include <limits>

#include "platform/Exceptions.h"

namespace suite {

namespace {

// How long a locked database is retried before a statement fails with a busy error.
constexpr int kBusyTimeoutMs = 5000;

std::int64_t NowMs() {
    using namespace std::chrono;
    // The steady clock is used so that a change of the wall clock cannot shorten or lengthen a
    // time limit.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Stops a statement once the connection's deadline has passed.
int DeadlineHandler(void* context) {
    const auto* deadline = static_cast<const std::int64_t*>(context);
    // A nonzero return makes SQLite stop the running statement; a deadline of 0 means no limit.
    return (*deadline != 0 && NowMs() > *deadline) ? 1 : 0;
}

// Allows what a plain query needs and nothing else.
int ReadOnlyAuthorizer(void*, int action, const char*, const char*, const char*, const char*) {
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_READ:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        default:
            return SQLITE_DENY;
    }
}

}  // namespace

Database::Database(const std::filesystem::path& file, OpenMode mode) : file_(file) {
    // The full-mutex mode serialises use of this one connection from several threads.
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
        case OpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case OpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case OpenMode::Create:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
    }
    const int rc = sqlite3_open_v2(file.string().c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails; that handle carries the more
        // specific message and still has to be closed.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw plat::EDatabaseError("Cannot open database " + file.string() + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The handler runs every 1000 virtual-machine instructions and reads deadlineMs_ through its
    // address, which is why both move operations register it again.
    sqlite3_progress_handler(db_, 1000, DeadlineHandler, &deadlineMs_);
    // Foreign-key enforcement is off by default in SQLite and is set per connection, so every open
    // has to turn it on.
    ExecScript("PRAGMA foreign_keys = ON;");
    // Only writable connections set the journal mode, because switching to WAL writes to the file.
    if (mode != OpenMode::ReadOnly) ExecScript("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
}

Database::~Database() {
    // close_v2 accepts statements that are not yet finalized and closes the connection once the
    // last of them is.
    if (db_) sqlite3_close_v2(db_);
}

Database::Database(Database&& other) noexcept
    : db_(other.db_), file_(std::move(other.file_)), deadlineMs_(other.deadlineMs_) {
    other.db_ = nullptr;
    // The handler still holds the address of other.deadlineMs_; it is pointed at this object's
    // field so that it does not read the moved-from object.
    if (db_) sqlite3_progress_handler(db_, 1000, DeadlineHandler, &deadlineMs_);
}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        if (db_) sqlite3_close_v2(db_);
        db_ = other.db_;
        file_ = std::move(other.file_);
        deadlineMs_ = other.deadlineMs_;
        other.db_ = nullptr;
        if (db_) sqlite3_progress_handler(db_, 1000, DeadlineHandler, &deadlineMs_);
    }
    return *this;
}

void Database::Raise(int code, std::string_view what) const {
    std::string message(what);
    message += ": ";
    // Without a connection, the generic text for the code takes the place of the connection's
    // message.
    message += db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    throw plat::EDatabaseError(message);
}

void Database::ExecScript(std::string_view sql) {
    char* error = nullptr;
    const std::string text(sql);
    // sqlite3_exec runs each statement of the text in turn; when one fails, those before it stay
    // done unless a transaction surrounds them.
    const int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw plat::EDatabaseError("SQL script failed: " + message);
    }
}

Statement Database::Prepare(std::string_view sql) {
    if (sql.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw plat::EDatabaseError("SQL text too long");
    sqlite3_stmt* stmt = nullptr;
    // No tail pointer is asked for here, so only the first statement is compiled and any text
    // after it is ignored.
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) Raise(rc, "Cannot prepare statement");
    // Text holding only blanks or comments compiles to no statement without reporting an error.
    if (!stmt) throw plat::EDatabaseError("Empty SQL statement");
    return Statement(this, stmt);
}

Statement Database::PrepareSingle(std::string_view sql) {
    if (sql.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw plat::EDatabaseError("SQL text too long");
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail);
    if (rc != SQLITE_OK) Raise(rc, "Cannot prepare statement");
    if (!stmt) throw plat::EDatabaseError("Empty SQL statement");
    // The Statement is built before the tail check, so its destructor finalizes the compiled
    // statement when the check throws.
    Statement result(this, stmt);
    const char* end = sql.data() + sql.size();
    // Only whitespace and semicolons may follow the first statement, so a trailing comment is
    // refused as well.
    for (const char* p = tail; p && p < end; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';')
            throw plat::EDatabaseError("Only one SQL statement is allowed");
    }
    return result;
}

std::int64_t Database::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

int Database::Changes() const {
    return sqlite3_changes(db_);
}

void Database::RestrictToReading() {
    sqlite3_set_authorizer(db_, ReadOnlyAuthorizer, nullptr);
}

void Database::SetTimeLimit(int milliseconds) {
    // The limit is stored as an absolute steady-clock time, so it covers every statement until
    // that time passes or a new limit is set: 2000 ms set at time 10000 stops any statement still
    // running after 12000.
    deadlineMs_ = milliseconds > 0 ? NowMs() + milliseconds : 0;
}

// ---- Statement ----

Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) {
    other.stmt_ = nullptr;
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is released first; finalizing a null handle does nothing.
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::Check(int code, std::string_view what) const {
    if (code != SQLITE_OK) db_->Raise(code, what);
}

Statement& Statement::Bind(int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw plat::EDatabaseError("Text parameter too long");
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the text may be a view into a
    // temporary.
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT),
          "Cannot bind parameter");
    return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value), "Cannot bind parameter");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value), "Cannot bind parameter");
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw plat::EDatabaseError("Blob parameter too long");
    Check(sqlite3_bind_blob(stmt_, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT),
          "Cannot bind parameter");
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(sqlite3_bind_null(stmt_, index), "Cannot bind parameter");
    return *this;
}

int Statement::ParameterCount() const {
    return sqlite3_bind_parameter_count(stmt_);
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_);
    // Any other code, including busy and interrupted, raises an error with the connection's
    // message.
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_->Raise(rc, "SQL statement failed");
}

void Statement::Run() {
    while (Step()) {
    }
}

void Statement::Reset() {
    // reset rewinds the statement for another run and clear_bindings sets every parameter back to
    // Null, so each parameter has to be bound again.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string Statement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::string Statement::Text(int column) const {
    // The text is fetched before its size is asked for, because sqlite3_column_text may convert
    // the value and sqlite3_column_bytes then reports the size of the converted form; zero bytes
    // inside the text are kept.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

std::int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string Statement::Blob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return data ? std::string(data, static_cast<size_t>(size)) : std::string();
}

plat::Variant Statement::Value(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_NULL:
            return plat::Variant::Null();
        case SQLITE_INTEGER: {
            const std::int64_t v = Int(column);
            // 2147483647 becomes an Integer, and 2147483648 becomes an Int64.
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max())
                return plat::Variant(static_cast<int>(v));
            return plat::Variant(static_cast<long long>(v));
        }
        case SQLITE_FLOAT:
            return plat::Variant(Real(column));
        case SQLITE_BLOB:
            // A blob comes back as bytes in a string variant, the same type as text.
            return plat::Variant(Blob(column));
        default:
            return plat::Variant(Text(column));
    }
}

bool Statement::IsReadOnly() const {
    return sqlite3_stmt_readonly(stmt_) != 0;
}

// ---- Transaction ----

Transaction::Transaction(Database& db) : db_(db) {
    // IMMEDIATE takes the write lock at once, so a clash with another writer shows up here, after
    // waiting up to the busy time-out, rather than at the first write.
    db_.ExecScript("BEGIN IMMEDIATE;");
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            // ROLLBACK can throw, and the exception must not leave a destructor.
            db_.ExecScript("ROLLBACK;");
        } catch (...) {
            // Nothing to undo when SQLite already rolled the transaction back.
        }
    }
}

void Transaction::Commit() {
    // done_ is set only after COMMIT succeeds, so a failed commit is still rolled back by the
    // destructor.
    db_.ExecScript("COMMIT;");
    done_ = true;
}

}  // namespace suite
