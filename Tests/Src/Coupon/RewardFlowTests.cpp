// The rewards as a user meets them: a recharge of 20 yuan, its prompt, the draw 2 s after the tap and
// the won card, then the won coupon under "电子券"; a scanned merchant-code payment whose reward card
// leads to the order result.

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Coupon/CouponTestSupport.h"
#include "Tests/Src/KVQRCodeScan/ScanTestSupport.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Src/Balance/Controller/KVBanlanceViewController.h"
#include "Src/Balance/Controller/KVRechargeSuccessViewController.h"
#include "Src/Coupon/Controller/KVScanRedPacketStep.h"
#include "Src/Coupon/View/CouponTableView.h"
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"
#include "Src/KVQRCodeScan/Controller/ScanQRCodeController.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"
#include "Platform/Device/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using platform::Value;
using sandbox::CouponRole;

// Recharge rewards: each test sets the activity, then rechargeTwentyYuan() goes from a signed-out
// launch to the success page, where the draw is offered.
class RewardFlowTest : public coupontest::CouponAppTest {
protected:
    // Returns void because ASSERT needs that, and a failed ASSERT leaves just this function, so
    // callers have to check HasFatalFailure() before they go on. The login comes up on the way,
    // after the tap on the balance row.
    void rechargeTwentyYuan()
    {
        launchApp();
        ASSERT_TRUE(minetab::openTab(driver())) << driver().describeScreen();
        ASSERT_TRUE(minetab::tapBalanceRow(driver()));
        signInThroughLoginPage();
        auto navigation = selectedNavigation();
        ASSERT_TRUE(
            runMainUntil([&] { return topClass(navigation) == KVBanlanceViewController::kClassName; }, 60));
        settle();
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("balance.recharge")));
        settle();
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("recharge.amount")));
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText("20"));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("recharge.next")));
        ASSERT_TRUE(waitForText("请输入普路摩支付密码", 60)) << driver().describeScreen();
        settle(2);
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
        ASSERT_TRUE(runMainUntil(
            [&] { return topClass(navigation) == KVRechargeSuccessViewController::kClassName; }, 60))
            << driver().describeScreen();
        settle();
    }
};

TEST_F(RewardFlowTest, ARechargeDrawsTwoSecondsAfterTheTapAndTheWonCouponIsListedUnderCoupons)
{
    CouponRole::Activity recharge;
    recharge.kind = "recharge";
    recharge.couponName = "充值红包券";
    // A single prize makes the draw's result certain: 1000 hundredths of a yuan, seen as 10元 on
    // the card and 10.00 in the list.
    recharge.prizes = { { 1000, 1 } };
    ASSERT_TRUE(CouponRole::setActivity(store(), recharge));
    rechargeTwentyYuan();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitForText("立即去抢红包")) << driver().describeScreen();
    // The prompt and the draw share path and service and differ in queryFlag, 1 for the prompt and
    // 2 for the draw, so which call was last matters here.
    const auto prompt = lastFields(CouponRole::kRechargeCouponsPath, "recharge_coupons_query");
    EXPECT_EQ(prompt["terminalId"], Value("12"));
    EXPECT_EQ(prompt["queryFlag"], Value("1"));
    // Counted after the prompt's own request, so one more means the draw.
    const std::size_t asked = requestsTo(CouponRole::kRechargeCouponsPath);
    ASSERT_TRUE(driver().tapText("立即去抢红包"));
    // 1.9 stops short of the 2 s and the 0.2 below passes them at 2.1; the pair pins the delay
    // from both sides.
    advance(1.9);
    runMainUntilIdle();
    EXPECT_EQ(requestsTo(CouponRole::kRechargeCouponsPath), asked) << "nothing before the 2 s";
    advance(0.2);
    ASSERT_TRUE(waitForText("恭喜您获得了:")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("10元")) << "whole yuan without decimals";
    EXPECT_EQ(
        lastFields(CouponRole::kRechargeCouponsPath, "recharge_coupons_query")["queryFlag"], Value("2"));
    settle(2);
    ASSERT_TRUE(driver().saveScreenshot(outputPath("reward-recharge-won.png")));
    EXPECT_EQ(CouponRole::coupons(store(), demo().loginName, "unused").size(), 3u)
        << "the win wrote a coupon";

    auto navigation = selectedNavigation();
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("redpacket.finish")));
    settle();
    EXPECT_EQ(topClass(navigation), KVBanlanceViewController::kClassName)
        << "完成 leaves to the balance page";
    navigation->popToRootViewControllerAnimated(false);
    settle(2);
    ASSERT_TRUE(minetab::tapCoupons(driver()));
    std::shared_ptr<CouponViewController> page;
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The controller can be on top before its records have come, so the wait also asks for
            // a filled list.
            page = std::dynamic_pointer_cast<CouponViewController>(navigation->topViewController());
            return page && !page->couponTableView()->dataArray()->empty();
        },
        30));
    settle(2);
    std::vector<std::string> names;
    for (const auto& record : *page->couponTableView()->dataArray())
        names.push_back(record.name);
    EXPECT_NE(std::find(names.begin(), names.end(), "充值红包券"), names.end()) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("10.00"));
}

// A win whose coupon cannot be stored is no win: the draw is undone and the page shows no prize.
TEST_F(RewardFlowTest, AWinWhoseCouponCannotBeStoredIsNotShownAndLeavesNoDraw)
{
    CouponRole::Activity recharge;
    recharge.kind = "recharge";
    recharge.couponName = "充值红包券";
    recharge.prizes = { { 1000, 1 } };
    ASSERT_TRUE(CouponRole::setActivity(store(), recharge));
    // Taken before the recharge, so the later comparison does not depend on how many coupons the
    // demo user starts with.
    const std::size_t held = CouponRole::coupons(store(), demo().loginName, "unused").size();
    rechargeTwentyYuan();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitForText("立即去抢红包")) << driver().describeScreen();
    // Made after the prompt and before the tap, so the insert it aborts is the one the draw makes.
    // A TEMP trigger lives with the database connection and is not written to the database file.
    ASSERT_TRUE(store().execute("CREATE TEMP TRIGGER block_coupon_insert BEFORE INSERT ON wallet_coupons "
                                "BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    const std::size_t asked = requestsTo(CouponRole::kRechargeCouponsPath);
    ASSERT_TRUE(driver().tapText("立即去抢红包"));
    advance(2.1);
    // The next checks look for absence and would pass at once, so the request count first shows
    // that the draw has reached the server.
    ASSERT_TRUE(runMainUntil([&] { return requestsTo(CouponRole::kRechargeCouponsPath) > asked; }, 30));
    settle(2);
    EXPECT_FALSE(driver().findByText("恭喜您获得了:")) << driver().describeScreen();
    EXPECT_EQ(CouponRole::coupons(store(), demo().loginName, "unused").size(), held);
    EXPECT_TRUE(store().query("SELECT * FROM reward_draws WHERE kind = 'recharge'").empty())
        << "the failed draw is undone, so the order may draw again";
    ASSERT_TRUE(store().execute("DROP TRIGGER block_coupon_insert"));
}

TEST_F(RewardFlowTest, ADrawWithAFullBoxShowsItsCardAndWinsNothing)
{
    CouponRole::Activity recharge;
    recharge.kind = "recharge";
    // A limit of 0 is reached before the first draw, so the 500 prize cannot be won whatever the
    // draw gives.
    recharge.accountLimit = 0;
    recharge.prizes = { { 500, 1 } };
    ASSERT_TRUE(CouponRole::setActivity(store(), recharge));
    rechargeTwentyYuan();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(waitForText("立即去抢红包"));
    ASSERT_TRUE(driver().tapText("立即去抢红包"));
    advance(2.1);
    // The success page is still on top and the card is read from it; a null card means the draw's
    // answer has not been shown yet.
    auto success = std::dynamic_pointer_cast<KVRechargeSuccessViewController>(
        selectedNavigation()->topViewController());
    ASSERT_TRUE(success);
    ASSERT_TRUE(runMainUntil([&] { return success->redPacketContentView() != nullptr; }, 30));
    EXPECT_EQ(success->redPacketContentView()->redpacketType(), "05");
    EXPECT_TRUE(driver().findByText("您的红包已经塞满了，用红包购物吧！"));
    EXPECT_EQ(CouponRole::coupons(store(), demo().loginName, "unused").size(), 2u) << "nothing won";
}

// Scan rewards: payScannedOrder() makes the payment, and the draw then follows without a tap.
class ScanRewardFlowTest : public coupontest::CouponAppTest {
protected:
    void SetUp() override
    {
        CouponAppTest::SetUp();
        // A fatal failure in the base SetUp returns to here, not out of the test, so it has to be
        // checked before the role is installed.
        if (HasFatalFailure())
            return;
        sandbox::QRCodeRole::install(apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole());
        // This state is static: without the reset in TearDown a later test would find the camera
        // already authorised.
        platform::device::Camera::setAuthorizationStatus(platform::device::CameraAuthorization::Authorized);
    }
    void TearDown() override
    {
        platform::device::Camera::setAuthorizationStatus(
            platform::device::CameraAuthorization::NotDetermined);
        CouponAppTest::TearDown();
    }
    // A scanned order paid in the legacy cashier with the six digits, up to the cashier's success moment.
    std::shared_ptr<ScanQRCodeController> payScannedOrder(const std::string& payOrderId)
    {
        // The order is put straight into the cashier under the demo user's name; 1234 fen is 12.34
        // yuan.
        sandbox::PaymentCashier::Order order;
        order.payOrderId = payOrderId;
        order.merchantOrderId = "M" + payOrderId;
        order.alias = demo().loginName;
        order.totalFen = 1234;
        EXPECT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
        // One text serves twice: it is registered for the order here and drawn into the camera
        // picture below, so the two have to be identical.
        const std::string code = "https://pay.plumora.example/o/" + payOrderId;
        EXPECT_TRUE(sandbox::QRCodeRole::addOrderCode(store(), code, "qrpay", payOrderId));
        launchApp();
        signInDemo();
        settle();
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("home.scan"))) << driver().describeScreen();
        std::shared_ptr<ScanQRCodeController> scan;
        EXPECT_TRUE(runMainUntil(
            [&] {
                scan = std::dynamic_pointer_cast<ScanQRCodeController>(homeNavigation()->topViewController());
                // Waits for reading to begin as well as for the page, so the frame is fed to a
                // running scan.
                return scan && scan->isReading();
            },
            10));
        // Without a capture session there is nothing to feed; callers ASSERT on the result, which
        // this function cannot do as it returns a value.
        if (!scan || !scan->captureSession())
            return nullptr;
        EXPECT_TRUE(scan->captureSession()->feedFrame(cameraPictureOf(code, scan->rectOfInterest())));
        EXPECT_TRUE(waitForText("请输入普路摩支付密码", 60)) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        EXPECT_TRUE(driver().typeText(demo().simplePayPassword));
        advance(0.15);
        // Paid is read from the sandbox's store, not from the screen; advancing by the cashier's
        // success moment then lets the reward step begin.
        EXPECT_TRUE(runMainUntil(
            [&] { return sandbox::PaymentCashier::orderStatus(store(), payOrderId) == "paid"; }, 60));
        advance(kCashierSuccessMoment);
        runMainUntilIdle();
        return scan;
    }
};

TEST_F(ScanRewardFlowTest, TwoSecondsAfterAScanPaymentTheWonCardShowsAndItsOrderButtonOpensTheOrder)
{
    auto scan = payScannedOrder("PQ-RW-1");
    ASSERT_TRUE(scan);
    // The step has to exist before the clock moves, since the 2 s are measured from here.
    ASSERT_TRUE(runMainUntil([&] { return KVScanRedPacketStep::current() != nullptr; }, 30));
    advance(1.9);
    runMainUntilIdle();
    // A plain 0 can be demanded, as the draw is the first call on this path; the recharge tests
    // compare with a count because their prompt uses the path too.
    EXPECT_EQ(requestsTo(CouponRole::kScanGrabPath), 0u) << "nothing before the 2 s";
    advance(0.2);
    ASSERT_TRUE(runMainUntil(
        [&] {
            auto step = KVScanRedPacketStep::current();
            return step && step->contentView();
        },
        30))
        << driver().describeScreen();
    const auto fields = lastFields(CouponRole::kScanGrabPath, "calcute_and_grab_coupon", "POST");
    EXPECT_EQ(fields["payOrderId"], Value("PQ-RW-1"));
    EXPECT_EQ(fields["accountNo"], Value(UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO()));
    EXPECT_FALSE(fields["equipmentId"].string().empty());
    auto card = KVScanRedPacketStep::current()->contentView();
    EXPECT_EQ(card->redpacketType(), "14");
    EXPECT_TRUE(card->isShowShareBtn()) << "the Activity004 share settings came back";
    settle(3);
    // This test sets no activity of its own, so the amount comes from what the setup left in the
    // sandbox.
    EXPECT_TRUE(driver().findByText("14元")) << driver().describeScreen();
    ASSERT_TRUE(driver().saveScreenshot(outputPath("reward-scan-won.png")));
    ASSERT_TRUE(driver().tap(card->showOrderBtn()));
    ASSERT_TRUE(
        runMainUntil([&] { return topClass(homeNavigation()) == "KVBillManageRootViewController"; }, 30))
        << topClass(homeNavigation());
}

TEST_F(ScanRewardFlowTest, AnOrderAlreadyDrawnGetsTheAlertAndThenTheOrder)
{
    // Written before the payment under the same order number, so when the step draws, the server
    // finds a draw already made and refuses another.
    ASSERT_TRUE(store().execute(
        "INSERT INTO reward_draws VALUES('scan','PQ-RW-2',?,'won',100,'',0)", { Value(demo().loginName) }));
    auto scan = payScannedOrder("PQ-RW-2");
    ASSERT_TRUE(scan);
    // Past the 2 s, which run here as they do for a first draw.
    advance(2.1);
    ASSERT_TRUE(waitForText("该订单已参与过抢红包活动")) << driver().describeScreen();
    // The order page opens after the alert is confirmed, with no card and no order button in
    // between.
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    ASSERT_TRUE(
        runMainUntil([&] { return topClass(homeNavigation()) == "KVBillManageRootViewController"; }, 30))
        << topClass(homeNavigation());
}

} // namespace
