// The sandbox's new-card services on their own: the card check of each cashier and the bank lists,
// answered from the store without the network.
#include "Sandbox/PaymentServer/PaymentCards.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::PaymentCards;
using sandbox::PaymentCashier;

// Calls the sandbox cashier's request handler directly against a store filled in SetUp, covering
// card checks, bank lists and signing codes. Each test gets an account with a mobile number and
// one order, C1, of 4321 fen, which the card checks and code requests refer to. Replies are read
// as a response code plus, on success, a data record, and the cases run the same expectations over
// several cashier paths to show where their keys and fields differ.
class PaymentCardsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tables must exist before anything is stored, and the order names the account by its
        // alias. A failed assertion in SetUp keeps the test body from running on a half-filled
        // store.
        sandbox::PaymentServer::defineTables(store_);
        PaymentCashier::Account account;
        account.alias = "card-owner";
        account.mobile = "13800001111";
        ASSERT_TRUE(PaymentCashier::seedAccount(store_, account));
        PaymentCashier::Order order;
        order.payOrderId = "C1";
        order.alias = account.alias;
        order.totalFen = 4321;
        ASSERT_TRUE(PaymentCashier::createOrder(store_, order));
    }

    Value check(const std::string& path, const std::string& payOrderId, const std::string& cardNo)
    {
        // Confirms that the cashier recognises the path as its own, so a wrong path is reported
        // here and not just as an odd reply.
        EXPECT_TRUE(PaymentCashier::answers(path));
        return PaymentCashier::answer(store_, path,
            Value::dictionary({ { "payOrderId", payOrderId }, { "cardNo", cardNo } }).toJSON(), "",
            "card-owner");
    }

    // Returns the input keys in reply order, so comparing the result also pins the order in which
    // the inputs are listed.
    static std::vector<std::string> keysOf(const Value& inputs)
    {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < inputs.size(); ++i)
            keys.push_back(inputs[i]["elementKey"].string());
        return keys;
    }

    // GoogleTest creates a new fixture object for each test, so no order or code is carried over
    // from one test to another.
    sandbox::SandboxStore store_;
};

TEST_F(PaymentCardsTest, AKnownNumberAnswersItsBankAndTheInputsItsCardTypeWants)
{
    struct Case {
        const char* path;
        const char* cardNo;
        const char* bank;
        long long rescId;
        const char* cardType;
        std::vector<std::string> inputs;
        bool payCodes;
    };
    const std::vector<std::string> debit = { "fullName", "credentialsNo", "cellPhone", "phoneValidateCode" };
    // A credit card wants two inputs more than a debit card, CVV2 and expirationMonth, placed
    // before the phone and its code.
    const std::vector<std::string> credit
        = { "fullName", "credentialsNo", "CVV2", "expirationMonth", "cellPhone", "phoneValidateCode" };
    // The legacy path answers without payment fields, while the other two add an amount and a pay
    // type. The two debit cards and the credit card also show that the input list follows the card
    // type and not the path.
    const std::vector<Case> cases = {
        { PaymentCards::kLegacyCardCheckPath, "6222021234567", "中国工商银行", 102, "01", debit, false },
        { PaymentCards::kTransCardBinPath, "6217001234567890", "中国建设银行", 105, "01", debit, true },
        { PaymentCards::kCardBinPath, "6259650011223344", "招商银行", 308, "02", credit, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Value reply = check(c.path, "C1", c.cardNo);
        ASSERT_EQ(reply["responseCode"], Value("0000"));
        const Value& record = reply["responseData"];
        EXPECT_EQ(record["bankName"], Value(c.bank));
        EXPECT_EQ(record["bankRescId"].integerValue(), c.rescId);
        EXPECT_EQ(record["cardType"], Value(c.cardType));
        EXPECT_EQ(keysOf(record["bankPropertyInfoList"]), c.inputs);
        // In both lists the code from the phone comes last, so the last index finds it whatever
        // the number of inputs.
        EXPECT_EQ(record["bankPropertyInfoList"][c.inputs.size() - 1]["validateRule"],
            Value(PaymentCards::kSmsCodeRule));
        // Checked for every case, so the legacy reply fails if the amount appears there.
        EXPECT_EQ(record.contains("finalPayAmount"), c.payCodes);
        if (c.payCodes) {
            EXPECT_EQ(record["finalPayAmount"], Value("4321")) << "the whole total";
            EXPECT_EQ(record["payTypeCode"], Value(PaymentCashier::kQuickPayTypeCode));
        }
    }
}

TEST_F(PaymentCardsTest, RefusalsNameWhatIsWrong)
{
    struct Case {
        const char* name;
        const char* payOrderId;
        const char* cardNo;
        const char* code;
    };
    // Each case breaks one thing. The unknown bank has a full-length number, "62220212345" has 11
    // digits where the accepted numbers have 13 or 16, and the blank-separated one holds the
    // digits of a valid card, so blanks are refused and not stripped. The last uses a good card
    // with an order that does not exist.
    for (const auto& c :
        std::vector<Case> { { "unknown bank", "C1", "9999888877776666", PaymentCards::kUnknownCardCode },
            { "too short", "C1", "62220212345", PaymentCards::kWrongNumberCode },
            { "blanks", "C1", "6222 0212 3456 7", PaymentCards::kWrongNumberCode },
            { "unknown order", "C404", "6222021234567", "0301" } }) {
        SCOPED_TRACE(c.name);
        const Value reply = check(PaymentCards::kLegacyCardCheckPath, c.payOrderId, c.cardNo);
        EXPECT_EQ(reply["responseCode"], Value(c.code));
        // A refusal carries no data record at all, so a caller can tell it from a success without
        // looking inside.
        EXPECT_FALSE(reply.contains("responseData"));
        EXPECT_TRUE(reply["responseMsg"].isString() && !reply["responseMsg"].string().empty());
    }
}

TEST_F(PaymentCardsTest, TheBankListsHoldEachBankOnceUnderItsLetterByCardType)
{
    // The transfer cashier's list names its banks under a key of its own.
    struct Case {
        const char* path;
        const char* nameKey;
    };
    for (const Case& c : { Case { PaymentCards::kLegacyBankListPath, "eBankName" },
             Case { PaymentCards::kTransBankListPath, "bankRescName" },
             Case { PaymentCards::kBankListPath, "bankRescName" } }) {
        SCOPED_TRACE(c.path);
        // Neither an order nor an account is passed, as the bank lists do not depend on them.
        const Value reply = PaymentCashier::answer(store_, c.path, "{}", "", "");
        ASSERT_EQ(reply["responseCode"], Value("0000"));
        const Value& credit = reply["responseData"]["creditBank"];
        const Value& deposit = reply["responseData"]["depositBank"];
        // Sizes that must hold before indexing are asserted, so a missing letter stops the test
        // here.
        ASSERT_EQ(credit["Z"].size(), 1u);
        EXPECT_EQ(credit["Z"][0][c.nameKey], Value("招商银行"));
        EXPECT_EQ(deposit["G"][0][c.nameKey], Value("中国工商银行"));
        EXPECT_EQ(deposit["G"].size(), 1u) << "two bins of one bank, listed once";
        EXPECT_EQ(deposit["J"][0][c.nameKey], Value("中国建设银行"));
        // The 2.0 list carries each bank's limits and codes too.
        if (std::string(c.path) != PaymentCards::kBankListPath) {
            // An exact count catches limits or codes slipping into the two shorter lists, which
            // the name check alone would miss.
            EXPECT_EQ(deposit["J"][0].size(), 2u) << "the name and the logo address only";
        } else {
            EXPECT_GT(deposit["J"][0].size(), 2u) << "the limits and codes too";
        }
        ASSERT_EQ(deposit["Z"].size(), 1u) << "one debit card bin of the bank, listed once";
    }
}

TEST_F(PaymentCardsTest, ASigningCodeGoesToTheBanksPhoneUnderEachCashiersKeys)
{
    struct Case {
        const char* name;
        const char* path;
        Value request;
        const char* phone;
    };
    // The legacy request carries the bank's phone as retainPhoneNo in bankSigningInfo, the 2.0 one
    // as mobileNo in bankCardInfo. When that number is empty the code goes to the account's own
    // mobile, 13800001111 from SetUp.
    const std::vector<Case> cases = {
        { "legacy signing data", PaymentCashier::kLegacySendSmsPath,
            Value::dictionary({ { "payOrderId", "C1" }, { "smsType", "signQuickPay" },
                { "quickPayInfo", Value::dictionary({ { "bankRescId", "102" } }) },
                { "bankSigningInfo",
                    Value::dictionary(
                        { { "cardNum", "6222021234567" }, { "retainPhoneNo", "13911112222" } }) } }),
            "13911112222" },
        { "2.0 card record", PaymentCashier::kTransSendSmsPath,
            Value::dictionary({ { "payOrderId", "C1" }, { "smsType", "SVS" },
                { "bankCardInfo",
                    Value::dictionary({ { "cardNo", "6222021234567" }, { "mobileNo", "13933334444" } }) } }),
            "13933334444" },
        { "no phone of the bank", PaymentCashier::kTransSendSmsPath,
            Value::dictionary({ { "payOrderId", "C1" },
                { "bankCardInfo",
                    Value::dictionary({ { "cardNo", "6222021234567" }, { "mobileNo", "" } }) } }),
            "13800001111" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value reply = PaymentCashier::answer(store_, c.path, c.request.toJSON(), "", "card-owner");
        ASSERT_EQ(reply["responseCode"], Value("0000")) << reply.toJSON();
        // All cases share one store, and the three phones differ, so a code left by an earlier
        // case cannot satisfy a later one.
        EXPECT_TRUE(PaymentCashier::latestSmsCode(store_, c.phone, PaymentCashier::kPaySmsScene).has_value());
    }
}

} // namespace
