#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace sandbox {

// The sandbox's state: one SQLite database that every host role keeps its tables in, so an operation
// of one role (a payment) changes what another role answers later. Each role defines its tables once
// (defineTables, usually when its handlers are installed); reset() gives a fresh, empty database with
// every defined table made again, which is how each test starts clean.
//
// Statements take their values as `?` parameters, bound in order (never pasted into the text). A row
// comes back as a dictionary from column name to value: integers, doubles, texts, data (blobs) or the
// null object. Thread-safe: handlers run on the servers' worker threads; transaction() holds the lock
// across several statements.
// What a write answers: converts to whether it ran. A failed write whose result nobody looked at is
// counted for its thread when the result goes, so the server can refuse to answer a request whose
// handler went on as if the write had happened (see unseenWriteFailures).
// The roles' own writes are built with SANDBOX_WRITES_CHECKED: a write or transaction whose result they
// drop does not compile. A test's set-up statements may let it go (the count below still sees it).
#if defined(SANDBOX_WRITES_CHECKED)
#define SANDBOX_CHECKED_WRITE [[nodiscard]]
#else
#define SANDBOX_CHECKED_WRITE
#endif

class WriteResult {
public:
    explicit WriteResult(bool ok)
        : ok_(ok)
    {
    }
    WriteResult(WriteResult&& other) noexcept
        : ok_(other.ok_)
        , seen_(other.seen_)
    {
        other.seen_ = true;
    }
    WriteResult(const WriteResult&) = delete;
    WriteResult& operator=(const WriteResult&) = delete;
    WriteResult& operator=(WriteResult&&) = delete;
    ~WriteResult();

    operator bool() const
    {
        seen_ = true;
        return ok_;
    }

private:
    bool ok_;
    mutable bool seen_ = false;
};

class SandboxStore {
public:
    // "" keeps the database in memory; otherwise the file at `path` (made when missing).
    explicit SandboxStore(std::string path = {});
    ~SandboxStore();
    SandboxStore(const SandboxStore&) = delete;
    SandboxStore& operator=(const SandboxStore&) = delete;

    // Records the statements that make a role's tables ("CREATE TABLE IF NOT EXISTS ...", several
    // allowed) under the role's name and runs them now. A name already defined is left as it is.
    bool defineTables(const std::string& name, const std::string& statements, std::string* error = nullptr);
    bool hasTables(const std::string& name) const;

    // Drops every row of every table: a new database with the defined tables made again.
    void reset();

    // One statement with its parameters. False (and `error`) when it cannot be prepared or run.
    SANDBOX_CHECKED_WRITE WriteResult execute(std::string_view sql,
        const std::vector<platform::Value>& parameters = {}, std::string* error = nullptr);
    // The rows of one statement; empty (and `error`) on failure.
    std::vector<platform::Value> query(std::string_view sql,
        const std::vector<platform::Value>& parameters = {}, std::string* error = nullptr) const;
    // The first row, or the null value.
    platform::Value queryRow(std::string_view sql, const std::vector<platform::Value>& parameters = {}) const;
    // Rows changed by this thread's last execute (another thread's writes in between do not count).
    long long changes() const;

    // Runs `work` inside one SQLite transaction with the store's lock held; `work` answers whether to
    // commit. Statements inside call the store as usual. Called inside another transaction it nests:
    // its statements commit with the outer one, and a `work` that answers false undoes only its own.
    SANDBOX_CHECKED_WRITE bool transaction(const std::function<bool(SandboxStore&)>& work);

    const std::string& path() const { return path_; }

    // Copies the commits in the file's log into the file itself now, as far as no reader holds them
    // back, so that closing the store has none left to copy and no syncs to wait for. Each commit was
    // on disk when it returned: this moves only when the copy is made, not what is durable.
    void checkpoint();

    // Tests of requests that race: `observer` is called on the writing thread before each write made
    // outside a transaction and before each outermost transaction takes the store's lock ("BEGIN"), never
    // with the lock held, so a test can hold every racing request at its first write until all have read
    // what they read before it. Empty for none (the default).
    static void setWriteObserver(std::function<void(std::string_view statement)> observer);

    // How many failed writes this thread let go without looking at their result, since it started.
    static long long unseenWriteFailures();
    // The start of the statement of this thread's latest failed write.
    static const std::string& lastFailedWrite();

private:
    struct Connection;
    void open();
    bool run(std::string_view sql, const std::vector<platform::Value>& parameters = {},
        std::string* error = nullptr);

    std::string path_;
    mutable std::recursive_mutex mutex_;
    std::unique_ptr<Connection> connection_;
    int savepoints_ = 0; // transactions open inside another one
    std::vector<std::pair<std::string, std::string>> schemas_; // name, statements; in definition order
};

} // namespace sandbox
