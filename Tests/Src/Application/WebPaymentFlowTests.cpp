// A shop page in the app's web container pays an order through the payment component: from the wealth
// tab to the shop's order page, its "立即支付" link, the half-screen cashier over the page, six digits,
// the sandbox's order paid and the page's "payResult". A page of a host off the allow-list starts
// nothing.
#include "Platform/Foundation/RunLoop.h"

#include "Tests/Src/Application/AppSandboxSupport.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/UI/NavigationController.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Src/Application/KVAppSettings.h"
#include "Src/Application/KVTabBarViewController.h"
#include "Src/UIWebView/KVFeatureWebPages.h"
#include "Src/UIWebView/KVWebSettings.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <gtest/gtest.h>

namespace {

using apptest::appServer;
using sandbox::HostRole;
using sandbox::LoginRole;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;
using sandbox::WebPagesRole;

class WebPaymentFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        auto& server = appServer();
        WebPagesRole::install(server);
        PaymentServer::install(server);
        KVWebSettings::reset();
        KVWebSettings::setMemberPassportBaseURL(server.baseURL(HostRole::MemberPassport, true) + "/ids");
        ASSERT_TRUE(KVAppSettings::setWealthHostURL(server.baseURL(HostRole::ContentHost, true)));
        // The component's production environment at the sandbox: its web hosts are the content host.
        auto& payment = VAZUdoVADSettings::shared();
        payment.reset();
        payment.setEnvironment(3,
            { server.baseURL(HostRole::PaymentServer, true) + PaymentServer::kBasePath,
                server.baseURL(HostRole::StaticResources, true) + "/qavClientApp",
                server.baseURL(HostRole::Passport, true) + "/ids/trustLogin",
                server.baseURL(HostRole::ContentHost, true) + "/qvwm/", PaymentServer::publicKeyBase64() });
        payment.setPayloadSalt(PaymentServer::kSalt);
        KvpaySDK::setScriptMessageHosts(std::nullopt);
        ASSERT_TRUE(launch());
        runMainUntilIdle();
        ASSERT_TRUE(passPictureGuide()) << "a fresh launch shows the picture guide\n"
                                        << driver().describeScreen();
    }
    void TearDown() override
    {
        KvpaySDK::setScriptMessageHosts(std::nullopt);
        VAZUdoVADSettings::shared().reset();
        KVWebSettings::reset();
        KVAppSettings::reset();
        AppSandboxTest::TearDown();
    }

    // The shop's order for the demo account, its payment side seeded; the demo member is signed in, as
    // the cashier shows an order only to its owner.
    void seedShopOrder(const std::string& payOrderId, const std::string& orderText, long long fen)
    {
        signInDemo();
        auto demo = LoginRole::paymentAccount(LoginRole::demoAccount());
        ASSERT_TRUE(PaymentCashier::seedAccount(appServer().store(), demo));
        PaymentCashier::Order order;
        order.payOrderId = payOrderId;
        order.merchantOrderId = "M-" + payOrderId;
        order.orderText = orderText;
        order.alias = demo.alias;
        order.title = "商城订单";
        order.totalFen = fen;
        ASSERT_TRUE(PaymentCashier::createOrder(appServer().store(), order));
    }

    std::shared_ptr<KVWebViewController> topWebPage(
        const std::shared_ptr<platform::ui::NavigationController>& nav)
    {
        if (!nav || nav->viewControllers().empty())
            return nullptr;
        return std::dynamic_pointer_cast<KVWebViewController>(nav->viewControllers().back());
    }

    std::size_t cashierOpenings()
    {
        std::size_t count = 0;
        for (const auto& request : appServer().receivedRequests())
            count += request.path.find("showNewCashier/") != std::string::npos;
        return count;
    }
};

TEST_F(WebPaymentFlowTest, AShopPageAsksToPayAndItsScriptReceivesTheResult)
{
    seedShopOrder("H5PAY1", WebPagesRole::kWebPayOrderText, 2350);
    const auto demo = LoginRole::paymentAccount(LoginRole::demoAccount());
    const long long before = PaymentCashier::balanceFen(appServer().store(), demo.alias);

    auto tabBar = delegate_->tabBarVC();
    ASSERT_TRUE(driver().tap(driver().findByTag(1))) << "the wealth tab";
    auto wealth = tabBar->licaiRootVC();
    ASSERT_TRUE(runMainUntil([&] { return wealth->isLoadFinished(); }, 30)) << driver().describeScreen();
    auto navigation = wealth->navigationController();
    ASSERT_TRUE(driver().tapText("商城订单")) << driver().describeScreen();
    std::shared_ptr<KVWebViewController> shop;
    ASSERT_TRUE(runMainUntil(
        [&] {
            shop = topWebPage(navigation);
            return shop && shop->webView() && shop->webView()->title() == "订单支付";
        },
        30))
        << driver().describeScreen();
    // The order is a page of its own over the tab: its back button leads to the portal, which stays.
    EXPECT_NE(shop, wealth);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(wealth->webView()->title(), "理财");

    ASSERT_TRUE(driver().tapText("立即支付")) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 30))
        << driver().describeScreen();
    driver().advance(1);
    EXPECT_TRUE(driver().findByText("￥23.50")) << driver().describeScreen();
    auto init = PaymentServer::receivedTexts(
        appServer().store(), "showNewCashier/sdkQavShowNewCashierAndCoupons.do");
    ASSERT_EQ(init.size(), 1u) << "the order text goes to the type-1 cashier";
    auto sent = platform::Value::fromJSON(init.back());
    ASSERT_TRUE(sent);
    EXPECT_EQ((*sent)["authInfo"]["orderInfo"], platform::Value(WebPagesRole::kWebPayOrderText));
    EXPECT_EQ((*sent)["platformInfo"]["appId"], platform::Value("120001"));
    driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-payment-cashier.png");

    ASSERT_TRUE(driver().tapText("确认支付"));
    driver().advance(1);
    ASSERT_TRUE(driver().findByText("输入支付密码")) << driver().describeScreen();
    ASSERT_TRUE(driver().typeText(LoginRole::demoAccount().simplePayPassword));
    driver().advance(0.15);
    ASSERT_TRUE(runMainUntil(
        [&] { return PaymentCashier::orderStatus(appServer().store(), "H5PAY1") == "paid"; }, 30));
    runMainUntilIdle();
    for (int i = 0; i < 6 && shop->webView()->title() != "支付结果：success"; ++i) {
        driver().advance(0.5);
        runMainUntilIdle();
    }
    EXPECT_EQ(shop->webView()->stringByEvaluatingJavaScriptFromString("results.join(',')"), "success")
        << "payResult once, with success";
    EXPECT_EQ(shop->webView()->title(), "支付结果：success");
    EXPECT_FALSE(driver().findByText("普路摩收银台")) << "the cashier has gone";
    driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-payment-result.png");
    EXPECT_EQ(PaymentCashier::balanceFen(appServer().store(), demo.alias), before - 2350);
}

TEST_F(WebPaymentFlowTest, APageOfAHostOffTheAllowListStartsNothing)
{
    seedShopOrder("H5PAY2", "H5-ORDER-0002", 990);
    auto home = delegate_->tabBarVC()->homeNavigationVC();
    // The same sandbox page under another host name: TLS holds, the host is not an allowed one.
    const std::string address
        = "https://localhost:" + std::to_string(appServer().port(HostRole::ContentHost, true))
        + WebPagesRole::kPayOrderPage + "?order=H5-ORDER-0002";
    auto page = KVWebViewController::initWithUrl(address);
    home->pushViewController(page, false);
    ASSERT_TRUE(runMainUntil([&] { return page->webView() && page->webView()->title() == "订单支付"; }, 30))
        << driver().describeScreen();

    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    const auto openingsBefore = cashierOpenings();
    ASSERT_TRUE(driver().tapText("立即支付")) << driver().describeScreen();
    runMainUntilIdle();
    driver().advance(1);
    runMainUntilIdle();
    platform::Logger::removeSink(sink);

    EXPECT_EQ(cashierOpenings(), openingsBefore) << "no cashier initialisation";
    EXPECT_FALSE(driver().findByText("普路摩收银台"));
    EXPECT_FALSE(page->presentedViewController());
    EXPECT_EQ(PaymentCashier::orderStatus(appServer().store(), "H5PAY2"), "unpaid");
    int dropped = 0;
    for (const auto& line : sink->lines()) {
        dropped += line.find("script message dropped from main frame https://localhost") != std::string::npos;
        EXPECT_EQ(line.find("H5-ORDER-0002"), std::string::npos) << "no data in the log: " << line;
    }
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(page->webView()->stringByEvaluatingJavaScriptFromString("results.length"), "0");
}

TEST_F(WebPaymentFlowTest, ClosingTheCashierTellsThePageItWasCancelledAndTheOrderStaysOpen)
{
    seedShopOrder("H5PAY3", WebPagesRole::kWebPayOrderText, 600);
    auto tabBar = delegate_->tabBarVC();
    ASSERT_TRUE(driver().tap(driver().findByTag(1)));
    auto wealth = tabBar->licaiRootVC();
    ASSERT_TRUE(runMainUntil([&] { return wealth->isLoadFinished(); }, 30)) << driver().describeScreen();
    auto navigation = wealth->navigationController();
    ASSERT_TRUE(driver().tapText("商城订单"));
    std::shared_ptr<KVWebViewController> shop;
    ASSERT_TRUE(runMainUntil(
        [&] {
            shop = topWebPage(navigation);
            return shop && shop->webView() && shop->webView()->title() == "订单支付";
        },
        30));

    ASSERT_TRUE(driver().tapText("立即支付"));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 30));
    driver().advance(1);
    auto close = driver().findByAccessibilityId("WQSampleCashierController_closeCashierDeskButton");
    ASSERT_TRUE(close) << driver().describeScreen();
    ASSERT_TRUE(driver().tap(close));
    for (int i = 0; i < 4 && shop->webView()->title() != "支付结果：cancel"; ++i) {
        driver().advance(0.5);
        runMainUntilIdle();
    }
    EXPECT_EQ(shop->webView()->stringByEvaluatingJavaScriptFromString("results.join(',')"), "cancel");
    driver().advance(1);
    runMainUntilIdle();
    driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/web-payment-cancelled.png");
    EXPECT_FALSE(driver().findByText("普路摩收银台")) << driver().describeScreen();
    EXPECT_EQ(PaymentCashier::orderStatus(appServer().store(), "H5PAY3"), "unpaid");

    // The page may ask again: the cashier opens once more.
    ASSERT_TRUE(driver().tapText("立即支付"));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 30));
    EXPECT_EQ(
        PaymentServer::receivedTexts(appServer().store(), "showNewCashier/sdkQavShowNewCashierAndCoupons.do")
            .size(),
        2u);
}

} // namespace
