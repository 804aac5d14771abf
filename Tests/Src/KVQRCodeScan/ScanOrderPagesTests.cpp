// The confirmation card of a scanned order: its texts, the submission of the scanned code for a pay
// order, the cashier and what follows the payment. Against the sandbox over HTTPS on the manual clock.

#include "Tests/Src/Balance/MoneyTestSupport.h"
#include "Tests/Src/KVQRCodeScan/ScanTestSupport.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Src/KVQRCodeScan/Controller/KVPaySuccessViewController.h"
#include "Src/KVQRCodeScan/Controller/ScanOrderInfoViewController.h"
#include "Src/KVQRCodeScan/Controller/ScanQRCodeRemoteHTMLController.h"
#include "Src/KVQRCodeScan/View/ScanOrderInfoVIew.h"

namespace {

using sandbox::QRCodeRole;

TEST(ScanOrderCardTest, AmountsInFenReadAsYuanWithThousandsCommas)
{
    const struct {
        const char* fen;
        const char* shown;
    } cases[] = {
        { "7490", "￥74.90" },
        { "123456", "￥1,234.56" },
        { "", "￥0.00" },
        { "abc", "￥0.00" },
        { "123456789", "￥1,234,567.89" },
        { "5", "￥0.05" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanOrderInfoVIew::amountText(c.fen), c.shown) << c.fen;
}

class ScanOrderPageTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        if (HasFatalFailure())
            return;
        QRCodeRole::install(apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole());
    }

    // A scanned order code of the demo account, unpaid.
    void addOrder(const std::string& code, const std::string& payOrderId, long long fen)
    {
        sandbox::PaymentCashier::Order order;
        order.payOrderId = payOrderId;
        order.merchantOrderId = "M-" + payOrderId;
        order.alias = demo().loginName;
        order.totalFen = fen;
        ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
        ASSERT_TRUE(QRCodeRole::addOrderCode(store(), code, "qrpay", payOrderId));
    }

    std::shared_ptr<ScanOrderInfoViewController> openCard(const ScanOrderInfoModel& info)
    {
        launchApp();
        signInDemo();
        settle();
        auto page = ScanOrderInfoViewController::create();
        page->setOrderInfo(info);
        homeNavigation()->pushViewController(page, true);
        settle();
        return page;
    }

    void payInLegacyCashier(const std::string& payOrderId)
    {
        ASSERT_TRUE(waitForText("请输入普路摩支付密码")) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
        advance(0.15);
        ASSERT_TRUE(runMainUntil(
            [&] { return sandbox::PaymentCashier::orderStatus(store(), payOrderId) == "paid"; }, 60))
            << driver().describeScreen();
        advance(kCashierSuccessMoment);
        runMainUntilIdle();
        advance(1);
    }
};

TEST_F(ScanOrderPageTest, TheCardShowsTheOrderAndPayingEndsOnTheResultPageOfThePayOrder)
{
    const std::string link = apptest::appServer().baseURL(sandbox::HostRole::StaticResources, true)
        + "/qavClientApp/payResult.html";
    ASSERT_TRUE(QRCodeRole::setSetting(store(), QRCodeRole::kResultLinkSetting, link));
    const std::string code = "https://pay.plumora.example/o/PS0001";
    addOrder(code, "PS0001", 123456);
    ScanOrderInfoModel info;
    info.amount = "123456";
    info.strOrderPlace = "街角咖啡";
    info.strOrderNumber = "NO20261217";
    info.scanStringValue = code;
    auto page = openCard(info);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->title(), "确认订单");
    EXPECT_TRUE(driver().findByText("￥1,234.56")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("街角咖啡"));
    EXPECT_TRUE(driver().findByText("NO20261217"));
    EXPECT_TRUE(driver().findByText("订单号:"));
    driver().saveScreenshot(outputPath("scan-order-confirmation.png"));
    const long long before = sandboxBalance(demo().loginName);

    ASSERT_TRUE(driver().tapText("立即付款")) << driver().describeScreen();
    payInLegacyCashier("PS0001");
    EXPECT_EQ(page->payOrderID(), "PS0001") << "the submission's pay order";
    EXPECT_EQ(sandboxBalance(demo().loginName), before - 123456);
    const auto submitted
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, QRCodeRole::kSubmitPath);
    ASSERT_TRUE(submitted);
    EXPECT_EQ(submitted->field("codeUrl"), code);
    std::shared_ptr<KVPaySuccessViewController> result;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(result = std::dynamic_pointer_cast<KVPaySuccessViewController>(
                                         homeNavigation()->topViewController()));
        },
        30))
        << topClass(homeNavigation());
    EXPECT_EQ(result->webUrlStr(), link + "?channelCode=01&acqId=PS0001&acqType=01");
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 2u) << "popped to the root first";
    const auto asked = lastFields(QRCodeRole::kPaySuccessPath, "queryPaySuccess");
    EXPECT_EQ(asked["merchantOrderId"].string(), "PS0001");
}

TEST_F(ScanOrderPageTest, WithoutAResultPageThePaidOrderEndsOnAllBillsAndAPaidCodeIsRefused)
{
    const std::string code = "https://pay.plumora.example/o/PS0002";
    addOrder(code, "PS0002", 7490);
    ScanOrderInfoModel info;
    info.amount = "7490";
    info.scanStringValue = code;
    auto page = openCard(info);
    ASSERT_TRUE(page);
    EXPECT_TRUE(driver().findByText("￥74.90")) << driver().describeScreen();
    ASSERT_TRUE(driver().tapText("立即付款"));
    payInLegacyCashier("PS0002");
    ASSERT_TRUE(
        runMainUntil([&] { return topClass(homeNavigation()) == "KVBillManageRootViewController"; }, 30))
        << topClass(homeNavigation());

    // The same code on a new card: the back end refuses it and the card stays with the message.
    homeNavigation()->popToRootViewControllerAnimated(false);
    settle(2);
    auto again = ScanOrderInfoViewController::create();
    again->setOrderInfo(info);
    homeNavigation()->pushViewController(again, true);
    settle();
    ASSERT_TRUE(driver().tapText("立即付款"));
    ASSERT_TRUE(waitForText("该订单已支付")) << driver().describeScreen();
    EXPECT_EQ(homeNavigation()->topViewController(), again);
    EXPECT_TRUE(again->payOrderID().empty());
}

TEST_F(ScanOrderPageTest, TheOrderWebPageWithAnotherTitleKeepsItsBackButtonAndHasNoClose)
{
    launchApp();
    signInDemo();
    settle();
    auto page = ScanQRCodeRemoteHTMLController::create();
    page->setTitle(std::string("活动"));
    page->setUrlString(
        apptest::appServer().baseURL(sandbox::HostRole::StaticResources, false) + "/page.html");
    homeNavigation()->pushViewController(page, true);
    settle();
    EXPECT_FALSE(page->closeButton());
    EXPECT_FALSE(page->navigationItem()->hidesBackButton());
    EXPECT_EQ(page->webView()->request().url().absoluteString(), page->urlString());
}

} // namespace
