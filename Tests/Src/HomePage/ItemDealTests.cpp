/*
 * Runs the item dispatcher, KVItemDealModel, against a small real window and checks which page
 * opens, which click events are recorded and which tips appear. Items enter by action name, by
 * decoded item or by list index, and the dispatcher then picks a web page, a native page, a tab or
 * a kit. The page tag passed along decides how a click is reported. Tests read the outcome from
 * the home navigation stack and from the click list, both of which carry over between steps, so
 * they go back to the root and drain the clicks as they proceed.
 */
#include "Tests/Src/HomePage/HomePageTestSupport.h"

#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "KVCommonLibs/KVShared/Tip/KVProgressHUD.h"
#include "KVCommonLibs/KVShared/Tip/ToolTipView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/HomePage/Controller/BazaroGuideViewController.h"
#include "Src/HomePage/Controller/KVHomeConfigIconViewController.h"
#include "Src/HomePage/Model/KVFuctionItemDAO.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/HomePage/Model/KVItemDataSource.h"
#include "Src/ProtectedPages/KVProtectedPages.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Kits/OpenAccountKit/OpenAccountKit.h"
#include "Kits/StockKit/StockKit.h"
#include "Kits/StockKit/StockKitViewController.h"
#include "Platform/UI/Application.h"

#include <tuple>

namespace {

using platform::Value;
using sandbox::HomePageRole;
using sandbox::HostRole;

// Builds the item through the decoder used for server dictionaries, not by setting fields, so
// joinType and url are interpreted as in a real answer. The code doubles as the name. The check
// here does not stop the test, and callers dereference the result, so pass only values the decoder
// accepts.
std::shared_ptr<KVHomeItemDTO> dealItem(
    const std::string& code, const std::string& joinType, const std::string& url = {})
{
    Value object = Value::dictionary(
        { { "appFunction", code }, { "appFunctionName", code }, { "joinType", joinType } });
    // An empty url leaves the key out altogether, so the item is decoded as one that has no
    // address.
    if (!url.empty())
        object.set("url", url);
    auto item = KVItemDataSource::encodeFromDictionary(object);
    EXPECT_TRUE(item) << code;
    return item;
}

// Holds a tab bar with two navigation stacks, home at index 0 and wealth at index 1. Items are
// dispatched from root_, the bottom page of the home stack, so opened pages land in home_ and a
// jump to wealth shows as selectedIndex 1.
class ItemDealTest : public hometest::HomePageTest {
protected:
    void SetUp() override
    {
        hometest::HomePageTest::SetUp();
        platform::testing::UIDriver::resetUI();
        // The transfer home the "zz" item opens and the other features' pages the items open by their
        // class names, as the app registers them at launch.
        TransferPages::registerAll();
        // The class names have to be registered before an item is dispatched, because the pages
        // are made by looking up their name.
        KVProtectedPages::load();
        root_ = platform::ui::ViewController::create();
        home_ = platform::ui::NavigationController::create(root_);
        wealth_ = platform::ui::NavigationController::create(platform::ui::ViewController::create());
        tabBar_ = platform::ui::TabBarController::create();
        tabBar_->setViewControllers({ home_, wealth_ });
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window_->setRootViewController(tabBar_);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
        model_ = KVItemDealModel::create();
    }
    void TearDown() override
    {
        // The dispatcher and the window are let go before the UI is reset, and the base class is
        // torn down last, the reverse of SetUp.
        model_.reset();
        window_.reset();
        platform::testing::UIDriver::resetUI();
        hometest::HomePageTest::TearDown();
    }

    // Drains the main queue, moves the clock on and drains again, so a push that was queued or is
    // being animated is finished before the stack is read. The plain bottom page is reported as
    // "root", which the tests use to mean that nothing opened.
    std::string topClass()
    {
        runMainUntilIdle();
        advance(1);
        runMainUntilIdle();
        auto top = home_->topViewController();
        return top == root_ ? std::string("root") : KVPageClassRegistry::classNameOf(*top);
    }
    // Reads the address of a web page or of a named page, and gives an empty string for other
    // pages. It does not drain the queue itself, so call topClass() first.
    std::string topAddress()
    {
        if (auto web = std::dynamic_pointer_cast<KVWebViewController>(home_->topViewController()))
            return web->webUrlStr();
        auto page = std::dynamic_pointer_cast<KVNamedPage>(home_->topViewController());
        return page ? page->address() : std::string();
    }
    void back()
    {
        home_->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
    // Reading empties the list: each call returns just the clicks since the last one, in order, as
    // "key=value". A call whose result is ignored serves to discard earlier clicks.
    std::vector<std::string> clickValues()
    {
        std::vector<std::string> values;
        for (const auto& click : clicks_)
            values.push_back(click.key + "=" + click.value);
        clicks_.clear();
        return values;
    }
    // A tip that has been taken off its host counts as no tip, so the text is empty once the tip
    // has gone.
    static std::string tipText(platform::ui::View& host)
    {
        auto tip = getTipView(host);
        return tip && tip->superview() ? tip->labelText() : std::string();
    }
    // The indicator object may still be found after it was hidden or detached, so all three
    // conditions are needed to say that it covers the page.
    bool overlayShown()
    {
        auto hud = getHUDIndicatorViewAtCenter(*root_->view());
        return hud && hud->superview() && !hud->isHidden();
    }
    // Today at the time, in the device's zone, on the manual clock.
    void setTimeOfDay(int hour, int minute, int second)
    {
        // The day is fixed so that just the time of day varies between calls. The ASSERT below
        // leaves this helper alone, not the calling test, and the clock then stays where it was.
        platform::DateComponents at;
        at.year = 2026;
        at.month = 12;
        at.day = 17;
        at.hour = hour;
        at.minute = minute;
        at.second = second;
        auto date = platform::Calendar().date(at);
        ASSERT_TRUE(date);
        clock().setNow(date->timeIntervalSince1970());
    }

    std::shared_ptr<platform::ui::ViewController> root_;
    std::shared_ptr<platform::ui::NavigationController> home_;
    std::shared_ptr<platform::ui::NavigationController> wealth_;
    std::shared_ptr<platform::ui::TabBarController> tabBar_;
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<KVItemDealModel> model_;
};

TEST_F(ItemDealTest, OperationsReportTheirEventByThePageTag)
{
    struct Case {
        const char* vcType;
        std::vector<std::string> events;
    };
    // One action seen under different tags. The home and all-apps tags report under "clickno" with
    // their own codes, the life tag has its own key "transfer", an unlisted tag is reported as the
    // value itself, and an empty or "null" tag reports nothing.
    const Case cases[] = {
        { "homePageVC", { "clickno=080405" } },
        { "lifeHomePageVC", { "transfer=110004" } },
        { "allApplicationVC", { "clickno=500030" } },
        { "081101", { "clickno=081101" } }, // a floor link's click code
        { "applicationVC", { "clickno=applicationVC" } },
        { "", {} },
        { "null", {} },
    };
    for (const auto& c : cases) {
        model_->itemDealWithAppFunction("transferAction", root_, c.vcType);
        EXPECT_EQ(clickValues(), c.events) << c.vcType;
        EXPECT_EQ(topClass(), "TransferAccountsHomepageViewController") << "the page opens all the same";
        back();
    }
    // Names the dispatcher has no member for run nothing, whatever the text.
    for (const char* name : { "fundDetails", "boundPhone", "", "transferAction:", "dealloc" }) {
        // The name must match exactly: "transferAction:" with its colon is not "transferAction",
        // and a name such as "dealloc" cannot reach anything beyond the listed actions.
        model_->itemDealWithAppFunction(name, root_, "homePageVC");
        EXPECT_EQ(topClass(), "root") << name;
    }
    // The loop does not drain the clicks, so this one check covers all five names.
    EXPECT_TRUE(clickValues().empty());
    // moreDeal is always "080432"; the new-user area reports nothing.
    model_->itemDealWithAppFunction("moreDeal", root_, "lifeHomePageVC");
    EXPECT_EQ(clickValues(), std::vector<std::string> { "clickno=080432" });
    EXPECT_EQ(topClass(), "KVAllAppItemViewController");
    back();
    model_->itemDealWithAppFunction("newUserAreaAction", root_, "homePageVC");
    EXPECT_TRUE(clickValues().empty());
    EXPECT_EQ(topClass(), "KVNewUserAreaViewController");
}

TEST_F(ItemDealTest, WebItemsOpenTheirHttpsPageWithoutANetworkCheck)
{
    // Going offline before the first item means that a page opening at all shows the network is
    // not asked about.
    goOffline();
    // The blanks and the newline around the address are deliberate: the opened page must carry it
    // trimmed.
    model_->itemDealWithDto(*dealItem("jijin", "1", " https://h5.example/jijin \n"), root_, "homePageVC");
    EXPECT_EQ(clickValues(), std::vector<std::string> { "clickno=080429" });
    EXPECT_EQ(topClass(), "KVWebViewController");
    EXPECT_EQ(topAddress(), "https://h5.example/jijin");
    EXPECT_EQ(model_->lastSelectedHomeItemType(), "jijin");
    back();
    // A code outside the web table opens its page and reports nothing.
    model_->itemDealWithDto(*dealItem("unknownweb", "1", "https://h5.example/x"), root_, "allApplicationVC");
    EXPECT_TRUE(clickValues().empty());
    EXPECT_EQ(topClass(), "KVWebViewController");
    back();
    // Server text that is neither a web address nor a known route opens nothing.
    for (const char* link :
        { "javascript:alert(1)", "file:///etc/passwd", "plumorawallet://nosuch/route", "" }) {
        // The last entry, an empty string, makes an item without a url. The page tag is one that
        // reports clicks, so each of the four passes leaves one event for the count below.
        model_->itemDealWithDto(*dealItem("bx", "1", link), root_, "lifeHomePageVC");
        EXPECT_EQ(topClass(), "root") << link;
    }
    EXPECT_EQ(clickValues().size(), 4u) << "the web click is reported before the address is looked at";
}

TEST_F(ItemDealTest, TheGuideLinkRunsTheGuideAndReportsTwoEvents)
{
    // The address, not just the web kind, decides here: an item carrying the configured guide
    // address opens the guide's own page class instead of the plain web page.
    model_->itemDealWithDto(
        *dealItem("kvbz", "1", KVHomePageSettings::bazaroGuideURL()), root_, "homePageVC");
    EXPECT_EQ(clickValues(), (std::vector<std::string> { "clickno=080414", "clickno=080414" }));
    EXPECT_EQ(topClass(), "BazaroGuideViewController");
    EXPECT_EQ(topAddress(), KVHomePageSettings::bazaroGuideURL());
    // The guide counts as a kind of KVWebViewController in the page registry, so code that asks
    // for web pages by that name also accepts it.
    EXPECT_TRUE(KVPageClassRegistry::isKindOfClass(*home_->topViewController(), "KVWebViewController"));
    auto guide = std::dynamic_pointer_cast<BazaroGuideViewController>(home_->topViewController());
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->shouldStartDecidePolicy(
        platform::net::URLRequest(*platform::net::URL::parse("https://elsewhere.example/any"))));
    // The home feature's other web page is a web page of the same family, opened by its class name.
    KVHomeConfigIconViewController::registerClass();
    // makePage finds the class by its name, so the registration above has to come first.
    auto config = KVPageClassRegistry::makePage("KVHomeConfigIconViewController");
    ASSERT_TRUE(config);
    EXPECT_TRUE(KVPageClassRegistry::isKindOfClass(*config, "KVWebViewController"));
    EXPECT_EQ(KVHomeConfigIconViewController::initWithUrl(" https://h5.example/config\n")->webUrlStr(),
        "https://h5.example/config");
}

TEST_F(ItemDealTest, NativeItemsNeedTheNetworkButWealthAndAllApps)
{
    // "lc" selects the wealth tab whatever its kind, also offline.
    goOffline();
    model_->itemDealWithDto(*dealItem("lc", "1", "https://h5.example/lc"), root_, "homePageVC");
    EXPECT_EQ(tabBar_->selectedIndex(), 1);
    EXPECT_EQ(clickValues(), std::vector<std::string> { "clickno=080403" });
    // Returns to the home tab, because the next items are dispatched from its stack and would
    // otherwise start from a page that is not showing.
    tabBar_->setSelectedIndex(0);
    model_->itemDealWithDto(*dealItem("more", "0"), root_, "homePageVC");
    EXPECT_EQ(topClass(), "KVAllAppItemViewController");
    back();
    model_->itemDealWithDto(*dealItem("zz", "0"), root_, "homePageVC");
    EXPECT_EQ(topClass(), "root");
    // The refusal tip is placed on the tab bar's view, not on root_'s, so it must be looked for
    // there.
    EXPECT_EQ(tipText(*tabBar_->view()), KVItemDealModel::kNoNetworkText);
    // Discards the clicks gathered so far; the check after the next loop expects an empty list.
    clickValues();

    // From here the network check passes, so an item that opens nothing does so because of its
    // code.
    platform::net::Reachability::shared().setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
    // Codes outside the handled set, and handled codes without a member, do nothing.
    for (const char* code : { "qhe", "sjyl", "csykt" }) {
        model_->itemDealWithDto(*dealItem(code, "0"), root_, "homePageVC");
        EXPECT_EQ(topClass(), "root") << code;
    }
    EXPECT_TRUE(clickValues().empty());
    struct Opened {
        const char* code;
        const char* page;
        const char* event;
    };
    // The life page tag reports under a key for each feature instead of "clickno": "sjcz" opens
    // PLMMobileRechargeViewController and records phoneCharge=110003. Each pass drains the clicks
    // and returns to the root, so no row can pass on the result of the one before.
    for (const Opened& o : { Opened { "cyn", "KVFundHomeViewController", "fundManager=110001" },
             Opened { "shy", "KVFundLoanRootViewController", "changeCreditPay=110002" },
             Opened { "sjcz", "PLMMobileRechargeViewController", "phoneCharge=110003" },
             Opened { "xykhk", "KVCreditCardRootViewController", "repayment_creditcard=110005" },
             Opened { "shjf", "LifePayHistoryViewController", "lifePayment=110006" },
             Opened { "xyzq", "CampusAreaViewController", "schoolService=110016" } }) {
        model_->itemDealWithDto(*dealItem(o.code, "0"), root_, "lifeHomePageVC");
        EXPECT_EQ(topClass(), o.page);
        EXPECT_EQ(clickValues(), std::vector<std::string> { o.event });
        back();
    }
    // The index road dispatches only inside the list.
    auto list = std::vector<std::shared_ptr<KVHomeItemDTO>> { dealItem("zz", "0") };
    // The three calls try an empty list, an index equal to the size and a negative index. All must
    // leave the stack alone, so one check after them is enough; index 0 of the same list then
    // opens its page.
    model_->itemDealWithDtoJS({}, 0, root_, "homePageVC");
    model_->itemDealWithDtoJS(list, 1, root_, "homePageVC");
    model_->itemDealWithDtoJS(list, -1, root_, "homePageVC");
    EXPECT_EQ(topClass(), "root");
    model_->itemDealWithDtoJS(list, 0, root_, "homePageVC");
    EXPECT_EQ(topClass(), "TransferAccountsHomepageViewController");
}

TEST_F(ItemDealTest, RememberingACornerStoresOrUpdatesThePair)
{
    auto item = dealItem("zz", "0");
    // Without a corner address there is no pair to remember, and the call must not store the bare
    // code.
    model_->updateFuctionItemDAOWithDTO(*item);
    EXPECT_TRUE(KVItemCornerDTOManager::shareInstance().itemCornerArr().empty()) << "no corner address";
    item->cornerImageUrlStr = "https://img.example/a.png";
    model_->updateFuctionItemDAOWithDTO(*item);
    item->cornerImageUrlStr = "https://img.example/b.png";
    model_->updateFuctionItemDAOWithDTO(*item);
    auto& corners = KVItemCornerDTOManager::shareInstance();
    // The second address for the same code replaces the first, so one entry remains. The manager's
    // list and its DAO must both hold the new pair, or a later query would depend on which of them
    // was asked.
    EXPECT_EQ(corners.itemCornerArr().size(), 1u);
    EXPECT_TRUE(corners.queryDataWithFunctionCode("zz", "https://img.example/b.png"));
    EXPECT_TRUE(corners.fuctionItemDAO().queryDataWithFunctionCode("zz", "https://img.example/b.png"));
}

TEST_F(ItemDealTest, CustomerServiceOnlyWithinItsHoursThenByTheChatStatus)
{
    // Both limits are exclusive: 9:00:00 and 22:00:00 are refused just like 8:59:59. The earliest
    // accepted second, 9:00:01, and the latest, 21:59:59, are used further down.
    for (const auto& [hour, minute, second] :
        { std::tuple { 8, 59, 59 }, std::tuple { 22, 0, 0 }, std::tuple { 9, 0, 0 } }) {
        setTimeOfDay(hour, minute, second);
        model_->itemDealWithAppFunction("onlineServiceAction", root_, "homePageVC");
        EXPECT_EQ(tipText(*root_->view()), KVItemDealModel::kServiceHoursText) << hour << ":" << minute;
        // Without this wait the tip of one pass would still be there and could satisfy the check
        // of the next.
        advance(10); // the tip goes by itself
        runMainUntilIdle();
    }
    // The hours are checked before the server is asked, so no chat request has gone out, yet each
    // of the three taps is still reported as a click.
    EXPECT_EQ(requestsTo(HostRole::Chat, HomePageRole::kChatPath), 0u);
    EXPECT_EQ(clickValues(), (std::vector<std::string>(3, "clickno=080425")));

    struct Status {
        const char* code;
        const char* sheet; // empty: the chat page is pushed
    };
    // "0" and "-1" each show their own text and stay on the page; "1" shows no text and opens the
    // chat page.
    for (const Status& s : { Status { "0", KVItemDealModel::kNoAgentText },
             Status { "-1", KVItemDealModel::kNoChannelText }, Status { "1", "" } }) {
        // Set again in each pass, because the waits below move the clock on.
        setTimeOfDay(9, 0, 1);
        ASSERT_TRUE(HomePageRole::setChatStatus(hometest::homeServer(), s.code));
        model_->itemDealWithAppFunction("onlineServiceAction", root_, "allApplicationVC");
        // Read directly after the call, with no run of the main queue between, so the overlay must
        // go up within the action itself.
        EXPECT_TRUE(overlayShown()) << "the overlay covers the page while the status is asked";
        ASSERT_TRUE(runMainUntil([&] { return !overlayShown(); }, 30)) << "the answer takes the overlay away";
        EXPECT_EQ(tipText(*root_->view()), s.sheet) << s.code;
        // An empty sheet starts with the terminating null character, so *s.sheet is false and the
        // chat page is expected; with a text it is true and the root must still be on top.
        EXPECT_EQ(topClass(), *s.sheet ? "root" : "KVArtificialServiceViewController") << s.code;
        advance(10);
        back();
    }
    auto request = hometest::homeServer().lastRequest(HostRole::Chat, HomePageRole::kChatPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->field("cmd"), "getB2CStatus");
    EXPECT_EQ(request->field("channelId"), "13950");
    EXPECT_EQ(request->field("custNo"), "");
    // A failed status request.
    hometest::homeServer().setFault(
        HostRole::Chat, HomePageRole::kChatPath, { sandbox::SandboxServer::Fault::Kind::DropConnection });
    // One second before closing is still within the hours, so the request is made and its failure,
    // not the hours text, decides the tip.
    setTimeOfDay(21, 59, 59);
    model_->itemDealWithAppFunction("onlineServiceAction", root_, "homePageVC");
    ASSERT_TRUE(runMainUntil([&] { return !overlayShown(); }, 30));
    EXPECT_EQ(tipText(*root_->view()), KVItemDealModel::kServiceFailedText);
}

TEST_F(ItemDealTest, TheSecuritiesKitsCallbackLeavesForTheWealthTabAndLogsKeysOnly)
{
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    // Opens a page first, so that the callback below has something to pop; the empty tag keeps the
    // click list out of it.
    model_->itemDealWithAppFunction("transferAction", root_, "");
    EXPECT_EQ(topClass(), "TransferAccountsHomepageViewController");
    // The callback's data is nested, with the value one level below JYLOGIN, so a logger that
    // printed the dictionary whole would reveal it.
    model_->callback(
        Value(), Value::dictionary({ { "JYLOGIN", Value::dictionary({ { "password", "secret-9876" } }) } }));
    // This key makes the dispatcher select the wealth tab and also empties the home stack down to
    // its bottom page, so one view controller remains there.
    model_->callback(Value(), Value::dictionary({ { "PopToLicai", "1" } }));
    runMainUntilIdle();
    EXPECT_EQ(tabBar_->selectedIndex(), 1);
    EXPECT_EQ(home_->viewControllers().size(), 1u);
    // The logger is shared by the process, so the sink has to come off again. The checks between
    // adding and removing it are all non-fatal, so this line is reached even when one of them
    // fails.
    platform::Logger::removeSink(sink);
    for (const auto& line : sink->lines())
        EXPECT_EQ(line.find("secret-9876"), std::string::npos) << line;
}

} // namespace

namespace {

// Signed in, the stock item starts the kit at once, recording its click by the page tag; the kit gets
// the user's facts and the dispatcher as its hook, and the screen stays on.
TEST_F(ItemDealTest, TheStockItemStartsTheKitAtOnceWhenSignedInWithTheClickOfItsPage)
{
    // The signed-in user is kept in the shared UserCenter; the reset at the end of the test keeps
    // it from reaching other tests.
    auto record = std::make_shared<UserInfoDTO>();
    record->setQavAccoutNO("8800019999");
    record->setLogonId("user@example.com");
    record->setIsBindMobile("13900001111");
    UserCenter::defaultCenter().setUserInfoDTO(record);
    ASSERT_TRUE(UserCenter::defaultCenter().isLogined());
    struct Case {
        const char* vcType;
        std::vector<std::string> clicks;
    };
    const Case cases[] = {
        { "lifeHomePageVC", { "stock=110019" } },
        { "homePageVC", { "clickno=080421" } },
        { "allApplicationVC", { "clickno=500014" } },
        { "KVMyPageVC", { "clickno=KVMyPageVC" } },
        { "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vcType);
        // The kit entry and the idle timer are shared across the passes. Without the reset the
        // call list would keep growing, and a timer already disabled would prove nothing.
        StockKitEntry::sharedEntry().reset();
        platform::ui::Application::shared().setIdleTimerDisabled(false);
        std::vector<std::string> clicks;
        // The recorder refers to this pass's local list, so it is taken away again before the list
        // goes out of scope.
        KVItemDealModel::setEventRecorder(
            [&](const std::string& key, const std::string& value) { clicks.push_back(key + "=" + value); });
        // A new dispatcher for each pass makes the hook check strict: the kit must hold this one,
        // not one left from an earlier pass.
        auto model = KVItemDealModel::create();
        model->itemDealWithAppFunction("stockDeal", root_, c.vcType);
        KVItemDealModel::setEventRecorder(nullptr);
        EXPECT_EQ(clicks, c.clicks);
        // The whole list is compared, so the order counts: the setup and the log mask come before
        // the start, and nothing is called twice.
        EXPECT_EQ(StockKitEntry::sharedEntry().calls(),
            (std::vector<std::string> { "initAppSide", "setLogMask 1", "start" }));
        EXPECT_EQ(StockKitEntry::logMask(), 1u);
        EXPECT_TRUE(platform::ui::Application::shared().isIdleTimerDisabled());
        const auto& request = StockKitEntry::sharedEntry().request();
        EXPECT_EQ(request.hook, model) << "the kit holds the dispatcher";
        EXPECT_EQ(request.info["PluMoraAccount"].string(), "8800019999");
        EXPECT_EQ(request.info["PluMoraName"].string(), "user@example.com");
        EXPECT_EQ(request.info["PhoneNum"].string(), "13900001111");
        EXPECT_EQ(request.info["StockInfo"].size(), 3u);
        EXPECT_EQ(request.info["BlackTitle"], platform::Value::array({ "1" }));
        // Called for its draining of the main queue, not for its result, so that the kit's page
        // has reached the stack before the cast.
        topClass();
        EXPECT_TRUE(std::dynamic_pointer_cast<StockKitViewController>(home_->topViewController()))
            << "the kit's page on the item page's stack";
        EXPECT_FALSE(overlayShown()) << "the overlay goes within the action";
        home_->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
    StockKitEntry::sharedEntry().reset();
    platform::ui::Application::shared().setIdleTimerDisabled(false);
    UserCenter::defaultCenter().reset();
}

TEST_F(ItemDealTest, TheAccountOpeningHookSendsTheFirmAndTheChannelSettings)
{
    OpenAccountEngine::sharedEngine().reset();
    KVWebSettings::setOpenAccountChannelKey("0123456789abcdef0123456789ABCDEF");
    // The first element becomes sec_name_en in the request; "other" appears nowhere in it.
    model_->callCloudOpenAccount(platform::Value::array({ "FIRMSEC", "other" }), root_);
    runMainUntilIdle();
    // The page is presented modally from the tab bar although root_ was passed in, so it is not
    // found on the home stack.
    auto entry
        = std::dynamic_pointer_cast<OpenAccountEntryViewController>(tabBar_->presentedViewController());
    ASSERT_TRUE(entry);
    EXPECT_TRUE(OpenAccountEngine::sharedEngine().isStarted());
    // Comparing the whole dictionary means that an additional key fails the test as much as a
    // missing or changed one.
    EXPECT_EQ(entry->request(),
        platform::Value::dictionary({ { "channel_url", KVWebSettings::openAccountChannelURL() },
            { "channel_key", "0123456789abcdef0123456789ABCDEF" }, { "sec_name_en", "FIRMSEC" },
            { "channel_seq", "test" }, { "channel_userid", KVWebSettings::openAccountChannelUserId() } }));
    EXPECT_EQ(entry->statusBarStyle(), 0);
    // The channel settings and the engine are shared, so both are put back for the tests that
    // follow.
    KVWebSettings::reset();
    OpenAccountEngine::sharedEngine().reset();
}

} // namespace
