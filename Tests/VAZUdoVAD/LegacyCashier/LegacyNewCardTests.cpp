/*
 * Pays legacy orders with a card that is not yet bound, going page by page through card number,
 * signing form, SMS code, success page and account activation. The pages sit in a navigation
 * controller presented over the caller, so the tests follow progress by asking which controller is
 * on top. What the user typed is then compared with the requests the sandbox server recorded and
 * with its stored orders, cards and bills. Further cases cover a refused card, credit card fields,
 * the bank list, the bank's agreement and binding a phone to an e-mail account.
 */
#include "Tests/VAZUdoVAD/LegacyCashier/LegacyCashierTestSupport.h"

#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Base/QAVBaseNavgationController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVAddBankCardController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVBankAgreementServiceViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVBankListViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySMSValidationViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVPaySuccessfulViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVQuickSignController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSelectPayMethodController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVSetPayPwdViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Controller/QAVBindingPhoneViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Sandbox/PaymentServer/PaymentCards.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <gtest/gtest.h>

using platform::Value;
using sandbox::PaymentCards;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

namespace {

class LegacyNewCardTest : public legacytest::LegacyCashierFlowTest {
protected:
    // The page may be presented by the caller itself or by the navigation controller around it;
    // the caller's own comes first.
    std::shared_ptr<platform::ui::ViewController> presented()
    {
        auto own = caller_->presentedViewController();
        return own ? own : navigation_->presentedViewController();
    }

    // Looked up anew on each call, which lets it serve as a wait condition while pages change. It
    // is null when nothing is presented or the presented controller is not a
    // QAVBaseNavgationController.
    std::shared_ptr<platform::ui::ViewController> top()
    {
        auto nav = std::dynamic_pointer_cast<QAVBaseNavgationController>(presented());
        return nav ? nav->topViewController() : nullptr;
    }

    // A not yet activated account without cards: the pay-method panel comes first and its new-card row
    // opens the card adding.
    void openCardAdding(const std::string& payOrderId, long long totalFen)
    {
        openLegacyOrder(payOrderId, totalFen, [](PaymentCashier::Account& account) {
            account.activated = false;
            account.balanceFen = 0;
            account.cards.clear();
        });
        ASSERT_TRUE(driver().tapText("﹢使用新的银行卡支付"));
        driver().advance(1);
        ASSERT_TRUE(std::dynamic_pointer_cast<QAVAddBankCardController>(top())) << driver().describeScreen();
    }

    // The tap gives the field the focus that typeText writes to. Text already in the field is not
    // cleared, so callers that type a second value empty the field first. A failed assertion here
    // leaves this helper but not the calling test.
    void typeInto(const std::string& accessibilityId, const std::string& text)
    {
        auto field = driver().findByAccessibilityId(accessibilityId);
        ASSERT_TRUE(field) << accessibilityId;
        ASSERT_TRUE(driver().tap(field));
        ASSERT_TRUE(driver().typeText(text));
        runMainUntilIdle();
    }

    // Gives the newest request body recorded for the path, or a null value when there is none or
    // it is not JSON, so that a missing request shows up as a failed comparison.
    Value lastSent(const std::string& path)
    {
        auto texts = PaymentServer::receivedTexts(store(), path);
        return texts.empty() ? Value() : Value::fromJSON(texts.back()).value_or(Value());
    }

    // Waits for the check to reach the server, not for a certain page, because an accepted card
    // leads to the signing form and a refused one stays here. The wait is met by any earlier check
    // in the same test, so it suits the first check of a test.
    void checkCard(const std::string& digits)
    {
        typeInto("QAVAddBankCard.number", digits);
        ASSERT_TRUE(driver().tapText("下一步"));
        ASSERT_TRUE(runMainUntil([&] {
            return !PaymentServer::receivedTexts(store(), PaymentCards::kLegacyCardCheckPath).empty();
        }));
        runMainUntilIdle();
        driver().advance(0.5);
    }
};

TEST_F(LegacyNewCardTest, ANewCardIsCheckedSignedWithTheBanksCodeAndPaysTheOrder)
{
    // Debug logging and the memory sink are switched on before the first page opens, so that the
    // search for secrets at the end covers the log of the complete flow.
    WQSetDebugMode(true);
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    openCardAdding("P8720", 2050);
    auto adding = std::dynamic_pointer_cast<QAVAddBankCardController>(top());
    EXPECT_TRUE(driver().findByText("添加新卡"));
    // Blanks after each four digits count towards the length: 12 digits make 14 characters and
    // leave the button off, while 13 digits make 16 and turn it on.
    typeInto("QAVAddBankCard.number", "622202123456");
    EXPECT_EQ(adding->bankCardInputItemView()->text(), "6222 0212 3456");
    auto next = std::dynamic_pointer_cast<platform::ui::Button>(
        driver().findByAccessibilityId("QAVAddBankCard.next"));
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->isEnabled()) << "14 characters";
    // Emptied first, since typing would otherwise continue after the twelve digits.
    adding->bankCardInputItemView()->setText("");
    typeInto("QAVAddBankCard.number", "6222021234567");
    EXPECT_TRUE(next->isEnabled()) << "16 characters, the blanks counted: "
                                   << adding->bankCardInputItemView()->text();
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<QAVQuickSignController>(top()) != nullptr;
    })) << driver().describeScreen();
    driver().advance(0.5);
    EXPECT_EQ(lastSent(PaymentCards::kLegacyCardCheckPath)["cardNo"], Value("6222021234567")) << "no blanks";

    auto form = std::dynamic_pointer_cast<QAVQuickSignController>(top());
    // The form carries the answer of the card check together with the number that was entered, and
    // later requests take the bank's id and the card number from it.
    ASSERT_TRUE(form->bankBinVerityInfoDto());
    EXPECT_EQ(form->bankBinVerityInfoDto()->bankCardNum(), std::optional<std::string>("6222021234567"));
    EXPECT_EQ(form->bankBinVerityInfoDto()->bankRescId(), 102);
    ASSERT_EQ(form->dataSourceViews().size(), 3u) << "a debit card: name, ID number, phone";
    EXPECT_EQ(form->dataSourceViews()[0]->tag(), QAVQuickSignController::kHolderNameTag);
    EXPECT_EQ(form->dataSourceViews()[1]->tag(), QAVQuickSignController::kCertificateTag);
    EXPECT_EQ(form->dataSourceViews()[2]->tag(), QAVQuickSignController::kPhoneTag);
    EXPECT_EQ(form->validateRule(), std::optional<std::string>(PaymentCards::kSmsCodeRule));
    // The header joins the bank name, the last four digits of the number and the order's 2050 fen
    // written as yuan.
    EXPECT_EQ(form->headerLabel()->text(), "中国工商银行储蓄卡 ( 尾号4567 ) \n支付:20.50元");
    driver().saveScreenshot(outputPath("legacy-sign-form.png"));

    typeInto("QAVQuickSign.fullName", "张三");
    typeInto("QAVQuickSign.credentialsNo", "110101199001011234");
    typeInto("QAVQuickSign.cellPhone", "1392222444");
    // The button needs a full phone number of eleven digits even when the name and ID number are
    // filled in.
    EXPECT_FALSE(form->confirmToPayButton()->isEnabled()) << "ten digits of the phone";
    form->fieldWithTag(QAVQuickSignController::kPhoneTag)->setText("");
    typeInto("QAVQuickSign.cellPhone", "13922224444");
    EXPECT_TRUE(form->confirmToPayButton()->isEnabled());
    ASSERT_TRUE(driver().tapText("确认开通并支付"));
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<QAVPaySMSValidationViewController>(top()) != nullptr;
    })) << driver().describeScreen();
    driver().advance(0.5);
    // The SMS request already holds all signing data, with the phone number stripped of its
    // blanks. The data center keeps the spaced form, which the phone binding page can offer later.
    const Value asked = lastSent(PaymentCashier::kLegacySendSmsPath);
    EXPECT_EQ(asked["smsType"], Value("signQuickPay"));
    EXPECT_EQ(asked["payMode"], Value("SignQuickPay"));
    EXPECT_EQ(asked["quickPayInfo"]["bankRescId"], Value("102"));
    EXPECT_EQ(asked["bankSigningInfo"]["cardNum"], Value("6222021234567"));
    EXPECT_EQ(asked["bankSigningInfo"]["retainPhoneNo"], Value("13922224444"));
    EXPECT_EQ(asked["bankSigningInfo"]["cardHolderName"], Value("张三"));
    EXPECT_EQ(asked["bankSigningInfo"]["certificateNum"], Value("110101199001011234"));
    EXPECT_EQ(WQDataCenter::sharedInstance().signQuickPay_retainPhoneNum(), "139 2222 4444");

    auto sms = std::dynamic_pointer_cast<QAVPaySMSValidationViewController>(top());
    EXPECT_EQ(sms->phoneDescription(), "139****4444");
    EXPECT_EQ(sms->bankSigningInfoDic()["cardNum"], Value("6222021234567"));
    // The test must give up its own strong reference here; otherwise it would keep the page alive
    // itself and the expiry check at the end could not pass.
    std::weak_ptr<QAVPaySMSValidationViewController> smsGone = sms;
    sms.reset();
    // The code is read from the sandbox's store in place of a real phone. If none was sent the
    // text is empty and the length assertion stops the test.
    const std::string code
        = PaymentCashier::latestSmsCode(store(), "13922224444", PaymentCashier::kPaySmsScene).value_or("");
    ASSERT_EQ(code.size(), 6u);
    typeInto("QAVPaySMSValidation.code", code);
    ASSERT_TRUE(driver().tapText("下一步"));
    // The server marks the order paid before the success page appears, so the page's delay has to
    // be passed separately.
    ASSERT_TRUE(runMainUntil([&] { return PaymentCashier::orderStatus(store(), "P8720") == "paid"; }));
    driver().advance(QAVPaySMSValidationViewController::kSuccessDelay + 1);

    // Not activated: the success page leads to the account's security setting, whose end reports the
    // paid order.
    auto success = std::dynamic_pointer_cast<QAVPaySuccessfulViewController>(top());
    ASSERT_TRUE(success) << driver().describeScreen();
    EXPECT_EQ(success->amountLabel()->text(), "成功支付20.50元");
    EXPECT_TRUE(driver().findByText(QAVPaySuccessfulViewController::kActivationNote));
    // The order is paid, yet the caller has not been told: for an account still to be activated
    // the result is held back until the security setting has ended.
    EXPECT_TRUE(caller_->finished.empty());
    ASSERT_TRUE(driver().tapText("马上设置"));
    driver().advance(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<QAVSetPayPwdViewController>(top())) << "a name without @";
    // Both fields get the same password, as the second one confirms the first.
    for (const char* id : { "QAVSetPayPwd.password", "QAVSetPayPwd.confirm" })
        typeInto(id, "card2024");
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("账户激活成功") != nullptr; }));
    const Value completed = lastSent(PaymentCashier::kCompleteUserInfoPath);
    EXPECT_EQ(completed["phoneNo"], Value("")) << "no phone was bound on this road";
    EXPECT_EQ(completed["smsCode"], Value(""));
    // The page closes itself some time after the success text. Only then does the caller receive
    // the finished order, once.
    driver().advance(QAVSetPayPwdViewController::kCloseDelay + 1);
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "P8720");
    EXPECT_FALSE(presented());
    // Lets work still queued on the main thread run out before the page is expected to be gone, as
    // such work could hold a reference to it.
    runMainUntilIdle();
    EXPECT_TRUE(smsGone.expired()) << "the card data goes with its SMS page";
    // Paying with the new card also binds it: the account started without cards, so the single row
    // must be the one signed here.
    const auto cards = store().query("SELECT * FROM payment_cards WHERE alias = ?", { demo_.alias });
    ASSERT_EQ(cards.size(), 1u) << "the new card is bound";
    EXPECT_EQ(cards[0]["bank_name"], Value("中国工商银行"));
    EXPECT_EQ(cards[0]["tail"], Value("4567"));
    const auto bills = PaymentCashier::bills(store(), demo_.alias);
    ASSERT_FALSE(bills.empty());
    EXPECT_EQ(bills.back()["amount_fen"].integerValue(), 2050);
    // Both switches are global and are undone so that later tests do not log into this sink; the
    // collected lines stay readable through the local pointer.
    platform::Logger::removeSink(sink);
    WQSetDebugMode(false);
    // The card data and the code travel only in the encrypted body.
    for (const auto& line : sink->lines())
        for (const std::string& secret : { std::string("6222021234567"), std::string("110101199001011234"),
                 std::string("13922224444"), std::string("139 2222 4444"), code, std::string("card2024") })
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(LegacyNewCardTest, ARefusedCardKeepsTheNumberAndTellsTheServersMessage)
{
    openCardAdding("P8721", 900);
    // The number has 16 digits, so it passes the page's own length check and the refusal comes
    // from the server.
    checkCard("9999888877776666");
    EXPECT_TRUE(std::dynamic_pointer_cast<QAVAddBankCardController>(top())) << "no signing form";
    EXPECT_TRUE(driver().findByText("暂不支持该银行卡，请更换其他银行卡"));
    // The number stays in the field with its blanks, so the user can correct it without typing it
    // all again.
    auto adding = std::dynamic_pointer_cast<QAVAddBankCardController>(top());
    EXPECT_EQ(adding->bankCardInputItemView()->text(), "9999 8888 7777 6666");
}

TEST_F(LegacyNewCardTest, ACreditCardAsksItsCvvAndExpiryAndThePickerFillsTheExpiry)
{
    openCardAdding("P8722", 900);
    checkCard("6259650011223344");
    auto form = std::dynamic_pointer_cast<QAVQuickSignController>(top());
    ASSERT_TRUE(form) << driver().describeScreen();
    // The tags are collected in display order, so the comparison checks both which fields exist
    // and how they follow each other. A debit card has no CVV2 or expiry field.
    std::vector<long> tags;
    for (const auto& field : form->dataSourceViews())
        tags.push_back(field->tag());
    EXPECT_EQ(tags, (std::vector<long> { 0, 1, 2, 4, 8 })) << "name, ID, CVV2, expiry, phone";
    // The fields are set directly and not typed, which is why the button's state is refreshed by
    // hand before it is checked.
    form->fieldWithTag(QAVQuickSignController::kHolderNameTag)->setText("李四");
    form->fieldWithTag(QAVQuickSignController::kCertificateTag)->setText("110101199001011234");
    form->fieldWithTag(QAVQuickSignController::kCVV2Tag)->setText("123");
    form->fieldWithTag(QAVQuickSignController::kPhoneTag)->setText("139 2222 5555");
    form->changeConfirmToPayButtonStatus();
    EXPECT_FALSE(form->confirmToPayButton()->isEnabled()) << "no expiry yet";
    ASSERT_TRUE(form->mothYearPicker());
    // Done without a choice takes the month and year the picker is showing. The expected text is
    // built from the picker itself, so no fixed date is needed; the year loses its first two
    // digits, as in "2031" to "31".
    form->pickerDidPressDone();
    const auto expiry = form->fieldWithTag(QAVQuickSignController::kExpiryTag)->text();
    EXPECT_EQ(expiry, form->mothYearPicker()->month() + "/" + form->mothYearPicker()->year().substr(2));
    EXPECT_TRUE(form->confirmToPayButton()->isEnabled()) << "closing the picker brings the button up to date";
    form->pickerDidSelectMonth("11", "2031");
    EXPECT_EQ(form->fieldWithTag(QAVQuickSignController::kExpiryTag)->text(), "11/31");
    // The signing data is gathered from the fields as they stand now, so it has the expiry just
    // picked, along with the card type "02" expected for a credit card.
    const Value signing = form->getBankSigningInfoDic();
    EXPECT_EQ(signing["cvv2"], Value("123"));
    EXPECT_EQ(signing["overdue"], Value("11/31"));
    EXPECT_EQ(signing["cardType"], Value("02"));
    EXPECT_EQ(signing["cardHolderName"], Value("李四"));

    // The CVV2 goes to the bank in the signing SMS but is never kept by the server's request record.
    form->fieldWithTag(QAVQuickSignController::kExpiryTag)->setText("11/31");
    form->changeConfirmToPayButtonStatus();
    ASSERT_TRUE(driver().tapText("确认开通并支付"));
    ASSERT_TRUE(runMainUntil(
        [&] { return std::dynamic_pointer_cast<QAVPaySMSValidationViewController>(top()) != nullptr; }));
    // This reads the server's record of the request, where the CVV2 is masked but the expiry is
    // kept.
    const Value kept = lastSent(PaymentCashier::kLegacySendSmsPath);
    EXPECT_EQ(kept["bankSigningInfo"]["cvv2"], Value("******"));
    EXPECT_EQ(kept["bankSigningInfo"]["overdue"], Value("11/31"));
}

TEST_F(LegacyNewCardTest, TheBankListShowsCreditCardsFirstAndCloses)
{
    openCardAdding("P8723", 900);
    ASSERT_TRUE(driver().tapText("支持银行列表"));
    // The page is on top before its banks have arrived, so the wait also asks for a filled list of
    // card types.
    ASSERT_TRUE(runMainUntil([&] {
        auto list = std::dynamic_pointer_cast<QAVBankListViewController>(top());
        return list && !list->cardTypeList().empty();
    })) << driver().describeScreen();
    driver().advance(0.5);
    auto list = std::dynamic_pointer_cast<QAVBankListViewController>(top());
    // Type 2 comes first and is selected at the start. Its index has one letter, and switching to
    // debit cards replaces the index with that list's four initials.
    EXPECT_EQ(list->cardTypeList(), (std::vector<long> { 2, 1 }));
    EXPECT_EQ(list->indexSource(), (std::vector<std::string> { "Z" })) << "credit cards shown first";
    EXPECT_TRUE(driver().findByText("招商银行"));
    ASSERT_TRUE(driver().tapText("储蓄卡"));
    EXPECT_EQ(list->indexSource(), (std::vector<std::string> { "G", "J", "N", "Z" }));
    runMainUntilIdle();
    EXPECT_TRUE(driver().findByText("中国工商银行"));
    driver().saveScreenshot(outputPath("legacy-bank-list.png"));
    ASSERT_TRUE(driver().tapText("关闭"));
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<QAVAddBankCardController>(top()));
}

TEST_F(LegacyNewCardTest, TheBanksAgreementIsPushedAndItsBackReturnsToTheForm)
{
    openCardAdding("P8724", 900);
    checkCard("6222021234567890");
    ASSERT_TRUE(std::dynamic_pointer_cast<QAVQuickSignController>(top()));
    ASSERT_TRUE(driver().tapText("同意《快捷支付及相关联服务协议》"));
    driver().advance(0.5);
    auto agreement = std::dynamic_pointer_cast<QAVBankAgreementServiceViewController>(top());
    ASSERT_TRUE(agreement);
    EXPECT_EQ(agreement->titleString(), "中国工商银行快捷支付协议");
    // Only the path is compared, as the host and port belong to the running sandbox server.
    EXPECT_NE(
        agreement->protocolURLString().find("/bank/QuickPayment/SigningDoc/ICBC.htm"), std::string::npos);
    // Closing must pop this one page and leave the presented navigation in place, with the signing
    // form below it.
    agreement->close();
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<QAVQuickSignController>(top())) << "pushed: back pops";
    auto nav = std::dynamic_pointer_cast<QAVBaseNavgationController>(presented());
    ASSERT_TRUE(nav);
    EXPECT_FALSE(nav->isNavigationBarHidden()) << "the form's title and back are there again";
}

TEST_F(LegacyNewCardTest, AnEmailNameBindsAPhoneTheBanksPhoneWithoutACodeAnotherWithOne)
{
    openLegacyOrder("P8725", 123456);
    // The cashier is dismissed because this test builds the success page by hand; opening the
    // order was needed to fill the data center with an order and an account.
    wq_dismissPopupViewController(*caller_);
    runMainUntilIdle();
    auto& center = WQDataCenter::sharedInstance();
    // The @ in the name decides the road: with it a phone is bound first, without it the password
    // page follows at once.
    center.cashierInitModel()->qavAccountUserInfo()->setUserName(std::string("payer@example.com"));
    // Stands for the phone given to the bank while signing a card; the binding page proposes it.
    center.setSignQuickPay_retainPhoneNum("139 2222 4444");
    auto success = QAVPaySuccessfulViewController::create();
    success->setIsNeedActivate(true);
    auto nav = QAVBaseNavgationController::create(success);
    navigation_->presentViewController(nav, false);
    runMainUntilIdle();
    driver().advance(0.5);
    EXPECT_EQ(success->amountLabel()->text(), "成功支付1234.56元");
    ASSERT_TRUE(driver().tapText("马上设置"));
    driver().advance(1);
    auto binding = std::dynamic_pointer_cast<QAVBindingPhoneViewController>(nav->topViewController());
    ASSERT_TRUE(binding) << "an e-mail name binds a phone first";
    EXPECT_EQ(binding->phoneNumTextField()->text(), "139 2222 4444");
    // The proposed number is left unchanged, so it is taken as already verified and the password
    // page opens without an SMS. The number is stored without blanks.
    ASSERT_TRUE(driver().tapText("下一步"));
    driver().advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<QAVSetPayPwdViewController>(nav->topViewController()));
    EXPECT_EQ(center.bingdingPhoneNum(), std::optional<std::string>("13922224444"));
    EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentCashier::kSendBindCodePath).empty())
        << "no code";
    // Going back without animation uncovers the same binding page, so the pointer taken above can
    // be used for the second number.
    nav->popViewControllerAnimated(false);
    runMainUntilIdle();

    binding->phoneNumTextField()->setText("");
    typeInto("QAVBindingPhone.phone", "1397777888");
    auto next = std::dynamic_pointer_cast<platform::ui::Button>(
        binding->contentBgView()->viewWithTag(QAVBaseTableViewController::kNextStepButtonTag));
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->isEnabled()) << "ten digits";
    binding->phoneNumTextField()->setText("");
    // The eleventh digit enables the button. As this is not the bank's phone, a code is sent and
    // the SMS page comes before the password page.
    typeInto("QAVBindingPhone.phone", "13977778888");
    EXPECT_TRUE(next->isEnabled());
    ASSERT_TRUE(driver().tapText("下一步"));
    ASSERT_TRUE(runMainUntil([&] {
        return std::dynamic_pointer_cast<QAVPaySMSValidationViewController>(nav->topViewController())
            != nullptr;
    }));
    auto sms = std::dynamic_pointer_cast<QAVPaySMSValidationViewController>(nav->topViewController());
    EXPECT_EQ(sms->validationType(), 2);
    EXPECT_EQ(sms->phoneNum(), std::optional<std::string>("13977778888"));
    EXPECT_EQ(center.bingdingPhoneNum(), std::optional<std::string>("13977778888"));
    // The code is filed under the binding scene, separate from the codes for payments.
    EXPECT_TRUE(PaymentCashier::latestSmsCode(store(), "13977778888", PaymentCashier::kBindSmsScene));
}

} // namespace
