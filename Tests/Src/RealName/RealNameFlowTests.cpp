/*
 * Drives the real-name pages in the launched app against the sandbox back end and checks where
 * each flow ends, which delegate hears of it and what the user's record then holds. Most tests
 * sign in with a sandbox account, push a starter page on the home tab and present a
 * KVProtocolNavigationController that has this page as its three delegates. The driver taps and
 * types while the test turns the main loop itself, so the checks on pages come after a wait or an
 * idle run. Two tests call IdentityInformationService directly, without a page. The record in
 * UserCenter is shared by pages, service and tests, and the gate test edits it to pick a branch.
 */
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Tests/Src/RealName/RealNameTestSupport.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/RealNameDelegate.h"
#include "Src/NavigationController/SeniorRealNameDelegate.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationDTO.h"
#include "Src/QuickConfirm/BankInformation/Controller/BankInformationViewController.h"
#include "Src/QuickConfirm/BankInformation/Controller/InputBankCardNumViewController.h"
#include "Platform/UI/NavigationItem.h"
#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "Src/QuickConfirm/IdentifySuccess/Controller/ConfirmQuickPayBankInfoViewController.h"
#include "Src/RealName/Controller/IdentityInformationViewController.h"
#include "Src/RealName/Controller/RealNameConfirmdelegateViewController.h"
#include "Src/RealName/Model/RealNameSettings.h"
#include "Src/RealName/Controller/RealNameFlow.h"
#include "Src/RealName/Controller/RelatedVerifyPages.h"
#include "Src/RealName/Controller/SeniorRealNameViewController.h"
#include "Src/RealName/Controller/UIViewController+CompleteUserInfo.h"
#include "Src/RealName/Controller/VerifySuccessViewController.h"
#include "Src/RealName/Model/IdentityInformationDTO.h"
#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"
#include "Src/RealName/Model/IdentityInformationService.h"

#include <gtest/gtest.h>

namespace {

using apptest::appServer;
using platform::Value;
using sandbox::HostRole;
using sandbox::RealNameRole;

// A page that starts flows and counts what each delegate heard.
class RealNameStarterPage : public KVNamedPage,
                            public RealNameDelegate,
                            public CompleteInfoDelegate,
                            public SeniorRealNameDelegate {
public:
    static std::shared_ptr<RealNameStarterPage> create()
    {
        // The constructor is protected, which make_shared cannot reach, so the pointer wraps a
        // plain new. The page has to live in a shared_ptr because the flows hold it through weak
        // pointers.
        return std::shared_ptr<RealNameStarterPage>(new RealNameStarterPage());
    }
    void realNameFinishedByNavigationController(
        KVProtocolNavigationController&, bool result, const Value&) override
    {
        // The text names both the delegate and the outcome, so one list shows which of the three
        // was called, how often and in what order.
        heard.push_back(result ? "realName YES" : "realName NO");
    }
    void completeInfoFinishedByNavigationController(
        KVProtocolNavigationController&, bool result, const Value&) override
    {
        heard.push_back(result ? "completeInfo YES" : "completeInfo NO");
    }
    void seniorRealNameFinishedByNavigationController(
        KVProtocolNavigationController&, bool result, const Value&) override
    {
        heard.push_back(result ? "senior YES" : "senior NO");
    }
    std::vector<std::string> heard;

protected:
    RealNameStarterPage()
        : KVNamedPage("RealNameStarterPage", "开始")
    {
    }
};

class RealNameFlowTest : public realnametest::RealNameSandboxTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the launch. A failed ASSERT in SetUp makes gtest skip the
        // test body, so no test runs on an app that did not start.
        RealNameSandboxTest::SetUp();
        ASSERT_TRUE(launch());
    }
    // Brings the app to rest on its first page. The first idle run lets a picture guide appear if
    // there is one, and the second lets the page settle after it has been passed.
    void settle()
    {
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
    }
    // A starter page pushed on the home tab.
    std::shared_ptr<RealNameStarterPage> pushStarter()
    {
        auto starter = RealNameStarterPage::create();
        auto tabBar = delegate_->tabBarVC();
        // The tab is switched and the loop run before the selected controller is read, so the
        // starter lands on the home tab's stack even if a test before this call left another tab
        // selected.
        tabBar->tabBarSetSelectedIndex(0);
        runMainUntilIdle();
        auto navigation
            = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->selectedViewController());
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(navigation);
        navigation->pushViewController(starter, false);
        runMainUntilIdle();
        return starter;
    }
    // Presents a flow with the starter as each of its delegates. The type and the delegates are
    // set before the presentation, so the pages find them from the start.
    std::shared_ptr<KVProtocolNavigationController> presentFlow(
        const std::shared_ptr<RealNameStarterPage>& starter,
        const std::shared_ptr<platform::ui::ViewController>& root, const std::optional<std::string>& type)
    {
        auto flow = KVProtocolNavigationController::initWithRootViewController(root);
        // Without a type the key stays out of the dictionary, which is a case of its own for the
        // end of the flow.
        if (type)
            flow->userInfo().set("RealNameType", *type);
        // One page takes the three roles, so a report sent to the wrong delegate is recorded and
        // seen instead of being lost.
        flow->setRealNameDelegate(std::weak_ptr<RealNameDelegate>(starter));
        flow->setCompleteInfoDelegate(std::weak_ptr<CompleteInfoDelegate>(starter));
        flow->setSeniorRealNameDelegate(std::weak_ptr<SeniorRealNameDelegate>(starter));
        starter->presentViewController(flow, false);
        runMainUntilIdle();
        return flow;
    }
    // Pages present from the outermost controller, the tab bar.
    std::shared_ptr<platform::ui::ViewController> presented()
    {
        return delegate_->tabBarVC()->presentedViewController();
    }
    std::string alertMessage()
    {
        // Gives an empty string while no alert is up, so it can be polled inside a wait.
        auto alert = BBAlertView::getStackTopAlertView();
        return alert ? alert->bodyTextLabel()->text() : std::string();
    }
};

TEST_F(RealNameFlowTest, TheResultPageEndsEachFlowTypeAtItsOwnDelegateAfterTheDismissal)
{
    signInAs(RealNameRole::unverifiedAccount());
    settle();
    // Pairs a flow type with the one report it must cause. The two PrimaryRealname types end at
    // the same delegate, and a flow without a type ends at the senior one, like
    // SeniorRealNameType.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        { std::string("PrimaryRealname"), "realName YES" },
        { std::string("PrimaryRealnameFromBankCardClicked"), "realName YES" },
        { std::string("completeAndPrimaryRealname"), "completeInfo YES" },
        { std::string("SeniorRealNameType"), "senior YES" },
        { std::nullopt, "senior YES" },
    };
    for (const auto& [type, report] : cases) {
        auto starter = pushStarter();
        auto result = VerifySuccessViewController::create();
        result->setRealNameSuccessType(2);
        auto flow = presentFlow(starter, result, type);
        ASSERT_TRUE(driver().tapText("完成")) << driver().describeScreen();
        // The tap only starts the dismissal, so the report is waited for. The next check follows
        // with no loop run between, which shows that the flow was already gone when the report
        // came.
        ASSERT_TRUE(runMainUntil([&] { return !starter->heard.empty(); }, 5)) << type.value_or("none");
        EXPECT_EQ(presented(), nullptr) << "reported after the dismissal";
        // Comparing the whole list also rules out a second report to another delegate.
        EXPECT_EQ(starter->heard, std::vector<std::string> { report }) << type.value_or("none");
        // Takes the starter off the home tab again, so the next case pushes a new one on a clean
        // stack.
        starter->navigationController()->popToRootViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

TEST_F(RealNameFlowTest, TheIdentityPagesAgreementLinkShowsTheServiceAgreementOfTheStaticHost)
{
    signInAs(RealNameRole::unverifiedAccount());
    settle();
    auto starter = pushStarter();
    auto flow
        = presentFlow(starter, IdentityInformationViewController::create(), std::string("PrimaryRealname"));
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("查看《实名认证服务协议》")) << driver().describeScreen();
    advance(1);
    auto agreement = waitFor<RealNameConfirmdelegateViewController>();
    ASSERT_TRUE(agreement) << driver().describeScreen();
    // The host comes from the settings, as it does for the page, so the check holds for whatever
    // address the sandbox gives its static server.
    EXPECT_EQ(agreement->webUrlStr(),
        RealNameSettings::staticResourceBaseURL() + "/accountDoc/RealNameConfirmcon.html");
    // A document of the sandbox's static host, not an empty page.
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The web view may not exist on the first turns of the loop, hence the null check
            // before its title. The title belongs to the loaded document, so an address alone does
            // not satisfy this.
            return agreement->webView() && agreement->webView()->title() == RealNameRole::kAgreementTitle;
        },
        10))
        << driver().describeScreen();
}

TEST_F(RealNameFlowTest, AGoneDelegateHearsNothingAndBackOnTheRootIdentityPageReportsNothing)
{
    signInAs(RealNameRole::unverifiedAccount());
    settle();
    auto starter = pushStarter();
    auto flow
        = presentFlow(starter, IdentityInformationViewController::create(), std::string("PrimaryRealname"));
    auto identity
        = std::dynamic_pointer_cast<IdentityInformationViewController>(flow->viewControllers().front());
    ASSERT_TRUE(identity);
    // The page is the root of its flow, so there is nothing to pop and back has to close the flow
    // itself. Leaving this way is not a result, and the starter must not hear a NO either.
    identity->backNavItemTapped();
    ASSERT_TRUE(runMainUntil([&] { return presented() == nullptr; }, 5));
    // Leaves room for a late report before the list is checked. Without it an empty list might
    // just mean that the report had not arrived yet.
    advance(1);
    EXPECT_TRUE(starter->heard.empty());

    // A flow whose starter is gone ends quietly.
    auto result = VerifySuccessViewController::create();
    result->setRealNameSuccessType(2);
    auto other = KVProtocolNavigationController::initWithRootViewController(result);
    other->userInfo().set("RealNameType", "PrimaryRealname");
    {
        // The page lives in this block alone. When the block ends the flow's weak pointer expires,
        // so the end of the flow finds no delegate to call.
        auto gone = RealNameStarterPage::create();
        other->setRealNameDelegate(std::weak_ptr<RealNameDelegate>(gone));
    }
    starter->presentViewController(other, false);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("完成"));
    ASSERT_TRUE(runMainUntil([&] { return presented() == nullptr; }, 5));
    // This starter presented the second flow but is not its delegate, so it must stay silent here
    // too.
    EXPECT_TRUE(starter->heard.empty());
}

TEST_F(RealNameFlowTest, AFlowOnAnOrdinaryStackPopsUnderItsFirstPageAndReportsNothing)
{
    signInAs(RealNameRole::unverifiedAccount());
    settle();
    auto starter = pushStarter();
    // Here the pages go onto the starter's own navigation controller, which is not presented and
    // was given no flow delegates.
    auto navigation = starter->navigationController();
    auto first = IdentityInformationViewController::create();
    first->setGotoVerifyMode(1);
    // The mark tells the flow where it began. The stack becomes starter, identity page, result
    // page, and the end must pop both pages at once to bring the starter back on top.
    RealNameFlow::markFirstPage(first);
    navigation->pushViewController(first, false);
    auto result = VerifySuccessViewController::create();
    result->setRealNameSuccessType(2);
    navigation->pushViewController(result, false);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("完成")) << driver().describeScreen();
    // The top page is compared as an object, so another page of the same class would not pass.
    ASSERT_TRUE(runMainUntil([&] { return navigation->topViewController() == starter; }, 5));
    EXPECT_TRUE(starter->heard.empty());
}

TEST_F(RealNameFlowTest, TheGateAsksThenOpensTheCompleteFlowOnTheRootTheBoundPhoneDecides)
{
    signInAs(RealNameRole::notActivatedAccount());
    settle();
    auto starter = pushStarter();
    auto user = UserCenter::defaultCenter().userInfoDTO();
    // A precondition: the sandbox account must not be active, or the gate would have no reason to
    // ask.
    ASSERT_FALSE(user->isActive());
    // The gate reads this shared record, so setting it here chooses the branch in which the user
    // is asked to complete the information.
    user->setIsCompleteInfo(false);
    doWhenAccountNotActive(starter, std::string("kCellPaysetting"));
    runMainUntilIdle();
    EXPECT_EQ(alertMessage(), "您的账户暂未实名，请先实名");
    ASSERT_TRUE(driver().tapAlertButton("去实名认证")) << driver().describeScreen();
    ASSERT_TRUE(waitUntil([&] { return presented() != nullptr; }));
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(presented());
    ASSERT_TRUE(flow);
    // The gate chooses the flow type itself and hands the caller's key on in the flow's
    // dictionary. The bound phone then decides the first page: with one bound, it is the identity
    // page.
    EXPECT_EQ(flow->userInfo()["RealNameType"].string(), "completeAndPrimaryRealname");
    EXPECT_EQ(flow->userInfo()["kProtocolNavigationKey"].string(), "kCellPaysetting");
    EXPECT_TRUE(
        std::dynamic_pointer_cast<IdentityInformationViewController>(flow->viewControllers().front()));
    // The flow must be gone before the next round, or presented() would still return this one and
    // the wait there would end at once.
    flow->dismissViewControllerAnimated(false);
    runMainUntilIdle();

    // No bound phone: the bound-phone page first; an empty key is not stored.
    user->setIsBindMobile("");
    doWhenAccountNotActive(starter, std::string());
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapAlertButton("去实名认证"));
    ASSERT_TRUE(waitUntil([&] { return presented() != nullptr; }));
    flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(presented());
    ASSERT_TRUE(flow);
    EXPECT_FALSE(flow->userInfo().contains("kProtocolNavigationKey"));
    // The page is identified by its registered class name, so the test does not need its type.
    EXPECT_TRUE(KVPageClassRegistry::isMemberOfClass(
        *flow->viewControllers().front(), "SetBoundPhoneViewController"));
    flow->dismissViewControllerAnimated(false);
    runMainUntilIdle();

    // Information submitted: the review tip, never the alert.
    ASSERT_TRUE(waitUntil([&] { return BBAlertView::getStackTopAlertView() == nullptr; }));
    // Both flags are set before the call. The gate then shows a tip on the page, so neither an
    // alert nor a flow may turn up.
    user->setIsCompleteInfo(true);
    user->setIsExsitRemainPIC(true);
    doWhenAccountNotActive(starter, std::nullopt);
    runMainUntilIdle();
    EXPECT_EQ(BBAlertView::getStackTopAlertView(), nullptr);
    EXPECT_EQ(presented(), nullptr);
    EXPECT_NE(driver().findByText("您提交的身份证件正在审核中，请登录普路摩电脑端"
                  + KVLoginSettings::walletWebSiteAddress() + "查看审核进度。"),
        nullptr)
        << driver().describeScreen();
}

TEST_F(RealNameFlowTest, SignedOutTheGateLogsInFirstThenAsksWithTheSameKey)
{
    // This account, like the demo one, already chose its device lock: the login leads straight back.
    settleDeviceLock({ RealNameRole::notActivatedAccount().loginName });
    // There is no sign-in before this, so the gate below starts from a signed-out app.
    settle();
    auto starter = pushStarter();
    // The gate is called just once in this test. It has to remember the key while the login page
    // is up and go on by itself afterwards.
    doWhenAccountNotActive(starter, std::string("kCellPaysetting"));
    ASSERT_TRUE(waitUntil([&] { return presentedLoginPage(delegate_->tabBarVC()) != nullptr; }));
    EXPECT_EQ(BBAlertView::getStackTopAlertView(), nullptr) << "no alert before the login";
    advance(1);
    runMainUntilIdle();
    // The login page is fetched again after the wait because the sign-in helper needs the page
    // itself, and the check above only showed that there was one.
    auto login = presentedLoginPage(delegate_->tabBarVC());
    ASSERT_TRUE(login);
    const auto account = RealNameRole::notActivatedAccount();
    ASSERT_TRUE(
        logintest::signInWithSlide(environment(), driver(), login, account.loginName, account.password));
    ASSERT_TRUE(waitUntil([&] { return UserCenter::defaultCenter().isLogined(); }, 60));
    advance(1);
    runMainUntilIdle();
    // Signing in is not the end: the gate must resume and raise the same alert as for a user who
    // was signed in from the start. The wait is on the text, so another alert would not satisfy
    // it.
    ASSERT_TRUE(waitUntil([&] { return alertMessage() == "您的账户暂未实名，请先实名"; }, 60))
        << driver().describeScreen();
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    ASSERT_TRUE(driver().tapAlertButton("去实名认证"));
    ASSERT_TRUE(waitUntil([&] { return presented() != nullptr; }));
    auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(presented());
    ASSERT_TRUE(flow);
    // The key given before the login arrives in the flow opened after it.
    EXPECT_EQ(flow->userInfo()["kProtocolNavigationKey"].string(), "kCellPaysetting");
    EXPECT_EQ(flow->userInfo()["RealNameType"].string(), "completeAndPrimaryRealname");
}

// The identity check's outcomes against the sandbox, one per demo identity.
class IdentityOutcomeRecorder : public IdentityInformationServideDelegate {
public:
    void IdentityInformationWithResult(bool ok,
        const std::shared_ptr<IdentityInformationRqestBackDTO>& backDto,
        const std::optional<std::string>& text) override
    {
        // The waits in the test watch this flag, because a refusal may come without a record and a
        // success without a text.
        answered = true;
        result = ok;
        record = backDto;
        message = text;
    }
    bool answered = false;
    bool result = false;
    std::shared_ptr<IdentityInformationRqestBackDTO> record;
    std::optional<std::string> message;
};

TEST_F(RealNameFlowTest, TheIdentityCheckAnswersEachDemoIdentity)
{
    signInAs(RealNameRole::unverifiedAccount());
    // status is looked at only when result is true. For the refused identities it is left empty
    // and the message is checked instead.
    struct Case {
        const char* name;
        const char* idNo;
        bool result;
        const char* status;
    };
    // The first two rows share a number, so the name alone makes the second fail. The status tells
    // the accepted ones apart: "3" for a free identity, "1" for one held by an account, "2" for
    // one held by a quick-pay card.
    const Case cases[] = {
        { "李晓华", "110105198805123454", true, "3" },
        { "王大明", "110105198805123454", false, "" }, // a free identity under another name
        { "王小明", "110101199003072316", true, "1" }, // held by the demo account
        { "张伟", "310104199203151234", true, "2" }, // held by a quick-pay card
        { "孙悟空", "110101199001011237", false, "" }, // unknown
    };
    for (const auto& c : cases) {
        auto recorder = std::make_shared<IdentityOutcomeRecorder>();
        // The service is local to the loop body and must outlive the wait below, since the answer
        // arrives while the loop runs.
        IdentityInformationService service;
        service.delegate = recorder;
        IdentityInformationDTO dto;
        dto.name = c.name;
        dto.idNo = c.idNo;
        service.beginSendIdentityInformationRequestWithDto(dto);
        ASSERT_TRUE(runMainUntil([&] { return recorder->answered; }, 30)) << c.name;
        EXPECT_EQ(recorder->result, c.result) << c.name;
        if (c.result) {
            // The assertion stops the test before a missing record would be dereferenced.
            ASSERT_TRUE(recorder->record);
            EXPECT_EQ(recorder->record->businessStatus, c.status) << c.name;
        } else {
            // A wrong name and an unknown person get the same text, so the answer does not tell
            // the user which of the two it was.
            EXPECT_EQ(recorder->message, "身份信息校验不通过，请核对姓名和身份证号") << c.name;
        }
    }
    // This is the request of the last case. Its service name can be read, but the query must not
    // show the field name idNo.
    auto request = appServer().lastRequest(HostRole::BackEnd, RealNameRole::kRealAuthPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("service"), "realAuth");
    EXPECT_EQ(request->query.find("idNo"), std::string::npos) << "only sealed data leaves the device";
}

TEST_F(RealNameFlowTest, AnIdentityHeldElsewhereEndsOnTheAssociationOrConfirmPages)
{
    signInAs(RealNameRole::unverifiedAccount());
    settle();
    auto starter = pushStarter();
    struct Case {
        const char* name;
        const char* idNo;
        // An empty name means that the flow stays on the identity page and shows a tip.
        const char* page;
    };
    const Case cases[] = {
        { "王小明", "110101199003072316", "RelatedVerifyViewController" },
        { "王晓明", "110101199003072316", "" }, // the names differ: stays with a tip
        { "张伟", "310104199203151234", "ConfirmQuickPayBankInfoViewController" },
    };
    for (const auto& c : cases) {
        auto identity = IdentityInformationViewController::create();
        auto flow = presentFlow(starter, identity, std::string("PrimaryRealname"));
        typeInto(identity->nameField(), c.name);
        typeInto(identity->numberField(), c.idNo);
        (void)driver().pressReturn();
        runMainUntilIdle();
        ASSERT_TRUE(driver().tap(identity->nextButton()));
        // Tests the first character, so an empty page name takes the else branch.
        if (*c.page) {
            // Two controllers mean that the identity page has pushed the page for this outcome.
            // The wait covers the request to the back end.
            ASSERT_TRUE(runMainUntil([&] { return flow->viewControllers().size() == 2; }, 30)) << c.name;
            advance(0.5);
            const bool related
                = std::dynamic_pointer_cast<RelatedVerifyViewController>(flow->topViewController())
                != nullptr;
            const bool confirm
                = std::dynamic_pointer_cast<ConfirmQuickPayBankInfoViewController>(flow->topViewController())
                != nullptr;
            EXPECT_TRUE(std::string(c.page) == "RelatedVerifyViewController" ? related : confirm) << c.name;
        } else {
            ASSERT_TRUE(
                runMainUntil([&] { return driver().findByText("证件号和姓名不一致!") != nullptr; }, 30));
            // The stack still holds the identity page alone, so the user can correct the name and
            // try again.
            EXPECT_EQ(flow->viewControllers().size(), 1u);
        }
        // The top page is cast again here and below. After the tip both casts give null and both
        // blocks are skipped.
        if (auto related
            = std::dynamic_pointer_cast<RelatedVerifyViewController>(flow->topViewController())) {
            ASSERT_TRUE(related->relatedVerifyDto());
            // The page must show whose identity it is: the demo account's login name and phone,
            // not those of the user who is signed in.
            EXPECT_EQ(
                related->relatedVerifyDto()->mainAuthUserAlias, sandbox::LoginRole::demoAccount().loginName);
            EXPECT_EQ(
                related->relatedVerifyDto()->mainBindMobile, sandbox::LoginRole::demoAccount().bindMobile);
        }
        if (auto confirm
            = std::dynamic_pointer_cast<ConfirmQuickPayBankInfoViewController>(flow->topViewController())) {
            EXPECT_EQ(confirm->confirmQuickDto()->bankName, "招商银行");
            // The card panel as the back end named the card, with no way back: the identity is taken.
            advance(1);
            runMainUntilIdle();
            for (const char* text : { ConfirmQuickPayBankInfoViewController::kNote,
                     ConfirmQuickPayBankInfoViewController::kKindTitle,
                     ConfirmQuickPayBankInfoViewController::kNumberTitle, "招商银行-储蓄卡",
                     "6225 **** **** 8899" }) {
                auto label = driver().findByText(text);
                ASSERT_TRUE(label) << text << "\n" << driver().describeScreen();
                EXPECT_TRUE(driver().isVisible(*label)) << text;
            }
            ASSERT_TRUE(confirm->bankIconImageView());
            EXPECT_TRUE(confirm->bankIconImageView()->image()) << "the placeholder until the icon comes";
            // An empty kind is treated like "2" and counts as a credit card, while the card on
            // this page is shown as a savings card.
            EXPECT_EQ(ConfirmQuickPayBankInfoViewController::cardKindSuffix("2"), "-信用卡");
            EXPECT_EQ(ConfirmQuickPayBankInfoViewController::cardKindSuffix(""), "-信用卡");
            EXPECT_TRUE(confirm->navigationItem()->hidesBackButton());
            EXPECT_FALSE(driver().findByAccessibilityId("nav.back")) << driver().describeScreen();
            ASSERT_TRUE(
                driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/confirm-quick-card.png"));
            // Confirming leads to the success page and changes the flag on the shared user record.
            // This case is the last in the list, so no other runs with the changed account.
            ASSERT_TRUE(driver().tap(confirm->confirmButton()));
            auto result = waitFor<VerifySuccessViewController>();
            ASSERT_TRUE(result) << driver().describeScreen();
            EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO()->Export_User_IdentifyFlag(), 2);
        }
        // Clears the screen for the next case, which presents its own flow from the same starter.
        flow->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

TEST_F(RealNameFlowTest, ANotActivatedAccountCompletesItsInformationThenTheCheckRuns)
{
    signInAs(RealNameRole::notActivatedAccount());
    settle();
    auto starter = pushStarter();
    auto identity = IdentityInformationViewController::create();
    auto flow = presentFlow(starter, identity, std::string("completeAndPrimaryRealname"));
    // An account that is not activated gets six rows, and the test fills each of them: name,
    // number, area, street, occupation and pay password.
    EXPECT_EQ(identity->rowCount(), 6);
    EXPECT_TRUE(identity->payPasswordField()->isSecureTextEntry()) << "the pay password starts masked";
    // The button is selected while the password is masked, so its state goes with hiding and not
    // with showing.
    EXPECT_TRUE(identity->showPasswordButton()->isSelected());
    const auto person = RealNameRole::freeIdentity();
    typeInto(identity->nameField(), person.name);
    typeInto(identity->numberField(), person.idNo);
    // The area and the occupation are chosen on their wheels.
    ASSERT_TRUE(driver().tap(identity->areaField()));
    runMainUntilIdle();
    // The area is not typed: the tap opens a wheel and the field must not take the focus, which
    // would bring up a keyboard.
    EXPECT_FALSE(identity->areaField()->isFirstResponder());
    auto areaWheel = identity->pickers()->addressPickerView()->myPickerView();
    // The test calls didSelectRow itself after moving a wheel. The province has to be reported
    // before the city wheel is turned, because the choice of province decides which cities row 1
    // refers to.
    areaWheel->selectRow(2, 0, false);
    identity->pickers()->didSelectRow(*areaWheel, 2, 0); // 广东省
    areaWheel->selectRow(1, 1, false);
    identity->pickers()->didSelectRow(*areaWheel, 1, 1); // 深圳市
    advance(1);
    ASSERT_TRUE(driver().tapText("确定")) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    // The district wheel was not touched, so the text ends with the district it stood on for
    // Shenzhen.
    EXPECT_EQ(identity->areaField()->text(), "广东省深圳市南山区");
    typeInto(identity->streetField(), "长安街1号");
    (void)driver().pressReturn();
    ASSERT_TRUE(driver().tap(identity->occupationField()));
    runMainUntilIdle();
    // No didSelectRow call is made here: this wheel stands alone, and the confirm button takes the
    // row it shows.
    identity->pickers()->occupationPickerView()->myPickerView()->selectRow(9, 0, false);
    advance(1);
    ASSERT_TRUE(driver().tapText("确定")) << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    EXPECT_EQ(identity->occupationField()->text(), "公务员");
    if (!identity->payPasswordField()->isFirstResponder())
        (void)driver().pressReturn();
    // typeInto adds to the text that is there, so 12345 and then 6 make 123456. Six characters are
    // enough to enable the button, but the rule about their kinds is checked on the tap.
    typeInto(identity->payPasswordField(), "12345");
    EXPECT_FALSE(identity->nextButton()->isEnabled()) << "five characters of pay password";
    typeInto(identity->payPasswordField(), "6");
    (void)driver().pressReturn();
    runMainUntilIdle();
    ASSERT_TRUE(identity->nextButton()->isEnabled());
    ASSERT_TRUE(driver().tap(identity->nextButton()));
    runMainUntilIdle();
    EXPECT_NE(driver().findByText(IdentityInformationViewController::kPasswordRuleText), nullptr)
        << "all digits fail the password rule";
    // The rule is applied on the device, so a refused password must not have caused a request.
    EXPECT_FALSE(appServer().lastRequest(HostRole::BackEnd, RealNameRole::kCompleteInfoPath));

    // A password of digits and letters; the button stays enabled.
    advance(5);
    // setText replaces the whole text where typeInto adds to it. The wait that follows lets the
    // old tip go before the button is tapped again.
    identity->payPasswordField()->setText(std::string("123456abc"));
    ASSERT_TRUE(waitUntil(
        [&] { return driver().findByText(IdentityInformationViewController::kPasswordRuleText) == nullptr; },
        10));
    ASSERT_TRUE(driver().tap(identity->nextButton()));
    // The card page shows up after both steps have passed: the information was accepted, and the
    // identity check that follows it found the identity free.
    auto cardPage = waitFor<InputBankCardNumViewController>();
    ASSERT_TRUE(cardPage) << driver().describeScreen();
    auto submitted = appServer().lastRequest(HostRole::BackEnd, RealNameRole::kCompleteInfoPath);
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->field("storeId"), "10052");
    // The new pay password must not be readable in the request.
    EXPECT_EQ(submitted->query.find("123456abc"), std::string::npos);
    auto user = UserCenter::defaultCenter().userInfoDTO();
    // The record in memory must change along with the back end. The rows read below show the same
    // completion from the sandbox's own tables.
    EXPECT_TRUE(user->isActive());
    EXPECT_EQ(user->plicFlag(), "4");
    EXPECT_EQ(user->qavAccoutIdNo(), person.idNo);
    auto row = store().queryRow("SELECT is_user_info_full, id_no FROM login_accounts WHERE alias = ?",
        { RealNameRole::notActivatedAccount().loginName });
    EXPECT_EQ(row["is_user_info_full"].string(), "1");
    auto payment = store().queryRow("SELECT complex_hash FROM payment_accounts WHERE alias = ?",
        { RealNameRole::notActivatedAccount().loginName });
    EXPECT_NE(payment["complex_hash"].string(), "123456abc") << "the pay password is kept hashed";
    // The check above would also pass for a column that was never filled, so an empty value is
    // ruled out too.
    EXPECT_FALSE(payment["complex_hash"].string().empty());
    flow->dismissViewControllerAnimated(false);
    runMainUntilIdle();
}

TEST_F(RealNameFlowTest, AnUnverifiableIdentityMarksTheRecordAndFails)
{
    signInAs(RealNameRole::notActivatedAccount());
    bool failed = false;
    std::optional<std::string> code;
    // Calls the service without a page. The callbacks hold failed and code by reference, so the
    // test has to wait in this scope until one of them has run.
    IdentityInformationService::begincompleteUserInfo(
        Value::dictionary({ { "payPassword", "Pay2027ok" }, { "userName", "赵强" },
            { "idNo", "440306198507201112" }, { "idType", "131000000010" }, { "terminalType", "IOS" } }),
        [&](const Value&) { ADD_FAILURE() << "an unverifiable identity does not complete"; },
        [&](const std::optional<std::string>& answer, const std::optional<std::string>&) {
            failed = true;
            code = answer;
        });
    ASSERT_TRUE(runMainUntil([&] { return failed; }, 30));
    EXPECT_EQ(code, "7603");
    auto user = UserCenter::defaultCenter().userInfoDTO();
    // The failure still leaves a trace in the shared record: the information counts as submitted,
    // yet the account stays inactive and has no remaining picture.
    EXPECT_TRUE(user->isCompleteInfo());
    EXPECT_FALSE(user->isActive());
    EXPECT_FALSE(user->isExsitRemainPIC());

    auto json
        = IdentityInformationService::completeUserInfoJSON(Value::dictionary({ { "payPassword", "x" } }));
    // One value goes in and thirteen fields come out, so the service adds the rest itself. The
    // alias, for example, is taken from the signed-in account.
    EXPECT_EQ(json.dictionaryItems().size(), 13u);
    EXPECT_EQ(json["userAlias"].string(), RealNameRole::notActivatedAccount().loginName);
}

} // namespace
