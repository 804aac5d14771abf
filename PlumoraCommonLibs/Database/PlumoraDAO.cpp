#include "PlumoraCommonLibs/Database/PlumoraDAO.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"

bool PlumoraDAO::createTablesNeeded()
{
    auto queue = DatabaseManager::currentManager()->openedDatabaseQueue();
    if (!queue)
        return false;
    // One commit for the four: on a new home each would be a commit of its own, each waiting for the
    // disk several times (the journal, the file, the folder). A statement that fails is undone alone
    // and the others still commit.
    bool all = true;
    const bool committed = queue->inTransaction([&](KVDatabase& database, bool&) {
        for (const char* statement : kCreateStatements)
            all = database.executeUpdate(statement) && all;
    });
    return committed && all;
}
