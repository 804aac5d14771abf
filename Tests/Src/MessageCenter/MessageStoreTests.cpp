// The message store over the app's database: one row per (message, account), the read flag, the times
// read from "pubtime", the memory list's order, read marks written through and the 30-day purge.

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Testing/PlatformTest.h"
#include "PlumoraCommonLibs/Database/PlumoraDAO.h"
#include "Src/MessageCenter/Model/MessageDAO.h"
#include "Src/MessageCenter/Model/MessageDataManager.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

class MessageStoreTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        DatabaseManager::releaseManager();
        ASSERT_TRUE(PlumoraDAO::createTablesNeeded());
        store().clearDataInMemory();
    }
    void TearDown() override
    {
        store().clearDataInMemory();
        DatabaseManager::releaseManager();
        PlatformTest::TearDown();
    }
    static MessageDataManager& store() { return MessageDataManager::sharedInstance(); }
    static Value message(
        long long id, const std::string& pubtime, const char* opttype = "1", const char* body = "正文")
    {
        return Value::dictionary({ { "messageid", id }, { "pubtime", pubtime },
            { "title", "标题" + std::to_string(id) }, { "message", "摘要" }, { "opttype", opttype },
            { "optcontent", "" }, { "messagecontent", body } });
    }
    static long long rows(const std::string& account)
    {
        long long count = -1;
        (void)DatabaseManager::currentManager()->databaseQueue()->inDatabase([&](KVDatabase& database) {
            auto result = database.executeQuery(
                "SELECT count(*) AS n FROM message_records WHERE accountNO = ?", { account });
            if (result && result->next())
                count = result->longLongIntForColumn("n");
        });
        return count;
    }
    static double at(const std::string& text)
    {
        return platform::DateFormatter::date(text, "yyyy-MM-dd HH:mm:ss")->timeIntervalSince1970();
    }
};

TEST_F(MessageStoreTest, TimesComeFromTheFirstNineteenCharactersOfPubtime)
{
    EXPECT_EQ(MessageDAO::timestampOf(message(1, "2016-05-04 09:08:07.0")), at("2016-05-04 09:08:07"));
    EXPECT_EQ(MessageDAO::timestampOf(message(1, "yesterday morning at nine")), 0);
    EXPECT_EQ(MessageDAO::timestampOf(message(1, "")), 0);
    Value none = message(1, "");
    none.remove("pubtime");
    EXPECT_EQ(MessageDAO::timestampOf(none), clock().now());
}

TEST_F(MessageStoreTest, AFetchedBatchIsStoredOncePerAccountUnreadAndAppendedLastFirst)
{
    const std::vector<Value> batch = { message(1, "2026-12-10 08:00:00"), message(2, "2026-12-12 08:00:00"),
        message(3, "2026-12-11 08:00:00") };
    store().addMessageArray(batch, "A001");
    ASSERT_EQ(store().dataArray().size(), 3u);
    EXPECT_EQ(store().dataArray()[0]["messageid"], Value(3)) << "the batch's last first";
    EXPECT_EQ(store().dataArray()[2]["messageid"], Value(1));
    for (const auto& entry : store().dataArray())
        EXPECT_EQ(entry["isRead"], Value("NO"));
    EXPECT_EQ(rows("A001"), 3);
    // The same messages for another account are rows of their own.
    store().addMessageArray({ message(1, "2026-12-10 08:00:00") }, "A002");
    EXPECT_EQ(rows("A002"), 1);
    // Fetched again for the first account: no second row, and no second entry in memory.
    store().clearDataInMemory();
    store().synchronizeMemoryMessagesFromDatabase("A001");
    const std::size_t loaded = store().dataArray().size();
    store().addMessageArray({ message(2, "2026-12-12 08:00:00"), message(4, "2026-12-13 08:00:00") }, "A001");
    EXPECT_EQ(rows("A001"), 4);
    EXPECT_EQ(store().dataArray().size(), loaded + 1) << "the stored message is not listed twice";
    // A load is oldest first.
    store().synchronizeMemoryMessagesFromDatabase("A001");
    std::vector<long long> order;
    for (const auto& entry : store().dataArray())
        order.push_back(entry["messageid"].integerValue());
    EXPECT_EQ(order, (std::vector<long long> { 1, 3, 2, 4 }));
    EXPECT_EQ(store().allMessagesForAccountID(""), nullptr);
}

TEST_F(MessageStoreTest, ReadMarksAreWrittenThroughAndUnopenableMessagesAreMarked)
{
    store().addMessageArray({ message(1, "2026-12-16 08:00:00"), message(2, "2026-12-16 09:00:00", "1", ""),
                                message(3, "2026-12-16 10:00:00", "2", "") },
        "A001");
    store().updataMessage("A001", Value::dictionary({ { "messageid", "1" } }));
    store().updataMessage("A001", Value::dictionary({ { "messageid", 99 } })); // not listed: nothing
    store().updateSomeMessagesToReaded("A001");
    store().synchronizeMemoryMessagesFromDatabase("A001");
    ASSERT_EQ(store().dataArray().size(), 3u);
    EXPECT_EQ(store().dataArray()[0]["isRead"], Value("YES")) << "read by its id given as text";
    EXPECT_EQ(store().dataArray()[1]["isRead"], Value("YES")) << "a plain message without a body cannot open";
    EXPECT_EQ(store().dataArray()[2]["isRead"], Value("NO")) << "a route opens without a body";
    store().removeMessageAtIndex(0, "A001");
    EXPECT_EQ(rows("A001"), 2);
    store().removeMessageAtIndex(7, "A001");
    EXPECT_EQ(rows("A001"), 2);
}

TEST_F(MessageStoreTest, ThePurgeDropsEveryAccountsMessagesOlderThanThirtyDays)
{
    const double now = clock().now();
    const auto text = [](double seconds) {
        return platform::DateFormatter::string(
            platform::Date::fromTimeIntervalSince1970(seconds), "yyyy-MM-dd HH:mm:ss");
    };
    store().addMessageArray({ message(1, text(now - 31 * 86400.0)), message(2, text(now - 29 * 86400.0)),
                                message(3, "unreadable") },
        "A001");
    store().addMessageArray({ message(1, text(now - 40 * 86400.0)) }, "A002");
    store().removeAllMessagesOverdued();
    EXPECT_EQ(rows("A001"), 1);
    EXPECT_EQ(rows("A002"), 0);
    store().synchronizeMemoryMessagesFromDatabase("A001");
    ASSERT_EQ(store().dataArray().size(), 1u);
    EXPECT_EQ(store().dataArray()[0]["messageid"], Value(2));
}

} // namespace
