#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace platform {
class DispatchQueue;
}

class KVDatabase;

// The serial database queue: one connection over one file and one serial queue (a thread of its own)
// on which every unit of work with that connection runs, one at a time. A unit of work runs
// synchronously: the caller waits until it is done. A unit of work that starts another on the same queue
// from inside itself is refused (it answers false and does not run) instead of waiting for itself for
// ever. Any thread may call it.
class KVDatabaseQueue {
public:
    using Work = std::function<void(KVDatabase&)>;
    using TransactionWork = std::function<void(KVDatabase&, bool& rollback)>;

    // Opens the file (creating it when missing, owner-only); nullptr when it cannot be opened.
    static std::shared_ptr<KVDatabaseQueue> create(const std::string& path);
    ~KVDatabaseQueue();
    KVDatabaseQueue(const KVDatabaseQueue&) = delete;
    KVDatabaseQueue& operator=(const KVDatabaseQueue&) = delete;

    // Runs `work` with the connection on the queue and returns when it is done; false (and `work` not
    // run) when called from inside a unit of work of this queue or after close().
    bool inDatabase(const Work& work);
    // The same inside a transaction, committed unless `work` sets `rollback`; false also when the
    // transaction could not begin or commit.
    bool inTransaction(const TransactionWork& work);

    // Closes the connection (after the unit of work running now); later units are refused.
    void close();
    bool isOpen() const;
    const std::string& path() const { return path_; }

private:
    KVDatabaseQueue(std::string path, std::unique_ptr<KVDatabase> database);
    std::string path_;
    std::shared_ptr<platform::DispatchQueue> queue_;
    std::unique_ptr<KVDatabase> database_; // touched only on queue_
    mutable std::mutex stateMutex_;
    bool open_ = true;
};
