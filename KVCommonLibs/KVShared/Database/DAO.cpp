/*
 * Keeps a database queue for data-access subclasses and swaps it for the manager's reopened one
 * when either the manager or the held queue is closed. The table check is static, so it asks the
 * manager directly and reports a missing queue like a missing table.
 */
#include "KVCommonLibs/KVShared/Database/DAO.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"

DAO::DAO()
    : databaseQueue_(DatabaseManager::currentManager()->databaseQueue())
{
}

DAO::~DAO() = default;

std::shared_ptr<KVDatabaseQueue> DAO::databaseQueue()
{
    auto manager = DatabaseManager::currentManager();
    if (!manager->isDatabaseOpened() || !databaseQueue_ || !databaseQueue_->isOpen())
        databaseQueue_ = manager->openedDatabaseQueue();
    return databaseQueue_;
}

void DAO::setDatabaseQueue(std::shared_ptr<KVDatabaseQueue> queue)
{
    // A queue set here is used only while both it and the manager's database stay open.
    databaseQueue_ = std::move(queue);
}

bool DAO::isExistDB(const std::string& tableName)
{
    auto queue = DatabaseManager::currentManager()->openedDatabaseQueue();
    if (!queue)
        return false;
    bool exists = false;
    (void)queue->inDatabase([&](KVDatabase& database) {
        auto rows = database.executeQuery(
            "select count(*) as 'count' from sqlite_master where type ='table' and name = ?", { tableName });
        while (rows && rows->next())
            exists = rows->intForColumn("count") != 0;
    });
    return exists;
}
