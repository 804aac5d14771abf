#include "Tests/Src/RealName/RealNameTestSupport.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/RealNameDelegate.h"
#include "Src/RealName/Controller/IdentityInformationViewController.h"
#include "Src/RealName/Controller/RelatedVerifyPages.h"
#include "Src/RealName/Controller/SeniorRealNameViewController.h"
#include "Src/RealName/Controller/VerifySuccessViewController.h"
#include "Src/RealName/Model/IdentityInformationRqestBackDTO.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"

#include <gtest/gtest.h>

namespace {

using apptest::appEnvelope;
using apptest::appServer;
using platform::Value;
using sandbox::HostRole;
using sandbox::RealNameRole;

class AssociationStarterPage : public KVNamedPage, public RealNameDelegate {
public:
    static std::shared_ptr<AssociationStarterPage> create()
    {
        return std::shared_ptr<AssociationStarterPage>(new AssociationStarterPage());
    }
    void realNameFinishedByNavigationController(
        KVProtocolNavigationController&, bool result, const Value&) override
    {
        heard.push_back(result);
    }
    std::vector<bool> heard;

protected:
    AssociationStarterPage()
        : KVNamedPage("AssociationStarterPage", "开始")
    {
    }
};

class AssociationFlowTest : public realnametest::RealNameSandboxTest {
protected:
    void SetUp() override
    {
        RealNameSandboxTest::SetUp();
        ASSERT_TRUE(launch());
        signInAs(RealNameRole::unverifiedAccount());
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuideIfShown()) << driver().describeScreen();
        runMainUntilIdle();
        starter_ = AssociationStarterPage::create();
        auto tabBar = delegate_->tabBarVC();
        tabBar->tabBarSetSelectedIndex(0);
        runMainUntilIdle();
        auto navigation
            = std::dynamic_pointer_cast<platform::ui::NavigationController>(tabBar->selectedViewController());
        ASSERT_TRUE(navigation);
        navigation->pushViewController(starter_, false);
        runMainUntilIdle();
    }
    // The identity page of a primary flow, filled in as the user does; the page the check leads to.
    template <class Page> std::shared_ptr<Page> checkIdentity(const RealNameRole::Identity& identity)
    {
        auto page = IdentityInformationViewController::create();
        flow_ = KVProtocolNavigationController::initWithRootViewController(page);
        flow_->userInfo().set("RealNameType", "PrimaryRealname");
        flow_->setRealNameDelegate(std::weak_ptr<RealNameDelegate>(starter_));
        starter_->presentViewController(flow_, false);
        runMainUntilIdle();
        typeInto(page->nameField(), identity.name);
        typeInto(page->numberField(), identity.idNo);
        (void)driver().pressReturn();
        runMainUntilIdle();
        EXPECT_TRUE(driver().tap(page->nextButton()));
        return waitFor<Page>();
    }
    std::vector<sandbox::SandboxRequest> relateRequests(const std::string& service)
    {
        std::vector<sandbox::SandboxRequest> found;
        for (const auto& request :
            appServer().receivedRequests(HostRole::BackEnd, RealNameRole::kUserRealAuthPath))
            if (request.field("service") == service)
                found.push_back(request);
        return found;
    }
    std::shared_ptr<platform::ui::ViewController> presented()
    {
        return delegate_->tabBarVC()->presentedViewController();
    }

    std::shared_ptr<AssociationStarterPage> starter_;
    std::shared_ptr<KVProtocolNavigationController> flow_;
};

TEST(AssociationMasks, PhoneEmailOrUnchanged)
{
    struct Case {
        const char* text;
        const char* shown;
    };
    for (const auto& c : { Case { "13812345678", "138******78" }, Case { "abcdef@x.com", "ab***f@x.com" },
             Case { "walletuser07", "walletuser07" }, Case { "", "" } })
        EXPECT_EQ(RelatedVerifyText::accountHiddenBit(c.text), c.shown) << c.text;
}

TEST_F(AssociationFlowTest, TheMainAccountsCodeAndPayPasswordAssociateTheAccount)
{
    const auto demo = sandbox::LoginRole::demoAccount();
    auto page = checkIdentity<RelatedVerifyViewController>(RealNameRole::heldByDemoIdentity());
    ASSERT_TRUE(page) << driver().describeScreen();
    EXPECT_NE(
        driver().findByText("已认证账户绑定手机 " + RelatedVerifyText::accountHiddenBit(demo.bindMobile)),
        nullptr)
        << driver().describeScreen();
    EXPECT_NE(driver().findByText("您的身份信息已被账户" + RelatedVerifyText::accountHiddenBit(demo.loginName)
                  + "完成认证,您可对两账户进行关联,关联通过后认证完成"),
        nullptr);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/association.png"));

    // The button follows the two fields; confirming without a ticket sends nothing.
    typeInto(page->payPasswordTextFld(), "12345");
    typeInto(page->verifyCodeTextFld(), "123456");
    EXPECT_FALSE(page->verifyRelatedBtn()->isEnabled()) << "5 characters of pay password";
    typeInto(page->payPasswordTextFld(), "6");
    EXPECT_TRUE(page->verifyRelatedBtn()->isEnabled());
    typeInto(page->verifyCodeTextFld(), "78901");
    EXPECT_EQ(page->verifyCodeTextFld()->text(), "1234567890") << "an 11th character is refused";
    (void)driver().pressReturn();
    runMainUntilIdle();
    ASSERT_TRUE(driver().tap(page->verifyRelatedBtn())) << driver().describeScreen();
    runMainUntilIdle();
    EXPECT_NE(driver().findByText(RelatedVerifyText::kNoTicket), nullptr) << driver().describeScreen();
    EXPECT_TRUE(relateRequests("realAuthRelateRealAuth").empty());

    ASSERT_TRUE(waitUntil([&] { return driver().findByText(RelatedVerifyText::kNoTicket) == nullptr; }, 15));
    // The code goes to the main account's phone; the countdown holds the button for 60 seconds.
    ASSERT_TRUE(driver().tap(page->verifyCodeBtn())) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return !page->validateId().empty(); }, 30)) << driver().describeScreen();
    EXPECT_FALSE(page->verifyCodeBtn()->isEnabled());
    const std::string counting
        = page->verifyCodeBtn()->titleForState(platform::ui::ControlStateDisabled).value_or("");
    const long left = std::strtol(counting.c_str(), nullptr, 10);
    EXPECT_TRUE(left > 55 && left <= 60 && counting == std::to_string(left) + "s后重新获取") << counting;
    const auto sms = relateRequests("realAuthSendSmsMsg");
    ASSERT_EQ(sms.size(), 1u);
    EXPECT_EQ(appEnvelope().openData(sms[0]).value_or(Value()), Value::dictionary())
        << "the business object is {}";
    const auto code
        = sandbox::PaymentCashier::latestSmsCode(store(), demo.bindMobile, RealNameRole::kRelateScene);
    ASSERT_TRUE(code);

    // A wrong pay password is the server's to judge; the page keeps what was typed.
    page->verifyCodeTextFld()->setText(*code);
    page->payPasswordTextFld()->setText("Wrong2026pwd");
    page->textFieldEditingChange();
    ASSERT_TRUE(driver().tap(page->verifyRelatedBtn()));
    ASSERT_TRUE(waitUntil([&] { return driver().findByText("已认证账户的支付密码错误") != nullptr; }, 30))
        << driver().describeScreen();
    EXPECT_EQ(driver().topPage(), page);
    EXPECT_NE(RealNameRole::level(store(), RealNameRole::unverifiedAccount().loginName),
        RealNameRole::level(store(), demo.loginName));

    ASSERT_TRUE(waitUntil([&] { return driver().findByText("已认证账户的支付密码错误") == nullptr; }, 15));
    page->payPasswordTextFld()->setText(demo.payPassword);
    ASSERT_TRUE(driver().tap(page->verifyRelatedBtn())) << driver().describeScreen();
    auto result = waitFor<VerifySuccessViewController>(30);
    ASSERT_TRUE(result) << driver().describeScreen();
    // The account now holds the main account's level (the demo account is a senior one).
    EXPECT_GE(UserCenter::defaultCenter().userInfoDTO()->Export_User_IdentifyFlag(), 2);
    const auto sent = relateRequests("realAuthRelateRealAuth");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.back().query.find(demo.payPassword), std::string::npos) << "the password travels sealed";
    auto fields = appEnvelope().openData(sent.back());
    ASSERT_TRUE(fields);
    EXPECT_EQ((*fields)["flag"].string(), "bzo");
    EXPECT_EQ((*fields)["idType"].string(), "131000000010");
    EXPECT_EQ((*fields)["mainAuthUserAlias"].string(), demo.loginName);
    EXPECT_EQ((*fields)["accountNo"].string(), RealNameRole::unverifiedAccount().accountNo);
    EXPECT_FALSE((*fields)["deviceId"].string().empty());
    EXPECT_EQ(RealNameRole::relatedMainAccount(store(), RealNameRole::unverifiedAccount().loginName),
        demo.loginName);
    EXPECT_EQ(RealNameRole::level(store(), RealNameRole::unverifiedAccount().loginName),
        RealNameRole::level(store(), demo.loginName));
    EXPECT_TRUE(page->payPasswordTextFld()->text().empty()) << "the other account's password is not kept";

    // The countdown ends on "获取验证码".
    advance(61);
    runMainUntilIdle();
    EXPECT_TRUE(page->verifyCodeBtn()->isEnabled());
    EXPECT_EQ(
        page->verifyCodeBtn()->titleForState(platform::ui::ControlStateNormal).value_or(""), "获取验证码");
}

TEST_F(AssociationFlowTest, TheAppealOpensUnlessOneIsUnderReview)
{
    auto page = checkIdentity<RelatedVerifyViewController>(RealNameRole::heldByDemoIdentity());
    ASSERT_TRUE(page) << driver().describeScreen();
    for (const char* underReview : { "1", "" }) {
        ASSERT_TRUE(RealNameRole::setLevel(
            store(), RealNameRole::unverifiedAccount().loginName, "00", "", "", "", underReview));
        ASSERT_TRUE(driver().tap(page->shensuBtn()));
        if (*underReview) {
            ASSERT_TRUE(waitUntil(
                [&] { return driver().findByText(RelatedVerifyText::kAppealUnderReview) != nullptr; }, 30))
                << driver().describeScreen();
            EXPECT_EQ(driver().topPage(), page);
            advance(5);
            continue;
        }
        auto appeal = waitFor<SeniorRealNameViewController>(30);
        ASSERT_TRUE(appeal) << driver().describeScreen();
        EXPECT_EQ(appeal->title(), "实名申诉");
        EXPECT_EQ(appeal->certificateSendType(), 3);
        EXPECT_TRUE(appeal->isPushType());
        appeal->backNavItemTapped();
        EXPECT_TRUE(waitUntil([&] { return driver().topPage() == page; }))
            << "leaving the appeal returns here";
    }
}

TEST_F(AssociationFlowTest, TheOutcomePagesEndTheFlowWithoutAVerification)
{
    struct Case {
        RealNameRole::Identity identity;
        bool threeAccounts;
    };
    for (const auto& c : { Case { RealNameRole::heldByThreeIdentity(), true },
             Case { RealNameRole::heldWithoutPhoneIdentity(), false } }) {
        if (c.threeAccounts) {
            auto page = checkIdentity<RelatedVerifyFailViewController>(c.identity);
            ASSERT_TRUE(page) << driver().describeScreen();
            EXPECT_NE(driver().findByText(RelatedVerifyFailViewController::kExplanation), nullptr);
            EXPECT_TRUE(page->navigationItem()->hidesBackButton());
            ASSERT_TRUE(
                driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/association-three.png"));
            ASSERT_TRUE(driver().tapText("确定"));
        } else {
            auto page = checkIdentity<MainAuthUserNoBoundPhoneViewController>(c.identity);
            ASSERT_TRUE(page) << driver().describeScreen();
            EXPECT_NE(driver().findByText(page->explanation()), nullptr) << driver().describeScreen();
            EXPECT_NE(page->explanation().find(RealNameRole::noPhoneAccount().loginName), std::string::npos)
                << "a logon name that is no phone shows unchanged";
            ASSERT_TRUE(
                driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/association-no-phone.png"));
            ASSERT_TRUE(driver().tapText("确认"));
        }
        ASSERT_TRUE(waitUntil([&] { return presented() == nullptr; })) << c.identity.name;
        ASSERT_TRUE(waitUntil([&] { return !starter_->heard.empty(); }));
        EXPECT_EQ(starter_->heard, std::vector<bool> { false }) << "nothing was verified";
        EXPECT_EQ(RealNameRole::level(store(), RealNameRole::unverifiedAccount().loginName), "00");
        starter_->heard.clear();
    }
}

} // namespace
