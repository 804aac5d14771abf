#pragma once

#include "KVCommonLibs/KVShared/Database/DAO.h"

#include <string>
#include <vector>

// The login names the device remembers, one row per logon id of the signed-in record, in the table
// "info_change_username" (user_id, user_name, storage_time as "yyyy-MM-dd HH:mm:ss +0000" in UTC, so
// text order is time order). Every statement binds its values; each operation runs as one unit of
// work on the shared database queue and waits for it. Writes answer true whatever the statement did,
// as the callers expect; failed reads give an empty list or false. No state; make one per use.
class UserNameDAO : public DAO {
public:
    bool writeUserNameToDB(const std::string& name);
    void updataUserNameFromDB(const std::string& name);
    std::vector<std::string> getAllUserNameFromDB();
    std::vector<std::string> getUserNameDescByTimeFromDB();
    bool queryisExistUserNameFromDB(const std::string& name);
    bool deleteUserNameByData(const std::string& name);
    bool deleteAllUserNameFromDB();

    // The current time as stored: the platform clock in UTC with a zero offset.
    static std::string storageTimeText();

    static constexpr const char* kTableName = "info_change_username";
};
