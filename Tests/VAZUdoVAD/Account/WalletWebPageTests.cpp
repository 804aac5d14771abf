// The wallet's web pages an account goes through before its order can be paid, walked against the
// sandbox's wallet pages: the trust login, the page for the refusal's code, the success addresses that
// chain the pages and the final one that closes the page and submits the order again.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Bundle/UIImage+WQResources.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

class WalletWebPageTest : public cashiertest::CashierSandboxTest {
protected:
    // An overseas order of the demo account, which the cashier refuses until the account is in order.
    void openOverseasOrder(const std::string& id, bool activated, const std::string& realName)
    {
        openDemoOrder(id, 800, true, [&](PaymentCashier::Account& account, PaymentCashier::Order& order) {
            account.activated = activated;
            account.realName = realName;
            order.overseas = true;
        });
    }

    std::shared_ptr<WQWebViewController> webPage()
    {
        auto nav = presentedNavigation();
        return nav ? std::dynamic_pointer_cast<WQWebViewController>(nav->viewControllers().front()) : nullptr;
    }

    // Goes on from the refusal's prompt to the web page, and waits for its first page.
    std::shared_ptr<WQWebViewController> goOnToTheWebPage()
    {
        EXPECT_TRUE(driver().tapAlertButton("确定"));
        EXPECT_TRUE(runMainUntil([&] { return webPage() && !webPage()->loadErrorWeb()->links().empty(); }))
            << driver().describeScreen();
        driver().advance(1);
        return webPage();
    }

    void follow(const std::shared_ptr<WQWebViewController>& page, const std::string& text)
    {
        const auto& links = page->loadErrorWeb()->links();
        auto found
            = std::find_if(links.begin(), links.end(), [&](const auto& link) { return link.text == text; });
        ASSERT_NE(found, links.end()) << text << " in " << page->loadErrorWeb()->bodyText();
        const std::string href = found->href;
        page->loadErrorWeb()->followLink(href);
    }

    // The pages' loads come over the network and the page's closing plays out on the clock: both go on
    // in steps until `done`, for at most five seconds of the clock.
    bool settleUntil(const std::function<bool()>& done)
    {
        for (int step = 0; step < 20; ++step) {
            if (done())
                return true;
            runMainUntilIdle();
            driver().advance(0.25);
        }
        return done();
    }

    long initRequests()
    {
        return static_cast<long>(
            PaymentServer::receivedTexts(store(), WQNetWorkClient::cashierInitPath(4)).size());
    }
};

TEST_F(WalletWebPageTest, AnUnverifiedAccountVerifiesOnTheWalletPageAndTheOrderIsSubmittedAgain)
{
    openOverseasOrder("WP1", true, "0");
    const long before = initRequests();
    auto page = goOnToTheWebPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url(),
        WQWalletWapBaseURL()
            + "identity/toIdentityVerification.htm?backUrl=" + WQPayCommon::authSuccessURL());
    EXPECT_EQ(page->loadErrorWeb()->title(), "实名认证");
    driver().saveScreenshot(outputPath("wallet-web-identity.png"));
    follow(page, "完成认证");
    ASSERT_TRUE(settleUntil([&] { return initRequests() > before; }))
        << "the cached order goes again; the page shows "
        << page->loadErrorWeb()->request().url().absoluteString() << ": " << page->loadErrorWeb()->bodyText()
        << " done requests: "
        << paymenttest::server()
               .receivedRequests(sandbox::HostRole::ContentHost, "/qvwm/identity/done.htm")
               .size()
        << " alerts: " << platform::ui::AlertView::visibleAlerts().size();
    runMainUntilIdle();
    driver().advance(1);
    EXPECT_FALSE(webPage()) << "the page has gone";
    EXPECT_EQ(store().queryRow(
                  "SELECT real_name FROM payment_accounts WHERE alias = ?", { demo_.alias })["real_name"],
        Value("1"));
    EXPECT_TRUE(driver().findByText("普路摩收银台")) << driver().describeScreen();
    EXPECT_EQ(caller_->cancels, 0);
}

TEST_F(WalletWebPageTest, AnAccountToActivateCompletesItsProfileThenVerifiesOnTheSamePage)
{
    openOverseasOrder("WP2", false, "0");
    auto page = goOnToTheWebPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url(), WQPayCommon::webPageURLForType(27));
    EXPECT_EQ(page->loadErrorWeb()->title(), "完善个人信息");
    const long before = initRequests();
    follow(page, "提交信息");
    ASSERT_TRUE(settleUntil([&] { return page->loadErrorWeb()->title() == "实名认证"; }))
        << page->loadErrorWeb()->bodyText();
    EXPECT_EQ(initRequests(), before) << "profile done is not the end";
    EXPECT_EQ(webPage(), page);
    follow(page, "完成认证");
    ASSERT_TRUE(settleUntil([&] { return initRequests() > before; }));
    runMainUntilIdle();
    driver().advance(1);
    const Value account = store().queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { demo_.alias });
    EXPECT_EQ(account["is_activate"].integerValue(), 1);
    EXPECT_EQ(account["real_name"], Value("1"));
}

TEST_F(WalletWebPageTest, EachWalletPageDrawsTheSecondBackArrowAtItsOwnSize)
{
    const auto arrow = kvmpImageForName("WQ_backbtn2_icon");
    ASSERT_TRUE(arrow) << "the arrow is in the component's images";
    struct Case {
        const char* id;
        bool activated;
        const char* realName;
        const char* title;
    };
    for (const Case& c :
        { Case { "WP10", false, "0", "完善个人信息" }, Case { "WP11", true, "0", "实名认证" } }) {
        SCOPED_TRACE(c.title);
        openOverseasOrder(c.id, c.activated, c.realName);
        auto page = goOnToTheWebPage();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->loadErrorWeb()->title(), c.title);
        const auto item = page->navigationItem()->leftBarButtonItem();
        ASSERT_TRUE(item);
        const auto back = std::dynamic_pointer_cast<platform::ui::Button>(item->customView());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->imageForState(platform::ui::ControlStateNormal), arrow);
        EXPECT_EQ(back->frame().size, arrow->size());
        if (c.activated)
            driver().saveScreenshot(outputPath("wallet-web-back-arrow.png"));
        navigation_->dismissViewControllerAnimated(false);
        caller_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

TEST_F(WalletWebPageTest, AMemberWithoutPaymentAccountRegistersThenVerifiesOnTheSamePage)
{
    const std::string alias = "13500135006";
    signInWallet(alias);
    PaymentCashier::Order order;
    order.payOrderId = "WP20";
    order.merchantOrderId = "M-WP20";
    order.alias = alias;
    order.totalFen = 800;
    order.overseas = true;
    ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
    KVMPayRequest request;
    request.setMerchantAppId(std::string("A0001"));
    request.setPayOrderId(std::string("WP20"));
    request.setShowCashierType(4);
    VAZUdoVAD::submitOrderRequest(request, caller_);
    ASSERT_TRUE(runMainUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_TRUE(driver().findByText(
        "普路摩系统检测您当前不存在普路摩会员账户，您需要先注册会员信息并实名认证才可购买海外商品"))
        << driver().describeScreen();
    auto page = goOnToTheWebPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url(), WQPayCommon::webPageURLForType(29));
    EXPECT_EQ(page->loadErrorWeb()->title(), "注册普路摩账户");
    const auto account
        = [&] { return store().queryRow("SELECT * FROM payment_accounts WHERE alias = ?", { alias }); };
    EXPECT_TRUE(account().isNull());
    const long before = initRequests();
    follow(page, "完成注册");
    // The registration comes back to the activation marker: the identity check is next.
    ASSERT_TRUE(settleUntil([&] { return page->loadErrorWeb()->title() == "实名认证"; }))
        << page->loadErrorWeb()->bodyText();
    ASSERT_FALSE(account().isNull()) << "the registration made the payment account";
    EXPECT_EQ(account()["is_activate"].integerValue(), 1);
    EXPECT_EQ(account()["real_name"], Value("0"));
    EXPECT_EQ(initRequests(), before);
    follow(page, "完成认证");
    ASSERT_TRUE(settleUntil([&] { return initRequests() > before; }));
    runMainUntilIdle();
    driver().advance(1);
    EXPECT_FALSE(webPage()) << "the page has gone";
    EXPECT_EQ(account()["real_name"], Value("1"));
    EXPECT_EQ(caller_->cancels, 0);
}

TEST_F(WalletWebPageTest, OnlyTheExactSuccessAddressesAreActedOn)
{
    auto page = WQWebViewController::create();
    const std::string auth = WQPayCommon::authSuccessURL();
    struct Case {
        std::string address;
        bool loads;
    };
    const Case cases[] = {
        { auth + "/", true },
        { auth + "?from=wallet", true },
        { "http" + auth.substr(5), true },
        { auth.substr(0, auth.size() - 1), true },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
        { "kvmpaypwd://?passcodetype=1", false },
        { WQPayCommon::registSuccessURL(), false },
        { WQPayCommon::activateSuccessURL(), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(page->handleNavigationTo(c.address), c.loads);
    }
    const long before = initRequests();
    runMainUntilIdle();
    EXPECT_EQ(initRequests(), before) << "no look-alike resubmitted the order";
}

TEST_F(WalletWebPageTest, BackAsksAndYesCancelsTheOrderWhileAFailedLoadAlerts)
{
    openOverseasOrder("WP4", true, "0");
    auto page = goOnToTheWebPage();
    ASSERT_TRUE(page);
    // A page that cannot be reached is told in an alert; the page stays.
    page->loadErrorWeb()->loadRequest(
        platform::net::URLRequest(*platform::net::URL::parse("https://127.0.0.1:1/x")));
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(
        platform::ui::AlertView::visibleAlerts().front()->message(), WQWebViewController::kLoadFailedMessage);
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    driver().advance(1);
    EXPECT_EQ(webPage(), page);

    page->backAction();
    ASSERT_FALSE(platform::ui::AlertView::visibleAlerts().empty());
    EXPECT_EQ(
        platform::ui::AlertView::visibleAlerts().front()->message(), WQWebViewController::kBackQuestion);
    ASSERT_TRUE(driver().tapAlertButton("取消"));
    driver().advance(1);
    EXPECT_EQ(webPage(), page) << "cancel only closes the question";
    page->backAction();
    const long before = initRequests();
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    driver().advance(2);
    runMainUntilIdle();
    EXPECT_FALSE(webPage());
    EXPECT_EQ(caller_->cancels, 1);
    EXPECT_EQ(initRequests(), before) << "the cancelled road does not submit again";
}

} // namespace
