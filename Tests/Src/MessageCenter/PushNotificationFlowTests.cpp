// Pushes as the member meets them: the device token bound when it is new and after every sign-in on
// the login page, a push tapped while the app is inactive opening "消息中心" on the home tab (then its
// detail, read in SQLite also after a relaunch), the in-front alert "普路摩", and the links a push may open.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/ImageView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Sandbox/Backend/Chat/PushMessageRole.h"
#include "Src/MessageCenter/Controller/MessageCenterVC.h"
#include "Src/MessageCenter/Model/MessageDAO.h"
#include "Src/MessageCenter/Model/MessageDataManager.h"
#include "Src/Application/KVAppLoginLink.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/MessageCenter/Push/APNSLogic.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::PushMessageRole;

class PushNotificationFlowTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        PushMessageRole::install(apptest::appServer(), apptest::appEnvelope());
        MessageDataManager::sharedInstance().clearDataInMemory();
        // The store outlives a test's home folder: it takes the database of this test's home.
        DatabaseManager::releaseManager();
        MessageDataManager::sharedInstance().messageDAO().setDatabaseQueue(nullptr);
        platform::DateComponents at;
        at.year = 2026;
        at.month = 12;
        at.day = 17;
        at.hour = 10;
        auto date = platform::Calendar().date(at);
        ASSERT_TRUE(date);
        clock().setNow(date->timeIntervalSince1970());
    }
    void TearDown() override
    {
        MessageDataManager::sharedInstance().clearDataInMemory();
        MoneyAppTest::TearDown();
    }
    // Launched, and signed in on the login page that the home page's message entry brings up; back
    // on the home page afterwards.
    void launchAndSignIn()
    {
        sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
        launchApp();
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.messages")))
            << driver().describeScreen();
        signInThroughLoginPage();
        ASSERT_TRUE(runMainUntil([&] { return topCentre() != nullptr; }, 60)) << driver().describeScreen();
        settle();
        homeNavigation()->popToRootViewControllerAnimated(false);
        settle();
    }
    std::shared_ptr<MessageCenterVC> topCentre()
    {
        return std::dynamic_pointer_cast<MessageCenterVC>(homeNavigation()->topViewController());
    }
    static Value storedRecord(long long messageID, const std::string& account)
    {
        Value record;
        (void)DatabaseManager::currentManager()->databaseQueue()->inDatabase([&](KVDatabase& database) {
            auto rows = database.executeQuery(
                "SELECT messageInfo FROM message_records WHERE messageID = ? AND accountNO = ?",
                { messageID, account });
            if (rows && rows->next())
                record = Value::fromJSON(rows->stringForColumn("messageInfo")).value_or(Value());
        });
        return record;
    }
    // The back end keeps one binding per device; the requests show each time the client bound.
    std::size_t bindingCount() const { return requestsTo(PushMessageRole::kBindPath); }
    void postLogin(long type)
    {
        platform::NotificationCenter::defaultCenter().post(
            "LOGIN_OK_MESSAGE", nullptr, Value::dictionary({ { "LoginSuccessType", Value(type) } }));
        settle();
    }
    bool homeDotShown() { return !delegate_->tabBarVC()->homeVC()->headerRedImageView()->isHidden(); }
};

TEST_F(PushNotificationFlowTest, AMessageTappedWhileInactiveOpensTheCentreOnTheHomeTabAndStaysRead)
{
    launchAndSignIn();
    const std::string account = demo().accountNo;
    const auto payload = PushMessageRole::publish(
        store(), account, { "到账通知", "您的转账已到账", "1", "", "转账到账", "您好，50元已到账。" });
    ASSERT_TRUE(payload.isDictionary());
    const long long messageID = std::atoll(payload["messageid"].string().c_str());

    // The user is on another tab when the push is tapped in the notification list.
    delegate_->tabBarVC()->tabBarSetSelectedIndex(2);
    settle(2);
    auto& application = platform::ui::Application::shared();
    application.setApplicationIconBadgeNumber(1);
    application.resignActive();
    ASSERT_EQ(application.applicationState(), platform::ui::ApplicationState::Inactive);
    application.deliverRemoteNotification(payload);
    EXPECT_EQ(application.applicationIconBadgeNumber(), 0);
    application.becomeActive();
    // Nothing opens before the tab bar is back home and 0.3 s have passed.
    EXPECT_FALSE(topCentre());
    advance(APNSLogic::kOpenDelay);
    runMainUntilIdle();
    EXPECT_EQ(delegate_->tabBarVC()->selectedViewController(), homeNavigation());
    auto page = topCentre();
    ASSERT_TRUE(page) << driver().describeScreen();
    // The list shows the message once the page has read it (the store may hold it a moment before the
    // page's own read of the new messages answers and the list reloads).
    ASSERT_TRUE(runMainUntil(
        [&] { return page->numberOfMessages() == 1 && driver().findByText("到账通知") != nullptr; }, 30))
        << driver().describeScreen();
    settle();
    EXPECT_TRUE(driver().findByText(MessageCenterVC::kTitle));
    EXPECT_FALSE(homeDotShown());
    ASSERT_TRUE(driver().saveScreenshot(outputPath("push-message-centre.png")));

    ASSERT_TRUE(driver().tapText("到账通知")) << driver().describeScreen();
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<MessageContentDetailVC>(homeNavigation()->topViewController()))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("消息详情"));
    EXPECT_TRUE(driver().findByText("您好，50元已到账。"));
    EXPECT_EQ(storedRecord(messageID, account)["isRead"], Value("YES"));

    // A new process reads the same row from the database.
    endProcess();
    MessageDataManager::sharedInstance().clearDataInMemory();
    ASSERT_TRUE(launch());
    runMainUntilIdle();
    EXPECT_EQ(storedRecord(messageID, account)["isRead"], Value("YES"));
    auto& messages = MessageDataManager::sharedInstance();
    messages.synchronizeMemoryMessagesFromDatabase(account);
    ASSERT_EQ(messages.dataArray().size(), 1u);
    EXPECT_EQ(messages.dataArray().front()["isRead"], Value("YES"));
}

TEST_F(PushNotificationFlowTest, TheTokenIsBoundWhenNewAndAfterEverySignInOnTheLoginPage)
{
    sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
    launchApp();
    auto& application = platform::ui::Application::shared();
    ASSERT_TRUE(application.isRegisteredForRemoteNotifications());
    EXPECT_EQ(application.currentUserNotificationTypes(), 7u);

    // Before any sign-in: bound with an empty member, plain JSON, and kept as the back end's copy.
    application.deliverDeviceToken(platform::Data { 0x0A, 0xFF, 0x01, 0x20 });
    EXPECT_EQ(delegate_->tokenOfAPNS(), "0aff0120");
    ASSERT_TRUE(runMainUntil([&] { return Config::currentConfig().tokenAPNS() == "0aff0120"; }, 30));
    ASSERT_EQ(bindingCount(), 1u);
    auto bound = PushMessageRole::bindings(store()).back();
    EXPECT_EQ(bound["token"], Value("0aff0120"));
    EXPECT_EQ(bound["userid"], Value(""));
    auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, PushMessageRole::kBindPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    const auto data = Value::fromJSON(request->field("data"));
    ASSERT_TRUE(data) << "the binding's data is plain JSON";
    EXPECT_EQ((*data)["devicetype"], Value("1"));

    // The same token again is not sent.
    application.deliverDeviceToken(platform::Data { 0x0A, 0xFF, 0x01, 0x20 });
    settle();
    EXPECT_EQ(bindingCount(), 1u);

    // A sign-in on the login page binds it again, now for the member.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.messages"))) << driver().describeScreen();
    signInThroughLoginPage();
    ASSERT_TRUE(runMainUntil([&] { return bindingCount() == 2; }, 30));
    EXPECT_EQ(PushMessageRole::bindings(store()).back()["userid"], Value(demo().accountNo));

    // The automatic sign-in binds only a token that changed.
    postLogin(2);
    EXPECT_EQ(bindingCount(), 2u);
    delegate_->setTokenOfAPNS("beef");
    postLogin(2);
    ASSERT_TRUE(runMainUntil([&] { return bindingCount() == 3; }, 30));
    EXPECT_EQ(PushMessageRole::bindings(store()).back()["token"], Value("beef"));
    EXPECT_EQ(Config::currentConfig().tokenAPNS(), "beef");
    // Other sign-in kinds leave the binding alone.
    delegate_->setTokenOfAPNS("cafe");
    postLogin(3);
    EXPECT_EQ(bindingCount(), 3u);
}

TEST_F(PushNotificationFlowTest, InFrontAPushAsksFirstAndWhileSignedOutOnlyOffersLater)
{
    sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
    launchApp();
    auto& application = platform::ui::Application::shared();
    const Value signedOutPush
        = Value::dictionary({ { "aps", Value::dictionary({ { "alert", Value("新活动") } }) },
            { "opttype", Value("1") }, { "messageid", Value("7") } });
    application.deliverRemoteNotification(signedOutPush);
    settle(2);
    EXPECT_TRUE(driver().findByText(APNSLogic::kAlertTitle));
    EXPECT_TRUE(driver().findByText("新活动"));
    EXPECT_FALSE(driver().findByText(APNSLogic::kViewTitle));
    EXPECT_FALSE(homeDotShown());
    ASSERT_TRUE(driver().tapText(APNSLogic::kLaterTitle));
    settle(2);
    EXPECT_TRUE(homeDotShown());
    EXPECT_FALSE(delegate_->apnsLogic()->hasMessgeToShow()) << "a push in front is never held";

    // Signed in: "查看" opens the message centre from the home tab.
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.messages"))) << driver().describeScreen();
    signInThroughLoginPage();
    ASSERT_TRUE(runMainUntil([&] { return topCentre() != nullptr; }, 60));
    settle();
    homeNavigation()->popToRootViewControllerAnimated(false);
    settle();
    const auto payload = PushMessageRole::publish(
        store(), demo().accountNo, { "优惠券", "您有一张新券", "1", "", "优惠券", "满100减10。" });
    application.deliverRemoteNotification(payload);
    settle(2);
    EXPECT_TRUE(driver().findByText("优惠券"));
    EXPECT_TRUE(driver().findByText("取消"));
    ASSERT_TRUE(driver().saveScreenshot(outputPath("push-front-alert.png")));
    ASSERT_TRUE(driver().tapText(APNSLogic::kViewTitle));
    settle(2);
    EXPECT_TRUE(topCentre()) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText(APNSLogic::kAlertTitle));
}

TEST_F(PushNotificationFlowTest, AWebPushOpensItsAddressFromTheHomeTab)
{
    launchAndSignIn();
    auto& application = platform::ui::Application::shared();
    application.resignActive();
    application.deliverRemoteNotification(Value::dictionary(
        { { "aps", Value::dictionary({ { "alert", Value("活动") } }) }, { "opttype", Value(3) },
            { "optcontent", Value("127.0.0.1:1/promo.html") }, { "messageid", Value("9") } }));
    application.becomeActive();
    settle(2);
    auto web = std::dynamic_pointer_cast<KVWebViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(web) << driver().describeScreen();
    EXPECT_EQ(web->webUrlStr(), "http://127.0.0.1:1/promo.html");
}

TEST_F(PushNotificationFlowTest, ARoutePushOpensItsRegisteredRouteFromTheHomeTabAndIsReadOnlyThen)
{
    launchAndSignIn();
    const std::string account = demo().accountNo;
    auto& application = platform::ui::Application::shared();

    // Another app's scheme routes nothing: the home tab stays, the message stays unread.
    const auto foreign = PushMessageRole::publish(
        store(), account, { "外部活动", "去看看", "2", "otherapp://?key=zz", "", "" });
    application.resignActive();
    application.deliverRemoteNotification(foreign);
    application.becomeActive();
    settle(2);
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u) << driver().describeScreen();
    EXPECT_TRUE(storedRecord(std::atoll(foreign["messageid"].string().c_str()), account).isNull());

    // The app's own link, tapped while on another tab: home first, then 0.3 s later the route's page.
    const auto payload = PushMessageRole::publish(
        store(), account, { "转账有礼", "转账立减", "2", "plumorawallet://?key=zz", "", "" });
    ASSERT_EQ(payload["opttype"], Value("2"));
    const long long messageID = std::atoll(payload["messageid"].string().c_str());
    delegate_->tabBarVC()->tabBarSetSelectedIndex(2);
    settle(2);
    application.resignActive();
    application.deliverRemoteNotification(payload);
    application.becomeActive();
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u);
    advance(APNSLogic::kOpenDelay);
    runMainUntilIdle();
    EXPECT_EQ(delegate_->tabBarVC()->selectedViewController(), homeNavigation());
    ASSERT_TRUE(runMainUntil(
        [&] { return topClass(homeNavigation()) == "TransferAccountsHomepageViewController"; }, 30))
        << topClass(homeNavigation()) << "\n"
        << driver().describeScreen();
    // Routed: fetched into the store and marked read there.
    ASSERT_TRUE(runMainUntil([&] { return storedRecord(messageID, account)["isRead"] == Value("YES"); }, 30));
}

TEST_F(PushNotificationFlowTest, APushTappedWhileSignedOutWaitsForTheSignIn)
{
    sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
    launchApp();
    auto& application = platform::ui::Application::shared();
    application.resignActive();
    application.deliverRemoteNotification(Value::dictionary(
        { { "aps", Value::dictionary({ { "alert", Value("活动") } }) }, { "opttype", Value("3") },
            { "optcontent", Value("https://127.0.0.1:1/promo.html") }, { "messageid", Value("9") } }));
    application.becomeActive();
    settle(2);
    ASSERT_TRUE(delegate_->apnsLogic()->hasMessgeToShow());
    EXPECT_FALSE(std::dynamic_pointer_cast<KVWebViewController>(homeNavigation()->topViewController()));

    // The sign-in on the login page opens it on the home tab (the held payload itself, not a copy
    // cleared on the way) and hides the dot.
    KVAppLoginLink::presentLoginBacktoRoot(delegate_->tabBarVC());
    signInThroughLoginPage();
    settle();
    EXPECT_FALSE(delegate_->apnsLogic()->hasMessgeToShow());
    std::shared_ptr<KVWebViewController> web;
    std::string stack;
    for (const auto& page : homeNavigation()->viewControllers()) {
        stack += KVPageClassRegistry::classNameOf(*page) + " ";
        if (auto found = std::dynamic_pointer_cast<KVWebViewController>(page))
            web = found;
    }
    ASSERT_TRUE(web) << stack;
    EXPECT_EQ(web->webUrlStr(), "https://127.0.0.1:1/promo.html");
    EXPECT_FALSE(homeDotShown());
}

TEST_F(PushNotificationFlowTest, APushTappedBehindTheLockWindowOpensWhenItCloses)
{
    launchAndSignIn();
    auto lock = platform::ui::ApplicationWindow::create(platform::gfx::Rect(0, 0, 320, 568));
    lock->setTag(APNSLogic::kLockWindowTag);
    lock->makeKeyAndVisible();
    auto& application = platform::ui::Application::shared();
    application.resignActive();
    application.deliverRemoteNotification(PushMessageRole::publish(
        store(), demo().accountNo, { "到账通知", "您的转账已到账", "1", "", "转账到账", "50元已到账。" }));
    application.becomeActive();
    settle(2);
    EXPECT_TRUE(delegate_->apnsLogic()->hasMessgeToShow());
    EXPECT_FALSE(topCentre());

    lock->setHidden(true);
    delegate_->hideGesturePasswordWindow();
    settle(2);
    EXPECT_FALSE(delegate_->apnsLogic()->hasMessgeToShow());
    EXPECT_TRUE(topCentre()) << driver().describeScreen();
}

TEST(APNSLogicLinks, WebAddressesAndRouteLinks)
{
    const struct {
        const char* content;
        const char* web;
    } webCases[] = {
        { "www.example.com/a", "http://www.example.com/a" },
        { "https://www.example.com/a", "https://www.example.com/a" },
        { "http://www.example.com", "http://www.example.com" },
        { "httpx://evil", "" },
        { "javascript:alert(1)", "http://javascript:alert(1)" },
    };
    for (const auto& c : webCases)
        EXPECT_EQ(APNSLogic::webAddress(c.content), c.web) << c.content;

    const struct {
        const char* content;
        const char* link;
    } routeCases[] = {
        { "plumorawallet://?key=balance", "plumorawallet://balance" },
        { "plumorawallet://xkey=balance", "plumorawallet://balance" },
        { "plumorawallet://key=balance", "" },
        { "otherapp://?key=balance", "" },
        { "plumorawallet://?page=balance", "" },
        { "", "" },
    };
    for (const auto& c : routeCases)
        EXPECT_EQ(APNSLogic::routeLink(c.content, "plumorawallet"), c.link) << c.content;

    const platform::Data token { 0x00, 0x9F, 0xA0, 0xFF };
    EXPECT_EQ(APNSLogic::hexToken(token), "009fa0ff");
}

} // namespace
