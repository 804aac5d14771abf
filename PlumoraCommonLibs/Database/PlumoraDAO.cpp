#include "PlumoraCommonLibs/Database/PlumoraDAO.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"

bool PlumoraDAO::createTablesNeeded()
{
    auto queue = DatabaseManager::currentManager()->openedDatabaseQueue();
    if (!queue)
        return false;
    bool all = true;
    const bool ran = queue->inDatabase([&](KVDatabase& database) {
        for (const char* statement : kCreateStatements)
            all = database.executeUpdate(statement) && all;
    });
    return ran && all;
}
