/*
 * Walks the account page behind the "我的" tab as a signed-in user would, against the sandbox
 * server. Two plain tests first pin the static rules for the page's sections and for masking
 * names. The flow tests launch the app, sign in the demo user, open the page and tap rows by their
 * text, then check which controller comes up. The promotion section hangs on a process-wide switch
 * and on a member request, so a test sets the switch before it opens the page or sends the
 * request. Logout is checked by its effects on server, user centre, defaults and navigation.
 */
#include "Platform/Foundation/RunLoop.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Application/AppSandboxSupport.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/KVAccount/Controller/AccountViewController.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationBar.h"
#include "Src/KVAccount/Controller/PersonalinformationViewController.h"
#include "Src/KVAccount/View/AccountTableViewCell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/PhonePassword/Controller/NewPasswordManageViewController.h"
#include "Src/RegisterAndRealName/Controller/HeadIconSelectViewController.h"
#include "Src/Assets/Controller/AssetsViewController.h"
#include "Src/SecuritySettings/Controller/SecuritySettingsViewController.h"
#include "Src/SecuritySettings/KVLoginManageViewController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using apptest::appServer;
using platform::Value;
using sandbox::HostRole;

// The inner lists hold fixed row numbers, one list for each section shown. A hidden section is
// left out and the others keep their numbers: without 1 and 5 the page has three sections, but the
// last is still 6, 7. A row must therefore be recognised by its number, not by its section index.
TEST(AccountPageLayoutTest, SectionsFollowTheActiveFlagAndThePromotion)
{
    using Rows = std::vector<std::vector<long>>;
    EXPECT_EQ(
        AccountViewController::layout(true, true), (Rows { { 0 }, { 1 }, { 2, 3, 4 }, { 5 }, { 6, 7 } }));
    EXPECT_EQ(AccountViewController::layout(true, false), (Rows { { 0 }, { 1 }, { 2, 3, 4 }, { 6, 7 } }));
    EXPECT_EQ(AccountViewController::layout(false, true), (Rows { { 0 }, { 2, 3, 4 }, { 5 }, { 6, 7 } }));
    EXPECT_EQ(AccountViewController::layout(false, false), (Rows { { 0 }, { 2, 3, 4 }, { 6, 7 } }));
    // Flag 0 reads the same as 3, so a user without a set level must not be expected to show the
    // text of flag 1.
    const std::pair<long, const char*> levels[]
        = { { 1, "未实名" }, { 2, "初级实名" }, { 3, "高级实名" }, { 0, "高级实名" } };
    for (const auto& [flag, text] : levels)
        EXPECT_EQ(AccountTableViewCell::realNameLevelText(flag), text) << flag;
}

TEST(PersonalInformationMaskTest, NamesAndLoginNamesAreMaskedForDisplay)
{
    // Eleven digits keep the first three and last two around six stars. Ten digits come back
    // unchanged. An address keeps two characters, three stars and the last one before the "@".
    EXPECT_EQ(PersonalinformationViewController::shownLogonId("13812345678"), "138******78");
    EXPECT_EQ(PersonalinformationViewController::shownLogonId("1381234567"), "1381234567");
    EXPECT_EQ(PersonalinformationViewController::shownLogonId("abcdef@x.com"), "ab***f@x.com");
    EXPECT_EQ(PersonalinformationViewController::shownName("一二三四五六七八"), "一二三四五六七八");
    // The limit is eight characters, not bytes: each of these takes three bytes in UTF-8. From the
    // ninth on, the rest becomes "***".
    EXPECT_EQ(PersonalinformationViewController::shownName("一二三四五六七八九"), "一二三四五六七八***");
}

// The signed-in demo user on the "我的" tab against the sandbox.
class AccountPageFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        // The switches live in the process-wide data centre: an earlier test's would change the
        // sections (and push the logout button below the screen).
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(nullptr);
        // A fatal failure in SetUp makes gtest skip the test body, so no test taps through an app
        // that did not start.
        ASSERT_TRUE(launch());
        signInDemo();
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }
    // Reports a failed tap without stopping, since an ASSERT is not allowed in a function that
    // returns a value. The result may be null, so callers assert it before use.
    std::shared_ptr<AccountViewController> openAccount()
    {
        EXPECT_TRUE(minetab::openAccountPage(driver())) << driver().describeScreen();
        return waitFor<AccountViewController>();
    }
    // Takes the status words as the server would send them, "open" or "close". A new object
    // replaces the earlier one whole, so both switches are given each time.
    static void setSwitch(const std::string& recommend, const std::string& avatar)
    {
        auto switches = std::make_shared<QavSwitchDTO>();
        auto recommendSwitch = std::make_shared<AppsSwitch>();
        recommendSwitch->setModuleStatus(recommend);
        switches->setRecommendDto(recommendSwitch);
        auto avatarSwitch = std::make_shared<AppsSwitch>();
        avatarSwitch->setModuleStatus(avatar);
        switches->setHeadImgSetDto(avatarSwitch);
        GlobalDataCenter::defaultCenter().setQavSwitchDTO(switches);
    }
};

TEST_F(AccountPageFlowTest, TheMineTabOpensTheAccountPageWhoseRowsLeadToTheSettings)
{
    // Has to come before the page is opened: with the recommend switch closed the page sends no
    // member request, and the wait below would run out.
    setSwitch("open", "open");
    auto account = openAccount();
    ASSERT_TRUE(account) << driver().describeScreen();
    // The demo account holds a quick-pay card: a member, so the promotion section shows.
    runMainUntil([&] { return account->hasInvitedSection(); }, 30);
    // The wait also returns when its limit is reached, so the flag is checked again.
    EXPECT_TRUE(account->hasInvitedSection());
    for (const char* title : { "个人信息", "实名认证", "密码管理", "支付设置", "安全设置", "我的推广",
             "新消息通知", "服务中心", "安全退出" })
        EXPECT_NE(driver().findByText(title), nullptr) << title << driver().describeScreen();
    auto user = UserCenter::defaultCenter().userInfoDTO();
    ASSERT_TRUE(user);
    EXPECT_NE(driver().findByText(AccountTableViewCell::realNameLevelText(user->Export_User_IdentifyFlag())),
        nullptr);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/account.png"));

    ASSERT_TRUE(driver().tapText("密码管理")) << driver().describeScreen();
    EXPECT_TRUE(waitFor<NewPasswordManageViewController>()) << driver().describeScreen();
    // The next row is looked up by its text, so the account page must be in front again. Popping
    // without animation keeps the pushed page from lingering.
    account->navigationController()->popToViewController(account, false);
    advance(1);
    ASSERT_TRUE(driver().tapText("安全设置"));
    EXPECT_TRUE(waitFor<KVLoginManageViewController>()) << driver().describeScreen();
    account->navigationController()->popToViewController(account, false);
    advance(1);

    ASSERT_TRUE(driver().tapText("个人信息"));
    auto info = waitFor<PersonalinformationViewController>();
    ASSERT_TRUE(info) << driver().describeScreen();
    // The page shows the masked login name, so the search goes through the same masking as the
    // display.
    EXPECT_NE(driver().findByText(PersonalinformationViewController::shownLogonId(user->logonId())), nullptr)
        << driver().describeScreen();
    EXPECT_NE(driver().findByText("我的二维码"), nullptr);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/personal.png"));
    // The avatar row sits below the navigation bar, where a finger reaches it, and opens the grid of
    // system avatars; the picture chosen there shows on the page.
    auto avatarRow = driver().findByText("头像");
    ASSERT_TRUE(avatarRow) << driver().describeScreen();
    EXPECT_TRUE(driver().isVisible(*avatarRow));
    const auto bar = info->navigationController()->navigationBar();
    // Row and bar live in different view trees; converting both with a null target gives them one
    // coordinate space, in which the row's top must not lie above the bar's bottom edge.
    const auto rowTop = avatarRow->convertRectToView(avatarRow->bounds(), nullptr).origin.y;
    EXPECT_GE(rowTop, bar->convertRectToView(bar->bounds(), nullptr).origin.y + bar->bounds().size.height)
        << driver().describeScreen();
    // Rows made from reused cells show only their own pictures: the QR icon in its row alone.
    auto qrRow = driver().findByText("我的二维码");
    ASSERT_TRUE(qrRow);
    // Tag 100 marks the QR icon's image view in a cell. A reused cell may keep a hidden one, so
    // invisible views are passed over; for the others the vertical centres of icon and row text
    // must be less than 22 apart.
    for (const auto& view : driver().visibleViews()) {
        auto image = std::dynamic_pointer_cast<platform::ui::ImageView>(view);
        if (!image || view->tag() != 100 || !driver().isVisible(*view))
            continue;
        const auto frame = view->convertRectToView(view->bounds(), nullptr);
        const auto row = qrRow->convertRectToView(qrRow->bounds(), nullptr);
        EXPECT_LT(std::abs(frame.origin.y + frame.size.height / 2 - (row.origin.y + row.size.height / 2)), 22)
            << "a QR icon outside its row";
    }
    ASSERT_TRUE(driver().tapText("头像")) << driver().describeScreen();
    auto picker = waitFor<HeadIconSelectViewController>();
    ASSERT_TRUE(picker) << driver().describeScreen();
    // Hands over the address as a choice in the grid would; the page behind takes it at once,
    // without a wait.
    picker->sendObject(Value("https://127.0.0.1/avatar/chosen.png"));
    EXPECT_EQ(
        info->headImage()->imageURL(), std::optional<std::string>("https://127.0.0.1/avatar/chosen.png"));
    info->navigationController()->popToViewController(info, false);
    advance(1);
    ASSERT_TRUE(driver().tapText("我的二维码"));
    // Any page other than info will do; the check is that the row leads somewhere, not to which
    // class.
    runMainUntil([&] { return driver().topPage() != info; }, 30);
    EXPECT_NE(driver().topPage(), info) << "the QR page is pushed";
}

// One page is titled "安全设置" on the account page's roads: its row's login security page. The other
// page of that title, whose rows (password management, payment settings) the account page has itself,
// has no way in from here.
TEST_F(AccountPageFlowTest, TheTwoSecuritySettingsPagesAreEachReachedAndShowTheirOwnRows)
{
    // The "安全设置" row is the login security page.
    auto account = openAccount();
    ASSERT_TRUE(account) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("安全设置")) << driver().describeScreen();
    auto security = waitFor<KVLoginManageViewController>();
    ASSERT_TRUE(security) << driver().describeScreen();
    EXPECT_EQ(security->title(), "安全设置");
    for (const char* row : { "绑定手机", "手势密码" })
        EXPECT_NE(driver().findByText(row), nullptr) << row << driver().describeScreen();
    // Both pages have the same title, so they are told apart by class and by rows: this one lacks
    // "手机云令", the other lacks "手势密码".
    EXPECT_EQ(driver().findByText("手机云令"), nullptr);
    // The bar button leads to the other page of that title: passwords, payment settings, cloud token.
    account->navigationController()->popToViewController(account, false);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("更多设置")) << driver().describeScreen();
    auto more = waitFor<SecuritySettingsViewController>();
    ASSERT_TRUE(more) << driver().describeScreen();
    EXPECT_EQ(more->title(), "安全设置");
    for (const char* row : { "密码管理", "支付设置", "手机云令" })
        EXPECT_NE(driver().findByText(row), nullptr) << row << driver().describeScreen();
    EXPECT_EQ(driver().findByText("手势密码"), nullptr) << driver().describeScreen();
}

TEST_F(AccountPageFlowTest, ANonMemberOrAClosedSwitchHidesThePromotion)
{
    // The switch closed: no member request at all.
    setSwitch("close", "close");
    auto account = openAccount();
    ASSERT_TRUE(account);
    // Gives a wrongly sent request time to reach the server; checked at once, an empty list would
    // prove nothing.
    advance(2);
    EXPECT_TRUE(appServer().receivedRequests(HostRole::BackEnd, "/ridozaze/recommend/isMember.do").empty());
    EXPECT_EQ(driver().findByText("我的推广"), nullptr);
    // Open, but a member check that fails: hidden.
    setSwitch("open", "close");
    // The handler must be in place before requestIsMember() is called, or the seeded member answer
    // would come back.
    sandboxtest::overrideHandler(appServer(), HostRole::BackEnd, "GET", "/ridozaze/recommend/isMember.do",
        [](const sandbox::SandboxRequest&) {
            return sandbox::SandboxReply::json(
                Value::dictionary({ { "responseCode", "9999" }, { "responseMsg", "x" } }));
        });
    // The flag is raised by hand because the closed switch left it down: otherwise the wait below
    // would end at once and not show that the failed answer lowers it.
    account->setHasInvitedSection(true);
    account->requestIsMember();
    runMainUntil([&] { return !account->hasInvitedSection(); }, 30);
    EXPECT_FALSE(account->hasInvitedSection());
}

TEST_F(AccountPageFlowTest, AConfirmedLogoutUnbindsThePushSignsOutPopsAndAnswersOne)
{
    auto account = openAccount();
    ASSERT_TRUE(account);
    std::vector<std::string> answers;
    // An answer that is no string is recorded as "", so it fails the comparison with "1" instead
    // of going unseen.
    account->receiveObject(
        [&](const Value& object) { answers.push_back(object.isString() ? object.string() : ""); });
    // Planted so that the logout has something to clear; stringForKey gives "" for a key that is
    // gone.
    platform::UserDefaults::standard().setObject(Value("1990-01-01"), "birthday");
    ASSERT_TRUE(driver().tapText("安全退出")) << driver().describeScreen();
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("确定")) << driver().describeScreen();
    // The page's answer is the signal to wait for; the checks of user, defaults and requests are
    // made once it has come.
    runMainUntil([&] { return !answers.empty(); }, 30);
    ASSERT_EQ(answers, std::vector<std::string> { "1" });
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("birthday"), "");
    bool unbound = false;
    // Looks through the whole request log, since the unbinding need not be the last call, and
    // matches just the end of the path's name.
    for (const auto& request : appServer().receivedRequests())
        unbound = unbound || request.path.find("unregDeviceMember.do") != std::string::npos;
    EXPECT_TRUE(unbound) << "the push binding was ended";
    // Leaves time for the pop to finish, so that topPage() names the page underneath.
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<AssetsViewController>(driver().topPage()))
        << driver().describeScreen();
}

} // namespace
