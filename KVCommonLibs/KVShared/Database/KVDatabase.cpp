/*
 * Wraps one SQLite connection: SQL text and values go in, and a success flag or a result set comes
 * out. Updates and queries both take a prepared statement, bind the values and later give the
 * statement back, which returns it to the cache or finalizes it. An update does this before it
 * returns, while a query's statement stays out until its result set ends or is closed. Result sets
 * share ownership of the connection state, so one may outlive the KVDatabase that made it.
 */
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"

#include "Platform/Foundation/Logger.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct KVDatabase::Impl {
    sqlite3* db = nullptr;
    bool cacheStatements = false;
    // Prepared statements by their text, kept for the connection's life. A statement in use by a result
    // set is marked, so a nested query of the same text prepares one of its own.
    struct CachedStatement {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, CachedStatement, std::less<>> cache;

    ~Impl() { close(); }

    void close()
    {
        // Statements still held by open result sets are finalized when those close; the connection
        // goes with the last of them.
        for (auto& [sql, cached] : cache) {
            if (!cached.inUse)
                sqlite3_finalize(cached.statement);
        }
        cache.clear();
        if (db) {
            // Plain sqlite3_close would refuse with SQLITE_BUSY while a result set holds a
            // statement. Clearing db makes take() turn down new work from here on.
            sqlite3_close_v2(db);
            db = nullptr;
        }
    }

    // Entries in use stay in the map; giveBack finds caching switched off and finalizes them when
    // their result sets finish.
    void dropIdleStatements()
    {
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->second.inUse) {
                ++it;
                continue;
            }
            sqlite3_finalize(it->second.statement);
            it = cache.erase(it);
        }
    }

    // Returns a statement ready for binding, or null when closed, not preparable or empty. Each
    // one taken must go to giveBack with the same text, or its cache entry stays marked in use.
    sqlite3_stmt* take(std::string_view sql)
    {
        if (!db)
            return nullptr;
        auto found = cache.find(sql);
        if (found != cache.end() && !found->second.inUse) {
            found->second.inUse = true;
            return found->second.statement;
        }
        sqlite3_stmt* statement = nullptr;
        // The length is passed because a string_view need not end in a zero byte. No tail is asked
        // for, so one text should hold one statement.
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr)
            != SQLITE_OK) {
            PLATFORM_LOG_ERROR(
                "database statement not prepared (%d): %s", sqlite3_errcode(db), sqlite3_errmsg(db));
            sqlite3_finalize(statement);
            return nullptr;
        }
        // Text with only blanks or comments prepares without an error but yields no statement.
        if (!statement) {
            PLATFORM_LOG_ERROR("database statement is empty");
            return nullptr;
        }
        // If the text is cached but in use, this statement stays private to its caller and the
        // existing entry is kept.
        if (cacheStatements && found == cache.end())
            cache.emplace(std::string(sql), CachedStatement { statement, true });
        return statement;
    }

    void giveBack(std::string_view sql, sqlite3_stmt* statement)
    {
        if (!statement)
            return;
        auto found = cache.find(sql);
        // The pointers are compared because a nested query shares the text but not the statement:
        // the inner, private one is finalized below, and the outer one returns to the cache.
        if (db && found != cache.end() && found->second.statement == statement) {
            if (cacheStatements) {
                // The reset ends the run and lets go of its locks while keeping the compiled
                // statement; clearing the bindings frees the copied values.
                sqlite3_reset(statement);
                sqlite3_clear_bindings(statement);
                found->second.inUse = false;
                return;
            }
            cache.erase(found);
        }
        sqlite3_finalize(statement);
    }

    bool bind(sqlite3_stmt* statement, const std::vector<platform::Value>& arguments)
    {
        // SQLite would treat an unbound placeholder as NULL without complaint, so a wrong count is
        // refused before anything runs.
        const int expected = sqlite3_bind_parameter_count(statement);
        if (expected != static_cast<int>(arguments.size())) {
            PLATFORM_LOG_ERROR("database statement takes %d values, %zu given", expected, arguments.size());
            return false;
        }
        for (int i = 0; i < expected; ++i) {
            const platform::Value& value = arguments[static_cast<std::size_t>(i)];
            // SQLite numbers placeholders from 1.
            const int position = i + 1;
            int rc = SQLITE_OK;
            switch (value.type()) {
            case platform::Value::Type::Null:
                rc = sqlite3_bind_null(statement, position);
                break;
            case platform::Value::Type::Bool:
            case platform::Value::Type::Integer:
                // A Bool is stored as an integer and is read back as one.
                rc = sqlite3_bind_int64(statement, position, value.integerValue());
                break;
            case platform::Value::Type::Double:
                rc = sqlite3_bind_double(statement, position, value.doubleValue());
                break;
            case platform::Value::Type::String:
                // SQLITE_TRANSIENT makes SQLite copy the bytes, as the caller's arguments may be
                // gone before a result set is first stepped.
                rc = sqlite3_bind_text64(statement, position, value.string().data(), value.string().size(),
                    SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            case platform::Value::Type::Data:
                // Empty data may have a null pointer, which sqlite3_bind_blob64 would store as
                // NULL; the zero-length blob keeps empty and NULL apart.
                rc = value.data().empty() ? sqlite3_bind_zeroblob(statement, position, 0)
                                          : sqlite3_bind_blob64(statement, position, value.data().data(),
                                              value.data().size(), SQLITE_TRANSIENT);
                break;
            case platform::Value::Type::Date:
                // Dates are stored as seconds since 1970, so valueForColumn returns a number for
                // them.
                rc = sqlite3_bind_double(statement, position, value.date().timeIntervalSince1970());
                break;
            default:
                PLATFORM_LOG_ERROR("database value %d is neither text, number nor data", position);
                return false;
            }
            if (rc != SQLITE_OK)
                return false;
        }
        return true;
    }
};

struct KVResultSet::Impl {
    std::shared_ptr<KVDatabase::Impl> owner;
    // An own copy, because the caller's text may not live as long as the result set.
    std::string sql;
    sqlite3_stmt* statement = nullptr;
    std::map<std::string, int, std::less<>> columns;

    ~Impl() { close(); }
    void close()
    {
        if (!statement)
            return;
        owner->giveBack(sql, statement);
        // Clearing the pointer lets close run again, as the destructor does, without giving the
        // statement back twice.
        statement = nullptr;
    }
};

KVResultSet::KVResultSet(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
    const int count = sqlite3_column_count(impl_->statement);
    for (int i = 0; i < count; ++i) {
        // For a repeated name the first column wins: after "select a.id, b.id" the name "id" reads
        // column 0. Lookup is by exact case.
        if (const char* name = sqlite3_column_name(impl_->statement, i))
            impl_->columns.emplace(name, i);
    }
}

KVResultSet::~KVResultSet() = default;

// Must be called before the first row is read. False means either the end or a failure, and both
// close the set, so later reads find no value.
bool KVResultSet::next()
{
    if (!impl_->statement)
        return false;
    const int rc = sqlite3_step(impl_->statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE && impl_->owner->db)
        PLATFORM_LOG_ERROR("database query failed (%d): %s", rc, sqlite3_errmsg(impl_->owner->db));
    impl_->close();
    return false;
}

void KVResultSet::close()
{
    impl_->close();
}

int KVResultSet::columnCount() const
{
    return static_cast<int>(impl_->columns.size());
}

int KVResultSet::columnIndexForName(std::string_view name) const
{
    auto found = impl_->columns.find(name);
    return found == impl_->columns.end() ? -1 : found->second;
}

platform::Value KVResultSet::valueForColumn(std::string_view name) const
{
    const int index = columnIndexForName(name);
    if (index < 0 || !impl_->statement)
        return {};
    sqlite3_stmt* statement = impl_->statement;
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return platform::Value(static_cast<long long>(sqlite3_column_int64(statement, index)));
    case SQLITE_FLOAT:
        return platform::Value(sqlite3_column_double(statement, index));
    case SQLITE_TEXT: {
        // The text is fetched before its byte count so that the count belongs to the UTF-8 form;
        // building by length keeps embedded zero bytes.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return platform::Value(
            std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, index))));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, index));
        const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, index));
        // SQLite returns a null pointer for a zero-length blob, which becomes empty data here, not
        // a null value.
        return platform::Value(bytes ? platform::Data(bytes, bytes + size) : platform::Data());
    }
    default:
        return {};
    }
}

// Gives 0 for NULL, an unknown column or a finished set, so columnIsNull is needed to tell these
// from a stored 0. SQLite converts other types: the text "12abc" reads as 12.
long long KVResultSet::longLongIntForColumn(std::string_view name) const
{
    const int index = columnIndexForName(name);
    if (index < 0 || !impl_->statement)
        return 0;
    return sqlite3_column_int64(impl_->statement, index);
}

double KVResultSet::doubleForColumn(std::string_view name) const
{
    const int index = columnIndexForName(name);
    if (index < 0 || !impl_->statement)
        return 0;
    return sqlite3_column_double(impl_->statement, index);
}

std::string KVResultSet::stringForColumn(std::string_view name) const
{
    platform::Value value = valueForColumn(name);
    if (value.isNull())
        return {};
    if (value.isData())
        return platform::stringFromData(value.data());
    return value.description();
}

platform::Data KVResultSet::dataForColumn(std::string_view name) const
{
    platform::Value value = valueForColumn(name);
    if (value.isData())
        return value.data();
    if (value.isNull())
        return {};
    return platform::dataFromString(value.description());
}

bool KVResultSet::columnIsNull(std::string_view name) const
{
    const int index = columnIndexForName(name);
    // An unknown column and a finished set count as null too.
    return index < 0 || !impl_->statement || sqlite3_column_type(impl_->statement, index) == SQLITE_NULL;
}

KVDatabase::KVDatabase(std::string path, std::shared_ptr<Impl> impl)
    : path_(std::move(path))
    , impl_(std::move(impl))
{
}

KVDatabase::~KVDatabase()
{
    close();
}

std::unique_ptr<KVDatabase> KVDatabase::open(const std::string& path)
{
    // The file is made (or tightened) owner-only before SQLite opens it; its journal files take the
    // same permissions from it.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        PLATFORM_LOG_ERROR("database file cannot be opened");
        return nullptr;
    }
    struct stat info { };
    // O_RDWR can also open a pipe or a device, so the descriptor is checked to be a regular file.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    // The mask picks the group and other bits: 0644 leaves 0044 and is tightened, 0600 leaves 0
    // and is not touched.
    if ((info.st_mode & 0077) != 0)
        (void)::fchmod(fd, 0600);
    ::close(fd);

    auto impl = std::make_shared<Impl>();
    const int rc = sqlite3_open_v2(
        path.c_str(), &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        PLATFORM_LOG_ERROR("database cannot be opened (%d)", rc);
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well.
        impl->close();
        return nullptr;
    }
    // Errors then carry their detail in the higher bits: a broken unique constraint gives 2067,
    // whose low byte is the plain SQLITE_CONSTRAINT, 19.
    sqlite3_extended_result_codes(impl->db, 1);
    return std::unique_ptr<KVDatabase>(new KVDatabase(path, std::move(impl)));
}

bool KVDatabase::isOpen() const
{
    return impl_->db != nullptr;
}

void KVDatabase::close()
{
    impl_->close();
}

bool KVDatabase::executeUpdate(std::string_view sql, const std::vector<platform::Value>& arguments)
{
    sqlite3_stmt* statement = impl_->take(sql);
    if (!statement)
        return false;
    bool ok = impl_->bind(statement, arguments);
    if (ok) {
        int rc = SQLITE_ROW;
        // Rows are stepped over and dropped, so a statement that also returns rows still runs to
        // its end.
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(statement);
        ok = rc == SQLITE_DONE;
        if (!ok)
            PLATFORM_LOG_ERROR("database update failed (%d): %s", rc, sqlite3_errmsg(impl_->db));
    }
    // Also reached when binding failed, so that the cached statement becomes free again.
    impl_->giveBack(sql, statement);
    return ok;
}

// Nothing runs yet: the first next() does the first step. Null therefore means a failed prepare or
// bind, while an error during the run shows up as next() returning false.
std::unique_ptr<KVResultSet> KVDatabase::executeQuery(
    std::string_view sql, const std::vector<platform::Value>& arguments)
{
    sqlite3_stmt* statement = impl_->take(sql);
    if (!statement)
        return nullptr;
    if (!impl_->bind(statement, arguments)) {
        impl_->giveBack(sql, statement);
        return nullptr;
    }
    auto impl = std::make_unique<KVResultSet::Impl>();
    impl->owner = impl_;
    impl->sql = std::string(sql);
    impl->statement = statement;
    return std::make_unique<KVResultSet>(std::move(impl));
}

void KVDatabase::setShouldCacheStatements(bool cache)
{
    cacheStatements_ = cache;
    impl_->cacheStatements = cache;
    if (!cache)
        impl_->dropIdleStatements();
}

std::size_t KVDatabase::cachedStatementCount() const
{
    // Counts cached statements in use as well as idle ones, but not the private ones of nested
    // queries.
    return impl_->cache.size();
}

int KVDatabase::lastErrorCode() const
{
    return impl_->db ? sqlite3_errcode(impl_->db) : SQLITE_MISUSE;
}

std::string KVDatabase::lastErrorMessage() const
{
    return impl_->db ? sqlite3_errmsg(impl_->db) : "the database is closed";
}

int KVDatabase::changes() const
{
    // SQLite keeps the count of the latest insert, update or delete, so a select in between does
    // not reset it.
    return impl_->db ? sqlite3_changes(impl_->db) : 0;
}

long long KVDatabase::lastInsertRowId() const
{
    return impl_->db ? sqlite3_last_insert_rowid(impl_->db) : 0;
}
