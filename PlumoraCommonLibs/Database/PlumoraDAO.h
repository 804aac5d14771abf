#pragma once

#include <array>

// The common tables of the app's database, created at launch. No instances.
class PlumoraDAO {
public:
    // The statements, run in this order.
    static constexpr std::array<const char*, 4> kCreateStatements = {
        "CREATE TABLE IF NOT EXISTS info_phonenum(phonenum TEXT PRIMARY KEY NOT NULL,attribution "
        "TEXT,storage_time TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS info_change_username(user_id TEXT PRIMARY KEY NOT NULL,user_name "
        "TEXT,storage_time TEXT NOT NULL)",
        "CREATE TABLE IF NOT EXISTS transfer_history_record(accountNO TEXT NOT NULL,cardNO TEXT NOT "
        "NULL,finishTime TEXT,PRIMARY KEY(accountNO,cardNO))",
        "CREATE TABLE IF NOT EXISTS message_records(messageID INTEGER NOT NULL,accountNO TEXT NOT "
        "NULL,messageInfo TEXT NOT NULL,timestamp Double,PRIMARY KEY(messageID,accountNO))",
    };

    // Runs the four statements as updates in one transaction on the current manager's queue (opening
    // the file when it is closed). A failing statement does not stop the later ones, which are kept;
    // answers whether all four succeeded and were committed.
    static bool createTablesNeeded();
};
