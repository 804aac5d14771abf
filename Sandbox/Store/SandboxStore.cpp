#include "Sandbox/Store/SandboxStore.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace sandbox {

using platform::Value;

// The connection and its prepared statements, kept by their text: the handlers run the same few
// statements again and again (a new home's demo data some hundreds of times), and parsing each anew
// cost more than running it. Used with the store's mutex held; a statement is reset after each use,
// so none holds a read open between uses.
struct SandboxStore::Connection {
    // Enough for every statement the roles have; past it a statement is prepared for its use only.
    static constexpr std::size_t kKeptStatements = 512;

    sqlite3* db = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements;

    ~Connection()
    {
        for (const auto& [text, statement] : statements)
            sqlite3_finalize(statement);
        if (db)
            sqlite3_close_v2(db);
    }

    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        bool kept = false;
    };

    // The statement of `sql`, ready to bind; no statement when it does not compile.
    Prepared prepare(std::string_view sql)
    {
        std::string text(sql);
        if (auto it = statements.find(text); it != statements.end())
            return { it->second, true };
        sqlite3_stmt* made = nullptr;
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &made, nullptr) != SQLITE_OK) {
            sqlite3_finalize(made);
            return {};
        }
        if (!made || statements.size() >= kKeptStatements)
            return { made, false };
        statements.emplace(std::move(text), made);
        return { made, true };
    }

    // Back to its start with nothing bound, or finalized when it was not kept.
    static void release(const Prepared& prepared)
    {
        if (!prepared.kept) {
            sqlite3_finalize(prepared.statement);
            return;
        }
        sqlite3_reset(prepared.statement);
        sqlite3_clear_bindings(prepared.statement);
    }
};

namespace {

bool storeBind(sqlite3_stmt* statement, const std::vector<Value>& parameters)
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        const Value& value = parameters[i];
        int rc = SQLITE_OK;
        switch (value.type()) {
        case Value::Type::Null:
            rc = sqlite3_bind_null(statement, index);
            break;
        case Value::Type::Bool:
        case Value::Type::Integer:
            rc = sqlite3_bind_int64(statement, index, value.integerValue());
            break;
        case Value::Type::Double:
            rc = sqlite3_bind_double(statement, index, value.doubleValue());
            break;
        case Value::Type::Data:
            rc = sqlite3_bind_blob64(
                statement, index, value.data().data(), value.data().size(), SQLITE_TRANSIENT);
            break;
        case Value::Type::String:
            rc = sqlite3_bind_text64(statement, index, value.string().data(), value.string().size(),
                SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        default: {
            // Arrays, dictionaries and dates are kept as their JSON text.
            const std::string text = value.toJSON();
            rc = sqlite3_bind_text64(
                statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            break;
        }
        }
        if (rc != SQLITE_OK)
            return false;
    }
    return true;
}

Value storeColumn(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return Value(static_cast<long long>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(statement, column));
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return Value(
            std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
        return Value(platform::Data(bytes, bytes + size));
    }
    default:
        return Value();
    }
}

void storeSetError(std::string* error, sqlite3* db, std::string_view what)
{
    if (error)
        *error = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no database");
}

// Runs one or more statements without parameters or rows (table definitions).
bool storeExecuteScript(sqlite3* db, const std::string& statements, std::string* error)
{
    char* message = nullptr;
    if (sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    if (error)
        *error = message ? message : "statements failed";
    sqlite3_free(message);
    return false;
}

// A role's table definitions as one commit: each statement alone would be a commit of its own, and a
// new home defines some forty tables and indexes, each commit waiting for the disk. All or none of
// them are kept; inside an open transaction they commit with it.
bool storeDefineTables(sqlite3* db, const std::string& statements, std::string* error)
{
    if (!storeExecuteScript(db, "SAVEPOINT define_tables;", error))
        return false;
    if (storeExecuteScript(db, statements, error))
        return storeExecuteScript(db, "RELEASE define_tables;", error);
    storeExecuteScript(db, "ROLLBACK TO define_tables; RELEASE define_tables;", nullptr);
    return false;
}

} // namespace

SandboxStore::SandboxStore(std::string path)
    : path_(std::move(path))
{
    open();
}

SandboxStore::~SandboxStore() = default;

void SandboxStore::open()
{
    connection_ = std::make_unique<Connection>();
    const std::string target = path_.empty() ? std::string(":memory:") : path_;
    if (sqlite3_open_v2(target.c_str(), &connection_->db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "sandbox store: cannot open %s: %s\n", target.c_str(),
            connection_->db ? sqlite3_errmsg(connection_->db) : "out of memory");
        connection_.reset();
        return;
    }
    sqlite3_busy_timeout(connection_->db, 5000);
    storeExecuteScript(connection_->db, "PRAGMA foreign_keys = ON;", nullptr);
    // A commit syncs the log once instead of the journal, the file and the folder: a launch on a new
    // home makes some thirty, and each still reaches the disk before it answers.
    if (!path_.empty())
        storeExecuteScript(connection_->db, "PRAGMA journal_mode = WAL;", nullptr);
    for (const auto& [name, statements] : schemas_) {
        std::string error;
        if (!storeDefineTables(connection_->db, statements, &error))
            std::fprintf(stderr, "sandbox store: tables of %s: %s\n", name.c_str(), error.c_str());
    }
}

bool SandboxStore::defineTables(const std::string& name, const std::string& statements, std::string* error)
{
    std::lock_guard lock(mutex_);
    for (const auto& schema : schemas_) {
        if (schema.first == name)
            return true;
    }
    if (!connection_) {
        if (error)
            *error = "the store is not open";
        return false;
    }
    if (!storeDefineTables(connection_->db, statements, error))
        return false;
    schemas_.emplace_back(name, statements);
    return true;
}

bool SandboxStore::hasTables(const std::string& name) const
{
    std::lock_guard lock(mutex_);
    for (const auto& schema : schemas_) {
        if (schema.first == name)
            return true;
    }
    return false;
}

void SandboxStore::checkpoint()
{
    std::lock_guard lock(mutex_);
    if (connection_ && !path_.empty())
        (void)sqlite3_wal_checkpoint_v2(
            connection_->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SandboxStore::reset()
{
    std::lock_guard lock(mutex_);
    connection_.reset();
    if (!path_.empty()) {
        std::error_code ignored;
        for (const char* suffix : { "", "-wal", "-shm", "-journal" })
            std::filesystem::remove(path_ + suffix, ignored);
    }
    open();
}

namespace {
// Rows changed by this thread's latest write: the connection's own count is the latest of any thread's,
// which another worker's statement may have replaced between a write and the look at its count.
thread_local long long tLastChanges = 0;
thread_local long long tUnseenWriteFailures = 0;
// Transactions this thread has open: writes inside one are not shown to the write observer.
thread_local int tTransactionDepth = 0;
std::atomic<bool> gHasWriteObserver { false };
std::mutex gWriteObserverMutex;
std::shared_ptr<const std::function<void(std::string_view)>> gWriteObserver;

void storeObserveWrite(std::string_view statement)
{
    if (!gHasWriteObserver.load(std::memory_order_acquire) || tTransactionDepth > 0)
        return;
    std::shared_ptr<const std::function<void(std::string_view)>> observer;
    {
        std::lock_guard lock(gWriteObserverMutex);
        observer = gWriteObserver;
    }
    if (observer && *observer)
        (*observer)(statement);
}
// The statement of this thread's latest failed write, for the report of one nobody looked at.
thread_local std::string tLastFailedWrite;
} // namespace

WriteResult::~WriteResult()
{
    if (!ok_ && !seen_)
        ++tUnseenWriteFailures;
}

long long SandboxStore::unseenWriteFailures()
{
    return tUnseenWriteFailures;
}

const std::string& SandboxStore::lastFailedWrite()
{
    return tLastFailedWrite;
}

void SandboxStore::setWriteObserver(std::function<void(std::string_view statement)> observer)
{
    std::lock_guard lock(gWriteObserverMutex);
    gWriteObserver = observer
        ? std::make_shared<const std::function<void(std::string_view)>>(std::move(observer))
        : nullptr;
    gHasWriteObserver.store(gWriteObserver != nullptr, std::memory_order_release);
}

WriteResult SandboxStore::execute(
    std::string_view sql, const std::vector<Value>& parameters, std::string* error)
{
    storeObserveWrite(sql);
    const bool ok = run(sql, parameters, error);
    if (!ok)
        tLastFailedWrite.assign(sql.substr(0, 120));
    return WriteResult(ok);
}

bool SandboxStore::run(std::string_view sql, const std::vector<Value>& parameters, std::string* error)
{
    std::lock_guard lock(mutex_);
    if (!connection_) {
        storeSetError(error, nullptr, "execute");
        return false;
    }
    const Connection::Prepared prepared = connection_->prepare(sql);
    sqlite3_stmt* statement = prepared.statement;
    if (!statement) {
        storeSetError(error, connection_->db, "prepare");
        return false;
    }
    bool ok = storeBind(statement, parameters);
    if (ok) {
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) { }
        ok = rc == SQLITE_DONE;
    }
    // Transaction control and reads leave the count of the write before them.
    if (!sqlite3_stmt_readonly(statement))
        tLastChanges = ok ? sqlite3_changes64(connection_->db) : 0;
    if (!ok)
        storeSetError(error, connection_->db, "execute");
    Connection::release(prepared);
    return ok;
}

std::vector<Value> SandboxStore::query(
    std::string_view sql, const std::vector<Value>& parameters, std::string* error) const
{
    std::lock_guard lock(mutex_);
    std::vector<Value> rows;
    if (!connection_) {
        storeSetError(error, nullptr, "query");
        return rows;
    }
    const Connection::Prepared prepared = connection_->prepare(sql);
    sqlite3_stmt* statement = prepared.statement;
    if (!statement) {
        storeSetError(error, connection_->db, "prepare");
        return rows;
    }
    if (!storeBind(statement, parameters)) {
        storeSetError(error, connection_->db, "bind");
        Connection::release(prepared);
        return rows;
    }
    const int columns = sqlite3_column_count(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        Value row = Value::dictionary();
        for (int c = 0; c < columns; ++c)
            row.set(sqlite3_column_name(statement, c), storeColumn(statement, c));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        storeSetError(error, connection_->db, "query");
        rows.clear();
    }
    Connection::release(prepared);
    return rows;
}

Value SandboxStore::queryRow(std::string_view sql, const std::vector<Value>& parameters) const
{
    auto rows = query(sql, parameters);
    return rows.empty() ? Value() : rows.front();
}

long long SandboxStore::changes() const
{
    return tLastChanges;
}

bool SandboxStore::transaction(const std::function<bool(SandboxStore&)>& work)
{
    storeObserveWrite("BEGIN");
    struct Depth {
        Depth() { ++tTransactionDepth; }
        ~Depth() { --tTransactionDepth; }
    } depth;
    std::lock_guard lock(mutex_);
    if (!connection_)
        return false;
    // Inside another transaction (a batch of stores made in one go) this one is a savepoint: it
    // commits with the outer one, and undoing it undoes only its own statements.
    if (sqlite3_get_autocommit(connection_->db) == 0) {
        const std::string name = "inner" + std::to_string(++savepoints_);
        if (!run("SAVEPOINT " + name))
            return false;
        const bool kept = work(*this);
        if (!kept)
            run("ROLLBACK TO " + name);
        run("RELEASE " + name);
        --savepoints_;
        return kept;
    }
    if (!run("BEGIN IMMEDIATE"))
        return false;
    if (work(*this))
        return run("COMMIT");
    run("ROLLBACK");
    return false;
}

} // namespace sandbox
