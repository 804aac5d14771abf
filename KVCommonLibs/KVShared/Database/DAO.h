#pragma once

#include <memory>
#include <string>

class KVDatabaseQueue;

// The base of every data-access class. A subclass asks databaseQueue() for the queue, runs its statements
// in one unit of work on it with values bound to "?" placeholders, copies what it read into objects of
// its own and returns once the unit of work finished. All data-access objects share the manager's one
// queue and connection.
class DAO {
public:
    // Takes the current manager's queue (none while the file cannot be opened).
    DAO();
    virtual ~DAO();

    // The queue to use: when the database is closed (or this object's queue is), the file is opened
    // again and the manager's new queue taken.
    std::shared_ptr<KVDatabaseQueue> databaseQueue();
    void setDatabaseQueue(std::shared_ptr<KVDatabaseQueue> queue);

    // Whether the database holds a table of that name (NO also when it cannot be read).
    static bool isExistDB(const std::string& tableName);

private:
    std::shared_ptr<KVDatabaseQueue> databaseQueue_;
};
