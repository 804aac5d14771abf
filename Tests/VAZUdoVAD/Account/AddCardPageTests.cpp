/*
 * Drives the page for adding a bank card from a typed number to what follows it: the signing form,
 * a toast, an alert or the list of supported banks. The page tests open a demo order, show the
 * page in a navigation controller and check the outcome in the page objects, the texts on the
 * screen and the request bodies the sandbox server received. Amounts and limits travel in fen and
 * are shown in yuan. An order's extras or a prepared server reply have to be in place before the
 * page that reads them opens. One test needs no screen and builds the bank records directly.
 */
#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBankListViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQQuickPaymentSignController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQBankListInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQAutoSlideView.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/ChannelSalesModeOutCardStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Sandbox/PaymentServer/PaymentCards.h"

#include "Platform/UI/AlertView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCards;
using sandbox::PaymentServer;

namespace {

// Adds the two steps the page tests share to the sandbox fixture: getting to the card page for an
// order, and sending a card number to the check.
class AddCardPageTest : public cashiertest::CashierSandboxTest {
protected:
    // The order comes first, since the page works on the order that is open. The navigation
    // controller is returned instead of the page because later steps push and pop on it, so a test
    // reads topViewController() again after each step to see where it stands.
    std::shared_ptr<platform::ui::NavigationController> openCardAdding(const std::string& id, long long fen)
    {
        openDemoOrder(id, fen);
        return showInPlaceOfCashier(WQAddBankCardController::create());
    }

    // Types the number, presses next and returns once the card check has been received and half a
    // second has passed. A failed ASSERT_ leaves only this helper and the calling test runs on, so
    // callers still have to check which page is on top.
    void typeNumber(const std::string& digits)
    {
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQAddBankCard.number")));
        ASSERT_TRUE(driver().typeText(digits));
        runMainUntilIdle();
        ASSERT_TRUE(driver().tapText("下一步"));
        // The tap alone does not prove that a request went out, so the main loop runs until the
        // server holds a card check. The idle run and the half second after it leave time for the
        // answer and for a page change.
        ASSERT_TRUE(runMainUntil(
            [&] { return !PaymentServer::receivedTexts(store(), PaymentCards::kCardBinPath).empty(); }));
        runMainUntilIdle();
        driver().advance(0.5);
    }
};

// Follows an accepted card through the request, the check's result held by the form, the shared
// amount and the header text, then goes back. 1234 fen stays "1234" in the data centre and reads
// 12.34元 in the header, and the tail 7890 is the last four digits typed.
TEST_F(AddCardPageTest, ACheckedCardGoesToTheSigningFormWithItsResultAndTheAmountToPay)
{
    auto nav = openCardAdding("AC1", 1234);
    EXPECT_TRUE(driver().findByText("添加新卡"));
    typeNumber("6217001234567890");
    auto form = std::dynamic_pointer_cast<WQQuickPaymentSignController>(nav->topViewController());
    ASSERT_TRUE(form) << driver().describeScreen();
    // The last body received belongs to this check. A body that does not parse becomes a null
    // Value, so no empty optional is read.
    const Value sent
        = Value::fromJSON(PaymentServer::receivedTexts(store(), PaymentCards::kCardBinPath).back())
              .value_or(Value());
    EXPECT_EQ(sent["cardNo"], Value("6217001234567890")) << "no blanks";
    EXPECT_EQ(sent["payOrderId"], Value("AC1"));
    ASSERT_TRUE(form->bankBinVerityInfoDto());
    EXPECT_EQ(form->bankBinVerityInfoDto()->bankName(), std::optional<std::string>("中国建设银行"));
    EXPECT_EQ(form->bankBinVerityInfoDto()->cardTailNum(), std::optional<std::string>("7890"));
    EXPECT_EQ(WQDataCenter::sharedInstance().payMoney(), std::optional<std::string>("1234"))
        << "the check's amount";
    EXPECT_EQ(form->headerLabel()->text(), "中国建设银行储蓄卡 ( 尾号7890 ) \n支付:12.34元");
    form->backAction();
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQAddBankCardController>(nav->topViewController()))
        << "back to the card";
}

// The refusal comes from the server's answer, so the request does go out, yet no page is pushed.
// The field keeps its display form, 16 digits in groups of four with three blanks between them.
TEST_F(AddCardPageTest, ARefusedCardIsAToastAndTheNumberStays)
{
    auto nav = openCardAdding("AC2", 500);
    typeNumber("9999888877776666");
    auto adding = std::dynamic_pointer_cast<WQAddBankCardController>(nav->topViewController());
    ASSERT_TRUE(adding);
    EXPECT_TRUE(driver().findByText("暂不支持该银行卡，请更换其他银行卡"));
    EXPECT_EQ(adding->bankCardInputItemView()->text(), "9999 8888 7777 6666");
}

// Runs the four combinations of the savings-card line and the notice, because each moves what
// stands below it. With the line, the field starts 6 under the label, otherwise at 14. With a
// notice, the link stands at the field's bottom + 10 + 13 + 3 = 26, otherwise at + 7.
TEST_F(AddCardPageTest, TheOrdersSavingsCardOnlyLineAndNoticeStandAboveAndUnderTheField)
{
    struct Case {
        const char* id;
        bool debitOnly;
        const char* notice;
    };
    for (const Case& c : { Case { "AC20", false, "" }, Case { "AC21", true, "" },
             Case { "AC22", false, "本订单为储值类商品，信用卡暂不可用" },
             Case { "AC23", true, "本订单为储值类商品，信用卡暂不可用" } }) {
        SCOPED_TRACE(c.id);
        // The order is changed through the callback, so the flag and the notice reach the page the
        // way an order's own data does. Each round has its own id and therefore its own order.
        openDemoOrder(c.id, 900, true, [&](auto&, sandbox::PaymentCashier::Order& order) {
            order.debitCardsOnly = c.debitOnly;
            order.notice = c.notice;
        });
        auto nav = showInPlaceOfCashier(WQAddBankCardController::create());
        auto page = std::dynamic_pointer_cast<WQAddBankCardController>(nav->topViewController());
        ASSERT_TRUE(page);
        // The field's place is the base for everything under it, so the checks below hold whether
        // or not the line above pushed the field down.
        const auto field = page->bankCardInputItemView()->frame();
        if (c.debitOnly) {
            ASSERT_TRUE(page->debitOnlyLabel());
            EXPECT_EQ(page->debitOnlyLabel()->text(), "该业务暂只支持储蓄卡支付");
            EXPECT_EQ(page->debitOnlyLabel()->frame().origin.y, 14);
            EXPECT_EQ(field.origin.y, page->debitOnlyLabel()->frame().maxY() + 6);
        } else {
            EXPECT_FALSE(page->debitOnlyLabel());
            EXPECT_FALSE(driver().findByText("该业务暂只支持储蓄卡支付"));
            EXPECT_EQ(field.origin.y, 14);
        }
        auto link = page->view()->viewWithTag(WQAddBankCardController::kBankListButtonTag);
        ASSERT_TRUE(link);
        // An empty string means an order without a notice. The label must then be absent
        // altogether, not merely blank, or the link could not move up.
        if (*c.notice) {
            ASSERT_TRUE(page->noticeLabel());
            EXPECT_EQ(page->noticeLabel()->text(), c.notice);
            EXPECT_EQ(page->noticeLabel()->frame().origin.y, field.maxY() + 10);
            EXPECT_EQ(page->noticeLabel()->frame().size.height, 13);
            EXPECT_EQ(link->frame().origin.y, page->noticeLabel()->frame().maxY() + 3);
        } else {
            EXPECT_FALSE(page->noticeLabel());
            EXPECT_EQ(link->frame().origin.y, field.maxY() + 7);
        }
        if (c.debitOnly && *c.notice)
            driver().saveScreenshot(outputPath("add-card-savings-only.png"));
        // The page is taken down without animation and the loop drained, so the next order does
        // not open under the page of this one.
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

// The same page first refuses a credit card and then accepts a savings card, which shows that a
// refusal leaves it usable. The permanent line and the toast carry the same text, hence two
// matches after the refusal.
TEST_F(AddCardPageTest, ASavingsCardOnlyOrderRefusesACreditCardAndTakesASavingsCard)
{
    openDemoOrder(
        "AC30", 900, true, [](auto&, sandbox::PaymentCashier::Order& order) { order.debitCardsOnly = true; });
    auto nav = showInPlaceOfCashier(WQAddBankCardController::create());
    typeNumber("6259650011223344");
    EXPECT_TRUE(std::dynamic_pointer_cast<WQAddBankCardController>(nav->topViewController()))
        << "a credit card goes no further";
    EXPECT_EQ(driver().findAllByText("该业务暂只支持储蓄卡支付").size(), 2u) << "the line and the toast";
    driver().advance(3);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQAddBankCard.number")));
    // The 16 digits are shown with three blanks, which makes 19 characters. Anything left over
    // would stand in front of the second number and be sent with it.
    ASSERT_TRUE(driver().deleteBackward(19));
    typeNumber("6217001234567890");
    EXPECT_TRUE(std::dynamic_pointer_cast<WQQuickPaymentSignController>(nav->topViewController()))
        << driver().describeScreen();
}

// Takes the promotions all the way from the order to the strip. The model is checked before the
// page opens, so a list lost on the way from the server shows up apart from a strip that fails to
// display it.
TEST_F(AddCardPageTest, TheOrdersCardPromotionsFromTheServerTurnInTheStrip)
{
    openDemoOrder("AC31", 900, true, [](auto&, sandbox::PaymentCashier::Order& order) {
        order.cardPromotions = { "工行卡立减5元", "建行卡满减" };
    });
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    ASSERT_TRUE(model);
    ASSERT_EQ(model->channelSalesModeOutCardStampList().size(), 2u);
    auto nav = showInPlaceOfCashier(WQAddBankCardController::create());
    auto page = std::dynamic_pointer_cast<WQAddBankCardController>(nav->topViewController());
    ASSERT_TRUE(page && page->channelSalesView());
    EXPECT_EQ(page->channelSalesView()->pageCount(), 2);
    EXPECT_TRUE(driver().findByText("工行卡立减5元"));
    driver().advance(3);
    EXPECT_TRUE(driver().findByText("建行卡满减"));
}

// Covers the rule for the limit line: whole yuan have no decimals, 150 fen reads 1.50, and a limit
// of 0 drops its half of the line. 50 fen is dropped as well, so 50 and 50 give an empty line.
// Strings and numbers are both accepted.
TEST(SupportedBankRecords, LimitsInFenReadAsYuanInTheLimitLine)
{
    struct LimitCase {
        Value single;
        Value day;
        std::string line;
    };
    const std::vector<LimitCase> cases = {
        { Value("100"), Value("500"), "限额：1元/笔,5元/日" },
        { Value("150"), Value("0"), "限额：1.50元/笔" },
        { Value(0), Value(50000), "限额：500元/日" },
        { Value("50"), Value("50"), "" },
        { Value(), Value(), "" },
    };
    for (const auto& c : cases) {
        Value entry = Value::dictionary({ { "bankRescName", "工行" } });
        // A null in the table means that the key is left out of the entry, so the last case tests
        // missing limits and not JSON nulls.
        if (!c.single.isNull())
            entry.set("singleLimit", c.single);
        if (!c.day.isNull())
            entry.set("dayLimit", c.day);
        EXPECT_EQ(WQBankListInfo(entry).limitText(), c.line) << entry.toJSON();
    }
    const WQBankListInfo missing(Value::dictionary({ { "bankRescName", Value() } }));
    EXPECT_FALSE(missing.bankRescName()) << "a JSON null leaves the name unset";
    EXPECT_EQ(missing.singleLimit(), std::optional<std::string>("0"));
}

// Checks the order of the sections, the skipping of entries that are no objects, the limit lines,
// and the section index with its memory of the last jump. As text "10" would come before "2", so
// the expected order proves that digits are compared as numbers.
TEST_F(AddCardPageTest, TheBankListPutsRecommendedBanksFirstAndSortsDigitRunsByValue)
{
    auto nav = openCardAdding("AC7", 1234);
    const auto bank = [](const std::string& name, const std::string& single, const std::string& day) {
        return Value::dictionary(
            { { "bankRescName", name }, { "singleLimit", single }, { "dayLimit", day } });
    };
    // The reply must be set before the link is tapped, as the list is requested then. Banks are
    // grouped under their index key. The creditLimit group becomes the recommended section, and
    // the empty depositLimit gives the savings list none.
    PaymentServer::setReply(store(), PaymentCards::kBankListPath,
        cashiertest::okReply(Value::dictionary({
            { "creditBank",
                Value::dictionary({ { "10", Value::array({ bank("十行", "100", "500") }) },
                    { "2", Value::array({ Value("odd"), bank("二行", "150", "0") }) } }) },
            { "depositBank", Value::dictionary({ { "G", Value::array({ bank("工行", "50", "50") }) } }) },
            { "creditLimit", Value::dictionary({ { "k", Value::array({ bank("荐行", "100", "0") }) } }) },
            { "depositLimit", Value::dictionary() },
        })));
    ASSERT_TRUE(driver().tapText("查看支持银行卡及限额"));
    // The page change and the reply are separate events, so the wait asks for both the list page
    // on top and card types loaded into it.
    ASSERT_TRUE(runMainUntil([&] {
        auto list = std::dynamic_pointer_cast<WQBankListViewController>(nav->topViewController());
        return list && !list->cardTypeList().empty();
    }));
    driver().advance(1);
    auto list = std::dynamic_pointer_cast<WQBankListViewController>(nav->topViewController());
    EXPECT_EQ(list->indexSource(), (std::vector<std::string> { "推荐银行", "2", "10" }));
    EXPECT_EQ(list->numberOfRowsInSection(*list->tableView(), 1), 1)
        << "the entry that is no object is left out";
    EXPECT_TRUE(driver().findByText("信用卡"));
    EXPECT_TRUE(driver().findByText("限额：1元/笔,5元/日")) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText("限额：1.50元/笔"));
    driver().saveScreenshot(outputPath("bank-list.png"));

    auto& table = *list->tableView();
    // These calls depend on their order. An unknown title answers with the section of the last
    // jump, 0 at first. The title "2" is found at section 1 although index 0 is passed, and that 1
    // is remembered. The savings list has a single section, so the remembered 1 no longer fits and
    // the answer is 0.
    EXPECT_EQ(list->sectionForSectionIndexTitle(table, "Z", 25), 0)
        << "no Z: the first section before any jump";
    EXPECT_EQ(list->sectionForSectionIndexTitle(table, "2", 0), 1);
    EXPECT_EQ(list->sectionForSectionIndexTitle(table, "Z", 25), 1) << "no Z: where the last jump went";
    ASSERT_TRUE(driver().tapText("储蓄卡"));
    EXPECT_EQ(list->indexSource(), (std::vector<std::string> { "G" }));
    EXPECT_EQ(list->sectionForSectionIndexTitle(table, "Z", 25), 0)
        << "the remembered section is not in this list";
    const auto request
        = Value::fromJSON(PaymentServer::receivedTexts(store(), PaymentCards::kBankListPath).back())
              .value_or(Value());
    EXPECT_EQ(request["payOrderId"], Value("AC7"));
    EXPECT_TRUE(request["merchantOrderIds"].isArray());
}

// The blanks belong to the display only and the request carries bare digits. The tail is text, so
// 0123 keeps its leading zero. The amount is compared with the check's own finalPayAmount, which
// is where the shared amount has to come from.
TEST_F(AddCardPageTest, ANumberWithBlanksIsSentAsDigitsAndItsTailGoesToTheSigningForm)
{
    auto nav = openCardAdding("AC8", 1288);
    typeNumber("6222000000000000123");
    auto form = std::dynamic_pointer_cast<WQQuickPaymentSignController>(nav->topViewController());
    ASSERT_TRUE(form) << driver().describeScreen();
    const Value sent
        = Value::fromJSON(PaymentServer::receivedTexts(store(), PaymentCards::kCardBinPath).back())
              .value_or(Value());
    EXPECT_EQ(sent["cardNo"], Value("6222000000000000123"));
    EXPECT_EQ(form->bankBinVerityInfoDto()->cardTailNum(), std::optional<std::string>("0123"));
    EXPECT_EQ(WQDataCenter::sharedInstance().payMoney(), form->bankBinVerityInfoDto()->finalPayAmount());
}

// The order is 12.88元 while the sandbox allows 1元 per payment for this bank, so an alert appears
// and the signing form does not. Its second button leads to the bank list, where the same limit
// can be read.
TEST_F(AddCardPageTest, AnAmountOverTheCardsSingleLimitOffersTheBankLimits)
{
    auto nav = openCardAdding("AC9", 1288);
    typeNumber("6228480000000000");
    ASSERT_TRUE(runMainUntil([&] { return !platform::ui::AlertView::visibleAlerts().empty(); }));
    auto alert = platform::ui::AlertView::visibleAlerts().front();
    EXPECT_EQ(alert->tag(), WQAddBankCardController::kBankLimitAlertTag);
    EXPECT_EQ(alert->message(), "支付金额超银行卡单笔限额，请更换银行卡重试");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "确定");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "查看银行限额");
    ASSERT_TRUE(driver().tapAlertButton("查看银行限额"));
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<WQBankListViewController>(nav->topViewController()));
    // The list is filled from the server after its page appears, so the tab can be tapped only
    // once its text is on the screen.
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("储蓄卡") != nullptr; }));
    ASSERT_TRUE(driver().tapText("储蓄卡"));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("限额：1元/笔,5元/日") != nullptr; }))
        << "the sandbox's own limits for that bank" << driver().describeScreen();
}

// Puts the two promotions straight into the model, so the turning of the strip is tested without
// the server's order data. With two pages the second turn has to wrap round to page 0.
TEST_F(AddCardPageTest, ThePromotionStripTurnsEveryThreeSecondsOnTheClock)
{
    openDemoOrder("AC10", 900);
    auto model = WQDataCenter::sharedInstance().cashierInitModel();
    ASSERT_TRUE(model);
    model->setChannelSalesModeOutCardStampList({ std::make_shared<ChannelSalesModeOutCardStamp>(
                                                     Value::dictionary({ { "desc", "工行卡立减5元" } })),
        std::make_shared<ChannelSalesModeOutCardStamp>(Value::dictionary({ { "desc", "建行卡满减" } })) });
    // A popup still standing on caller_ has to go before the page is presented. The check covers
    // the case where none is up.
    if (wq_popupViewController(*caller_))
        wq_dismissPopupViewController(*caller_);
    auto page = WQAddBankCardController::create();
    navigation_->presentViewController(WQBaseNavgationController::create(page), false);
    runMainUntilIdle();
    // With this half second the two later looks fall at about 3.5 and 6.5 seconds, after one turn
    // and after two, and not right on a turn.
    driver().advance(0.5);
    auto strip = page->channelSalesView();
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->pageCount(), 2);
    EXPECT_TRUE(driver().findByText("工行卡立减5元"));
    driver().saveScreenshot(outputPath("add-card-promotions.png"));
    driver().advance(3);
    EXPECT_EQ(strip->currentPage(), 1);
    EXPECT_TRUE(driver().findByText("建行卡满减"));
    driver().advance(3);
    EXPECT_EQ(strip->currentPage(), 0);
}

} // namespace
