// The cashier's layout frame, list row and formatting: tables of pay methods and what they make.

#include "Tests/VAZUdoVAD/Kit/WQKitTest.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Controller/WQSampleCashierController.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierContentFrame.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierListView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQCashierVoucherModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQConfirmPayButton.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQPaySuccessHintView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQProtocalView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQSafeMountView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQProtocolModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Flow/WQPayCommon.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using platform::gfx::Rect;

Value wqLayoutMode(Value promotion, bool checked = true)
{
    return Value::dictionary({ { "name", "账户余额" }, { "payTypeCode", "QAV_BALANCE" }, { "isUsable", true },
        { "isChecked", checked }, { "finalPayAmount", "1000" }, { "promotion", std::move(promotion) } });
}

Value wqCoupon(const char* name, const char* fen)
{
    return Value::dictionary({ { "couponName", name }, { "showAmount", fen } });
}

class CashierLayoutTest : public WQKitTest {
protected:
    std::shared_ptr<WQCashierContentFrame> frameFor(Value mode, Value extra = {})
    {
        auto data = Value::dictionary({ { "payModeStamp", Value::array({ std::move(mode) }) } });
        if (extra.isDictionary())
            for (const auto& [key, value] : extra.dictionaryItems())
                data.set(key, value);
        auto model = std::make_shared<WQMCashierInitModel>(data);
        WQDataCenter::sharedInstance().setCashierInitModel(model);
        auto frame = std::make_shared<WQCashierContentFrame>();
        frame->setCashierViewModel(model);
        return frame;
    }
};

struct VoucherCase {
    const char* name;
    Value promotion;
    Value extra;
    std::vector<std::int64_t> kinds;
    double discountHeight;
    std::string firstSaving;
};

TEST_F(CashierLayoutTest, DiscountLinesFollowThePayMethodsPromotion)
{
    const Value randomSale
        = Value::dictionary({ { "isChannelRandomSales", true }, { "activityName", "随机立减" } });
    const Value orderRandom = Value::dictionary(
        { { "orderRandomSales", Value::dictionary({ { "isOrderRandomSales", true } }) } });
    const std::vector<VoucherCase> cases = {
        { "two coupons and a channel random sale",
            Value::dictionary(
                { { "qavCouponsInfo",
                      Value::dictionary({ { "couponsInfo",
                          Value::array({ wqCoupon("满减券", "500"), wqCoupon("新人券", "100") }) } }) },
                    { "channelRandomSales", randomSale } }),
            {}, { 32, 32, 1 }, 74, "-5.00" },
        { "channel and order random sales", Value::dictionary({ { "channelRandomSales", randomSale } }),
            orderRandom, { 1 }, 37, "" },
        { "the order's random sale alone", Value::dictionary(), orderRandom, { 4 }, 37, "" },
        { "a fixed sale that is no channel sale",
            Value::dictionary({ { "qavSalesInfo",
                Value::dictionary({ { "salesInfo",
                    Value::array({ Value::dictionary({ {
                                                           "activityName",
                                                           "立减",
                                                       },
                        { "orderSaleAmount", "200" }, { "isChannelSale", false } }) }) } }) } }),
            {}, { 16 }, 37, "-2.00" },
        { "no promotion", Value::dictionary(), {}, {}, 0, "" },
    };
    for (const auto& c : cases) {
        auto frame = frameFor(wqLayoutMode(c.promotion), c.extra);
        std::vector<std::int64_t> kinds;
        for (const auto& line : frame->couponDetailList())
            kinds.push_back(line->type());
        EXPECT_EQ(kinds, c.kinds) << c.name;
        EXPECT_EQ(frame->discountViewF().size.height, c.discountHeight) << c.name;
        if (!c.firstSaving.empty()) {
            ASSERT_FALSE(frame->couponDetailList().empty()) << c.name;
            EXPECT_EQ(frame->couponDetailList()[0]->saveMoney(), std::optional<std::string>(c.firstSaving))
                << c.name;
        }
    }
}

TEST_F(CashierLayoutTest, FramesStackUnderTheTitleBarAndTheHiddenRowMovesTheDiscountsUp)
{
    auto frame = frameFor(wqLayoutMode(Value::dictionary(), false));
    EXPECT_TRUE(frame->couponDetailList().empty()) << "no checked mode, no line";
    const double w = 375;
    const double p = 440;
    EXPECT_EQ(frame->cashierDeskF(), Rect(0, 0, w, p));
    EXPECT_EQ(frame->topLineFrame(), Rect(0, 50 - 0.5, w, 0.5));
    EXPECT_EQ(frame->paymentAmountViewF(), Rect(0, 50, w, 89));
    EXPECT_EQ(frame->payMethodViewF(), Rect(0, 139, w, 49));
    EXPECT_EQ(frame->payDetailScrollViewF(), Rect(0, 188, w, 74));
    EXPECT_EQ(frame->confirmPaymentButtonF(), Rect(14, p - 55, w - 28, 40));
    EXPECT_EQ(frame->discountViewF().size.height, 0);
    frame->makeFramesWithHiddenPayMehod();
    EXPECT_EQ(frame->payDetailScrollViewF(), Rect(0, 139, w, 74));
    EXPECT_EQ(frame->payMethodViewF(), Rect(0, 0, 0, 0));
    frame->makeFrames();
    EXPECT_EQ(frame->payMethodViewF(), Rect(0, 139, w, 49));
}

TEST_F(CashierLayoutTest, HidingTheRowsArrowWidensTheValueByTheArrowAndSevenPoints)
{
    auto row = WQCashierListView::initWithFrame(Rect(0, 0, 375, 49));
    row->loadPayMethodSetting();
    row->layoutIfNeeded();
    const double withArrow = row->midLabel()->frame().origin.x + row->midLabel()->frame().size.width;
    const double arrow = row->rightImageView()->frame().size.width;
    row->setIsHiddenRightImage(true);
    const double without = row->midLabel()->frame().origin.x + row->midLabel()->frame().size.width;
    EXPECT_DOUBLE_EQ(without - withArrow, arrow + 7);
    EXPECT_EQ(row->leftLabel()->text(), "支付方式");
    EXPECT_TRUE(row->redDotView()->isHidden());
}

TEST_F(CashierLayoutTest, TheCreditTitleAndTheStruckPriceAreFormatted)
{
    auto credit = WQSampleCashierController::makePayModeWithInstallmentHint("6期");
    EXPECT_EQ(credit.string(), "青禾(6期)");
    auto struck = WQSampleCashierController::formatOriginalCost("12.34");
    EXPECT_EQ(struck.string(), "￥12.34");
}

TEST_F(CashierLayoutTest, TheConfirmButtonLocksWhileLoadingAndComesBackWithTheLastNormalText)
{
    auto button = WQConfirmPayButton::initWithFrame(Rect(0, 0, 300, 40));
    EXPECT_EQ(button->displayedText(), "确认支付");
    button->startLoadingWithText("支付中...");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->displayedText(), "支付中...");
    button->setNormalText("同意协议并支付");
    EXPECT_EQ(button->displayedText(), "同意协议并支付");
    button->stopLoading();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->displayedText(), "同意协议并支付");
}

TEST_F(CashierLayoutTest, AgreementLinksSitTwoPointsApartAndAnEmptyListIsNothing)
{
    auto links = WQProtocalView::initWithFrame(Rect(0, 0, 375, 15));
    links->setProtocolList({});
    EXPECT_EQ(links->containtView()->frame().size.width, 0);
    links->setProtocolList({ std::make_shared<WQProtocolModel>("《甲协议》", "https://a.example/1"),
        std::make_shared<WQProtocolModel>("《乙协议》", "javascript:alert(1)") });
    const auto& buttons = links->containtView()->subviews();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_DOUBLE_EQ(buttons[1]->frame().origin.x, buttons[0]->frame().size.width + 2);
    links->goReadprotocol(1);
    EXPECT_FALSE(caller_->presentedViewController() || navigation_->presentedViewController())
        << "only http(s) agreements open";
    links->goReadprotocol(0);
    EXPECT_TRUE(navigation_->presentedViewController() || caller_->presentedViewController());
}

TEST_F(CashierLayoutTest, TheCheckMarkRunsOnceAtATimeAndStopStillReachesTheCompletion)
{
    auto hint = WQPaySuccessHintView::createPaySuccessHintView();
    int completions = 0;
    hint->setCompletion([&] { ++completions; });
    hint->startAnimation();
    hint->startAnimation();
    EXPECT_EQ(hint->layer().sublayers().size(), 1u) << "a second start while running adds nothing";
    driver().advance(1.0);
    EXPECT_EQ(hint->currentStep(), 2);
    hint->stop();
    runMainUntilIdle();
    EXPECT_EQ(hint->currentStep(), 3) << "a cut step hands on to the next";
    driver().advance(0.5);
    EXPECT_EQ(completions, 1);
    hint->startAnimation();
    EXPECT_EQ(hint->layer().sublayers().size(), 1u) << "a replay starts from the disc alone";
    driver().advance(2.0);
    EXPECT_EQ(completions, 2);
}

TEST_F(CashierLayoutTest, TheLogoViewSweepsEveryTwoAndAHalfSecondsUntilStopped)
{
    auto mount = WQSafeMountView::create(Rect(0, 0, 80, 80));
    mount->startAnimation();
    mount->startAnimation();
    EXPECT_EQ(mount->sweepCount(), 1);
    driver().advance(2.0);
    driver().advance(0.5);
    EXPECT_EQ(mount->sweepCount(), 2);
    mount->stopAnimation();
    driver().advance(5.0);
    EXPECT_EQ(mount->sweepCount(), 2);
    EXPECT_FALSE(mount->isRuning());
    mount->startAnimation();
    EXPECT_EQ(mount->sweepCount(), 3);
}

} // namespace

namespace {

TEST_F(CashierLayoutTest, TheWalletJumpOpensOnlyThePasswordSchemeOrTheAppStorePage)
{
    auto& application = platform::ui::Application::shared();
    application.setInstalledSchemes({ "kvmpaypwd", "itms-apps" });
    const auto before = application.openedURLs().size();
    WQPayCommon::openPlumyAppOrAppStoreByIsSamplePwd(true);
    WQPayCommon::openPlumyAppOrAppStoreByIsSamplePwd(false);
    ASSERT_EQ(application.openedURLs().size(), before + 2);
    EXPECT_EQ(application.openedURLs()[before], "kvmpaypwd://?passcodetype=sample");
    EXPECT_EQ(application.openedURLs()[before + 1], "kvmpaypwd://?passcodetype=complex");
    application.setInstalledSchemes({ "itms-apps" });
    WQPayCommon::openPlumyAppOrAppStoreByIsSamplePwd(true);
    ASSERT_EQ(application.openedURLs().size(), before + 3);
    EXPECT_EQ(application.openedURLs().back(), WQDataCenter::appStoreURL())
        << "no wallet app: its App Store page";
    application.setInstalledSchemes({});
    WQPayCommon::openPlumyAppOrAppStoreByIsSamplePwd(true);
    EXPECT_EQ(application.openedURLs().size(), before + 3) << "nothing that cannot be opened";
}

} // namespace
