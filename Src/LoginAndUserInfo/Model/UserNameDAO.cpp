/*
 * Runs one SQL statement per request about remembered login names, inside a block handed to
 * databaseQueue(). Results leave the block through locals captured by reference, so the methods
 * rely on inDatabase having finished when it returns. The two writers take the row's key from the
 * user record in UserCenter, not from their caller, and stamp the row with storageTimeText().
 * Without a queue the block is skipped and the method returns its default.
 */
#include "Src/LoginAndUserInfo/Model/UserNameDAO.h"

#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Home.h"
#include "Platform/Foundation/Logger.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <cmath>
#include <cstdio>
#include <ctime>

using platform::Value;

namespace {

// Gives the empty text while no user record is installed; the writers then use that empty text as
// user_id.
std::string userNameCurrentLogonId()
{
    auto& record = UserCenter::defaultCenter().userInfoDTO();
    return record ? record->logonId() : std::string();
}

// Collects the user_name of each row in the order the query delivers them. The column is read by
// name, so the statement may select further columns but must include this one. A query without a
// result set gives an empty list.
std::vector<std::string> userNameColumn(KVDatabase& db, std::string_view sql)
{
    std::vector<std::string> names;
    if (auto rows = db.executeQuery(sql)) {
        while (rows->next())
            names.push_back(rows->stringForColumn("user_name"));
        rows->close();
    }
    return names;
}

} // namespace

std::string UserNameDAO::storageTimeText()
{
    // Rounds down to the whole second, also before the epoch: 0.9 becomes 0 and -0.5 becomes -1,
    // where a bare cast would give 0.
    const auto seconds = static_cast<std::time_t>(std::floor(platform::Clock::current().now()));
    std::tm utc {};
    // gmtime_r fills the local struct, so no static buffer is shared between threads.
    gmtime_r(&seconds, &utc);
    // The text takes 25 characters plus the terminator, so 40 bytes hold it.
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &utc);
    return text;
}

// `replace into` removes a row that clashes on a unique key before it inserts, so this one
// statement both adds and overwrites.
bool UserNameDAO::writeUserNameToDB(const std::string& name)
{
    const std::string logonId = userNameCurrentLogonId();
    const std::string now = storageTimeText();
    if (auto queue = databaseQueue()) {
        queue->inDatabase([&](KVDatabase& db) {
            (void)db.executeUpdate(
                "replace into info_change_username(user_id,user_name,storage_time)values(?,?,?);",
                { Value(logonId), Value(name), Value(now) });
        });
    }
    PLATFORM_LOG_VERBOSE("path = %s", platform::Home::documents().c_str());
    return true;
}

// Creates no row, unlike writeUserNameToDB: when no row has the current logon id, the table stays
// as it is.
void UserNameDAO::updataUserNameFromDB(const std::string& name)
{
    const std::string logonId = userNameCurrentLogonId();
    const std::string now = storageTimeText();
    if (auto queue = databaseQueue()) {
        queue->inDatabase([&](KVDatabase& db) {
            (void)db.executeUpdate(
                "UPDATE info_change_username SET user_name = ?,storage_time = ? WHERE user_id = ?",
                { Value(name), Value(now), Value(logonId) });
        });
    }
}

// The statement has no order clause, so callers can't count on any order;
// getUserNameDescByTimeFromDB gives the newest first.
std::vector<std::string> UserNameDAO::getAllUserNameFromDB()
{
    std::vector<std::string> names;
    if (auto queue = databaseQueue())
        queue->inDatabase([&](KVDatabase& db) {
            names = userNameColumn(db, "select user_name from info_change_username");
        });
    return names;
}

std::vector<std::string> UserNameDAO::getUserNameDescByTimeFromDB()
{
    std::vector<std::string> names;
    if (auto queue = databaseQueue())
        queue->inDatabase([&](KVDatabase& db) {
            names = userNameColumn(db, "SELECT * FROM info_change_username order by storage_time desc");
        });
    return names;
}

bool UserNameDAO::queryisExistUserNameFromDB(const std::string& name)
{
    bool exists = false;
    if (auto queue = databaseQueue()) {
        queue->inDatabase([&](KVDatabase& db) {
            if (auto rows = db.executeQuery(
                    "SELECT user_name FROM info_change_username WHERE user_name = ?", { Value(name) })) {
                // One row is enough for the answer. A stored empty name counts as absent, so
                // asking for the empty text gives false even if such a row exists.
                if (rows->next())
                    exists = !rows->columnIsNull("user_name") && !rows->stringForColumn("user_name").empty();
                rows->close();
            }
        });
    }
    return exists;
}

// Deletes by name, not by logon id, so several rows holding the same name go together.
bool UserNameDAO::deleteUserNameByData(const std::string& name)
{
    // The one case that answers false; no statement runs.
    if (name.empty())
        return false;
    if (auto queue = databaseQueue())
        queue->inDatabase([&](KVDatabase& db) {
            (void)db.executeUpdate("delete from info_change_username where user_name = ?", { Value(name) });
        });
    return true;
}

bool UserNameDAO::deleteAllUserNameFromDB()
{
    // The table name is the one constant; nothing of a caller reaches this statement.
    const std::string sql = std::string("delete from ") + kTableName;
    if (auto queue = databaseQueue())
        queue->inDatabase([&](KVDatabase& db) { (void)db.executeUpdate(sql); });
    return true;
}
