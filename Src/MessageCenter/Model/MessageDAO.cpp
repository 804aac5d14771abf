/*
 * Keeps messages in the message_records table, each row holding the message as JSON text beside
 * its id, account and time. Work goes through a shared database queue: a method passes in a block
 * and carries the result out in a local variable, so it relies on the block having run when the
 * queue call returns. Without a queue, methods report failure or an empty result. The time column,
 * worked out on insert by timestampOf, drives both the order of reading and the removal of old
 * rows.
 */
#include "Src/MessageCenter/Model/MessageDAO.h"

#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"

using platform::Value;

namespace {

// The four placeholders are filled by position, so the value list in messageInsert must keep this
// column order.
constexpr const char* kInsert
    = "insert into message_records(messageID,accountNO,messageInfo,timestamp) values(?,?,?,?);";
// Text in this format is 19 characters long, which is why timestampOf cuts at 19.
constexpr const char* kTimeFormat = "yyyy-MM-dd HH:mm:ss";

long long messageIdOf(const Value& record)
{
    return record["messageid"].integerValue();
}

// One record as it is stored: unread, as JSON text, with its time.
bool messageInsert(KVDatabase& database, const std::string& account, const Value& record)
{
    if (!record.isDictionary())
        return false;
    // The flag is set on a copy, so the caller's record is untouched and a newly stored message
    // starts as unread whatever it carried.
    Value stored = record;
    stored.set("isRead", "NO");
    const auto text = MessageDAO::dictionaryToString(stored);
    if (!text || text->empty())
        return false;
    if (database.executeUpdate(
            kInsert, { messageIdOf(record), account, *text, MessageDAO::timestampOf(record) }))
        return true;
    // The body stays out of the log: only the message's id.
    PLATFORM_LOG_WARNING("插入数据%lld失败", messageIdOf(record));
    return false;
}

} // namespace

// Gives seconds since 1970. A missing or null pubtime means now; one that is shorter than 19 units
// or does not parse gives 0, which sorts first and counts as old in deletaMessagesBefore.
// "2024-01-05 10:30:00.5" is read as "2024-01-05 10:30:00".
double MessageDAO::timestampOf(const Value& record)
{
    const Value& pubtime = record["pubtime"];
    if (!record.contains("pubtime") || pubtime.isNull())
        return platform::Date::now().timeIntervalSince1970();
    const std::u16string units
        = platform::Text::toUTF16(pubtime.isString() ? pubtime.string() : pubtime.description());
    if (units.size() < 19)
        return 0;
    // One formatter for every record: making one per record is most of a batch's time.
    static const platform::DateFormatter formatter(kTimeFormat);
    const auto date = formatter.date(platform::Text::fromUTF16(units.substr(0, 19)));
    return date ? date->timeIntervalSince1970() : 0;
}

std::optional<std::string> MessageDAO::dictionaryToString(const Value& record)
{
    if (!record.isDictionary())
        return std::nullopt;
    return record.toJSON();
}

// Text that is not JSON, or is JSON but not a dictionary such as "[1]", gives none, and
// getAllMessagesByAccountNo skips that row.
std::optional<Value> MessageDAO::stringToDictionary(const std::string& text)
{
    auto value = Value::fromJSON(text);
    if (!value || !value->isDictionary())
        return std::nullopt;
    return value;
}

bool MessageDAO::insertMessageByAccountNO(const std::string& account, const Value& record)
{
    auto queue = databaseQueue();
    bool inserted = false;
    if (queue)
        (void)queue->inDatabase(
            [&](KVDatabase& database) { inserted = messageInsert(database, account, record); });
    return inserted;
}

// One transaction covers the whole batch. A record that fails is passed over and the others still
// go in, since the block ignores the result and leaves its bool flag alone.
void MessageDAO::insertMessageArrayByAccountNO(const std::string& account, const std::vector<Value>& records)
{
    auto queue = databaseQueue();
    if (!queue || records.empty())
        return;
    (void)queue->inTransaction([&](KVDatabase& database, bool&) {
        for (const auto& record : records)
            (void)messageInsert(database, account, record);
    });
}

// Replaces only the JSON text; the stored time stays, so the message keeps its place in the order.
bool MessageDAO::updataMessageByAccountNO(
    const std::string& account, long long messageID, const Value& record)
{
    const auto text = dictionaryToString(record);
    auto queue = databaseQueue();
    if (!text || !queue)
        return false;
    bool updated = false;
    (void)queue->inDatabase([&](KVDatabase& database) {
        updated = database.executeUpdate(
            "UPDATE message_records SET messageInfo = ? WHERE messageID = ? and accountNO = ? ",
            { *text, messageID, account });
    });
    return updated;
}

// An empty account is refused before any statement runs.
bool MessageDAO::deletaMessageByAccountNO(const std::string& account, long long messageID)
{
    auto queue = databaseQueue();
    if (account.empty() || !queue)
        return false;
    bool deleted = false;
    (void)queue->inDatabase([&](KVDatabase& database) {
        deleted = database.executeUpdate(
            "DELETE FROM message_records WHERE accountNO = ? AND messageID = ?", { account, messageID });
    });
    return deleted;
}

// Without an id, this overload removes every message of the account, so check the arguments when
// calling it.
bool MessageDAO::deletaMessageByAccountNO(const std::string& account)
{
    auto queue = databaseQueue();
    if (account.empty() || !queue)
        return false;
    bool deleted = false;
    (void)queue->inDatabase([&](KVDatabase& database) {
        deleted = database.executeUpdate("DELETE FROM message_records WHERE accountNO = ?", { account });
    });
    return deleted;
}

// Applies to all accounts. For 30 days the limit lies 30 * 24 * 3600 = 2592000 seconds back, and a
// row exactly at the limit stays. The 24.0 makes the product a double, so a large unsigned day
// count does not wrap.
bool MessageDAO::deletaMessagesBefore(unsigned days)
{
    // Whole seconds, as the time written and read back as text has.
    const std::string now = platform::DateFormatter::string(platform::Date::now(), kTimeFormat);
    const auto parsed = platform::DateFormatter::date(now, kTimeFormat);
    const double limit
        = (parsed ? parsed->timeIntervalSince1970() : platform::Date::now().timeIntervalSince1970())
        - days * 24.0 * 3600;
    auto queue = databaseQueue();
    if (!queue)
        return false;
    bool deleted = false;
    // The limit is bound, not pasted into the statement.
    (void)queue->inDatabase([&](KVDatabase& database) {
        deleted = database.executeUpdate("delete from  message_records where timestamp < ?;", { limit });
    });
    return deleted;
}

// Returns the oldest message first. A failed query gives null rows, and the result is then empty.
std::vector<Value> MessageDAO::getAllMessagesByAccountNo(const std::string& account)
{
    std::vector<Value> records;
    auto queue = databaseQueue();
    if (account.empty() || !queue)
        return records;
    (void)queue->inDatabase([&](KVDatabase& database) {
        auto rows = database.executeQuery(
            "SELECT * FROM message_records WHERE accountNO = ? ORDER BY timestamp ASC", { account });
        while (rows && rows->next()) {
            if (auto record = stringToDictionary(rows->stringForColumn("messageInfo")))
                records.push_back(std::move(*record));
        }
    });
    return records;
}

// Reads the ids alone, without parsing any message text; an id stored twice appears once in the
// set.
std::set<long long> MessageDAO::storedMessageIDs(const std::string& account)
{
    std::set<long long> ids;
    auto queue = databaseQueue();
    if (account.empty() || !queue)
        return ids;
    (void)queue->inDatabase([&](KVDatabase& database) {
        auto rows
            = database.executeQuery("SELECT messageID FROM message_records WHERE accountNO = ?", { account });
        while (rows && rows->next())
            ids.insert(rows->longLongIntForColumn("messageID"));
    });
    return ids;
}
