#pragma once

#include "KVCommonLibs/KVShared/Database/DAO.h"
#include "Platform/Foundation/Value.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// The statements of the table message_records: one row per (message, account) holding the whole record
// as JSON text and its publication time. Every statement runs on the database's serial queue with its
// values bound, and returns once it ran.
class MessageDAO : public DAO {
public:
    // Inserts one record with "isRead" "NO"; false for a record that is not a dictionary or a failed insert.
    bool insertMessageByAccountNO(const std::string& account, const platform::Value& record);
    // Inserts every record in one transaction; a failed row is logged and skipped.
    void insertMessageArrayByAccountNO(
        const std::string& account, const std::vector<platform::Value>& records);
    bool updataMessageByAccountNO(
        const std::string& account, long long messageID, const platform::Value& record);
    bool deletaMessageByAccountNO(const std::string& account, long long messageID);
    bool deletaMessageByAccountNO(const std::string& account);
    // Rows of every account published more than `days` days ago.
    bool deletaMessagesBefore(unsigned days);
    // The account's records, oldest first; rows that do not parse are left out.
    std::vector<platform::Value> getAllMessagesByAccountNo(const std::string& account);
    // The ids the account has stored.
    std::set<long long> storedMessageIDs(const std::string& account);

    // The record's time: its "pubtime"'s first 19 characters in the system zone; now without one; 0
    // when they do not read as a date.
    static double timestampOf(const platform::Value& record);
    static std::optional<std::string> dictionaryToString(const platform::Value& record);
    static std::optional<platform::Value> stringToDictionary(const std::string& text);
};
