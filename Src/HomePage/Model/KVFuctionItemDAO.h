#pragma once

#include "KVCommonLibs/KVShared/Database/DAO.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class KVDatabase;
class KVDatabaseQueue;
class KVItemCornerDTO;

// The table "function_item_corner" of the app's database: one seen corner picture (its digest) per
// item code. Each operation runs its statement, with bound values, on the shared database queue and
// returns when it is done; the table is made on first use of each database file. Any thread.
class KVFuctionItemDAO : public DAO {
public:
    static constexpr const char* kCreateTable
        = "CREATE TABLE IF NOT EXISTS function_item_corner(functionID "
          "TEXT NOT NULL,cornerID TEXT NOT NULL,PRIMARY KEY(functionID))";

    // Updates the code's row when there is one, else inserts it.
    bool insertDataWithFunctionCode(const std::string& code, const std::string& cornerImageUrlStr);
    bool updateDataWithFunctionCode(const std::string& code, const std::string& cornerImageUrlStr);
    bool queryDataWithFunctionCode(const std::string& code, const std::string& cornerImageUrlStr);
    bool queryDataWithFunctionCode(const std::string& code);
    std::vector<KVItemCornerDTO> queryAllData();
    void deleteDatWithFunctionCode(const std::string& code);

private:
    // The queue with the table made on it; none while the database cannot be opened.
    std::shared_ptr<KVDatabaseQueue> tableQueue();
    // Runs the work on the table's queue and answers what it answered; false while there is no queue.
    bool inTable(const std::function<bool(KVDatabase&)>& work);

    std::mutex tableMutex_;
    std::weak_ptr<KVDatabaseQueue> tableMadeOn_;
};
