#include "Apps/WalletHost/WalletHostTour.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/ViewController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace platform::ui;

// A page that shows a text, or nothing at all, or an alert without any button when it appears.
class TourSamplePage : public ViewController {
public:
    enum class Kind { Text, Blank, StuckAlert };
    static std::shared_ptr<TourSamplePage> make(Kind kind, std::string title)
    {
        auto page = std::shared_ptr<TourSamplePage>(new TourSamplePage(kind));
        page->setTitle(std::move(title));
        return page;
    }

protected:
    explicit TourSamplePage(Kind kind)
        : kind_(kind)
    {
    }
    void viewDidLoad() override
    {
        ViewController::viewDidLoad();
        view()->setBackgroundColor(platform::gfx::Color::whiteColor());
        if (kind_ != Kind::Blank) {
            auto label = Label::create({ { 20, 200 }, { 280, 30 } });
            label->setText(title());
            view()->addSubview(label);
        }
    }
    void viewDidAppear(bool animated) override
    {
        ViewController::viewDidAppear(animated);
        if (kind_ == Kind::StuckAlert && !alert_) {
            alert_ = AlertView::create("无法关闭", "没有按钮");
            alert_->show();
        }
    }

private:
    Kind kind_;
    std::shared_ptr<AlertView> alert_;
};

class TourTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        driver = std::make_unique<platform::testing::UIDriver>(environment());
        tabs = TabBarController::create();
        auto first = NavigationController::create(TourSamplePage::make(TourSamplePage::Kind::Text, "甲"));
        first->setTitle("甲");
        auto second = NavigationController::create(TourSamplePage::make(TourSamplePage::Kind::Text, "乙"));
        second->setTitle("乙");
        tabs->setViewControllers({ first, second });
        window = ApplicationWindow::create(Screen::mainScreen().bounds());
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        driver->runUntilIdle();
    }
    void TearDown() override
    {
        AlertView::removeAll();
        driver.reset();
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
    std::map<std::string, WalletHostTour::Page> pagesByClass(const WalletHostTour& tour)
    {
        std::map<std::string, WalletHostTour::Page> pages;
        for (auto& page : tour.pages())
            pages[page.className + "|" + page.path] = page;
        return pages;
    }

    std::unique_ptr<platform::testing::UIDriver> driver;
    std::shared_ptr<TabBarController> tabs;
    std::shared_ptr<ApplicationWindow> window;
};

TEST_F(TourTest, VisitsEachTabAndRegisteredPageAndFailsTheBrokenOnesWithTheReason)
{
    KVPageClassRegistry::registerClass(
        "TourTextPage", "", [] { return TourSamplePage::make(TourSamplePage::Kind::Text, "丙"); });
    KVPageClassRegistry::registerClass(
        "TourBlankPage", "", [] { return TourSamplePage::make(TourSamplePage::Kind::Blank, "丁"); });
    KVPageClassRegistry::registerClass(
        "TourAlertPage", "", [] { return TourSamplePage::make(TourSamplePage::Kind::StuckAlert, "戊"); });
    KVPageClassRegistry::registerClass("TourThrowingPage", "",
        []() -> std::shared_ptr<ViewController> { throw std::runtime_error("no data"); });
    KVPageClassRegistry::registerClass(
        "TourArgumentPage", "", [] { return std::shared_ptr<ViewController>(); });

    int signIns = 0;
    WalletHostTour tour(*driver, [&](std::string*) { return ++signIns > 0; });
    const std::string folder = environment().home() + "/tour";
    std::string failure;
    EXPECT_FALSE(tour.run(folder, &failure));
    EXPECT_EQ(signIns, 1);

    struct Expected {
        std::string path;
        std::string title;
        bool picture;
        bool failed;
        std::string note;
    };
    const std::map<std::string, Expected> expected {
        { "tab bar → 甲", { "tab bar → 甲", "甲", true, false, "" } },
        { "tab bar → 乙", { "tab bar → 乙", "乙", true, false, "" } },
        { "TourTextPage",
            { "registered class TourTextPage, pushed on the selected tab", "丙", true, false, "" } },
        { "TourBlankPage",
            { "registered class TourBlankPage, pushed on the selected tab", "丁", true, true,
                "it renders empty (its view is one flat colour)" } },
        { "TourAlertPage",
            { "registered class TourAlertPage, pushed on the selected tab", "戊", true, true,
                "the alert \"无法关闭\" cannot be dismissed" } },
        { "TourThrowingPage",
            { "registered class TourThrowingPage, pushed on the selected tab", "", false, true,
                "making it threw: no data" } },
        { "TourArgumentPage",
            { "registered class TourArgumentPage, pushed on the selected tab", "", false, false,
                "it cannot be made without arguments" } },
    };
    std::size_t matched = 0;
    for (const auto& page : tour.pages()) {
        auto it = expected.find(page.path.rfind("tab bar", 0) == 0 ? page.path : page.className);
        if (it == expected.end())
            continue; // a page class another test of this program registered
        ++matched;
        const auto& e = it->second;
        EXPECT_EQ(page.path, e.path);
        if (e.picture) {
            EXPECT_EQ(page.title, e.title) << page.path;
            EXPECT_TRUE(std::filesystem::exists(folder + "/" + page.picture)) << page.path;
        } else {
            EXPECT_TRUE(page.picture.empty()) << page.path;
        }
        EXPECT_EQ(page.failed, e.failed) << page.path;
        EXPECT_EQ(page.note, e.note) << page.path;
    }
    EXPECT_EQ(matched, expected.size());
    // The failures are all named, and the gallery lists every page.
    for (const char* name : { "TourBlankPage", "TourAlertPage", "TourThrowingPage" })
        EXPECT_NE(failure.find(name), std::string::npos) << failure;
    EXPECT_EQ(failure.find("TourTextPage"), std::string::npos) << failure;
    std::ifstream index(folder + "/index.html");
    const std::string html((std::istreambuf_iterator<char>(index)), std::istreambuf_iterator<char>());
    for (const char* text :
        { "TourTextPage", "TourArgumentPage", "it cannot be made without arguments", "tab bar → 乙" })
        EXPECT_NE(html.find(text), std::string::npos) << text;
}

TEST_F(TourTest, AppRoadsSignInTheirAccountAndFailWhereAStepLeadsElsewhere)
{
    using Step = WalletHostTour::RoadStep;
    WalletHostTour tour(*driver, [](std::string*) { return true; });
    std::vector<std::string> accounts;
    tour.setAppRoads(
        [&](const std::string& login, const std::string&, std::string* why) {
            accounts.push_back(login);
            if (login == "refused")
                *why = "密码错误";
            return login != "refused";
        },
        { { "reaches its page", "member", "pw",
              { { "乙", false }, Step::leadingTo("甲", "TourSamplePage") } },
            { "leads elsewhere", "", "", { Step::leadingTo("甲", "TourOtherPage") } },
            { "missing text", "member", "pw", { "不在屏幕上" } },
            { "refused account", "refused", "pw", { "甲" } } });
    const std::string folder = environment().home() + "/tour-roads";
    std::string failure;
    tour.run(folder, &failure);
    EXPECT_EQ(accounts, (std::vector<std::string> { "member", "", "member", "refused" }));

    struct Expected {
        std::string path;
        bool picture;
        bool failed;
        std::string note;
    };
    const std::map<std::string, Expected> expected {
        { "reaches its page", { "signed in as member → 乙 → 甲", true, false, "" } },
        { "TourOtherPage", { "signed out → 甲", false, true, "the road led to TourSamplePage" } },
        { "missing text",
            { "signed in as member → 不在屏幕上", false, true, "there is no \"不在屏幕上\" to tap" } },
        { "refused account",
            { "signed in as refused", false, true, "the road's account was not signed in: 密码错误" } },
    };
    std::size_t matched = 0;
    for (const auto& page : tour.pages()) {
        const bool fromRoad = page.path.rfind("signed", 0) == 0;
        auto it = expected.find(page.picture.empty() ? page.className : "reaches its page");
        if (!fromRoad || it == expected.end())
            continue;
        ++matched;
        EXPECT_EQ(page.path, it->second.path) << page.className;
        EXPECT_EQ(!page.picture.empty(), it->second.picture) << page.path;
        EXPECT_EQ(page.failed, it->second.failed) << page.path;
        EXPECT_EQ(page.note, it->second.note) << page.path;
        if (!page.picture.empty()) {
            EXPECT_TRUE(std::filesystem::exists(folder + "/" + page.picture)) << page.path;
        }
    }
    EXPECT_EQ(matched, expected.size());
    for (const char* name : { "TourOtherPage", "missing text", "refused account" })
        EXPECT_NE(failure.find(name), std::string::npos) << failure;
}

} // namespace
