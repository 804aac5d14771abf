// The card transfer order against the sandbox: the eleven fields (channel "11", pay version "2", fen
// without a point, the message percent-encoded), the order the cashier is to pay, a refused form that
// sends nothing, and how an order was paid.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Sandbox/Backend/CardManagement/CardManagementRole.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferCreateOrderService.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CardManagementRole;

// Card transfer orders are sent through the real service to a sandbox back end, and the result is
// read from three sides: the delegate callback, the request that left the app, and the rows the
// back end stored. One recorder serves as delegate of both the create service and the trade-order
// query, so its counter runs on from the first answer to the second. The fixture installs and
// seeds the card role before a test signs in, and the shared form has to be filled before the
// service is asked, since the service is handed no arguments.
struct OrderAnswers : KVTransferCreateOrderDelegate, KVTransferQueryTradeOrderServiceDelegate {
    int answers = 0;
    bool result = false;
    Value info;
    std::optional<std::string> message;
    int payType = -1;
    void transferCreateOrderWithResult(bool ok, const Value& orderInfoDic,
        const std::optional<std::string>& errorCode, const std::optional<std::string>&) override
    {
        ++answers, result = ok, info = orderInfoDic, message = errorCode;
    }
    void transferQueryTradeOrderCompletionWithRequest(
        bool ok, int payTypeCode, const std::optional<std::string>& errorCode) override
    {
        ++answers, result = ok, payType = payTypeCode, message = errorCode;
    }
};

class TransferCardOrderTest : public moneytest::MoneyAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        CardManagementRole::install(apptest::appServer(), apptest::appEnvelope());
        // Fatal on purpose: the form's card number and bank, and the user who signs in, rest on
        // the seeded data.
        ASSERT_TRUE(CardManagementRole::seedDemo(store()));
    }
    void fillForm()
    {
        auto& form = KVTransferWriteInfoDTO::shareInstance();
        // The form is one shared instance, so it is reset first; otherwise a value set by an
        // earlier test, such as the broken mobile number, could carry over.
        form.initData();
        form.cardNumberStr = CardManagementRole::demoDebitCardNo();
        form.userName = "李小红";
        form.prdId = CardManagementRole::demoDebitBin().prdId;
        form.amount = "5.00";
        form.phoneNum = "13612345678";
        // Holds an ampersand, a space and a percent sign, characters that would split or garble a
        // list of key=value pairs if they went out raw.
        form.remarks = "房租&水电 100%";
    }
    std::shared_ptr<OrderAnswers> answers_ = std::make_shared<OrderAnswers>();
};

TEST_F(TransferCardOrderTest, TheCardOrderCarriesElevenFieldsAndGivesTheCashiersOrder)
{
    launchSignedIn();
    fillForm();
    KVTransferCreateOrderService service;
    service.delegate = answers_;
    service.transferCreateOrderRequest();
    // The answer arrives by callback on the main loop, so the loop has to be run; the limit keeps
    // a lost answer from hanging the test.
    ASSERT_TRUE(runMainUntil([&] { return answers_->answers == 1; }, 30));
    ASSERT_TRUE(answers_->result) << answers_->message.value_or("");
    const Value fields = lastFields(CardManagementRole::kTransferPath, "transfer_sdk_create_order");
    EXPECT_EQ(fields.dictionaryItems().size(), 11u);
    EXPECT_EQ(fields["channel"].string(), "11");
    EXPECT_EQ(fields["payVersion"].string(), "2");
    // 5.00 yuan is 500 fen: the point is gone and both decimals stay.
    EXPECT_EQ(fields["transferAmount"].string(), "500");
    EXPECT_EQ(fields["cardNo"].string(), CardManagementRole::demoDebitCardNo());
    EXPECT_EQ(fields["userNo"].string(), demo().accountNo);
    const std::string sent = lastDataText(CardManagementRole::kTransferPath);
    // Checked in the raw text, where the encoding is still visible: the ampersand is %26, the
    // space %20 rather than a plus, and the percent sign %25.
    EXPECT_NE(sent.find("noticeTxt=%E6%88%BF%E7%A7%9F%26%E6%B0%B4%E7%94%B5%20100%25"), std::string::npos)
        << sent;
    const auto orders = CardManagementRole::cardTransferOrders(store(), demo().loginName);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(answers_->info["outOrderNo"].string(), orders[0]["out_order_no"].string());
    EXPECT_EQ(orders[0]["amount_fen"].integerValue(), 500);
    EXPECT_EQ(orders[0]["notice_txt"].string(), "房租&水电 100%") << "the back end reads the message back";
    // The text handed to the cashier must be the key of a stored payment order; 500 fen for the
    // payee plus a 200 fen fee gives the total of 700.
    const auto payment = store().queryRow(
        "SELECT * FROM payment_orders WHERE order_text = ?", { answers_->info["orderInfo"].string() });
    ASSERT_FALSE(payment.isNull()) << "an order the cashier pays";
    EXPECT_EQ(payment["total_fen"].integerValue(), 700) << "the amount and the 2.00 fee";

    KVTransferQueryTradeOrderService query;
    query.delegate = answers_;
    query.transferQueryTradeOrderRequest(answers_->info["outOrderNo"].string());
    // Two, not one: the recorder already counted the create answer.
    ASSERT_TRUE(runMainUntil([&] { return answers_->answers == 2; }, 30));
    EXPECT_TRUE(answers_->result);
    // The recorder starts at -1, so 0 shows that the callback really delivered a code.
    EXPECT_EQ(answers_->payType, 0) << "not paid yet";
}

TEST_F(TransferCardOrderTest, AFormThatWouldChangeThePairsSendsNothing)
{
    launchSignedIn();
    fillForm();
    // Joined into the pairs as it stands, this would end the mobile number at 136 and add a pair
    // named x.
    KVTransferWriteInfoDTO::shareInstance().phoneNum = "136&x=1";
    // Requests are compared as a difference, so traffic on the same path before the submit does
    // not matter.
    const auto before = apptest::appServer()
                            .receivedRequests(sandbox::HostRole::BackEnd, CardManagementRole::kTransferPath)
                            .size();
    KVTransferCreateOrderService service;
    service.delegate = answers_;
    service.transferCreateOrderRequest();
    // A form refused locally is still reported through the delegate, so a caller waiting for an
    // answer gets one.
    ASSERT_TRUE(runMainUntil([&] { return answers_->answers == 1; }, 30));
    EXPECT_FALSE(answers_->result);
    EXPECT_EQ(apptest::appServer()
                  .receivedRequests(sandbox::HostRole::BackEnd, CardManagementRole::kTransferPath)
                  .size(),
        before);
}

TEST(TransferTradeOrderPayType, BalanceAndCardParts)
{
    struct Case {
        double balance;
        double card;
        int code;
    };
    // Balance alone gives 0, card alone 2, both 1. Nothing paid is 0 as well, and a negative
    // balance gives 0 even with a card part of 5, so 0 does not prove a balance payment.
    const Case cases[] = { { 10, 0, 0 }, { 0, 5, 2 }, { 3, 5, 1 }, { 0, 0, 0 }, { -1, 5, 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(KVTransferQueryTradeOrderService::payTypeCode(c.balance, c.card), c.code)
            << c.balance << "/" << c.card;
}

} // namespace
