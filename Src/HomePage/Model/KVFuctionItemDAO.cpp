#include "Src/HomePage/Model/KVFuctionItemDAO.h"

#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Src/HomePage/Model/KVItemCornerDTO.h"

std::shared_ptr<KVDatabaseQueue> KVFuctionItemDAO::tableQueue()
{
    auto queue = databaseQueue();
    if (!queue)
        return nullptr;
    std::lock_guard lock(tableMutex_);
    if (tableMadeOn_.lock() != queue) {
        bool made = false;
        queue->inDatabase([&](KVDatabase& database) { made = database.executeUpdate(kCreateTable); });
        if (made)
            tableMadeOn_ = queue;
    }
    return queue;
}

bool KVFuctionItemDAO::insertDataWithFunctionCode(
    const std::string& code, const std::string& cornerImageUrlStr)
{
    auto queue = tableQueue();
    if (!queue)
        return false;
    const std::string digest = KVItemCornerDTO::digestOfAddress(cornerImageUrlStr);
    bool done = false;
    queue->inDatabase([&](KVDatabase& database) {
        bool known = false;
        if (auto rows
            = database.executeQuery("SELECT * FROM function_item_corner WHERE functionID = ?", { code }))
            known = rows->next();
        done = known
            ? database.executeUpdate(
                "UPDATE function_item_corner SET cornerID = ? WHERE functionID = ?", { digest, code })
            : database.executeUpdate(
                "insert into function_item_corner(functionID,cornerID) values(?,?)", { code, digest });
    });
    return done;
}

bool KVFuctionItemDAO::updateDataWithFunctionCode(
    const std::string& code, const std::string& cornerImageUrlStr)
{
    auto queue = tableQueue();
    if (!queue)
        return false;
    const std::string digest = KVItemCornerDTO::digestOfAddress(cornerImageUrlStr);
    bool done = false;
    queue->inDatabase([&](KVDatabase& database) {
        done = database.executeUpdate(
            "UPDATE function_item_corner SET cornerID = ? WHERE functionID = ?", { digest, code });
    });
    return done;
}

bool KVFuctionItemDAO::queryDataWithFunctionCode(
    const std::string& code, const std::string& cornerImageUrlStr)
{
    auto queue = tableQueue();
    if (!queue)
        return false;
    const std::string digest = KVItemCornerDTO::digestOfAddress(cornerImageUrlStr);
    bool found = false;
    queue->inDatabase([&](KVDatabase& database) {
        if (auto rows = database.executeQuery(
                "SELECT * FROM function_item_corner WHERE functionID = ? AND cornerID = ?", { code, digest }))
            found = rows->next();
    });
    return found;
}

bool KVFuctionItemDAO::queryDataWithFunctionCode(const std::string& code)
{
    auto queue = tableQueue();
    if (!queue)
        return false;
    bool found = false;
    queue->inDatabase([&](KVDatabase& database) {
        if (auto rows
            = database.executeQuery("SELECT * FROM function_item_corner WHERE functionID = ?", { code }))
            found = rows->next();
    });
    return found;
}

std::vector<KVItemCornerDTO> KVFuctionItemDAO::queryAllData()
{
    std::vector<KVItemCornerDTO> corners;
    auto queue = tableQueue();
    if (!queue)
        return corners;
    queue->inDatabase([&](KVDatabase& database) {
        auto rows = database.executeQuery("SELECT * FROM function_item_corner");
        while (rows && rows->next())
            corners.push_back({ rows->stringForColumn("functionID"), rows->stringForColumn("cornerID") });
    });
    return corners;
}

void KVFuctionItemDAO::deleteDatWithFunctionCode(const std::string& code)
{
    auto queue = tableQueue();
    if (!queue)
        return;
    queue->inDatabase([&](KVDatabase& database) {
        database.executeUpdate("delete from function_item_corner where functionID = ?", { code });
    });
}
