// The 2.0 cashier's signing form of a new card: the rows the card check asks for, the checks before the
// signing SMS, the pay-mode list and the card record it sends, and the walk from the card adding
// through the SMS page to the paid order, against the sandbox.

#include "Tests/VAZUdoVAD/Cashier/CashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQQuickPaymentSignController.h"
#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"
#include "VAZUdoVAD/VAZUdoVAD/TransferCashier/Controller/WQTransQuickSignController.h"

#include "Sandbox/PaymentServer/PaymentCards.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "VQX_IOS/QxInfoWatchManager.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "VQX_IOS/qxPerformance/qxPfWatchManager.h"

#include <gtest/gtest.h>

#include <functional>

using platform::Value;
using sandbox::PaymentCards;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

// One input row as the card check lists it. An empty value stands for no default, so whatever is
// typed in that row counts as changed. The form shows the text under "defultVale" as the row's
// default, so the key has to keep this spelling.
Value wqSignTestInput(const char* key, const char* value = "")
{
    return Value::dictionary({ { "elementKey", key }, { "elementKind", "text" }, { "defultVale", value } });
}

// A card check's result: the inputs in the order given, the quick-pay codes, the amount to pay.
Value wqSignTestResult(Value inputs, Value promotion = Value())
{
    // The final amount is text in fen and stays "2400" whatever promotion is passed in; the
    // pay-mode test relies on that.
    Value result = Value::dictionary({ { "bankName", "中国建设银行" }, { "bankNameAbbr", "CCB" },
        { "bankRescId", 105 }, { "cardType", "01" }, { "cardTypeCn", "储蓄卡" }, { "readOnly", "false" },
        { "bankPropertyInfoList", std::move(inputs) }, { "payTypeCode", "QAV_QUICKPAY" },
        { "payChannelCode", "QUICKPAY_CCB" }, { "providerCode", "CCB" }, { "rcsCode", "RCS_QUICKPAY" },
        { "finalPayAmount", "2400" } });
    // Without a promotion the key is left out altogether, which differs from the empty dictionary
    // the pay-mode test passes for an order with only the card.
    if (!promotion.isNull())
        result.set("promotion", std::move(promotion));
    return result;
}

// Two ways lead to a form here: openCardAdding walks in through the cashier's own pages, while
// showForm puts a form directly on a made-up check result. navigation_ presents one form at a
// time, so a loop has to dismiss the last one before it shows the next.
class SigningFormTest : public cashiertest::CashierSandboxTest {
protected:
    // The demo account's order, its cashier closed and the card adding of the 2.0 cashier in its place.
    std::shared_ptr<platform::ui::NavigationController> openCardAdding(const std::string& id, long long fen)
    {
        openDemoOrder(id, fen);
        return showInPlaceOfCashier(WQAddBankCardController::create());
    }

    // A form on a check result of its own, shown in a navigation controller over the caller.
    template <class Form = WQQuickPaymentSignController> std::shared_ptr<Form> showForm(const Value& result)
    {
        // The check result carries no card number, so it is set on the model separately. The form
        // receives the model before it is presented and so has its rows' data from the start.
        auto model = std::make_shared<WQMBankBinVerityModel>(result);
        model->setCardNumber("6217001234567890123");
        auto form = Form::create();
        form->setBankBinVerityInfoDto(model);
        navigation_->presentViewController(WQBaseNavgationController::create(form), false);
        runMainUntilIdle();
        driver().advance(0.5);
        return form;
    }

    // Fields are found by the input's element key, so "fullName" looks for
    // "WQQuickPaymentSign.fullName". Typing goes through a tap and the keyboard as a payer's
    // would, unlike the tests that call setText on the field. A failed ASSERT here ends the helper
    // and not the test.
    void typeInto(const std::string& key, const std::string& text)
    {
        auto field = driver().findByAccessibilityId("WQQuickPaymentSign." + key);
        ASSERT_TRUE(field) << key << "\n" << driver().describeScreen();
        ASSERT_TRUE(driver().tap(field));
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }

    // The bodies of the signing SMS requests as JSON text, with the latest last. Tests compare the
    // count before and after an action, or read the last entry.
    std::vector<std::string> smsRequests()
    {
        return PaymentServer::receivedTexts(store(), "sdkSendSms/sendSms.do");
    }
};

// The whole walk on one order: card number, form, signing SMS, code, paid order. Each page is
// awaited on the navigation stack before it is used, because the steps between them go through the
// sandbox server.
TEST_F(SigningFormTest, ANewCardIsSignedOnTheFormConfirmedWithTheCodeAndTheOrderIsPaid)
{
    auto nav = openCardAdding("SF1", 2600);
    ASSERT_TRUE(driver().findByText("添加新卡"));
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQAddBankCard.number")));
    ASSERT_TRUE(driver().typeText("6217001234567890123"));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<WQQuickPaymentSignController>(nav->topViewController()) != nullptr;
    }));
    driver().advance(1);
    auto form = std::dynamic_pointer_cast<WQQuickPaymentSignController>(nav->topViewController());
    EXPECT_TRUE(driver().findByText("填写银行卡信息"));
    EXPECT_EQ(form->headerLabel()->text(), "中国建设银行储蓄卡 ( 尾号0123 ) \n支付:26.00元");
    // The row count comes from the sandbox's check of this card number, not from a result built in
    // the test, so another card could ask for other rows.
    ASSERT_EQ(form->dataSourceViews().size(), 3u) << "name, ID number and phone for this debit card";
    EXPECT_FALSE(form->confirmToPayButton()->isEnabled());
    typeInto("fullName", "王小明");
    typeInto("credentialsNo", "110101199003072316");
    EXPECT_FALSE(form->confirmToPayButton()->isEnabled()) << "the phone is still empty";
    typeInto("cellPhone", "13922223333");
    EXPECT_TRUE(form->confirmToPayButton()->isEnabled());
    driver().saveScreenshot(outputPath("signing-form.png"));

    ASSERT_TRUE(driver().tapText("确认开通并支付"));
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<WQPaySMSValidationViewController>(nav->topViewController())
            != nullptr;
    })) << driver().describeScreen();
    driver().advance(1);
    // Taking the last request needs at least one to exist, which is why the SMS page is awaited
    // first. A body that is not JSON becomes a null Value, so the comparisons below fail with a
    // message instead of ending the test.
    const Value sent = Value::fromJSON(smsRequests().back()).value_or(Value());
    EXPECT_EQ(sent["smsType"], Value("SVS"));
    EXPECT_EQ(sent["payOrderId"], Value("SF1"));
    ASSERT_EQ(sent["payMode"].size(), 1u) << "no sale or coupon on this order";
    // The order's 2600 fen arrive as text, not as a number; Value("2600") would not match a
    // numeric amount.
    EXPECT_EQ(sent["payMode"][0]["payMoney"], Value("2600"));
    EXPECT_EQ(sent["payMode"][0]["quickPayScene"], Value("QuickSignPay"));
    EXPECT_EQ(sent["bankCardInfo"]["cardNo"], Value("6217001234567890123"));
    EXPECT_EQ(sent["bankCardInfo"]["mobileNo"], Value("13922223333"))
        << "the 3-4-4 grouping's blanks are gone";
    EXPECT_EQ(sent["bankCardInfo"]["certNo"], Value("110101199003072316"));
    EXPECT_EQ(sent["bankCardInfo"]["bankName"], Value("中国建设银行"));
    // Pins the number of fields in the record, so a field added to or dropped from it shows up
    // here even if no line above names it.
    EXPECT_EQ(sent["bankCardInfo"].size(), 9u);
    auto sms = std::dynamic_pointer_cast<WQPaySMSValidationViewController>(nav->topViewController());
    EXPECT_EQ(sms->resendParameters()["bankCardInfo"], form->bankCardInfo())
        << "the resend sends the same record";

    driver().advance(2) /* the "短信发送成功" toast goes */;
    // The code is looked up by the phone without blanks and by the payment scene; the codes for
    // binding a phone are kept under a scene of their own.
    const auto code = PaymentCashier::latestSmsCode(store(), "13922223333", PaymentCashier::kPaySmsScene);
    ASSERT_TRUE(code);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("WQPaySMSValidation.code")))
        << driver().describeScreen();
    ASSERT_TRUE(driver().typeText(*code));
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("下一步"));
    // The server's order state is checked first, then the page's own message, so a page that
    // announces success without a paid order would fail here.
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "SF1") == "paid"; }));
    runMainUntilIdle();
    driver().advance(0.5);
    EXPECT_TRUE(driver().findByText("支付成功")) << driver().describeScreen();
    const auto bills = PaymentCashier::bills(store(), demo_.alias);
    ASSERT_FALSE(bills.empty());
    EXPECT_EQ(bills.back()["pay_order_id"], Value("SF1"));
    EXPECT_EQ(bills.back()["pay_type_code"], Value(PaymentCashier::kQuickPayTypeCode));
    // The caller hears of the paid order after the success message has stood for kSuccessDelay, so
    // the clock is moved one second past it before the finished list is read.
    driver().advance(WQPaySMSValidationViewController::kSuccessDelay + 1);
    runMainUntilIdle();
    ASSERT_EQ(caller_->finished.size(), 1u);
}

TEST_F(SigningFormTest, RowsFollowTheirTagsWhateverOrderTheCheckListsThem)
{
    // CVV2 is listed first and the name second, yet the name must come out on top. "unknownKey"
    // and "phoneValidateCode" have no row of their own: of seven inputs five become rows, and the
    // tip makes the sixth.
    Value result
        = wqSignTestResult(Value::array({ wqSignTestInput("CVV2"), wqSignTestInput("fullName", "王小明"),
            wqSignTestInput("cellPhone"), wqSignTestInput("unknownKey"), wqSignTestInput("credentialsNo"),
            wqSignTestInput("phoneValidateCode"), wqSignTestInput("expirationMonth") }));
    // The tip is a text of the result and not an input in the list, yet it takes a place among the
    // rows, with tag 2.
    result.set("bankCardTips", "请使用银行预留手机号");
    auto form = showForm(result);
    std::vector<long> tags;
    for (const auto& row : form->dataSourceViews())
        tags.push_back(row->tag());
    // Tags fix both the order and the lookup by fieldWithTag: name 0, ID 1, tip 2, CVV2 4, expiry
    // 8, phone 16. A tag changed in the form breaks the lookups in the tests below as well.
    EXPECT_EQ(tags, std::vector<long>({ 0, 1, 2, 4, 8, 16 })) << "name, ID, tip, CVV2, expiry, phone";
    EXPECT_EQ(form->fieldWithTag(0)->text(), "王小明") << "the default shows";
    EXPECT_TRUE(form->fieldWithTag(0)->isEnabled());
    EXPECT_TRUE(form->mothYearPicker());
    EXPECT_FALSE(form->confirmToPayButton()->isEnabled());
    driver().saveScreenshot(outputPath("signing-form-all-rows.png"));

    // Picking the expiry writes month/yy and keeps both for the card record.
    form->pickerDidSelectMonth("03", "2029");
    // The year is cut to its last two digits, so "2029" shows as "29" and goes into the record the
    // same way.
    EXPECT_EQ(form->fieldWithTag(8)->text(), "03/29");
    form->fieldWithTag(1)->setText("110101199003072316");
    form->fieldWithTag(4)->setText("123");
    form->fieldWithTag(16)->setText("139 2222 3333");
    // Cancelling the picker keeps the expiry already picked, as the record below still holds 03
    // and 29. It also gives the form an event after the direct setText calls, before the button's
    // state is read.
    form->pickerDidPressCancel();
    EXPECT_TRUE(form->confirmToPayButton()->isEnabled()) << "every row has text";
    const Value record = form->bankCardInfo();
    EXPECT_EQ(record["expMonth"], Value("03"));
    EXPECT_EQ(record["expYear"], Value("29"));
    EXPECT_EQ(record["cvv"], Value("123"));
    EXPECT_EQ(record["cardHolderName"], Value("")) << "an unchanged default goes back empty";
    EXPECT_EQ(record["mobileNo"], Value("13922223333"));
    // The data center keeps the blanks that the card record drops. A page that compares this phone
    // with another one has to strip them first.
    EXPECT_EQ(WQDataCenter::sharedInstance().signQuickPay_retainPhoneNum(),
        std::optional<std::string>("139 2222 3333"))
        << "the reserved phone as typed";
}

// The form's own checks stand between the button and the signing SMS. A refusal has to show its
// toast and leave the request count as it was; the last row proves that the limit itself still
// passes.
TEST_F(SigningFormTest, APhoneOrANameTheFormRefusesSendsNothing)
{
    struct Case {
        const char* name;
        std::string holder;
        std::string phone;
        // Null marks a row the form accepts, where one request is expected in place of a toast.
        const char* toast;
    };
    // Eight characters twice and four more make 20. In UTF-8 that is 60 bytes, so the accepted row
    // also shows that the limit counts characters and not bytes.
    const std::string twenty = "阿尔伯特爱因斯坦阿尔伯特爱因斯坦阿尔伯特";
    const Case cases[] = {
        { "six-digit phone", "王小明", "139222", WQQuickPaymentSignController::kWrongPhoneToast },
        { "ten-digit phone", "王小明", "139 2222 333", WQQuickPaymentSignController::kWrongPhoneToast },
        { "21-character name", twenty + "特", "13922223333", WQQuickPaymentSignController::kWrongNameToast },
        { "20-character name", twenty, "13922223333", nullptr },
    };
    // One order serves all rows; just the form is opened anew for each.
    openDemoOrder("SF3", 500);
    if (wq_popupViewController(*caller_))
        wq_dismissPopupViewController(*caller_);
    runMainUntilIdle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = showForm(wqSignTestResult(Value::array({ wqSignTestInput("fullName"),
            wqSignTestInput("credentialsNo"), wqSignTestInput("cellPhone") })));
        form->fieldWithTag(0)->setText(c.holder);
        form->fieldWithTag(1)->setText("110101199003072316");
        form->fieldWithTag(16)->setText(c.phone);
        const auto before = smsRequests().size();
        // Called directly, so the checks are tested whatever state the confirm button is in.
        form->doSignQuickPays();
        // Refused rows wait out the full second, which gives an unwanted request time to arrive
        // before the count is compared. The accepted row stops waiting as soon as its request is
        // in.
        runMainUntil([&] { return smsRequests().size() > before; }, 1.0);
        runMainUntilIdle();
        if (c.toast) {
            EXPECT_TRUE(driver().findByText(c.toast)) << driver().describeScreen();
            EXPECT_EQ(smsRequests().size(), before);
        } else {
            EXPECT_EQ(smsRequests().size(), before + 1);
        }
        // Gives the toast time to go. The first two rows expect the same text, so one left over
        // from the first could make the second pass wrongly.
        driver().advance(7);
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

// Both signing forms read their rows alike: a default the check sent and the payer left as it was goes
// back as the empty text, the phone compared and sent without its blanks.
TEST_F(SigningFormTest, BothFormsSendAnUnchangedDefaultAsEmptyText)
{
    // "typed" is what the field holds when the record is read, and "sent" what the record then has
    // under "key". These are the keys of getBankSigningInfoDic, which differ from those of
    // bankCardInfo: the phone is "retainPhoneNo" here and "mobileNo" there.
    struct Case {
        const char* name;
        const char* element;
        const char* defaultValue;
        long tag;
        const char* typed;
        const char* key;
        const char* sent;
    };
    // In the grouped phone row "139 2222 3333" loses its blanks, equals the default 13922223333
    // and so goes back empty. With an empty default "138 0000 1111" counts as changed and goes out
    // as 13800001111.
    const Case cases[] = {
        { "name left as sent", "fullName", "王小明", 0, "王小明", "cardHolderName", "" },
        { "name changed", "fullName", "王小明", 0, "王小红", "cardHolderName", "王小红" },
        { "ID left as sent", "credentialsNo", "110101199003072316", 1, "110101199003072316", "certificateNum",
            "" },
        { "phone left as sent, typed in groups", "cellPhone", "13922223333", 16, "139 2222 3333",
            "retainPhoneNo", "" },
        { "phone changed", "cellPhone", "13922223333", 16, "138 0000 1111", "retainPhoneNo", "13800001111" },
        { "phone without a default", "cellPhone", "", 16, "138 0000 1111", "retainPhoneNo", "13800001111" },
        { "CVV2 as typed", "CVV2", "", 4, "123", "cvv2", "123" },
    };
    // A generic lambda, so that one body reads both form types. It returns a Value, which rules
    // out ASSERT_TRUE, since that returns nothing; a missing field is reported by EXPECT_TRUE and
    // a null Value then fails the caller's comparison.
    const auto read = [&](auto form, const Case& c) {
        auto field = form->fieldWithTag(c.tag);
        EXPECT_TRUE(field) << driver().describeScreen();
        if (!field)
            return Value();
        field->setText(c.typed);
        return form->getBankSigningInfoDic()[c.key];
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value result = wqSignTestResult(Value::array({ wqSignTestInput(c.element, c.defaultValue) }));
        EXPECT_EQ(read(showForm(result), c), Value(c.sent)) << "2.0 form";
        // The first form has to be gone before navigation_ can present the second one on the same
        // result.
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
        EXPECT_EQ(read(showForm<WQTransQuickSignController>(result), c), Value(c.sent)) << "transfer form";
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
    }
}

// Each form records its own page name while it shows: the two share everything else.
TEST_F(SigningFormTest, EachFormRecordsItsOwnPageName)
{
    VQXIOSKVDataCollection::SetSwitchOfModule(1);
    VQXIOSKVDataCollection::sharedInstance();
    const Value result = wqSignTestResult(Value::array({ wqSignTestInput("cellPhone") }));
    // The two showForm calls return pointers to different types; wrapping them in a function
    // without a result lets them share one table. The form stays alive through the navigation
    // controller that presents it.
    struct Case {
        const char* pageName;
        std::function<void()> show;
    };
    const Case cases[] = {
        { WQQuickPaymentSignController::kPageName, [&] { showForm(result); } },
        { WQTransQuickSignController::kPageName, [&] { showForm<WQTransQuickSignController>(result); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pageName);
        c.show();
        // The page name is filed in the background, so it is read after the manager has caught up.
        qxPfWatchManager::shareInstance().waitUntilFiled();
        const std::string current = qxPfWatchManager::shareInstance().currentPageName();
        // Looks for the name within the recorded one, which may hold more than the page name
        // alone.
        EXPECT_NE(current.find(c.pageName), std::string::npos) << current;
        navigation_->dismissViewControllerAnimated(false);
        runMainUntilIdle();
        // Both managers finish with the dismissed form before the next one shows, so late records
        // of the first cannot mix with those of the second.
        QxInfoWatchManager::shareInstance().waitUntilFiled();
        qxPfWatchManager::shareInstance().waitUntilFiled();
    }
}

// Needs no fixture, as payModeList is a static function that builds the list from the model alone.
// The order is part of the contract: an ordinary sale comes before the quick-pay entry, a channel
// sale after it, and coupons follow the quick-pay entry in the order given.
TEST(SigningFormPayModeTest, ASaleAndTwoCouponsGoAroundTheQuickPayEntry)
{
    const Value coupon1
        = Value::dictionary({ { "couponNum", "C1" }, { "balance", "100" }, { "payTypeCode", "COUPON" },
            { "payChannelCode", "CP" }, { "providerCode", "QAV" }, { "rcsCode", "R9" } });
    // The second coupon has no pay codes at all and still has to get an entry.
    const Value coupon2 = Value::dictionary({ { "couponNum", "C2" }, { "balance", "50" } });
    struct Case {
        const char* name;
        Value sale;
        Value coupons;
        // What each entry of the list should be, in order. A coupon is named by its own number,
        // and the other three words pick a branch in the loop below.
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        { "sale and two coupons",
            Value::dictionary({ { "salesId", "S1" }, { "orderSaleAmount", "300" }, { "activityCode", "A1" },
                { "isChannelSale", false } }),
            Value::array({ coupon1, coupon2 }), { "sale", "quick", "C1", "C2" } },
        { "channel sale after the quick entry",
            Value::dictionary({ { "salesId", "S2" }, { "orderSaleAmount", "200" }, { "activityCode", "A2" },
                { "isChannelSale", true } }),
            Value(), { "quick", "channel" } },
        { "nothing but the card", Value(), Value(), { "quick" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The promotion is passed even when nothing is put in it, so the last row covers an empty
        // dictionary.
        Value promotion = Value::dictionary();
        if (!c.sale.isNull())
            promotion.set("qavSalesInfo", Value::dictionary({ { "salesInfo", Value::array({ c.sale }) } }));
        if (!c.coupons.isNull())
            promotion.set("qavCouponsInfo", Value::dictionary({ { "couponsInfo", c.coupons } }));
        const WQMBankBinVerityModel model(wqSignTestResult(Value::array(), promotion));
        const Value list = WQQuickPaymentSignController::payModeList(model);
        // Stops the test on a wrong length, because the loop below indexes the list by the
        // expected kinds.
        ASSERT_EQ(list.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            const Value& entry = list[i];
            const std::string& kind = c.kinds[i];
            if (kind == "sale") {
                EXPECT_EQ(entry["salesId"], Value("S1"));
                // An ordinary sale's "300" is turned into a number, while the quick-pay and
                // channel entries keep their amounts as text. The types are part of what is sent,
                // so evening them out would change the request.
                EXPECT_EQ(entry["payMoney"], Value(300LL)) << "a number";
                EXPECT_EQ(entry["rcsCode"], Value("")) << "missing texts go as empty text";
            } else if (kind == "quick") {
                // Taken over as it stands: the sale's 300 and the coupons' 150 are not subtracted
                // from it again.
                EXPECT_EQ(entry["payMoney"], Value("2400")) << "the check's final amount, as text";
                EXPECT_EQ(entry["payChannelCode"], Value("QUICKPAY_CCB"));
                EXPECT_EQ(entry["quickPayScene"], Value("QuickSignPay"));
                EXPECT_EQ(entry["quickAuthId"], Value(""));
            } else if (kind == "channel") {
                EXPECT_EQ(entry["salesId"], Value("S2"));
                EXPECT_EQ(entry["payMoney"], Value("200"));
            } else {
                // Any kind other than the three words above ends up here and is compared as a
                // coupon number, which the entry carries as "couponNumber" although the check
                // calls it "couponNum".
                EXPECT_EQ(entry["couponNumber"], Value(kind));
            }
        }
    }
}

TEST_F(SigningFormTest, TheBankAgreementOpensInTheAgreementPage)
{
    openDemoOrder("SF5", 500);
    if (wq_popupViewController(*caller_))
        wq_dismissPopupViewController(*caller_);
    runMainUntilIdle();
    auto form = showForm(wqSignTestResult(Value::array({ wqSignTestInput("fullName") })));
    // The action is called with its number directly, without a tap, so this covers where it leads
    // and not the button's place on the screen.
    form->btnTargetAction(1);
    runMainUntilIdle();
    auto agreement = std::dynamic_pointer_cast<WQBankAgreementServiceViewController>(
        form->navigationController()->topViewController());
    ASSERT_TRUE(agreement);
    // The bank's short name from the check, "CCB", picks the document, and its full name makes the
    // title. The card kind "储蓄卡" appears in neither.
    EXPECT_EQ(
        agreement->protocolURLString(), WQStaticPageBaseURL() + "/bank/QuickPayment/SigningDoc/CCB.htm");
    EXPECT_EQ(agreement->titleString(), "中国建设银行快捷支付协议");
    EXPECT_FALSE(form->overseaButton()) << "no overseas agreement on this order";
}

} // namespace
