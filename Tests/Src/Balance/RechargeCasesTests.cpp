// The recharge page's other roads against the sandbox: the refused amounts, the payment switch
// closed by the server, and an order text signed with another key, which the payment server does not
// take; none of them moves money.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Sandbox/Backend/Coupon/CouponRole.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/TextField.h"
#include "Src/Balance/Controller/KVRechargeSuccessViewController.h"
#include "Src/Balance/Controller/RechargeViewController.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketConnectView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "Src/UIWebView/KVWebViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::PaymentServer;

// Each case begins from the store and settings that the base SetUp prepares. The first three cases
// open the recharge page over the home root, fill in its amount field and press its button, then
// judge the outcome by the page's own state and by the texts the payment server has recorded. The
// last two push a web container or a success page themselves, so they pass through no cashier. The
// helpers that use ASSERT return void, as GoogleTest requires; a failure there ends the helper,
// and the calling test goes on.
class RechargeCasesTest : public moneytest::MoneyAppTest {
protected:
    // Signs in through the service, so no login page has to be driven, and pushes the page
    // directly on the home root. No balance page lies beneath it. The launch must be one that
    // shows the picture guide, because launchApp asserts that it passes it.
    std::shared_ptr<RechargeViewController> openPage()
    {
        launchApp();
        signInDemo();
        settle();
        auto page = RechargeViewController::create();
        homeNavigation()->pushViewController(page, false);
        settle();
        return page;
    }
    void type(const std::shared_ptr<RechargeViewController>& page, const std::string& text)
    {
        auto field = page->rootView()->rechargeMoneyTextField;
        // A field that already has the focus is not tapped again, so a second call goes on typing
        // into the same field.
        if (!field->isFirstResponder()) {
            ASSERT_TRUE(driver().tap(field)) << driver().describeScreen();
        }
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }
    // Runs the loop without advancing the clock itself, so a test can look for a tip right after
    // the press and let time pass afterwards with settle.
    void next(const std::shared_ptr<RechargeViewController>& page)
    {
        ASSERT_TRUE(driver().tap(page->rootView()->rechargeBtn)) << driver().describeScreen();
        runMainUntilIdle();
    }
    // Counts the texts received on both the legacy paths and the cashier's init paths, so a zero
    // rules out either way of opening a cashier. A text counts once it arrives, whether or not the
    // server accepts it: the case with the wrong key expects 1 here and still no order.
    std::size_t cashierStarts() const
    {
        std::size_t n = 0;
        for (const auto& path : PaymentServer::legacyPaths())
            n += PaymentServer::receivedTexts(store(), path).size();
        for (const auto& path : PaymentServer::cashierInitPaths())
            n += PaymentServer::receivedTexts(store(), path).size();
        return n;
    }
};

TEST_F(RechargeCasesTest, RefusedAmountsShowTheTipAndOpenNoCashier)
{
    auto page = openPage();
    auto field = page->rootView()->rechargeMoneyTextField;
    type(page, ".");
    EXPECT_EQ(field->text(), "") << "no leading point";
    EXPECT_FALSE(page->rootView()->rechargeBtn->isEnabled());
    // The button goes by the field having text, not by the amount being valid. "10." therefore
    // enables it, and the refusal comes with the press.
    type(page, "10.");
    EXPECT_TRUE(page->rootView()->rechargeBtn->isEnabled()) << "on with the first character";
    ASSERT_TRUE(driver().tapText("完成"));
    runMainUntilIdle();
    next(page);
    EXPECT_TRUE(driver().findByText(RechargeViewController::kInvalidAmount)) << driver().describeScreen();
    settle(6);
    // Set directly instead of typed, replacing "10." with an amount that is well formed but worth
    // nothing. Since 0.00 yuan is 0 fen anyway, the empty order text is the check that shows the
    // refusal.
    field->setText("0.00");
    next(page);
    EXPECT_TRUE(page->orderInfo().empty()) << "no order text for a refused amount";
    EXPECT_EQ(page->rechargeAmount(), 0);
    settle(4);
    // Read after two more seconds of clock, so a cashier that started late after either press
    // would be counted too.
    EXPECT_EQ(cashierStarts(), 0u);
}

TEST_F(RechargeCasesTest, AClosedPaymentSwitchShowsOnlyItsDescription)
{
    // Closed before the launch, so the app finds it closed no matter when it asks.
    ASSERT_TRUE(sandbox::SwitchesRole::setModule(
        apptest::appServer(), "paySDK", "close", "支付服务维护中，请稍后再试"));
    auto page = openPage();
    type(page, "12.34");
    ASSERT_TRUE(driver().tapText("完成"));
    next(page);
    EXPECT_TRUE(driver().findByText("支付服务维护中，请稍后再试")) << driver().describeScreen();
    // 12.34 yuan becomes 1234 fen. The amount and the signed order text exist although the switch
    // is closed, so the page builds both before the switch stops it.
    EXPECT_EQ(page->rechargeAmount(), 1234);
    EXPECT_NE(page->orderInfo().find("&total_fee=1234&sign="), std::string::npos);
    settle(4);
    EXPECT_EQ(cashierStarts(), 0u) << "the cashier never opens";
}

TEST_F(RechargeCasesTest, AnOrderTextSignedWithAnotherKeyMakesNoOrderAndMovesNoMoney)
{
    // Changes the key on the app's side alone; the sandbox keeps the one SetUp gave it, so the two
    // signatures differ. It has to come after SetUp, which resets these settings, and the reset in
    // TearDown removes it again.
    KVBalanceSettings::setRechargeSignKey("Wrong1");
    auto page = openPage();
    const long long before = sandboxBalance(demo().loginName);
    type(page, "20");
    ASSERT_TRUE(driver().tapText("完成"));
    next(page);
    // The text must have reached the payment server first. Without this wait the checks below
    // could pass merely because nothing had been sent yet.
    ASSERT_TRUE(runMainUntil([&] { return cashierStarts() == 1; }, 30));
    settle(4);
    EXPECT_TRUE(store().query("SELECT * FROM payment_orders WHERE kind = 'recharge'").empty())
        << "the payment server made no recharge order of it";
    EXPECT_FALSE(driver().findByText("请输入普路摩支付密码")) << driver().describeScreen();
    EXPECT_EQ(sandboxBalance(demo().loginName), before);
}

TEST_F(RechargeCasesTest, TheWebContainersRechargeUnitOpensTheRechargePage)
{
    launchApp();
    signInDemo();
    settle();
    auto web = KVWebViewController::initWithUrl(
        apptest::appServer().baseURL(sandbox::HostRole::ContentHost, true) + "/h5/demo/index.html");
    homeNavigation()->pushViewController(web, false);
    settle();
    // Called on the controller directly, not through a tap inside the web page, so the case covers
    // the step from the unit's name to the native page.
    web->openUnit("PlumoraAccount.Recharge", "");
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<RechargeViewController>(homeNavigation()->topViewController()))
        << driver().describeScreen();
    EXPECT_TRUE(driver().findByAccessibilityId("recharge.amount"));
}

TEST_F(RechargeCasesTest, TheSuccessPageAsksOnEveryAppearanceAndADrawOutsideTheTableOffersARefresh)
{
    // The order is written into the store and marked paid by SQL, which spares the case a cashier
    // run. The success page below gets the same order id and the same 1234 fen.
    sandbox::PaymentCashier::Order order;
    order.payOrderId = "PR-PAID";
    order.merchantOrderId = "RC-PAID";
    order.kind = sandbox::PaymentCashier::kRechargeKind;
    order.alias = demo().loginName;
    order.totalFen = 1234;
    ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
    ASSERT_TRUE(store().execute("UPDATE payment_orders SET status = 'paid' WHERE pay_order_id = 'PR-PAID'"));
    launchApp();
    signInDemo();
    settle();
    auto success = KVRechargeSuccessViewController::create();
    success->setRechargeAmount(1234);
    // Set before the push, because the request the page sends on appearing carries this id.
    success->setPayorderID("PR-PAID");
    homeNavigation()->pushViewController(success, false);
    ASSERT_TRUE(runMainUntil([&] { return success->isNeedAddRedPacketConnectView(); }, 30));
    settle();
    EXPECT_TRUE(driver().findByText("成功充值12.34元"));
    EXPECT_EQ(requestsTo(sandbox::CouponRole::kRechargeCouponsPath), 1u);
    // A plain page covers the success page and is popped again, which makes it appear a second
    // time and takes the count of requests from 1 to 2.
    homeNavigation()->pushViewController(CommonViewController::controller(), false);
    settle();
    homeNavigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(sandbox::CouponRole::kRechargeCouponsPath) == 2; }, 30))
        << "every appearance asks again";
    EXPECT_NE(lastDataText(sandbox::CouponRole::kRechargeCouponsPath).find("queryFlag=1&payOrderId=PR-PAID"),
        std::string::npos);
    settle();

    // The draw's reply is lost once: the card of a failed draw, whose refresh draws again.
    sandbox::SandboxServer::Fault fault;
    // Set after both queries were answered and for one request, so it hits the draw and the
    // refresh after it gets through.
    fault.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    fault.times = 1;
    apptest::appServer().setFault(
        sandbox::HostRole::BackEnd, sandbox::CouponRole::kRechargeCouponsPath, fault);
    ASSERT_TRUE(driver().tapText("立即去抢红包"));
    // The draw goes out 2 s after the tap; 2.1 s is just past that.
    advance(2.1);
    ASSERT_TRUE(runMainUntil([&] { return success->redPacketContentView() != nullptr; }, 30))
        << driver().describeScreen();
    settle();
    EXPECT_EQ(success->redPacketContentView()->redpacketType(), "07") << "a failed draw";
    // Taken as a base instead of a fixed number, so the check holds whether or not the server
    // counts the dropped draw.
    const std::size_t asked = requestsTo(sandbox::CouponRole::kRechargeCouponsPath);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("redpacket.refresh")))
        << driver().describeScreen();
    ASSERT_TRUE(
        runMainUntil([&] { return requestsTo(sandbox::CouponRole::kRechargeCouponsPath) == asked + 1; }, 30))
        << "the refresh asks at once, without the delay";
    settle();
    EXPECT_EQ(success->redPacketContentView()->redpacketType(), "01") << "the refresh drew: won";
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("redpacket.finish")));
    settle();
    // The success page was pushed straight on the home root, so one controller is left. In the
    // flow test, where a balance page lies below, the same button returns there.
    EXPECT_EQ(homeNavigation()->viewControllers().size(), 1u) << "without the balance page, back to the root";
}

} // namespace
