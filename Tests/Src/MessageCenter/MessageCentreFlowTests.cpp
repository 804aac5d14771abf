// The message centre as a member walks it: the home page's message entry, the sign-in, the fetched
// messages first, a tap that opens "消息详情" and marks the row read in SQLite, a message without a body
// that only loses its dot, swipe-delete, and the empty state.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Sandbox/Backend/Chat/PushMessageRole.h"
#include "Src/MessageCenter/Controller/MessageCenterVC.h"
#include "Src/MessageCenter/Model/MessageDAO.h"
#include "Src/MessageCenter/Model/MessageDataManager.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::PushMessageRole;

class MessageCentreFlowTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        PushMessageRole::install(apptest::appServer(), apptest::appEnvelope());
        MessageDataManager::sharedInstance().clearDataInMemory();
        // The store outlives a test's home folder: it takes the database of this test's home.
        DatabaseManager::releaseManager();
        MessageDataManager::sharedInstance().messageDAO().setDatabaseQueue(nullptr);
    }
    void TearDown() override
    {
        MessageDataManager::sharedInstance().clearDataInMemory();
        MoneyAppTest::TearDown();
    }
    std::shared_ptr<MessageCenterVC> openCentre()
    {
        sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
        launchApp();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("home.messages")))
            << driver().describeScreen();
        signInThroughLoginPage();
        std::shared_ptr<MessageCenterVC> page;
        EXPECT_TRUE(runMainUntil(
            [&] {
                page = std::dynamic_pointer_cast<MessageCenterVC>(homeNavigation()->topViewController());
                return page != nullptr;
            },
            60))
            << driver().describeScreen();
        return page;
    }
    // The stored record of a message for the signed-in account, as its JSON text holds it.
    static Value storedRecord(long long messageID)
    {
        Value record;
        const std::string account = UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO();
        (void)DatabaseManager::currentManager()->databaseQueue()->inDatabase([&](KVDatabase& database) {
            auto rows = database.executeQuery(
                "SELECT messageInfo FROM message_records WHERE messageID = ? AND accountNO = ?",
                { messageID, account });
            if (rows && rows->next())
                record = Value::fromJSON(rows->stringForColumn("messageInfo")).value_or(Value());
        });
        return record;
    }
};

TEST_F(MessageCentreFlowTest, FetchedMessagesOpenMarkThemselvesReadAndDelete)
{
    auto& store = apptest::appServer().store();
    const std::string account = demo().accountNo;
    const auto first = PushMessageRole::publish(
        store, account, { "到账通知", "您的转账已到账", "1", "", "转账到账", "您好，50元已到账。" });
    const auto second
        = PushMessageRole::publish(store, account, { "系统维护", "今晚维护", "1", "", "维护", "" });
    ASSERT_FALSE(first.isNull());
    auto page = openCentre();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return page->numberOfMessages() == 2; }, 30)) << driver().describeScreen();
    settle();
    EXPECT_TRUE(driver().findByText("到账通知"));
    EXPECT_TRUE(driver().findByText(MessageCenterVC::kEndText));
    // The back end's order: its newest first.
    EXPECT_EQ(page->numberOfMessages(), 2);

    const long long firstId = std::atoll(first["messageid"].string().c_str());
    const long long secondId = std::atoll(second["messageid"].string().c_str());
    // A message without a body only loses its dot.
    page->selectSection(0);
    settle();
    EXPECT_EQ(homeNavigation()->topViewController(), page);
    EXPECT_EQ(storedRecord(secondId)["isRead"], Value("YES"));
    // One with a body opens its detail and is read in SQLite.
    // The list reloads inside the tap (the row loses its dot), so the tap's own answer is not looked at.
    (void)driver().tapText("到账通知");
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<MessageContentDetailVC>(homeNavigation()->topViewController()))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("消息详情"));
    EXPECT_TRUE(driver().findByText("您好，50元已到账。"));
    EXPECT_EQ(storedRecord(firstId)["isRead"], Value("YES"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("message-detail.png")));
    homeNavigation()->popViewControllerAnimated(false);
    settle();

    // Deleting both leaves the empty state.
    page->deleteSection(0);
    page->deleteSection(0);
    settle();
    EXPECT_EQ(page->numberOfMessages(), 0);
    EXPECT_FALSE(driver().findByText(MessageCenterVC::kEndText));
    EXPECT_TRUE(driver().findByText(MessageCenterVC::kEmptyText));
    EXPECT_TRUE(storedRecord(firstId).isNull());
}

} // namespace
