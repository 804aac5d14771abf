/*
 * Funnels work on one connection through a serial queue while each caller waits for its own unit.
 * A transaction is an ordinary unit wrapped in begin and commit or rollback, so the same refusals
 * apply to it. Closing first flips a flag under a mutex, then closes the connection on the queue
 * itself.
 */
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"

#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Logger.h"

std::shared_ptr<KVDatabaseQueue> KVDatabaseQueue::create(const std::string& path)
{
    auto database = KVDatabase::open(path);
    if (!database)
        return nullptr;
    return std::shared_ptr<KVDatabaseQueue>(new KVDatabaseQueue(path, std::move(database)));
}

KVDatabaseQueue::KVDatabaseQueue(std::string path, std::unique_ptr<KVDatabase> database)
    : path_(std::move(path))
    , queue_(platform::DispatchQueue::createSerial("KVDatabaseQueue"))
    , database_(std::move(database))
{
}

KVDatabaseQueue::~KVDatabaseQueue()
{
    close();
    // The queue's thread finishes what is queued before it is joined.
    queue_.reset();
}

bool KVDatabaseQueue::isOpen() const
{
    std::lock_guard lock(stateMutex_);
    return open_;
}

bool KVDatabaseQueue::inDatabase(const Work& work)
{
    if (queue_->isCurrent()) {
        PLATFORM_LOG_ERROR("a unit of work on the database queue may not start another one");
        return false;
    }
    bool ran = false;
    queue_->sync([&] {
        // Checked on the queue and not through open_: a unit queued ahead of the closing step
        // still runs, one behind it finds the connection closed.
        if (!database_ || !database_->isOpen())
            return;
        work(*database_);
        ran = true;
    });
    return ran;
}

bool KVDatabaseQueue::inTransaction(const TransactionWork& work)
{
    bool committed = false;
    const bool ran = inDatabase([&](KVDatabase& database) {
        if (!database.beginTransaction())
            return;
        bool rollback = false;
        work(database, rollback);
        committed = rollback ? (database.rollback(), false) : database.commit();
        // A COMMIT that fails can leave the SQLite transaction open, and the next BEGIN on this
        // connection would then fail.
        if (!committed && !rollback)
            database.rollback();
    });
    return ran && committed;
}

void KVDatabaseQueue::close()
{
    {
        // The lock ends before the wait below: a running unit that calls isOpen() would otherwise
        // block on it while close() waits for that unit.
        std::lock_guard lock(stateMutex_);
        if (!open_)
            return;
        open_ = false;
    }
    auto closeNow = [this] {
        if (database_)
            database_->close();
    };
    if (queue_->isCurrent())
        closeNow();
    else
        queue_->sync(closeNow);
}
