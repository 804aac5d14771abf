// The message centre as a member walks it: the home page's message entry, the sign-in, the fetched
// messages first, a tap that opens "消息详情" and marks the row read in SQLite, a message without a body
// that only loses its dot, swipe-delete, and the empty state; route and web messages, type icons, the
// unread dot on leaving, the detail page's layout and "新消息通知" from the "我的" tab.

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "KVCommonLibs/KVShared/Database/KVDatabase.h"
#include "KVCommonLibs/KVShared/Database/KVDatabaseQueue.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Sandbox/Backend/Chat/PushMessageRole.h"
#include "Sandbox/SandboxReply.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/MessageCenter/Controller/MessageCenterSetViewController.h"
#include "Src/MessageCenter/Controller/MessageCenterVC.h"
#include "Src/MessageCenter/Controller/MessageWebDetailVC.h"
#include "Src/Assets/Controller/AssetsViewController.h"
#include "Src/MessageCenter/Model/MessageDAO.h"
#include "Src/MessageCenter/Model/MessageDataManager.h"
#include "Src/MessageCenter/Service/MessageService.h"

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
    bool homeDotShown() { return !delegate_->tabBarVC()->homeVC()->headerRedImageView()->isHidden(); }
    // The views of the list's row of that section with the accessibility id.
    std::shared_ptr<platform::ui::View> rowPart(MessageCenterVC& page, long section, const std::string& id)
    {
        auto table = std::dynamic_pointer_cast<platform::ui::TableView>(
            driver().findByAccessibilityId("messages.list"));
        if (!table)
            return nullptr;
        auto cell = table->cellForRowAtIndexPath(platform::ui::IndexPath(0, section));
        if (!cell)
            return nullptr;
        std::shared_ptr<platform::ui::View> found;
        std::function<void(const std::shared_ptr<platform::ui::View>&)> walk = [&](const auto& view) {
            if (!found && view->accessibilityIdentifier() == id)
                found = view;
            for (const auto& sub : view->subviews())
                walk(sub);
        };
        walk(cell);
        (void)page;
        return found;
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
    // The list reloads inside the tap (the row loses its dot).
    ASSERT_TRUE(driver().tapText("到账通知")) << driver().describeScreen();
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

// A message another read stores while the centre is open (a tapped push reads the new messages too,
// and its answer may come after the page's own) is listed without the user doing anything.
TEST_F(MessageCentreFlowTest, AMessageAnotherReadStoresWhileTheCentreIsOpenIsListed)
{
    auto page = openCentre();
    ASSERT_TRUE(page);
    settle();
    ASSERT_EQ(page->numberOfMessages(), 0);
    EXPECT_TRUE(driver().findByText(MessageCenterVC::kEmptyText));
    PushMessageRole::publish(apptest::appServer().store(), demo().accountNo,
        { "到账通知", "您的转账已到账", "1", "", "转账到账", "您好，50元已到账。" });
    bool answered = false;
    MessageService::getNewMessagesWithSuccess(
        [&](bool ok, const std::string&) { answered = ok; }, [](long, const std::string&) {});
    ASSERT_TRUE(runMainUntil([&] { return answered; }, 30));
    settle();
    EXPECT_TRUE(driver().findByText("到账通知")) << driver().describeScreen();
}

TEST_F(MessageCentreFlowTest, RouteAndWebMessagesOpenByKindAndTypeIconsLoad)
{
    auto& server = apptest::appServer();
    auto& store = server.store();
    // The type icon the back end names, a picture served over https.
    const auto icon = platform::gfx::Image::imageWithColor(
        platform::gfx::Color::fromHex(0x22AA44), platform::gfx::Size(20, 20));
    const platform::Data iconData = icon->pngData();
    server.handle(sandbox::HostRole::BackEnd, "GET", "/ridozaze/pushmsg/icons/route.png",
        [iconData](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::text(std::string(iconData.begin(), iconData.end()), "image/png");
        });
    const std::string account = demo().accountNo;
    const auto routed = PushMessageRole::publish(store, account,
        { "转账活动", "点此去转账", "2", "plumorawallet://?key=zz", "", "" },
        server.baseURL(sandbox::HostRole::BackEnd, true) + "/ridozaze/pushmsg/icons/route.png");
    const auto web = PushMessageRole::publish(
        store, account, { "活动页面", "查看活动", "3", "127.0.0.1:1/promo.html", "", "" });
    // Not the app's scheme: it opens nothing, though it is still a message that can be tapped.
    const auto foreign = PushMessageRole::publish(
        store, account, { "外部链接", "别的应用", "2", "otherapp://?key=zz", "", "" });
    ASSERT_FALSE(routed.isNull());
    auto page = openCentre();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return page->numberOfMessages() == 3; }, 30)) << driver().describeScreen();
    settle();
    // The back end's newest first: the foreign link, the web page, the route.
    auto table
        = std::dynamic_pointer_cast<platform::ui::TableView>(driver().findByAccessibilityId("messages.list"));
    ASSERT_TRUE(table);
    for (long section = 0; section < 3; ++section)
        EXPECT_EQ(page->heightForRowAtIndexPath(*table, platform::ui::IndexPath(0, section)), 150.0);
    auto loaded = std::dynamic_pointer_cast<EGOImageView>(rowPart(*page, 2, "messages.typeImage"));
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(runMainUntil(
        [&] {
            auto shown = std::dynamic_pointer_cast<EGOImageView>(rowPart(*page, 2, "messages.typeImage"));
            return shown && shown->image() && shown->image() != shown->placeholderImage();
        },
        30))
        << "the route message's icon loads";
    auto plain = std::dynamic_pointer_cast<EGOImageView>(rowPart(*page, 1, "messages.typeImage"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->image(), platform::gfx::Image::imageNamed("infoType"))
        << "no address: the app's own icon";
    ASSERT_TRUE(driver().saveScreenshot(outputPath("message-centre-kinds.png")));

    // A web message opens its address with "http://" put first.
    ASSERT_TRUE(driver().tapText("活动页面")) << driver().describeScreen();
    settle();
    auto webPage = std::dynamic_pointer_cast<MessageWebDetailVC>(homeNavigation()->topViewController());
    ASSERT_TRUE(webPage) << driver().describeScreen();
    EXPECT_EQ(webPage->webUrl(), "http://127.0.0.1:1/promo.html");
    EXPECT_EQ(storedRecord(std::atoll(web["messageid"].string().c_str()))["isRead"], Value("YES"));
    homeNavigation()->popViewControllerAnimated(false);
    settle();

    // A link of another scheme: read, nothing opens.
    ASSERT_TRUE(driver().tapText("外部链接")) << driver().describeScreen();
    settle();
    EXPECT_EQ(homeNavigation()->topViewController(), page);
    EXPECT_EQ(storedRecord(std::atoll(foreign["messageid"].string().c_str()))["isRead"], Value("YES"));

    // The route message goes through the app's router from the centre: the transfer page.
    ASSERT_TRUE(driver().tapText("转账活动")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil(
        [&] { return topClass(homeNavigation()) == "TransferAccountsHomepageViewController"; }, 30))
        << topClass(homeNavigation()) << "\n"
        << driver().describeScreen();
    EXPECT_EQ(storedRecord(std::atoll(routed["messageid"].string().c_str()))["isRead"], Value("YES"));
}

TEST_F(MessageCentreFlowTest, LeavingWithUnreadUnopenableMessagesShowsTheDotOnce)
{
    auto& store = apptest::appServer().store();
    const auto quiet
        = PushMessageRole::publish(store, demo().accountNo, { "系统通知", "今晚维护", "1", "", "维护", "" });
    auto page = openCentre();
    ASSERT_TRUE(page);
    ASSERT_TRUE(runMainUntil([&] { return page->numberOfMessages() == 1; }, 30));
    settle();
    auto table
        = std::dynamic_pointer_cast<platform::ui::TableView>(driver().findByAccessibilityId("messages.list"));
    ASSERT_TRUE(table);
    EXPECT_EQ(page->heightForRowAtIndexPath(*table, platform::ui::IndexPath(0, 0)), 110.0)
        << "no body: not clickable";
    page->backNavItemTapped();
    settle();
    EXPECT_NE(homeNavigation()->topViewController(), page);
    EXPECT_TRUE(page->hasUnreadMsg());
    EXPECT_TRUE(homeDotShown()) << "still unread when leaving";
    EXPECT_EQ(storedRecord(std::atoll(quiet["messageid"].string().c_str()))["isRead"], Value("YES"))
        << "marked read on the way out";

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.messages")));
    std::shared_ptr<MessageCenterVC> again;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return (again = std::dynamic_pointer_cast<MessageCenterVC>(homeNavigation()->topViewController()))
                != nullptr;
        },
        30));
    settle();
    again->backNavItemTapped();
    settle();
    EXPECT_FALSE(again->hasUnreadMsg());
    EXPECT_FALSE(homeDotShown()) << "nothing unread the second time";
}

TEST_F(MessageCentreFlowTest, TheNotificationSettingFromTheMineTabFollowsTheAlertBit)
{
    sandbox::HomePageRole::clearIcons(apptest::appServer(), "floatbox");
    launchApp();
    // The setting is a row of the account page, which the head row opens for a signed-in user.
    signInDemo();
    settle();
    auto& application = platform::ui::Application::shared();
    const struct {
        unsigned allowed;
        const char* shown;
    } cases[] = {
        { 7, MessageCenterSetViewController::kOnText },
        { 4, MessageCenterSetViewController::kOnText },
        { 3, MessageCenterSetViewController::kOffText }, // badges and sounds only
        { 0, MessageCenterSetViewController::kOffText },
    };
    auto tabBar = delegate_->tabBarVC();
    for (const auto& c : cases) {
        application.setAllowedNotificationTypes(c.allowed);
        tabBar->tabBarSetSelectedIndex(4);
        settle(2);
        auto mine
            = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->selectedViewController());
        ASSERT_TRUE(mine);
        ASSERT_TRUE(minetab::passGuide(driver())) << driver().describeScreen();
        ASSERT_TRUE(std::dynamic_pointer_cast<AssetsViewController>(mine->topViewController()))
            << driver().describeScreen();
        ASSERT_TRUE(minetab::tapHeadRow(driver())) << driver().describeScreen();
        ASSERT_TRUE(minetab::tapAccountRow(driver(), "新消息通知")) << driver().describeScreen();
        settle();
        ASSERT_TRUE(std::dynamic_pointer_cast<MessageCenterSetViewController>(mine->topViewController()))
            << driver().describeScreen();
        EXPECT_TRUE(driver().findByText(MessageCenterSetViewController::kTitle));
        auto state = std::dynamic_pointer_cast<platform::ui::Label>(driver().findByText(c.shown));
        ASSERT_TRUE(state) << c.allowed << "\n" << driver().describeScreen();
        EXPECT_EQ(state->tag(), MessageCenterSetViewController::kStateTag);
        if (c.allowed == 7) {
            ASSERT_TRUE(driver().saveScreenshot(outputPath("message-settings.png")));
        }
        mine->popToRootViewControllerAnimated(false);
        settle(2);
    }
    application.setAllowedNotificationTypes(7);
}

TEST_F(MessageCentreFlowTest, TheDetailPageLaysOutTitleTimeAndBodyAndScrollsPastALongBody)
{
    launchApp();
    const double width = 320;
    // Without a title the time stands 5 points below the top; the time keeps 19 characters.
    auto untitled = MessageContentDetailView::initWithFrame(platform::gfx::Rect(0, 74, width, 768),
        Value::dictionary({ { "pubtime", "2016-05-04 09:08:07.0" }, { "messagecontent", "您好" } }));
    ASSERT_TRUE(untitled);
    untitled->layoutIfNeeded();
    EXPECT_FALSE(untitled->titleLabel());
    ASSERT_TRUE(untitled->timeLabel());
    EXPECT_EQ(untitled->timeLabel()->text(), "2016-05-04 09:08:07");
    EXPECT_EQ(untitled->timeLabel()->frame().origin.y, 5);
    EXPECT_EQ(untitled->contentTextView()->frame().origin.y, 30);
    // No body, no view.
    EXPECT_FALSE(MessageContentDetailView::initWithFrame(platform::gfx::Rect(0, 74, width, 768),
        Value::dictionary({ { "messagetitle", "标题" }, { "pubtime", "2016-05-04 09:08:07" } })));
    // A push payload reads its title and alert.
    auto pushed = MessageContentDetailView::initWithFrame(platform::gfx::Rect(0, 74, width, 768),
        Value::dictionary(
            { { "title", "推送标题" }, { "aps", Value::dictionary({ { "alert", "推送正文" } }) } }));
    ASSERT_TRUE(pushed);
    pushed->layoutIfNeeded();
    ASSERT_TRUE(pushed->titleLabel());
    EXPECT_EQ(pushed->titleLabel()->text(), "推送标题");
    EXPECT_EQ(pushed->contentTextView()->text(), "推送正文");
    EXPECT_EQ(pushed->titleLabel()->frame().origin.y, 5);
    EXPECT_NEAR(
        pushed->titleLabel()->frame().origin.x + pushed->titleLabel()->frame().size.width / 2, width / 2, 0.5)
        << "centred";

    // On the page: a body taller than the screen makes the content reach 100 points past it.
    std::string body;
    for (int i = 0; i < 120; ++i)
        body += "第" + std::to_string(i) + "行消息正文。\n";
    auto page = MessageContentDetailVC::initWithUserInfo(Value::dictionary(
        { { "messagetitle", "长消息" }, { "pubtime", "2016-05-04 09:08:07" }, { "messagecontent", body } }));
    homeNavigation()->pushViewController(page, false);
    settle(2);
    auto scroll = std::dynamic_pointer_cast<platform::ui::ScrollView>(
        driver().findByAccessibilityId("messages.detail"));
    ASSERT_TRUE(scroll) << driver().describeScreen();
    std::shared_ptr<MessageContentDetailView> detail;
    for (const auto& sub : scroll->subviews())
        if (auto found = std::dynamic_pointer_cast<MessageContentDetailView>(sub))
            detail = found;
    ASSERT_TRUE(detail);
    const auto bodyFrame = detail->contentTextView()->frame();
    EXPECT_GT(
        bodyFrame.origin.y + bodyFrame.size.height, platform::ui::Screen::mainScreen().bounds().size.height);
    EXPECT_DOUBLE_EQ(scroll->contentSize().height, bodyFrame.origin.y + bodyFrame.size.height + 100);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("message-detail-long.png")));
}

} // namespace
