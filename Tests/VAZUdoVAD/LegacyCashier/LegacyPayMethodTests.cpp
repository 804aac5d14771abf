/*
 * Checks how the legacy cashier offers, shows and changes pay methods, from the panel that comes
 * first for an account to be activated to the one that slides over an open cashier. The flows tap
 * real rows and links, then compare the cashier's mode, the data center's list and the order in
 * the sandbox. Because rows stand in the order of the modes in the data center, a test finds a row
 * by searching that list. The agreement link, refused payments and orders without any mode are
 * also followed, while the row texts and the panel's height are checked from tables of cases.
 */
#include "Tests/VAZUdoVAD/LegacyCashier/LegacyCashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVCashierContentFrame.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/View/QAVPayMethodCell.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

class LegacyPayMethodTest : public legacytest::LegacyCashierFlowTest {
protected:
    // Null when no popup is open and also when the popup is the cashier, so one call tells which
    // of the two screens is shown.
    std::shared_ptr<QAVSelectPayMethodController> firstScreen()
    {
        return std::dynamic_pointer_cast<QAVSelectPayMethodController>(wq_popupViewController(*caller_));
    }

    // Looks at the caller first and then at the navigation controller around it, since either may
    // have presented the page.
    std::shared_ptr<platform::ui::ViewController> presented()
    {
        auto own = caller_->presentedViewController();
        return own ? own : navigation_->presentedViewController();
    }

    // The index in the data center's list is also the table row. It is -1 when the account has no
    // such mode, which callers must rule out before tapping.
    long rowOf(const std::string& payMode)
    {
        const auto& modes = WQDataCenter::sharedInstance().cashierInitModel()->payModeStamp();
        for (long i = 0; i < static_cast<long>(modes.size()); ++i)
            if (modes[i]->payMode() == std::optional<std::string>(payMode))
                return i;
        return -1;
    }

    void tapRow(const std::shared_ptr<QAVSelectPayMethodController>& panel, long row)
    {
        auto cell = panel->tableView()->cellForRowAtIndexPath(platform::ui::IndexPath(row, 0));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(driver().tap(cell));
    }
};

TEST_F(LegacyPayMethodTest, AnAccountToActivateChoosesFirstAndTheChosenModeFadesTheCashierIn)
{
    openLegacyOrder("P8701", 900, [](PaymentCashier::Account& account) { account.activated = false; });
    auto panel = firstScreen();
    ASSERT_TRUE(panel) << "not activated: the pay-method panel is the first screen";
    EXPECT_TRUE(panel->isFirstIn());
    EXPECT_EQ(QAVPayCommon::recordedOpenings().back(), "showPayModeSelectedView");
    EXPECT_TRUE(driver().findByText("选择支付方式"));
    EXPECT_TRUE(driver().findByText("﹢使用新的银行卡支付"));
    driver().saveScreenshot(outputPath("legacy-pay-methods.png"));
    // Searched for and not written as a number, because the position depends on the modes the
    // server offers for the demo account.
    const long card = rowOf("QuickPay");
    ASSERT_GE(card, 0);

    tapRow(panel, card);
    // After 0.05 s the panel must still be there; the next 0.1 s brings the total to 0.15 s, past
    // the delay, and the last second covers the change of screens.
    driver().advance(0.05);
    EXPECT_EQ(firstScreen(), panel) << "the tap answers 0.1 s later";
    driver().advance(0.1);
    runMainUntilIdle();
    driver().advance(1);
    auto desk = cashier();
    ASSERT_TRUE(desk) << "333333: the cashier once the panel has gone";
    EXPECT_EQ(QAVPayCommon::recordedOpenings().back(), "showCashierDeskViewByAnimationType:0");
    ASSERT_TRUE(desk->payModeStamp());
    EXPECT_EQ(desk->payModeStamp()->payMode(), std::optional<std::string>("QuickPay"));
    const auto& modes = WQDataCenter::sharedInstance().cashierInitModel()->payModeStamp();
    // Checks every mode, so a mark left on the previous choice fails the test as well as a missing
    // one on the new mode.
    for (long i = 0; i < static_cast<long>(modes.size()); ++i)
        EXPECT_EQ(modes[i]->isChecked(), i == card) << "the chosen mode is the one checked";
    EXPECT_EQ(caller_->cancels, 0);
}

TEST_F(LegacyPayMethodTest, ClosingTheFirstScreenCancelsOnceAndANewCardOpensTheCardAddingWithoutAnEnd)
{
    openLegacyOrder("P8702", 900, [](PaymentCashier::Account& account) { account.activated = false; });
    ASSERT_TRUE(firstScreen());
    ASSERT_TRUE(driver().tap(firstScreen()->closeCashierDeskButton()));
    driver().advance(1);
    EXPECT_FALSE(wq_popupViewController(*caller_));
    EXPECT_EQ(caller_->cancels, 1);
    EXPECT_FALSE(cashier());

    // Opens the panel again from the data the first opening left in the data center, without
    // handing over a new order.
    QAVPayCommon::showPayModeSelectedView();
    driver().advance(1);
    ASSERT_TRUE(firstScreen());
    ASSERT_TRUE(driver().tapText("﹢使用新的银行卡支付"));
    driver().advance(1);
    EXPECT_FALSE(wq_popupViewController(*caller_)) << "444444: the panel goes and nothing follows it";
    auto nav = std::dynamic_pointer_cast<QAVBaseNavgationController>(presented());
    ASSERT_TRUE(nav);
    EXPECT_TRUE(std::dynamic_pointer_cast<QAVAddBankCardController>(nav->topViewController()));
    // The count stays at the one cancel from closing the panel earlier: going on to add a card
    // ends the panel but not the payment.
    EXPECT_EQ(caller_->cancels, 1);
    EXPECT_TRUE(caller_->finished.empty());
}

TEST_F(LegacyPayMethodTest, ChangingToCreditPayLaysOutTheInstalmentLineAndThePaymentUsesTheNewMode)
{
    openLegacyOrder("P8703", 1000, [](PaymentCashier::Account& account) {
        // A free credit limit makes CreditPay usable, while the untouched demo balance keeps
        // BalancePay as the first proposal.
        account.creditLimitFen = 500000;
        account.creditUsedFen = 0;
    });
    auto desk = cashier();
    ASSERT_TRUE(desk);
    ASSERT_EQ(desk->payModeStamp()->payMode(), std::optional<std::string>("BalancePay"));
    EXPECT_FALSE(desk->installmentButton()->superview());
    // Taken before the change, so the line's 18 points can be checked as a difference and not as a
    // fixed height.
    const double simpleHeight = desk->contentFrame()->cashierDeskF().size.height;
    ASSERT_TRUE(driver().tapText("更换>"));
    driver().advance(QAVCashierController::kSlideDuration + 0.1);
    auto panel = desk->selectPayMethodController();
    ASSERT_TRUE(panel->view()->superview()) << "the panel slid in over the content";
    EXPECT_FALSE(panel->isFirstIn());
    // The panel has reached the left edge and the content has moved out beyond it, so the two
    // slide together.
    EXPECT_EQ(panel->view()->frame().origin.x, 0);
    EXPECT_LT(desk->cashierContentView()->frame().origin.x, 0);

    const long credit = rowOf("CreditPay");
    ASSERT_GE(credit, 0);
    tapRow(panel, credit);
    // Covers the row's 0.1 s answer delay and one slide; the second advance leaves time for
    // another slide before the final positions are checked.
    driver().advance(0.1 + QAVCashierController::kSlideDuration + 0.1);
    driver().advance(QAVCashierController::kSlideDuration + 0.1);
    EXPECT_FALSE(panel->view()->superview()) << "the panel slid out";
    EXPECT_EQ(desk->cashierContentView()->frame().origin.x, 0);
    ASSERT_EQ(desk->payModeStamp()->payMode(), std::optional<std::string>("CreditPay"));
    EXPECT_EQ(desk->payMethodLable()->text(), "使用" + desk->payModeStamp()->payModeTitle() + "支付");
    EXPECT_TRUE(desk->installmentButton()->superview()) << "credit pay with instalments gets its line";
    // Both the computed frame and the view itself must have grown, which shows that the new layout
    // was applied.
    EXPECT_EQ(desk->contentFrame()->cashierDeskF().size.height, simpleHeight + 18);
    EXPECT_EQ(desk->cashierContentView()->frame().size.height, simpleHeight + 18);
    EXPECT_FALSE(desk->protocolUrlButton()->superview()) << "activated credit with auto-repay: no agreement";

    typeDigits("135790");
    // The mode must reach the server too: the request names CreditPay, and the used credit goes
    // from 0 to the order's 1000 fen.
    EXPECT_EQ(lastLegacySubmission()["payMode"], Value("CreditPay"));
    EXPECT_EQ(PaymentCashier::orderStatus(store(), "P8703"), "paid");
    EXPECT_EQ(PaymentCashier::creditUsedFen(store(), demo_.alias), 1000);
}

TEST_F(LegacyPayMethodTest, AnotherPayMethodAfterARefusalOpensThePanel)
{
    // The refusal is prepared before the order is opened, so it is in place when the digits
    // trigger the submission.
    ASSERT_TRUE(PaymentServer::setReply(store(), QAVCashierController::kSubmitPath,
        Value::dictionary({ { "success", false }, { "errorCode", "PAY099" }, { "message", "暂不可用" } })));
    openLegacyOrder("P8704", 300);
    ASSERT_TRUE(cashier());
    typeDigits("135790");
    // The submission has already ended here, but the alert may follow later, so it is waited for
    // separately.
    ASSERT_TRUE(runMainUntil([] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->tag(), QAVPayCommon::kTagOtherPayMethod);
    ASSERT_TRUE(driver().tapAlertButton("其他付款方式"));
    driver().advance(1);
    // The panel opens inside the cashier that is still up, and the refusal does not count as a
    // cancel.
    EXPECT_TRUE(cashier()->selectPayMethodController()->view()->superview());
    EXPECT_EQ(caller_->cancels, 0);
}

TEST_F(LegacyPayMethodTest, TheAgreementLinkOpensTheModesAgreementAndAnUnknownOneFallsBackToTheGenericOne)
{
    struct Case {
        const char* bank;
        const char* loaded;
        bool ownTitle;
    };
    const std::string base = paymenttest::server().baseURL(sandbox::HostRole::StaticResources, true)
        + "/qavClientApp/bank/QuickPayment/SigningDoc/";
    int index = 0;
    for (const Case& c :
        { Case { "ICBC", "ICBC.htm", true }, Case { "NOSUCHBANK", "QAVQuickPayment.htm", false } }) {
        SCOPED_TRACE(c.bank);
        // Each case needs an unpaid order of its own: index gives P8705 and then P8706.
        openLegacyOrder("P870" + std::to_string(5 + index++), 300);
        auto desk = cashier();
        ASSERT_TRUE(desk);
        auto mode = desk->payModeStamp();
        // The link is changed on the mode object the cashier already holds, so the cashier has to
        // apply its mode again before the agreement button is checked.
        mode->setProtocolUrl(base + c.bank + ".htm");
        desk->setDefaultPayModeWith(-1, true);
        ASSERT_TRUE(desk->protocolUrlButton()->superview());
        ASSERT_TRUE(driver().tapText("《使用协议》"));
        driver().advance(1);
        auto nav = std::dynamic_pointer_cast<QAVBaseNavgationController>(presented());
        ASSERT_TRUE(nav);
        auto agreement
            = std::dynamic_pointer_cast<WQBankAgreementServiceViewController>(nav->topViewController());
        ASSERT_TRUE(agreement);
        EXPECT_EQ(agreement->titleString(), mode->name().value_or("") + "使用协议");
        // The address stays empty until a page has loaded. For the unknown bank it must then be
        // the generic page, not the one first asked for.
        ASSERT_TRUE(runMainUntil([&] { return !agreement->loadedURLString().empty(); }));
        runMainUntilIdle();
        EXPECT_EQ(agreement->loadedURLString(), base + c.loaded);
        // The title asked for still names the mode, but the label shows the generic title after
        // the fallback, so it matches the page on screen.
        EXPECT_EQ(agreement->titleLabel()->text(),
            c.ownTitle ? agreement->titleString() : std::string("快捷支付协议"));
        EXPECT_NE(agreement->webView()->bodyText().find("快捷支付"), std::string::npos);
        EXPECT_TRUE(cashier()) << "the cashier stays beneath";
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQBankAgreementService_back")));
        driver().advance(1);
        EXPECT_FALSE(presented());
        // Takes down the cashier so that the second case starts from a caller without a popup.
        wq_dismissPopupViewController(*caller_);
        runMainUntilIdle();
    }
}

TEST_F(LegacyPayMethodTest, AnOrderWithoutPayModesOpensTheCardAddingWhoseBackAsksBeforeCancelling)
{
    // An empty list of modes is the point of this reply; the order, an activated account and the
    // security flags are there so that the lack of modes is what decides the screen.
    const Value data = Value::dictionary({ { "payModeStamp", Value::array() },
        { "orderInfo", Value::dictionary({ { "payOrderId", "P8710" }, { "totalFee", "300" } }) },
        { "qavAccountUserInfoList", Value::array({ Value::dictionary({ { "isActivate", true } }) }) },
        { "security", Value::dictionary({ { "isReqPaymentPwd", true }, { "isOpenPhonePwd", true } }) } });
    // Must be set before the order is opened, as the cashier asks this path first.
    ASSERT_TRUE(PaymentServer::setReply(store(), legacytest::kLegacyRepayInit,
        Value::dictionary(
            { { "success", true }, { "errorCode", "" }, { "message", "" }, { "data", data } })));
    openLegacyOrder("P8710", 300);
    EXPECT_FALSE(wq_popupViewController(*caller_)) << "no popup";
    EXPECT_EQ(QAVPayCommon::recordedOpenings().back(), "showCashierWithoutPayMode");
    auto nav = std::dynamic_pointer_cast<QAVBaseNavgationController>(presented());
    ASSERT_TRUE(nav);
    auto adding = std::dynamic_pointer_cast<QAVAddBankCardController>(nav->topViewController());
    ASSERT_TRUE(adding);
    EXPECT_TRUE(driver().findByText("添加新卡"));
    // Going back does not leave the page at once but asks first; the caller hears of the cancel
    // after the answer "是", and once.
    adding->backAction();
    ASSERT_EQ(platform::ui::AlertView::visibleAlerts().size(), 1u);
    EXPECT_EQ(platform::ui::AlertView::visibleAlerts().front()->message(), "付款未完成，是否放弃支付?\n\n");
    ASSERT_TRUE(driver().tapAlertButton("是"));
    driver().advance(1);
    EXPECT_FALSE(presented());
    EXPECT_EQ(caller_->cancels, 1);
}

TEST(LegacyPayMethodCellTest, TheRowTextsFollowTheModesKind)
{
    struct Case {
        const char* name;
        Value mode;
        std::string title;
        std::string more;
        std::optional<std::string> limit;
    };
    // Amounts are texts in fen and are shown in yuan: a balance of "1234" becomes 12.34, and a
    // single limit of "500000" becomes 5000. A card shows its tail in place of a balance, and
    // credit pay shows its tips where others show limits.
    const std::vector<Case> cases = {
        { "card",
            Value::dictionary({ { "payMode", "QuickPay" }, { "singleLimit", "500000" },
                { "dayLimit", "2000000" },
                { "qpayStamp",
                    Value::dictionary(
                        { { "bankName", "工商银行" }, { "typecn", "储蓄卡" }, { "endNum", "1234" } }) } }),
            "工商银行  储蓄卡 ", "(尾号1234)", std::string("限额：5000元/笔,20000元/日") },
        { "credit with tips",
            Value::dictionary({ { "payMode", "CreditPay" }, { "name", "青禾" }, { "tips", "分期免息" },
                { "balance", "0" } }),
            "青禾 ", "(0.00元可用)", std::string("分期免息") },
        { "credit without tips",
            Value::dictionary({ { "payMode", "CreditPay" }, { "name", "青禾" }, { "balance", "0" } }),
            "青禾 ", "(0.00元可用)", std::nullopt },
        { "balance",
            Value::dictionary({ { "payMode", "BalancePay" }, { "name", "账户余额" }, { "balance", "1234" } }),
            "账户余额 ", "(12.34元可用)", std::nullopt },
        { "other with limits",
            Value::dictionary({ { "payMode", "Other" }, { "name", "其他" }, { "balance", "100" },
                { "singleLimit", "10000" }, { "monthSumLimit", "300000" } }),
            "其他 ", "(1.00元可用)", std::string("限额：100元/笔,3000元/月") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const WQMPayModeStamp mode(c.mode);
        EXPECT_EQ(QAVPayMethodCell::payModelTitle(mode), c.title);
        EXPECT_EQ(QAVPayMethodCell::moreInfoTitle(mode), c.more);
        EXPECT_EQ(QAVPayMethodCell::limitTitle(mode), c.limit);
        auto cell = QAVPayMethodCell::create();
        // The size is set before the model, and the layout is forced, so the frames can be read
        // without a window or a running main loop.
        cell->setFrame(platform::gfx::Rect(0, 0, 300, 60));
        cell->setInfoModel(std::make_shared<WQMPayModeStamp>(c.mode));
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->limitLable()->isHidden(), !c.limit);
        // The branch goes by the case's name and not by its limit text: credit without tips also
        // hides its limit line but keeps the title in the upper place, while a balance row centres
        // it over the full 60 points.
        const bool upper = std::string(c.name) != "balance";
        if (upper)
            EXPECT_LT(cell->payMethodTitleLable()->frame().maxY(), cell->limitLable()->frame().origin.y)
                << "the title sits above the limit line";
        else
            EXPECT_EQ(cell->payMethodTitleLable()->frame(),
                platform::gfx::Rect(20, 0, cell->payMethodTitleLable()->frame().size.width, 60))
                << "without a limit line the title fills the row's height";
        // The second text starts where the title ends, so its place follows the width of the
        // title.
        EXPECT_EQ(cell->moreInfoLabel()->frame().origin.x, cell->payMethodTitleLable()->frame().maxX());
    }
}

TEST_F(LegacyPayMethodTest, TheListIsAsHighAsItsRowsAndTheFooterUpTo333Points)
{
    struct Case {
        int modes;
        double height;
    };
    // The heights fit 60 points for each row and 60 for the footer: 3 modes give 3 * 60 + 60 =
    // 240. Five would need 360 and are held at 333, as are seven.
    for (const Case& c : { Case { 1, 120 }, Case { 3, 240 }, Case { 5, 333 }, Case { 7, 333 } }) {
        SCOPED_TRACE(c.modes);
        Value modes = Value::array();
        // The second mode is marked unusable; it still takes up a row, as the height for three
        // modes shows.
        for (int i = 0; i < c.modes; ++i)
            modes.append(Value::dictionary({ { "payMode", "BalancePay" }, { "name", "余额" },
                { "isUsable", i != 1 }, { "balance", "100" } }));
        // Placed in the data center before the panel is created, because the panel is given no
        // list of its own.
        WQDataCenter::sharedInstance().setCashierInitModel(
            std::make_shared<WQMCashierInitModel>(Value::dictionary({ { "payModeStamp", modes } })));
        auto panel = QAVSelectPayMethodController::create();
        panel->loadViewIfNeeded();
        EXPECT_EQ(panel->tableView()->frame().size.height, c.height);
        EXPECT_EQ(panel->view()->frame().size.width, 300);
    }
}

} // namespace
