/*
 * Remembers, for each item code, the digest of a corner picture's address, never the address
 * itself. The public methods wrap their statements in a block and hand it to inTable, which
 * fetches the queue from tableQueue and runs the block there. tableQueue creates the table before
 * the first block runs on a given queue. A missing queue, a failed query and a missing row all
 * read as false or as an empty list, so callers cannot tell them apart.
 */
#include "Src/HomePage/Model/KVFuctionItemDAO.h"

#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Src/HomePage/Model/KVItemCornerDTO.h"

namespace {

// A query that could not run gives no result set and counts as no row.
bool hasRowOfCode(KVDatabase& database, const std::string& code)
{
    auto rows = database.executeQuery("SELECT * FROM function_item_corner WHERE functionID = ?", { code });
    return rows && rows->next();
}

bool setCornerOfCode(KVDatabase& database, const std::string& code, const std::string& digest)
{
    return database.executeUpdate(
        "UPDATE function_item_corner SET cornerID = ? WHERE functionID = ?", { digest, code });
}

} // namespace

// The weak pointer remembers which queue has the table without keeping that queue alive. Once that
// queue is gone, lock() gives null, which differs from the new queue, so the table is made again.
// The mutex keeps two threads from checking and setting the mark at once.
std::shared_ptr<KVDatabaseQueue> KVFuctionItemDAO::tableQueue()
{
    auto queue = databaseQueue();
    if (!queue)
        return nullptr;
    std::lock_guard lock(tableMutex_);
    if (tableMadeOn_.lock() != queue) {
        bool made = false;
        queue->inDatabase([&](KVDatabase& database) { made = database.executeUpdate(kCreateTable); });
        // The mark is set only on success, so after a failed creation the next call tries again.
        if (made)
            tableMadeOn_ = queue;
    }
    return queue;
}

bool KVFuctionItemDAO::inTable(const std::function<bool(KVDatabase&)>& work)
{
    auto queue = tableQueue();
    if (!queue)
        return false;
    bool done = false;
    queue->inDatabase([&](KVDatabase& database) { done = work(database); });
    return done;
}

bool KVFuctionItemDAO::insertDataWithFunctionCode(
    const std::string& code, const std::string& cornerImageUrlStr)
{
    const std::string digest = KVItemCornerDTO::digestOfAddress(cornerImageUrlStr);
    return inTable([&](KVDatabase& database) {
        // functionID is the primary key, so a plain insert for a code already stored would be
        // refused; the look-up picks the statement that can succeed.
        return hasRowOfCode(database, code)
            ? setCornerOfCode(database, code, digest)
            : database.executeUpdate(
                "insert into function_item_corner(functionID,cornerID) values(?,?)", { code, digest });
    });
}

// A code without a row stays without one, as no insert follows the update.
bool KVFuctionItemDAO::updateDataWithFunctionCode(
    const std::string& code, const std::string& cornerImageUrlStr)
{
    const std::string digest = KVItemCornerDTO::digestOfAddress(cornerImageUrlStr);
    return inTable([&](KVDatabase& database) { return setCornerOfCode(database, code, digest); });
}

bool KVFuctionItemDAO::queryDataWithFunctionCode(
    const std::string& code, const std::string& cornerImageUrlStr)
{
    const std::string digest = KVItemCornerDTO::digestOfAddress(cornerImageUrlStr);
    return inTable([&](KVDatabase& database) {
        auto rows = database.executeQuery(
            "SELECT * FROM function_item_corner WHERE functionID = ? AND cornerID = ?", { code, digest });
        return rows && rows->next();
    });
}

bool KVFuctionItemDAO::queryDataWithFunctionCode(const std::string& code)
{
    return inTable([&](KVDatabase& database) { return hasRowOfCode(database, code); });
}

std::vector<KVItemCornerDTO> KVFuctionItemDAO::queryAllData()
{
    std::vector<KVItemCornerDTO> corners;
    inTable([&](KVDatabase& database) {
        auto rows = database.executeQuery("SELECT * FROM function_item_corner");
        while (rows && rows->next())
            corners.push_back({ rows->stringForColumn("functionID"), rows->stringForColumn("cornerID") });
        return true;
    });
    return corners;
}

void KVFuctionItemDAO::deleteDatWithFunctionCode(const std::string& code)
{
    inTable([&](KVDatabase& database) {
        return database.executeUpdate("delete from function_item_corner where functionID = ?", { code });
    });
}
