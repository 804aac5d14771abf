#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class KVDatabase;

// The rows of one query, read one at a time and by column name. A result set belongs to the unit of work
// that made it and must not outlive it; closing it (or destroying it) gives its statement back.
class KVResultSet {
public:
    ~KVResultSet();
    KVResultSet(const KVResultSet&) = delete;
    KVResultSet& operator=(const KVResultSet&) = delete;

    // Moves to the next row; false at the end or on an error (the set is closed then).
    bool next();
    void close();

    int columnCount() const;
    // -1 when the query has no such column.
    int columnIndexForName(std::string_view name) const;
    // The column's value in the current row: integer, double, text, data or the null value.
    platform::Value valueForColumn(std::string_view name) const;
    long long longLongIntForColumn(std::string_view name) const;
    int intForColumn(std::string_view name) const { return static_cast<int>(longLongIntForColumn(name)); }
    double doubleForColumn(std::string_view name) const;
    // Empty for a null or missing column.
    std::string stringForColumn(std::string_view name) const;
    platform::Data dataForColumn(std::string_view name) const;
    bool columnIsNull(std::string_view name) const;

    struct Impl;
    explicit KVResultSet(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

// One SQLite connection. Reached only inside a unit of work of its KVDatabaseQueue, which runs on the
// queue's one thread, so it needs no lock of its own. Values are bound to "?" placeholders in order:
// texts as text, integers and booleans as integers, doubles as reals, data as blobs, the null value as
// NULL; nothing is ever pasted into the statement text.
class KVDatabase {
public:
    ~KVDatabase();
    KVDatabase(const KVDatabase&) = delete;
    KVDatabase& operator=(const KVDatabase&) = delete;

    // Opens (creating when missing) the file at `path`, owner-only (0600); nullptr when it cannot.
    static std::unique_ptr<KVDatabase> open(const std::string& path);

    bool isOpen() const;
    void close();
    const std::string& path() const { return path_; }

    // An update, insert, delete or schema statement; false when it fails (lastErrorMessage tells why).
    bool executeUpdate(std::string_view sql, const std::vector<platform::Value>& arguments = {});
    // The rows of a query, or nullptr when it cannot be prepared or bound.
    std::unique_ptr<KVResultSet> executeQuery(
        std::string_view sql, const std::vector<platform::Value>& arguments = {});

    bool beginTransaction() { return executeUpdate("BEGIN EXCLUSIVE TRANSACTION"); }
    bool commit() { return executeUpdate("COMMIT TRANSACTION"); }
    bool rollback() { return executeUpdate("ROLLBACK TRANSACTION"); }

    // Prepared statements kept per statement text for the connection's life.
    void setShouldCacheStatements(bool cache);
    bool shouldCacheStatements() const { return cacheStatements_; }
    std::size_t cachedStatementCount() const;

    int lastErrorCode() const;
    std::string lastErrorMessage() const;
    int changes() const;
    long long lastInsertRowId() const;

    struct Impl;

private:
    KVDatabase(std::string path, std::shared_ptr<Impl> impl);
    friend class KVResultSet;
    std::string path_;
    std::shared_ptr<Impl> impl_;
    bool cacheStatements_ = false;
};
