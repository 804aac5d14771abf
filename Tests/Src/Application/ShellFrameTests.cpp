/*
 * Drives the whole application shell against a sandbox server: the switch list fetched at launch,
 * the version alert, the tab bar and its click reports, automatic logins, app links and the push
 * reminder. Most tests prepare the server's answers, launch, wait for the switch list to be
 * stored, and then act through taps or direct calls on the tab bar. Ending the process and
 * launching again checks what is remembered between runs. The switch list lives in a shared data
 * centre and its presence is the sign that a launch has settled. Delays are checked by advancing a
 * controlled clock to just before and just after the moment.
 */
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TextView.h"
#include "Sandbox/Backend/Content/ContentImages.h"
#include "Sandbox/Backend/Switches/SwitchesRole.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/HomePage/Controller/KVHomeViewController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Application/TabBar/KVCustomTabBar.h"
#include "Src/Application/VersionAlertView.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Global/Service/QavSwitchListService.h"
#include "Src/HomePage/Model/KVAppItemDataSource.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Tests/Src/More/ForcedBindingSupport.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"

namespace {

using platform::Value;
using sandbox::HostRole;
using sandbox::LoginRole;
using sandbox::SwitchesRole;

// Snapshots for a person to look at.
std::string shellShotPath(const std::string& name)
{
    return std::string(WALLET_TEST_OUTPUT_DIR) + "/Shell-" + name;
}

// One event as the tab bar reported it. The keys name the values by position, so the first value
// belongs to the first key.
struct ShellClick {
    std::string eventID;
    Value keys;
    Value values;
};

class ShellFrameTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        SwitchesRole::install(apptest::appServer());
        sandbox::ContentImages::install(apptest::appServer());
        // The data centre outlives a test. With a list still stored, the wait in launchAndSettle
        // would end before this launch's answer came.
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        KVAppItemDataSource::shareInstance().setItemDataArray(nullptr);
        KVAppSettings::reset();
        // Clicks are caught here in memory, in the order they are reported, so tests can compare
        // whole sequences.
        KVCustomTabBar::setEventRecorder(
            [this](const std::string& id, const Value& keys, const Value& values) {
                clicks_.push_back({ id, keys, values });
            });
    }
    void TearDown() override
    {
        // The recorder holds a pointer to this fixture, so it is taken away before anything of the
        // fixture is torn down.
        KVCustomTabBar::setEventRecorder(nullptr);
        AppSandboxTest::TearDown();
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        KVAppSettings::reset();
    }

    // Launches and waits for the switch list's answer.
    void launchAndSettle()
    {
        ASSERT_TRUE(launch());
        // The wait ends as soon as any list is stored. A test that launches again and needs the
        // new answer therefore clears the stored list first.
        ASSERT_TRUE(
            runMainUntil([] { return GlobalDataCenter::defaultCenter().qavSwitchDTO() != nullptr; }, 30));
        // The rest of the launch work runs out before the guide is looked for, and again after it
        // has been passed, so tests start from a quiet screen.
        runMainUntilIdle();
        // The first launch's guide covers the screen until its button.
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }
    // An alert object may exist without being on screen. It counts as visible only when it is
    // attached to a view and not hidden; otherwise the answer is null.
    std::shared_ptr<VersionAlertView> visibleAlert() const
    {
        auto alert = delegate_->versionAlertView();
        return alert && alert->superview() && !alert->isHidden() ? alert : nullptr;
    }
    std::vector<std::string> clickCodes() const
    {
        std::vector<std::string> codes;
        for (const auto& click : clicks_) {
            // Every recorded event is checked for its shape while the codes are gathered, so a
            // test that compares codes also proves that nothing but click events was reported.
            EXPECT_EQ(click.eventID, "click");
            EXPECT_EQ(click.keys, Value::array({ "clickno" }));
            codes.push_back(click.values[0].string());
        }
        return codes;
    }

    long countOf(long type) const { return std::count(loginTypes_.begin(), loginTypes_.end(), type); }

    std::vector<ShellClick> clicks_;
};

// Switch list

TEST_F(ShellFrameTest, TheLaunchAsksForTheSwitchListWithPlainParametersAndStoresIt)
{
    // The modules are set before the launch because the list is asked for during it.
    ASSERT_TRUE(SwitchesRole::setModule(apptest::appServer(), "repayment_creditcard", "close", "维护中"));
    ASSERT_TRUE(SwitchesRole::setModule(apptest::appServer(), "ModifyTel", "open"));
    ASSERT_TRUE(SwitchesRole::setModule(apptest::appServer(), "user_level_ope", "close"));
    launchAndSettle();
    auto requests = apptest::appServer().receivedRequests(HostRole::BackEnd, SwitchesRole::kSwitchListPath);
    // Exactly one request is expected for a launch, and the index below relies on it.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].queryFields["platformType"].string(), "00");
    EXPECT_EQ(requests[0].queryFields["versionName"].string(), apptest::bundleVersion());
    EXPECT_TRUE(requests[0].queryFields.contains("osVersion"));
    // The fields travel as separate query parameters, not packed into one "data" field.
    EXPECT_FALSE(requests[0].queryFields.contains("data"));
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    ASSERT_TRUE(switches->creditcardDto());
    EXPECT_EQ(switches->creditcardDto()->moduleDesc(), "维护中");
    EXPECT_FALSE(GlobalDataCenter::defaultCenter().isModuleOn("repayment_creditcard"));
    ASSERT_TRUE(switches->modyfyTelDto());
    // The server's "user_level_ope" arrives under this accessor, with the status "close" set
    // above.
    ASSERT_TRUE(switches->takeCashIncreaseDto());
    EXPECT_EQ(switches->takeCashIncreaseDto()->moduleStatus(), "close");
    EXPECT_FALSE(visibleAlert()) << "no update record, no alert";
}

// Results are kept in a list rather than a flag, so a second callback for one request would show
// up as an extra entry.
class ShellSwitchDelegate : public QavSwitchListServiceDelegate {
public:
    void getQavSwitchListCompletionWithResult(bool result) override { results.push_back(result); }
    std::vector<bool> results;
};

TEST_F(ShellFrameTest, OnlyIsSuccessTReplacesTheStoredList)
{
    struct Case {
        const char* name;
        Value reply; // null: no handler (the request fails)
        bool stored;
    };
    // Only the text "T" counts as success; the number 1 does not. Once it is "T" the list is
    // replaced even if "data" is text or an array instead of a dictionary.
    const Case cases[] = {
        { "network failure", Value(), false },
        { "refused", Value::dictionary({ { "isSuccess", "F" } }), false },
        { "number", Value::dictionary({ { "isSuccess", 1 } }), false },
        { "text data", Value::dictionary({ { "isSuccess", "T" }, { "data", "close" } }), true },
        { "array data", Value::dictionary({ { "isSuccess", "T" }, { "data", Value::array({ 1 }) } }), true },
    };
    for (const auto& c : cases) {
        // The handler of the previous case is dropped first, so the network failure case really
        // meets a server without an answer for this path.
        apptest::appServer().removeHandlers();
        if (!c.reply.isNull()) {
            // The copy is captured by value, which lets the handler answer whenever the request
            // arrives.
            const Value reply = c.reply;
            apptest::appServer().handle(HostRole::BackEnd, "GET", SwitchesRole::kSwitchListPath,
                [reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
        }
        // The stored list starts with "transfer" closed, a state that can be told apart from a
        // newly stored list.
        auto before = QavSwitchDTO::initWithDic(
            Value::dictionary({ { "transfer", Value::dictionary({ { "moduleStatus", "close" } }) } }));
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(before);
        auto delegate = std::make_shared<ShellSwitchDelegate>();
        auto service = QavSwitchListService::create();
        service->setDelegate(delegate);
        service->beginGetQavSwitchList();
        ASSERT_TRUE(runMainUntil([&] { return !delegate->results.empty(); }, 30)) << c.name;
        // The callback's result and the replacement of the list go together: true exactly where a
        // new list was stored, and called once.
        EXPECT_EQ(delegate->results, std::vector<bool> { c.stored }) << c.name;
        auto now = GlobalDataCenter::defaultCenter().qavSwitchDTO();
        if (c.stored) {
            EXPECT_NE(now, before) << c.name;
            // The new list says nothing about "transfer", and a module without an entry counts as
            // on, so the old "close" has not survived.
            EXPECT_TRUE(GlobalDataCenter::defaultCenter().isModuleOn("transfer")) << c.name;
        } else {
            // The pointers are compared, so the very same object must still be stored, not an
            // equal copy.
            EXPECT_EQ(now, before) << c.name;
        }
    }
}

// Version alert

TEST_F(ShellFrameTest, AnOfferedUpdateShowsTheVersionUnlessItWasTicked)
{
    // Markup is put into the text on purpose, to show below that the alert does not interpret it.
    ASSERT_TRUE(SwitchesRole::setUpdate(apptest::appServer(), "01", "2.2", "<b>修复</b>若干问题"));
    launchAndSettle();
    auto alert = visibleAlert();
    ASSERT_TRUE(alert) << driver().describeScreen();
    EXPECT_EQ(alert->superview(), delegate_->window());
    EXPECT_EQ(alert->labVersion()->text(), "V 2.2");
    EXPECT_EQ(alert->textContent()->text(), "<b>修复</b>若干问题") << "shown as plain text";
    EXPECT_FALSE(alert->btnquxiao()->isHidden());
    EXPECT_FALSE(alert->selectedBtn()->isHidden());
    EXPECT_EQ(alert->btnUpdate()->currentTitle(), "立即升级");
    EXPECT_TRUE(driver().saveScreenshot(shellShotPath("version-alert-01.png")));

    // "立即升级" opens the store page; the alert stays.
    ASSERT_TRUE(driver().tap(alert->btnUpdate()));
    // The last opened address is compared, since the list may hold more than the one from this
    // tap.
    EXPECT_EQ(platform::ui::Application::shared().openedURLs().back(), KVAppSettings::appStorePageURL());
    EXPECT_TRUE(visibleAlert());
    // Ticking stores the version, unticking keeps it; the close button hides the alert.
    ASSERT_TRUE(driver().tap(alert->selectedBtn()));
    // The version is written at the moment of ticking, before the alert is closed.
    EXPECT_EQ(Config::currentConfig().latestRemindedAppVersion(), "2.2");
    ASSERT_TRUE(driver().tap(alert->selectedBtn()));
    EXPECT_FALSE(alert->selectedBtn()->isSelected());
    EXPECT_EQ(Config::currentConfig().latestRemindedAppVersion(), "2.2");
    ASSERT_TRUE(driver().tap(alert->btnquxiao()));
    EXPECT_FALSE(visibleAlert());

    // Ticked: the next launch stays quiet for 2.2 and speaks again for 2.3.
    endProcess();
    // The list from the ended run is cleared so that the launch waits for the new answer;
    // otherwise the alert could be judged too early.
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
    launchAndSettle();
    EXPECT_FALSE(visibleAlert());
    endProcess();
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
    // The remembered version is still 2.2, so an offer of 2.3 is a different version and must be
    // shown.
    ASSERT_TRUE(SwitchesRole::setUpdate(apptest::appServer(), "01", "2.3", "新版本"));
    launchAndSettle();
    ASSERT_TRUE(visibleAlert());
    EXPECT_EQ(visibleAlert()->labVersion()->text(), "V 2.3");
}

TEST_F(ShellFrameTest, TheUpdateFlagDecidesWhatTheAlertOffers)
{
    struct Case {
        const char* flag;
        bool shown;
        bool closable; // close button and tick box
        bool update; // the update button
        const char* buttonTitle;
        bool systemText;
    };
    // "02" forces the update and has no way to close. "03" can be closed and its button only
    // confirms. "04" leaves neither button. "00" and the unknown "99" show nothing.
    const Case cases[] = {
        { "02", true, false, true, "立即升级", false },
        { "03", true, true, true, "确定", true },
        { "04", true, false, false, "", true },
        { "00", false, false, false, "", false },
        { "99", false, false, false, "", false },
    };
    for (const auto& c : cases) {
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        // The same version serves all cases because none of them ticks the box, so it is never
        // remembered as already seen.
        ASSERT_TRUE(SwitchesRole::setUpdate(apptest::appServer(), c.flag, "3.0", "更新说明"));
        launchAndSettle();
        auto alert = visibleAlert();
        // Both the unexpected alert and the missing one end the test here; the checks inside the
        // next block then run only with an alert.
        ASSERT_EQ(static_cast<bool>(alert), c.shown) << c.flag;
        if (alert) {
            EXPECT_EQ(!alert->btnquxiao()->isHidden(), c.closable) << c.flag;
            EXPECT_EQ(!alert->selectedBtn()->isHidden(), c.closable) << c.flag;
            EXPECT_EQ(!alert->versionAlertLbl()->isHidden(), c.closable) << c.flag;
            EXPECT_EQ(!alert->btnUpdate()->isHidden(), c.update) << c.flag;
            EXPECT_EQ(alert->labVersion()->text(), "V 3.0") << c.flag;
            if (c.update) {
                EXPECT_EQ(alert->btnUpdate()->currentTitle(), c.buttonTitle) << c.flag;
            } else {
                EXPECT_TRUE(alert->btnUpdate()->isHidden()) << c.flag;
            }
            // For "03" and "04" the application's own text takes the place of the server's
            // explanation; for "02" the server's text is shown.
            EXPECT_EQ(
                alert->textContent()->text(), c.systemText ? AppDelegate::kSystemUpdateText : "更新说明")
                << c.flag;
            if (std::string(c.flag) == "03") {
                // "确定" only closes.
                const auto opened = platform::ui::Application::shared().openedURLs().size();
                ASSERT_TRUE(driver().tap(alert->btnUpdate()));
                EXPECT_FALSE(visibleAlert());
                EXPECT_EQ(platform::ui::Application::shared().openedURLs().size(), opened);
            }
            if (std::string(c.flag) == "02") {
                ASSERT_TRUE(driver().tap(alert->btnUpdate()));
                EXPECT_TRUE(visibleAlert()) << "a required update cannot be closed";
            }
        }
        // Ends the run inside the loop, so each flag is judged by a launch of its own.
        endProcess();
    }
}

TEST_F(ShellFrameTest, UnderALockWindowTheAlertWaitsOnTheMainWindow)
{
    // This launch carries no update, so no alert is up before the lock window appears.
    launchAndSettle();
    auto lock = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    // The tag is what marks this window as the lock window for the tab bar; an ordinary window
    // with the same level would not stand for the lock.
    lock->setTag(KVTabBarViewController::kLockWindowTag);
    lock->setWindowLevel(platform::ui::WindowLevelAlert);
    lock->setHidden(false);
    // The update is put straight into the data centre and the alert asked for directly, so that it
    // comes up while the lock is showing and not during the launch.
    GlobalDataCenter::defaultCenter().setQavSwitchDTO(QavSwitchDTO::initWithDic(Value::dictionary(
        { { "updateInfo", Value::dictionary({ { "updateFlag", "02" }, { "latestVersion", "4.0" } }) } })));
    delegate_->showUpdateAlertView();
    auto alert = visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->superview(), delegate_->window()) << "the main window, under the lock";
    // Showing the alert must also leave the main window as the key window.
    EXPECT_EQ(platform::ui::Application::shared().keyWindow(), delegate_->window());
    // Hidden again so that the lock does not cover the screen once the test is done.
    lock->setHidden(true);
}

// Tabs and the custom bar

TEST_F(ShellFrameTest, FiveTabsWithTheirRootsAndTheWealthAddress)
{
    ASSERT_TRUE(KVAppSettings::setWealthHostURL("https://licai.example.test"));
    // The refused address must not disturb the one set before it, which the wealth page's address
    // below confirms.
    ASSERT_FALSE(KVAppSettings::setWealthHostURL("http://licai.example.test/")) << "https only";
    launchAndSettle();
    auto tabBar = delegate_->tabBarVC();
    const std::vector<std::pair<std::string, std::string>> expected = { { "首页", "KVHomeViewController" },
        { "理财", "LicaiRootViewController" }, { "生活", "KVLifeHomeViewController" },
        { "资讯", "KVInformationViewController" }, { "我的", "AssetsViewController" } };
    // The sizes must agree before the loop indexes the tabs by position.
    ASSERT_EQ(tabBar->viewControllers().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto navigation
            = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->viewControllers()[i]);
        ASSERT_TRUE(navigation);
        EXPECT_EQ(navigation->title(), expected[i].first);
        // Pages are compared by their registered class name, which also covers roots that share a
        // C++ type.
        EXPECT_EQ(
            KVPageClassRegistry::classNameOf(*navigation->viewControllers().front()), expected[i].second);
        // The custom bar's items follow the same order as the controllers, so one index serves
        // both.
        EXPECT_EQ(tabBar->tabBarView()->tabbarItems()[i]->tabButton()->currentTitle(), expected[i].first);
    }
    // The host was set without a trailing slash, and exactly one slash joins it to the path.
    EXPECT_EQ(tabBar->licaiRootVC()->address(), "https://licai.example.test/lcportal/app/index.htm");
    auto information = std::dynamic_pointer_cast<KVInformationViewController>(
        std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->viewControllers()[3])
            ->viewControllers()
            .front());
    ASSERT_TRUE(information) << "the information tab is a web page";
    EXPECT_EQ(information->address(), KVAppSettings::newsPageURL());
    // The all-apps items the app links look in.
    auto groups = KVAppItemDataSource::shareInstance().itemDataArray();
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ((*groups)[0].iconTypeCn, "生活娱乐");
    EXPECT_EQ((*groups)[1].iconTypeCn, "投资理财");
    // A known code finds its item in the groups; a code that is in none of them, such as
    // "paycode", gives null.
    ASSERT_TRUE(KVAppItemDataSource::shareInstance().itemForCode("zz"));
    EXPECT_EQ(KVAppItemDataSource::shareInstance().itemForCode("zz")->appFunctionName, "转账");
    EXPECT_FALSE(KVAppItemDataSource::shareInstance().itemForCode("paycode"));
}

TEST_F(ShellFrameTest, ATapSelectsTheTabAndReportsItsClickCodeOnce)
{
    launchAndSettle();
    auto tabBar = delegate_->tabBarVC();
    auto bar = tabBar->tabBarView();
    // Anything reported during the launch is dropped, so the codes below come only from this
    // test's taps and calls.
    clicks_.clear();
    ASSERT_TRUE(driver().tap(bar->tabbarItems()[2]->tabButton()));
    runMainUntilIdle();
    // The controller's index and the bar's selected item are separate state, so both are checked
    // after each kind of change.
    EXPECT_EQ(tabBar->selectedIndex(), 2);
    EXPECT_EQ(bar->selectedItem(), bar->tabbarItems()[2]);
    EXPECT_TRUE(bar->tabbarItems()[2]->tabButton()->isSelected());
    EXPECT_FALSE(bar->tabbarItems()[0]->tabButton()->isSelected());
    EXPECT_EQ(clickCodes(), std::vector<std::string> { "120009" });
    ASSERT_TRUE(driver().findByText("生活"));
    EXPECT_TRUE(driver().saveScreenshot(shellShotPath("tab-life.png")));

    // Tapping the chosen tab again does nothing; choosing by code reports even the same tab.
    ASSERT_TRUE(driver().tap(bar->tabbarItems()[2]->tabButton()));
    EXPECT_EQ(clickCodes().size(), 1u);
    // Unlike a tap, this call reports even when the tab is already chosen: the tap gave one
    // "120009", this gives the second, and index 4 adds "120007".
    tabBar->tabBarSetSelectedIndex(2);
    tabBar->tabBarSetSelectedIndex(4);
    EXPECT_EQ(clickCodes(), (std::vector<std::string> { "120009", "120009", "120007" }));
    EXPECT_EQ(tabBar->selectedIndex(), 4);
    EXPECT_EQ(bar->selectedItem(), bar->tabbarItems()[4]);

    // Back home from a deeper page.
    auto home = tabBar->homeNavigationVC();
    tabBar->tabBarSetSelectedIndex(0);
    // Pushed without animation so that the deeper page counts at once in the stack size checked
    // next.
    home->pushViewController(KVNeighbourPages::page("KVFundHomeViewController"), false);
    ASSERT_EQ(home->viewControllers().size(), 2u);
    tabBar->tabBarSetSelectedIndex(1);
    // Called from another tab, so it has to change the selected tab as well as the bar's item, not
    // just pop pages.
    tabBar->popToRootViewControllerImmediatelyWithAnimated(false);
    runMainUntilIdle();
    EXPECT_EQ(tabBar->selectedIndex(), 0);
    EXPECT_EQ(bar->selectedItem(), bar->tabbarItems()[0]);
    // A payment result page sends the user to an order list through the home page.
    tabBar->tabBarSetSelectedIndex(2);
    // The destination and its object are handed to the home page, which holds them as pending,
    // while the tabs are already back on index 0.
    tabBar->popViewControllerAnimate(true, 1, Value(3));
    EXPECT_EQ(tabBar->selectedIndex(), 0);
    EXPECT_EQ(tabBar->homeVC()->pendingDestination(), 1);
    EXPECT_EQ(tabBar->homeVC()->pendingObject(), Value(3));
    // The second argument is the tab's index; the dot belongs to that one item.
    tabBar->showRedPoint(true, 3);
    EXPECT_FALSE(bar->tabbarItems()[3]->redImageView()->isHidden());
    tabBar->showRedPoint(false, 3);
    EXPECT_TRUE(bar->tabbarItems()[3]->redImageView()->isHidden());
}

TEST_F(ShellFrameTest, TheHomeLayoutRestylesTheItems)
{
    launchAndSettle();
    auto bar = delegate_->tabBarVC()->tabBarView();
    // Colour components run from 0 to 1, so the usual 0 to 255 figures are divided by 255.
    const auto blue = platform::gfx::Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0);
    const auto red = platform::gfx::Color::colorWithRed(1, 0, 0);
    auto selectedColor = [&](std::size_t i) {
        return bar->tabbarItems()[i]->tabButton()->titleColorForState(platform::ui::ControlStateSelected);
    };
    const std::string icon
        = apptest::appServer().baseURL(HostRole::ContentHost, true) + sandbox::ContentImages::kLogoPath;
    // The entries are applied in order until one names an unknown tab. "tabhome" is applied,
    // "tabnowhere" ends the walk, and "tabmine" keeps its old title.
    bar->updateSuviewsWithIconsInfoArray(Value::array({
        Value::dictionary({ { "appFunction", "tabhome" }, { "appFunctionName", "主页" },
            { "fontColor", "#ff0000" }, { "appPicUrl", icon }, { "appPicSelectedUrl", "" } }),
        Value::dictionary({ { "appFunction", "tabnowhere" }, { "appFunctionName", "X" } }),
        Value::dictionary({ { "appFunction", "tabmine" }, { "appFunctionName", "Y" } }),
    }));
    EXPECT_EQ(bar->tabbarItems()[0]->tabButton()->titleForState(platform::ui::ControlStateNormal), "主页");
    EXPECT_EQ(bar->tabbarItems()[4]->tabButton()->titleForState(platform::ui::ControlStateNormal), "我的")
        << "the walk stops at the unknown tab";
    EXPECT_EQ(selectedColor(0), red);
    // The colour given with the first entry reaches item 3 as well, which no entry names: the
    // selected colour is one for the whole bar.
    EXPECT_EQ(selectedColor(3), red);
    // Kept before the picture arrives, to compare with the selected icon after the normal one has
    // changed.
    auto selectedIcon = bar->tabbarItems()[0]->tabButton()->imageForState(platform::ui::ControlStateSelected);
    // The icon is fetched in the background, so its arrival is awaited by its size, 20 points
    // wide.
    ASSERT_TRUE(runMainUntil(
        [&] {
            auto image = bar->tabbarItems()[0]->tabButton()->imageForState(platform::ui::ControlStateNormal);
            return image && image->size().width == 20;
        },
        30));
    auto normal = bar->tabbarItems()[0]->tabButton()->imageForState(platform::ui::ControlStateNormal);
    EXPECT_EQ(normal->size().height, 20);
    EXPECT_EQ(
        bar->tabbarItems()[0]->tabButton()->imageForState(platform::ui::ControlStateSelected), selectedIcon)
        << "an empty selected address leaves the selected icon";
    EXPECT_TRUE(driver().saveScreenshot(shellShotPath("tab-restyled.png")));

    // No "fontColor" anywhere: the default selected colour comes back.
    bar->updateSuviewsWithIconsInfoArray(Value::array(
        { Value::dictionary({ { "appFunction", "tablife" }, { "appFunctionName", "生活圈" } }) }));
    // Item 0 is not in this list and still turns blue, since the colour is set for the whole bar
    // on each update.
    EXPECT_EQ(selectedColor(0), blue);
    EXPECT_EQ(selectedColor(2), blue);
    // An unknown first entry applies nothing, not even the default colour.
    bar->updateSuviewsWithIconsInfoArray(Value::array({ Value::dictionary({ { "fontColor", "#00ff00" } }) }));
    EXPECT_EQ(selectedColor(0), blue);
    // A null name and an empty one both give -1, the same as a tab that does not exist; a known
    // name gives its position in the bar.
    EXPECT_EQ(KVCustomTabBar::getIndexWithName(Value()), -1);
    EXPECT_EQ(KVCustomTabBar::getIndexWithName(Value("")), -1);
    EXPECT_EQ(KVCustomTabBar::getIndexWithName(Value("tabinfo")), 3);
}

// Automatic logins at the tab bar

TEST_F(ShellFrameTest, TheNetworkComingBackSignsInAgainButAChangeOfRadioDoesNot)
{
    launchAndSettle();
    signInDemo();
    // Both counts start after the sign-in, because signing in may itself report login types and
    // send requests.
    loginTypes_.clear();
    const auto before = rememberMeRequests();
    auto& reachability = platform::net::Reachability::shared();
    // The network stays reachable, only the carrier changes, so no login may follow.
    reachability.setStatus(platform::net::Reachability::Status::ReachableViaWWAN);
    runMainUntilIdle();
    EXPECT_EQ(rememberMeRequests(), before) << "Wi-Fi to cellular";
    reachability.setStatus(platform::net::Reachability::Status::NotReachable);
    // The loss is processed before the return is announced, so that two separate changes are seen
    // and not just the last state.
    runMainUntilIdle();
    reachability.setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
    ASSERT_TRUE(runMainUntil([this] { return countOf(3) == 1; }, 30));
    // One return of the network means one login: a single report of type 3 and a single extra
    // request.
    EXPECT_EQ(rememberMeRequests(), before + 1);
}

TEST_F(ShellFrameTest, NoSignedInUserMeansNoLoginWhenTheNetworkReturns)
{
    launchAndSettle();
    auto& reachability = platform::net::Reachability::shared();
    reachability.setStatus(platform::net::Reachability::Status::NotReachable);
    runMainUntilIdle();
    reachability.setStatus(platform::net::Reachability::Status::ReachableViaWiFi);
    runMainUntilIdle();
    // Nobody has signed in since the launch, so even the total number of remember-me requests must
    // be zero.
    EXPECT_EQ(rememberMeRequests(), 0u);
    // The manager records the new status even when no login follows, so a later change is still
    // judged against the right previous one.
    EXPECT_EQ(KVNetworkStatusManager::sharedInstance().previousReachabilityStatus(), 1) << "still follows";
}

class ShellEmailLoginTest : public ShellFrameTest {
protected:
    // The login name is an e-mail address and no phone number is set, which is what leads this
    // user to the binding page.
    static LoginRole::Account emailAccount()
    {
        LoginRole::Account account;
        account.loginName = "wallet.user@example.com";
        account.password = "Mail2026pw";
        account.name = "邮箱用户";
        account.accountNo = "2088000000000777";
        account.custNo = "C777";
        account.balanceFen = 100;
        return account;
    }
    // A remembered e-mail user without a bound phone, and a new process: its silent login at the first
    // appearance leads to the bound-phone page.
    std::shared_ptr<ForcedBoundPhoneViewController> relaunchToTheBindingPage()
    {
        const auto account = emailAccount();
        // Failures are only recorded in this function, because it returns a page and fatal
        // assertions need a function without a result.
        EXPECT_TRUE(apptest::appLoginRole().seedAccount(account));
        settleDeviceLock({ account.loginName });
        launchAndSettle();
        bool done = false;
        // Success and failure both end the wait; whether the login worked is asked separately
        // below, so a refusal fails quickly instead of running into the time limit.
        KVPassportLoginService::beginPassportLoginWithUsername(
            account.loginName, account.password, std::nullopt, "", "", [&](const Value&) { done = true; },
            [&](long, const std::string&, const std::optional<Value>&) { done = true; });
        EXPECT_TRUE(runMainUntil([&] { return done; }, 60));
        EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
        endProcess();
        // Login types from the first process are dropped; what is recorded from here on belongs to
        // the silent login of the second.
        loginTypes_.clear();
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        launchAndSettle();
        EXPECT_TRUE(runMainUntil(
            [this] {
                // The binding page comes inside a navigation controller presented over the tabs,
                // so the wait is for that controller.
                return std::dynamic_pointer_cast<platform::ui::NavigationController>(
                           delegate_->tabBarVC()->presentedViewController())
                    != nullptr;
            },
            30))
            << driver().describeScreen();
        auto flow = std::dynamic_pointer_cast<platform::ui::NavigationController>(
            delegate_->tabBarVC()->presentedViewController());
        // Null when nothing was presented or when its first page is of another type; the tests
        // assert on the result before using it.
        return flow
            ? std::dynamic_pointer_cast<ForcedBoundPhoneViewController>(flow->viewControllers().front())
            : nullptr;
    }
};

TEST_F(ShellEmailLoginTest, BindingThePhonePostsTheLoginMessageWithTheType)
{
    auto page = relaunchToTheBindingPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(loginTypes_.empty()) << "the message waits for the binding";
    EXPECT_EQ(page->title(), "绑定手机");
    EXPECT_TRUE(driver().saveScreenshot(shellShotPath("bound-phone.png")));
    ASSERT_TRUE(boundphonetest::bindOnForcedPage(driver(), *page, apptest::appServer().store(), "13712349001",
        [this](const std::function<bool()>& done) { return runMainUntil(done, 30); }))
        << driver().describeScreen();
    // Binding releases the message that was held back, and it carries type 2.
    ASSERT_TRUE(runMainUntil([this] { return countOf(2) == 1; }, 10));
    runMainUntilIdle();
    EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController());
    // After the binding the stored password is empty, yet the user remains signed in.
    EXPECT_EQ(Config::currentConfig().password(), "");
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
}

TEST_F(ShellEmailLoginTest, LeavingWithoutBindingUnbindsPushAndLogsOut)
{
    auto page = relaunchToTheBindingPage();
    ASSERT_TRUE(page);
    // Leaves by the page's own back item, without having bound a number.
    ASSERT_TRUE(driver().tap(page->navigationItem()->leftBarButtonItem()->customView()));
    ASSERT_TRUE(runMainUntil([] { return !UserCenter::defaultCenter().isLogined(); }, 30));
    // The device's push binding is dropped before the sign-out.
    EXPECT_TRUE(runMainUntil(
        [] {
            return apptest::appServer()
                       .receivedRequests(HostRole::BackEnd, "/ridozaze/pushmsg/unregDeviceMember.do")
                       .size()
                == 1;
        },
        30));
    EXPECT_EQ(apptest::appServer().receivedRequests(HostRole::Passport, LoginRole::kLogoutPath).size(), 1u);
    // A user who leaves without binding is never announced as logged in.
    EXPECT_TRUE(loginTypes_.empty());
}

TEST_F(ShellEmailLoginTest, WhileTheLockWindowIsUpTheBindingWaitsForItsEnd)
{
    const auto account = emailAccount();
    ASSERT_TRUE(apptest::appLoginRole().seedAccount(account));
    launchAndSettle();
    bool done = false;
    KVPassportLoginService::beginPassportLoginWithUsername(
        account.loginName, account.password, std::nullopt, "", "", [&](const Value&) { done = true; },
        [&](long, const std::string&, const std::optional<Value>&) { done = true; });
    ASSERT_TRUE(runMainUntil([&] { return done; }, 60));
    runMainUntilIdle();
    // The sign-in above is only preparation, so its messages are cleared before the call under
    // test.
    loginTypes_.clear();
    auto tabBar = delegate_->tabBarVC();
    // The lock is imitated by a visible window with the lock's tag, and isGestureShowing confirms
    // that the tab bar takes it for one.
    auto lock = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
    lock->setTag(KVTabBarViewController::kLockWindowTag);
    lock->setHidden(false);
    ASSERT_TRUE(tabBar->isGestureShowing());
    tabBar->loginSuccessed(3, Value());
    EXPECT_EQ(loginTypes_, std::vector<long> { 3 }) << "the message goes at once";
    // Since no page may be shown now, the pending binding is kept as a flag, to be taken up when
    // the lock goes.
    EXPECT_TRUE(tabBar->hadForceBoundIfShow());
    // Well past the 0.2 s after which the page would otherwise appear, so its absence is due to
    // the lock.
    advance(0.5);
    runMainUntilIdle();
    EXPECT_FALSE(tabBar->presentedViewController()) << "no page over the lock";
    // The lock window is gone before the tab bar is told, as it would be when the user has
    // unlocked.
    lock->setHidden(true);
    lock.reset();
    tabBar->HideGestureTounfreezecapital();
    // The flag is used up at once, before the page is on screen, so the same unlock cannot bring a
    // second one.
    EXPECT_FALSE(tabBar->hadForceBoundIfShow());
    advance(0.15);
    EXPECT_FALSE(tabBar->presentedViewController()) << "the page comes 0.2 s later";
    // Together with the 0.15 above this makes 0.25 s, just past the delay of 0.2.
    advance(0.1);
    ASSERT_TRUE(runMainUntil([&] { return tabBar->presentedViewController() != nullptr; }, 5));
    // Gives the presentation time to finish, so that the top page is the binding page itself.
    advance(1);
    runMainUntilIdle();
    auto forced = std::dynamic_pointer_cast<ForcedBoundPhoneViewController>(driver().topPage());
    ASSERT_TRUE(forced) << driver().describeScreen();
    ASSERT_TRUE(boundphonetest::bindOnForcedPage(driver(), *forced, apptest::appServer().store(),
        "13712349002", [this](const std::function<bool()>& done) { return runMainUntil(done, 30); }))
        << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([this] { return countOf(2) == 1; }, 10)) << "the binding posts type 2";
}

TEST_F(ShellFrameTest, FrozenFundsLeadToTheRealNameFlowAfterTheRulesAlert)
{
    launchAndSettle();
    signInDemo();
    runMainUntilIdle();
    loginTypes_.clear();
    // The frozen state is set directly on the signed-in user; the tab bar reads it when the login
    // is announced.
    UserCenter::defaultCenter().userInfoDTO()->setIsFoundFreeze(true);
    auto tabBar = delegate_->tabBarVC();
    tabBar->loginSuccessed(3, Value());
    EXPECT_EQ(loginTypes_, std::vector<long> { 3 });
    // The user's identification decides between the two flows, so the expected button, type and
    // page are all derived from this one value, whichever the demo account has.
    const bool primary = UserCenter::defaultCenter().userInfoDTO()->Export_User_IdentifyFlag() == 1;
    ASSERT_TRUE(driver().tapText(primary ? "去实名" : "去高级实名")) << driver().describeScreen();
    // Half of the 0.2 s delay, so nothing may be presented yet.
    advance(0.1);
    EXPECT_FALSE(tabBar->presentedViewController()) << "the flow comes 0.2 s later";
    ASSERT_TRUE(runMainUntil([&] { return tabBar->presentedViewController() != nullptr; }, 5));
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(tabBar->presentedViewController());
    ASSERT_TRUE(flow);
    EXPECT_EQ(flow->userInfo()["RealNameType"].string(), primary ? "PrimaryRealname" : "SeniorRealNameType");
    // Asks for the exact class, not a subclass, since the two flows are told apart by their first
    // page.
    EXPECT_TRUE(KVPageClassRegistry::isMemberOfClass(*flow->viewControllers().front(),
        primary ? "KVIdentityInfoViewController" : "SeniorRealNameViewController"));
}

// App links

TEST_F(ShellFrameTest, AnAppLinkGoesHomeThenRoutesItsKeyAFewTenthsLater)
{
    launchAndSettle();
    signInDemo();
    auto tabBar = delegate_->tabBarVC();
    // Starts on another tab, so that the return to the home tab is visible.
    tabBar->tabBarSetSelectedIndex(3);
    auto home = tabBar->homeNavigationVC();
    auto& application = platform::ui::Application::shared();
    ASSERT_TRUE(
        application.openURLFromOutside(KVAppSettings::appURLScheme() + "://?key=zz", "com.other.app"));
    EXPECT_EQ(tabBar->selectedIndex(), 0) << "the tabs go home at once";
    // The tab has changed but the page for the key has not been opened: after 0.2 s the home stack
    // still holds only its root.
    advance(0.2);
    EXPECT_EQ(home->viewControllers().size(), 1u);
    // At 0.35 s in total the page has been pushed, so the routing delay lies between these two
    // moments.
    advance(0.15);
    runMainUntilIdle();
    ASSERT_EQ(home->viewControllers().size(), 2u);
    EXPECT_TRUE(KVPageClassRegistry::isKindOfClass(
        *home->viewControllers().back(), "TransferAccountsHomepageViewController"));
}

TEST_F(ShellFrameTest, AppLinksAreCheckedAtTheEntry)
{
    launchAndSettle();
    signInDemo();
    auto home = delegate_->tabBarVC()->homeNavigationVC();
    auto& application = platform::ui::Application::shared();
    // A key that is not a plain code is taken and dropped: nothing opens ("zz" would).
    for (const char* query : { "?key=../../zz", "?key=", "?key=zz%2Fevil", "?key=zz&b=c", "?key=zz/x" }) {
        // The answer is true even for a bad key, because the link is recognised as the
        // application's own; only its key is refused.
        EXPECT_TRUE(application.openURLFromOutside(KVAppSettings::appURLScheme() + "://" + query)) << query;
        // The same 0.35 s after which a good key has opened its page, so an unchanged stack means
        // the key was dropped and not merely late.
        advance(0.35);
        runMainUntilIdle();
        EXPECT_EQ(home->viewControllers().size(), 1u) << query;
        EXPECT_FALSE(delegate_->tabBarVC()->presentedViewController()) << query;
    }
    // Without "key=" the link is not an app link: it falls through to the sharing kit.
    NeighbourCallLog::shared().clear();
    application.openURLFromOutside(KVAppSettings::appURLScheme() + "://?foo=zz");
    EXPECT_TRUE(NeighbourCallLog::shared().contains("ShareKit handOpenURL"));
}

// The push reminder

TEST_F(ShellFrameTest, ThePushReminderComesAtMostOnceADayUntilNeverAgain)
{
    // The reminder concerns users who have turned alerts off, so the device is set to refuse them
    // for the first part.
    alertsAllowed_ = false;
    launchAndSettle(); // the first launch of this version does not remind
    EXPECT_FALSE(driver().findByText(KVTabBarViewController::kPushReminderText));
    endProcess();
    launchAndSettle();
    ASSERT_TRUE(driver().findByText(KVTabBarViewController::kPushReminderText)) << driver().describeScreen();
    EXPECT_TRUE(driver().saveScreenshot(shellShotPath("push-reminder.png")));
    // Confirming closes this reminder but does not stop later ones; the time it was shown starts
    // the wait of a day.
    ASSERT_TRUE(driver().tapText("确定"));
    runMainUntilIdle();
    EXPECT_FALSE(driver().findByText(KVTabBarViewController::kPushReminderText));
    endProcess();
    // One hour, in seconds, after the reminder, far short of a day.
    advance(3600);
    launchAndSettle();
    EXPECT_FALSE(driver().findByText(KVTabBarViewController::kPushReminderText)) << "less than a day";
    endProcess();
    // Added to the hour already passed, this is more than a day since the reminder was shown.
    advance(KVTabBarViewController::kOneDay);
    launchAndSettle();
    ASSERT_TRUE(driver().findByText(KVTabBarViewController::kPushReminderText));
    ASSERT_TRUE(driver().tapText("不再提醒"));
    runMainUntilIdle();
    endProcess();
    // Twice the usual wait, so silence after it comes from the user's choice and not from the
    // interval.
    advance(2 * KVTabBarViewController::kOneDay);
    launchAndSettle();
    EXPECT_FALSE(driver().findByText(KVTabBarViewController::kPushReminderText)) << "never again";
    endProcess();
    alertsAllowed_ = true;
    advance(2 * KVTabBarViewController::kOneDay);
    // Reminding is switched on again and two more days have passed, which leaves the allowed
    // alerts as the one reason for the reminder to stay away.
    Config::currentConfig().setIsMessagesRemindOnce(true);
    launchAndSettle();
    EXPECT_FALSE(driver().findByText(KVTabBarViewController::kPushReminderText)) << "alerts allowed";
}

} // namespace
