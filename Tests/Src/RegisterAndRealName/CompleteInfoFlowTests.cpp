#include "Tests/Src/RealName/RealNameTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Picker/KVCustomPickerView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/PickerView.h"
#include "Platform/UI/TableView.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/More/BoundPhone/Controller/BoundPhoneGetCodeViewController.h"
#include "Src/More/BoundPhone/Controller/SetBoundPhoneViewController.h"
#include "Src/More/BoundPhone/Model/SendSmsService.h"
#include "Src/More/BoundPhone/View/BoundPhoneGetCodeView.h"
#include "Src/More/BoundPhone/View/SetBoundPhoneView.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "KVCommonLibs/KVShared/Picker/RealNameFormPickers.h"
#include "Src/RealName/Controller/SeniorRealNameViewController.h"
#include "Src/RealName/Controller/UIViewController+CompleteUserInfo.h"
#include "KVCommonLibs/KVShared/Picker/KVAreaList.h"
#include "Src/RegisterAndRealName/Controller/KVCompleteInfoViewController.h"
#include "Src/RegisterAndRealName/View/KVRegisteThirdView.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using apptest::appServer;
using platform::Range;
using platform::Value;
using sandbox::HostRole;
using sandbox::RealNameRole;
using Edit = KVCompleteInfoViewController::Edit;

TEST(CompleteInfoRulesTest, TypingIsLimitedPerFieldAndTheIdNumberGetsItsBlanks)
{
    struct Case {
        KVCompleteInfoViewController::Row field;
        long length;
        Range range;
        std::string replacement;
        Edit expected;
    };
    using Page = KVCompleteInfoViewController;
    const Case cases[] = {
        { Page::IdNumberRow, 6, { 6, 0 }, "1", Edit::AppendBlankThenAccept },
        { Page::IdNumberRow, 15, { 15, 0 }, "2", Edit::AppendBlankThenAccept },
        { Page::IdNumberRow, 5, { 5, 0 }, "3", Edit::Accept },
        { Page::IdNumberRow, 7, { 6, 1 }, "", Edit::Accept },
        { Page::NameRow, 15, { 15, 0 }, "张", Edit::Accept },
        { Page::NameRow, 16, { 16, 0 }, "张", Edit::Refuse },
        // A selection is not taken out first: the text can only grow.
        { Page::NameRow, 16, { 0, 16 }, "李", Edit::Refuse },
        { Page::NameRow, 16, { 15, 1 }, "", Edit::Accept },
        { Page::StreetRow, 79, { 79, 0 }, "路", Edit::Accept },
        { Page::StreetRow, 80, { 80, 0 }, "路", Edit::Refuse },
        { Page::PayPasswordRow, 19, { 19, 0 }, "a", Edit::Accept },
        { Page::PayPasswordRow, 20, { 20, 0 }, "a", Edit::Refuse },
        { Page::PayPasswordRow, 3, { 3, 0 }, " ", Edit::Accept },
        { Page::PayPasswordRow, 3, { 3, 0 }, "密", Edit::Refuse },
        { Page::PayPasswordRow, 20, { 19, 1 }, "", Edit::Accept },
        { Page::AreaRow, 300, { 0, 0 }, "x", Edit::Accept },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Page::typingRule(c.field, c.length, c.range, c.replacement), c.expected)
            << "row " << c.field << " length " << c.length << " '" << c.replacement << "'";
}

TEST(CompleteInfoRulesTest, TheChecksRunInOrderAndTheButtonWantsAllSixTexts)
{
    const std::string good = RealNameRole::freeIdentity().idNo;
    const std::string grouped = good.substr(0, 6) + " " + good.substr(6, 8) + " " + good.substr(14);
    struct Case {
        std::string name, id, password;
        std::optional<std::string> message;
    };
    const Case cases[] = {
        { "", "123", "abc", std::string("请输入姓名！") },
        { "Tom", good, "abc123", std::string("请输入正确的姓名！") },
        { "张三", "123", "abc", std::string("输入的身份证号码位数不正确") },
        { "张三", grouped, "123456", std::string(KVCompleteInfoViewController::kPasswordRuleText) },
        { "张三", grouped, "abcdef", std::string(KVCompleteInfoViewController::kPasswordRuleText) },
        { "张三", grouped, "abc123", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVCompleteInfoViewController::localCheck(c.name, c.id, c.password), c.message)
            << c.name << " / " << c.id << " / " << c.password;

    const std::vector<std::string> filled { "张三", grouped, "abc123", "建国路", "北京市北京市东城区",
        "公务员" };
    auto enabled = [](const std::vector<std::string>& t) {
        return KVCompleteInfoViewController::confirmEnabled(t[0], t[1], t[2], t[3], t[4], t[5]);
    };
    EXPECT_TRUE(enabled(filled));
    for (std::size_t i = 0; i < filled.size(); ++i) {
        auto missing = filled;
        missing[i].clear();
        EXPECT_FALSE(enabled(missing)) << "text " << i << " empty";
    }
}

// A page that starts the complete-information flow and keeps what its delegate heard.
class CompleteInfoStarter : public KVNamedPage, public CompleteInfoDelegate {
public:
    static std::shared_ptr<CompleteInfoStarter> create()
    {
        return std::shared_ptr<CompleteInfoStarter>(new CompleteInfoStarter());
    }
    void completeInfoFinishedByNavigationController(
        KVProtocolNavigationController&, bool result, const Value& data) override
    {
        results.push_back(result);
        passwords.push_back(data["payPassword"].isString() ? data["payPassword"].string() : "<none>");
        // The page still holds the password while the starter takes it.
        if (auto page = watched.lock())
            passwordWhileHeard = page->rootView()->payPasswordTextField()->text();
    }
    std::vector<bool> results;
    std::vector<std::string> passwords;
    std::weak_ptr<KVCompleteInfoViewController> watched;
    std::string passwordWhileHeard;

protected:
    CompleteInfoStarter()
        : KVNamedPage("CompleteInfoStarter", "开始")
    {
    }
};

class CompleteInfoFlowTest : public realnametest::RealNameSandboxTest {
protected:
    void SetUp() override
    {
        RealNameSandboxTest::SetUp();
        ASSERT_TRUE(launch());
    }
    void settleHome()
    {
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
    }
    std::shared_ptr<platform::ui::NavigationController> homeNavigation()
    {
        auto tabBar = delegate_->tabBarVC();
        tabBar->tabBarSetSelectedIndex(0);
        runMainUntilIdle();
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(
            tabBar->selectedViewController());
    }
    std::shared_ptr<CompleteInfoStarter> pushStarter()
    {
        auto starter = CompleteInfoStarter::create();
        auto navigation = homeNavigation();
        EXPECT_TRUE(navigation);
        navigation->pushViewController(starter, false);
        runMainUntilIdle();
        return starter;
    }
    // The page as the root of a complete-information flow the starter presents.
    std::shared_ptr<KVCompleteInfoViewController> presentPage(
        const std::shared_ptr<CompleteInfoStarter>& starter)
    {
        auto page = KVCompleteInfoViewController::create();
        auto flow = KVProtocolNavigationController::initWithRootViewController(page);
        flow->userInfo().set(KVProtocolNavigationController::kRealNameTypeKey,
            KVProtocolNavigationController::kCompleteAndPrimaryRealname);
        flow->setCompleteInfoDelegate(std::weak_ptr<CompleteInfoDelegate>(starter));
        starter->presentViewController(flow, false);
        advance(1);
        runMainUntilIdle();
        starter->watched = page;
        return page;
    }
    std::shared_ptr<platform::ui::ViewController> presented()
    {
        return delegate_->tabBarVC()->presentedViewController();
    }
    // The area wheel: a province, then the first city and district it resets to; "确定".
    void chooseArea(const std::shared_ptr<KVCompleteInfoViewController>& page, long province)
    {
        ASSERT_TRUE(driver().selectRow(page->rootView()->tpTableView(), { 2, 0 }))
            << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        auto wheel = page->pickers()->addressPickerView()->myPickerView();
        ASSERT_TRUE(driver().isVisible(*wheel)) << driver().describeScreen();
        // A city first: the province's choice must take it back to the first.
        wheel->selectRow(1, 1, false);
        page->pickers()->didSelectRow(*wheel, 1, 1);
        wheel->selectRow(province, 0, false);
        page->pickers()->didSelectRow(*wheel, province, 0);
        EXPECT_EQ(page->pickers()->cIndex(), 0);
        ASSERT_TRUE(driver().tapText("确定")) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
    }
    void chooseOccupation(const std::shared_ptr<KVCompleteInfoViewController>& page, long row)
    {
        ASSERT_TRUE(driver().selectRow(page->rootView()->tpTableView(), { 4, 0 }));
        advance(1);
        runMainUntilIdle();
        auto wheel = page->pickers()->occupationPickerView()->myPickerView();
        ASSERT_TRUE(driver().isVisible(*wheel));
        wheel->selectRow(row, 0, false);
        ASSERT_TRUE(driver().tapText("确定")) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
    }
    void fill(const std::shared_ptr<KVCompleteInfoViewController>& page, const std::string& name,
        const std::string& idNo, const std::string& password)
    {
        auto view = page->rootView();
        typeInto(view->realNameTextField(), name);
        // The number the record holds already stands in the field; this one replaces it.
        const std::string kept = UserCenter::defaultCenter().userInfoDTO()->qavAccoutIdNo();
        EXPECT_EQ(InsureValidate::deleteWhiteSpaceInStr(view->IdNumTextField()->text()), kept)
            << "the field shows the number the record holds, or nothing";
        view->IdNumTextField()->setText("");
        typeInto(view->IdNumTextField(), idNo);
        chooseArea(page, 1);
        typeInto(view->detailAddressTextField(), "建国路 88号");
        chooseOccupation(page, 3);
        typeInto(view->payPasswordTextField(), password);
    }
    Value accountRow(const std::string& alias)
    {
        return store().queryRow("SELECT * FROM login_accounts WHERE alias = ?", { alias });
    }
    std::size_t completions()
    {
        return appServer()
            .receivedRequests(HostRole::BackEnd, "/ridozaze/user/completeUserInfoByFull.do")
            .size();
    }
};

TEST_F(CompleteInfoFlowTest, TheGateOfAnAccountWithoutPhoneBindsThenCompletesAndTheStarterGetsThePassword)
{
    const auto account = RealNameRole::noPhoneAccount();
    signInAs(account);
    settleHome();
    auto starter = pushStarter();
    auto user = UserCenter::defaultCenter().userInfoDTO();
    ASSERT_TRUE(user->isBindMobile().empty());
    user->setIsCompleteInfo(false);
    doWhenAccountNotActive(starter, std::nullopt);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("去实名认证")) << driver().describeScreen();
    auto number = waitFor<SetBoundPhoneViewController>();
    ASSERT_TRUE(number) << driver().describeScreen();
    typeInto(number->setBoundPhoneView()->phoneTextfld(), "13712340077");
    ASSERT_TRUE(driver().tap(number->setBoundPhoneView()->getVerifyBtn()));
    auto code = waitFor<BoundPhoneGetCodeViewController>();
    ASSERT_TRUE(code) << driver().describeScreen();
    ASSERT_TRUE(waitUntil([&] {
        return sandbox::PaymentCashier::latestSmsCode(store(), "13712340077", SendSmsService::kBindScene)
            .has_value();
    }));
    typeInto(code->boundPhoneGetCodeView()->verifyCodeTextFld(),
        *sandbox::PaymentCashier::latestSmsCode(store(), "13712340077", SendSmsService::kBindScene));
    ASSERT_TRUE(driver().tap(code->boundPhoneGetCodeView()->enterBtn()));

    auto page = waitFor<KVCompleteInfoViewController>();
    ASSERT_TRUE(page) << driver().describeScreen();
    starter->watched = page;
    EXPECT_EQ(page->title(), "补全资料");
    EXPECT_TRUE(std::dynamic_pointer_cast<KVProtocolNavigationController>(page->navigationController()));
    auto view = page->rootView();
    EXPECT_EQ(view->userAccountLabel()->text(), account.loginName);
    EXPECT_TRUE(view->payPasswordTextField()->isSecureTextEntry()) << "the pay password starts hidden";
    EXPECT_FALSE(view->confirmBtn()->isEnabled());
    EXPECT_EQ(view->tpTableView()->numberOfRowsInSection(0), 6);
    std::filesystem::create_directories(WALLET_TEST_OUTPUT_DIR);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/complete-info-empty.png"));

    const auto identity = RealNameRole::freeIdentity();
    fill(page, identity.name, identity.idNo, "Pay2027ok");
    EXPECT_EQ(InsureValidate::deleteWhiteSpaceInStr(view->IdNumTextField()->text()), identity.idNo);
    EXPECT_EQ(view->IdNumTextField()->text(),
        identity.idNo.substr(0, 6) + " " + identity.idNo.substr(6, 8) + " " + identity.idNo.substr(14));
    const auto& areas = page->pickers()->areaList();
    ASSERT_GT(areas.provinceCount(), 1);
    EXPECT_EQ(page->province(), areas.provinceName(1));
    EXPECT_EQ(page->city(), areas.cityName(1, 0));
    EXPECT_EQ(page->district(), areas.districtName(1, 0, 0));
    EXPECT_EQ(view->pcdTextField()->text(), page->province() + page->city() + page->district());
    EXPECT_EQ(page->occupationStr(), "银行/金融/证券/投资");
    EXPECT_EQ(view->occupationTextField()->text(), "银行/金融/证券/投资");
    ASSERT_TRUE(view->confirmBtn()->isEnabled()) << driver().describeScreen();
    view->payPasswordTextField()->resignFirstResponder();
    view->tpTableView()->setContentOffset({ 0, -view->tpTableView()->contentInset().top });
    runMainUntilIdle();
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/complete-info.png"));

    ASSERT_TRUE(driver().tap(view->confirmBtn()));
    ASSERT_TRUE(waitUntil([&] { return presented() == nullptr; }, 30)) << driver().describeScreen();
    EXPECT_EQ(starter->results, std::vector<bool> { true });
    EXPECT_EQ(starter->passwords, std::vector<std::string> { "Pay2027ok" });
    EXPECT_EQ(starter->passwordWhileHeard, "Pay2027ok");
    EXPECT_EQ(view->payPasswordTextField()->text(), "") << "cleared once the starter has it";
    const Value row = accountRow(account.loginName);
    EXPECT_EQ(row["is_user_info_full"].string(), "1");
    EXPECT_EQ(row["name"].string(), identity.name);
    EXPECT_EQ(row["id_no"].string(), identity.idNo);
    EXPECT_EQ(row["bind_mobile"].string(), "13712340077");
    EXPECT_TRUE(user->isActive());
    EXPECT_TRUE(user->isCompleteInfo());
    EXPECT_EQ(user->plicFlag(), "4");
    EXPECT_EQ(user->userName(), identity.name);
    EXPECT_EQ(user->qavAccoutIdNo(), identity.idNo);
    EXPECT_EQ(user->province(), page->province());
    EXPECT_EQ(user->occupation(), "银行/金融/证券/投资");
    EXPECT_EQ(user->address(), "建国路 88号");
}

TEST_F(CompleteInfoFlowTest, AnActivatedAccountEndsASecondLaterAndAnUnverifiableIdentityAsksForCertificates)
{
    const auto account = RealNameRole::notActivatedAccount();
    signInAs(account);
    settleHome();
    struct Case {
        const char* what;
        std::string idNo;
        bool alreadyFull;
        const char* tip;
    };
    const Case cases[] = {
        { "activated already", RealNameRole::freeIdentity().idNo, true, "账户已激活" },
        { "identity not verifiable", "440306198507201112", false, "您的身份信息暂无法核实，请上传证件照片" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store().execute("UPDATE login_accounts SET is_user_info_full = ? WHERE alias = ?",
            { std::string(c.alreadyFull ? "1" : "0"), account.loginName });
        auto starter = pushStarter();
        auto page = presentPage(starter);
        auto user = UserCenter::defaultCenter().userInfoDTO();
        user->setIsActive(false);
        user->setIsCompleteInfo(false);
        fill(page, "赵强", c.idNo, "Pay2027ok");
        const auto before = completions();
        ASSERT_TRUE(page->rootView()->confirmBtn()->isEnabled()) << driver().describeScreen();
        ASSERT_TRUE(driver().tap(page->rootView()->confirmBtn())) << driver().describeScreen();
        ASSERT_TRUE(waitUntil([&] { return driver().findByText(c.tip) != nullptr; }, 30))
            << driver().describeScreen();
        EXPECT_EQ(completions(), before + 1);
        if (c.alreadyFull) {
            // Treated as success: the record is updated, the flow stays a second, then ends with YES.
            EXPECT_TRUE(user->isActive());
            EXPECT_EQ(user->userName(), "赵强");
            advance(0.5);
            runMainUntilIdle();
            EXPECT_TRUE(presented()) << "not before the second is over";
            EXPECT_TRUE(starter->results.empty());
            ASSERT_TRUE(waitUntil([&] { return presented() == nullptr; }));
            EXPECT_EQ(starter->results, std::vector<bool> { true });
            EXPECT_EQ(starter->passwords, std::vector<std::string> { "Pay2027ok" });
        } else {
            auto certificates = waitFor<SeniorRealNameViewController>();
            ASSERT_TRUE(certificates) << driver().describeScreen();
            EXPECT_EQ(certificates->title(), "留存证件");
            EXPECT_TRUE(certificates->isPushType());
            EXPECT_TRUE(user->isCompleteInfo());
            EXPECT_FALSE(user->isActive());
            EXPECT_FALSE(user->isExsitRemainPIC());
            EXPECT_TRUE(starter->results.empty());
            presented()->dismissViewControllerAnimated(false);
            runMainUntilIdle();
        }
        homeNavigation()->popToRootViewControllerAnimated(false);
        advance(5);
        runMainUntilIdle();
    }
}

TEST_F(CompleteInfoFlowTest, LocalChecksSendNothingAndTheBackButtonClosesTheFlowWithoutAReport)
{
    signInAs(RealNameRole::notActivatedAccount());
    settleHome();
    auto starter = pushStarter();
    auto page = presentPage(starter);
    fill(page, "赵强", RealNameRole::freeIdentity().idNo, "123456");
    ASSERT_TRUE(page->rootView()->confirmBtn()->isEnabled());
    ASSERT_TRUE(driver().tap(page->rootView()->confirmBtn()));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText(KVCompleteInfoViewController::kPasswordRuleText))
        << driver().describeScreen();
    EXPECT_EQ(completions(), 0u);

    // A short area list: "确定" without a full choice leaves the area empty.
    page->pickers()->setAreaList(std::make_shared<KVAreaList>(
        KVAreaList::fromJSON(R"({"citylist":[{"p":"北京市","c":[{"n":"北京市","a":[]}]}]})")));
    page->setArea("", "", "");
    page->didSelectRow(KVCompleteInfoViewController::AreaRow);
    advance(1);
    ASSERT_TRUE(driver().tapText("确定"));
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(page->pcdStr(), "");
    EXPECT_FALSE(page->rootView()->confirmBtn()->isEnabled());

    page->backNavItemTapped();
    ASSERT_TRUE(waitUntil([&] { return presented() == nullptr; }));
    EXPECT_TRUE(starter->results.empty()) << "a closed flow reports nothing";
    EXPECT_EQ(page->rootView()->payPasswordTextField()->text(), "");
}

TEST_F(CompleteInfoFlowTest, OnAnOrdinaryStackSuccessGoesBackToThePersonalInformationPageOrTheRoot)
{
    const auto account = RealNameRole::notActivatedAccount();
    signInAs(account);
    settleHome();
    for (bool withPersonalPage : { true, false }) {
        SCOPED_TRACE(withPersonalPage ? "personal information below" : "root only");
        store().execute(
            "UPDATE login_accounts SET is_user_info_full = '0' WHERE alias = ?", { account.loginName });
        auto navigation = homeNavigation();
        std::shared_ptr<platform::ui::ViewController> personal;
        if (withPersonalPage) {
            personal = KVPageClassRegistry::makePage("PersonalinformationViewController");
            ASSERT_TRUE(personal);
            navigation->pushViewController(personal, false);
        }
        auto starter = pushStarter();
        auto page = KVCompleteInfoViewController::create();
        navigation->pushViewController(page, false);
        advance(1);
        runMainUntilIdle();
        fill(page, "赵强", RealNameRole::freeIdentity().idNo, "Pay2027ok");
        ASSERT_TRUE(driver().tap(page->rootView()->confirmBtn()));
        const auto expected = withPersonalPage ? personal : navigation->viewControllers().front();
        ASSERT_TRUE(waitUntil([&] { return navigation->topViewController() == expected; }, 30))
            << driver().describeScreen();
        EXPECT_TRUE(starter->results.empty());
        EXPECT_EQ(accountRow(account.loginName)["is_user_info_full"].string(), "1");
        navigation->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

TEST_F(CompleteInfoFlowTest, AServerRefusalKeepsTheFilledFormAndShowsItsMessageOrTheBusyText)
{
    signInAs(RealNameRole::notActivatedAccount());
    settleHome();
    struct Case {
        Value reply;
        std::string tip;
    };
    const Case cases[] = {
        { Value::dictionary({ { "responseCode", "7001" }, { "responseMsg", "系统维护中" } }), "系统维护中" },
        { Value::dictionary({ { "responseCode", "7001" }, { "responseMsg", "(null)" } }),
            KVRegisteService::kBusy },
    };
    auto starter = pushStarter();
    auto page = presentPage(starter);
    fill(page, "赵强", RealNameRole::freeIdentity().idNo, "Pay2027ok");
    auto user = UserCenter::defaultCenter().userInfoDTO();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        sandboxtest::overrideHandler(appServer(), HostRole::BackEnd, "GET", RealNameRole::kCompleteInfoPath,
            [reply = c.reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
        ASSERT_TRUE(driver().tap(page->rootView()->confirmBtn())) << driver().describeScreen();
        ASSERT_TRUE(waitUntil([&] { return driver().findByText(c.tip) != nullptr; }, 30))
            << driver().describeScreen();
        EXPECT_FALSE(user->isActive());
        EXPECT_TRUE(presented()) << "the form stays for another try";
        EXPECT_EQ(page->rootView()->payPasswordTextField()->text(), "Pay2027ok");
        EXPECT_EQ(page->rootView()->realNameTextField()->text(), "赵强");
        EXPECT_TRUE(page->rootView()->confirmBtn()->isEnabled());
        ASSERT_TRUE(waitUntil([&] { return driver().findByText(c.tip) == nullptr; }, 10));
    }
    EXPECT_TRUE(starter->results.empty());
}

} // namespace
