// The rules of the recharge and withdrawal pages and their records, without a server: the amount
// fields' typing rules, the validation, the fen conversion, the signed order text, the card choice, the
// exact amount checks, the limit texts and the red-packet cards.

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "Src/Balance/Controller/KVRechargeSuccessViewController.h"
#include "Src/Balance/Controller/KVTakeCashViewController.h"
#include "Src/Balance/Controller/RechargeViewController.h"
#include "Src/Balance/Model/KVBalanceSettings.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/Balance/Model/WithdrawCashService.h"
#include "Src/Balance/View/KVTakeCashRootView.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include "Platform/Foundation/Text.h"

#include <gtest/gtest.h>

namespace {

using platform::Range;
using platform::Value;

// The typing of a whole text key by key into an empty field, as the rules see it: the text that stays.
template <typename Rule> std::string balanceRulesTyped(const std::string& keys, Rule rule)
{
    std::string text;
    for (char key : keys) {
        const std::string replacement(1, key);
        const Range end { platform::Text::length(text), 0 };
        if (rule(text, end, replacement))
            text += replacement;
    }
    return text;
}

TEST(RechargeRules, TypingKeepsAtMostEightDigitsOnePointAndTwoDecimals)
{
    struct Case {
        const char* keys;
        const char* kept;
    };
    const Case cases[] = {
        { ".", "" }, // no leading point
        { "0.5", "0.5" }, { "123456789", "12345678" }, // a ninth digit is refused
        { "12345678.12", "12345678.12" }, // the longest text typing makes
        { "12345678.123", "12345678.12" }, { "1.2.3", "1.23" }, // one point only
        { "1.234", "1.23" }, { "10.", "10." }, // passes typing, fails validation
    };
    for (const auto& c : cases)
        EXPECT_EQ(balanceRulesTyped(c.keys, RechargeViewController::amountEditAllowed), c.kept) << c.keys;
    // With two decimals nothing more goes in anywhere, not even before the point, until a deletion.
    EXPECT_FALSE(RechargeViewController::amountEditAllowed("1.23", { 0, 0 }, "9"));
    EXPECT_TRUE(RechargeViewController::amountEditAllowed("1.23", { 3, 1 }, ""));
}

TEST(RechargeRules, ValidationAndTheIntegerFenConversion)
{
    struct Case {
        const char* text;
        bool valid;
        long fen;
    };
    const Case cases[] = {
        { "", false, 0 },
        { "0", false, 0 },
        { "0.0", false, 0 },
        { "0.00", false, 0 },
        { "10.", false, 1000 },
        { "12", true, 1200 },
        { "12.3", true, 1230 },
        { "12.34", true, 1234 },
        { "0.05", true, 5 },
        { "0.01", true, 1 },
        { "0.5", true, 50 },
        { "20", true, 2000 },
        { "99999999.99", true, 9999999999L },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RechargeViewController::isValidAmount(c.text), c.valid) << c.text;
        if (c.valid) {
            EXPECT_EQ(RechargeViewController::fenOfAmount(c.text), c.fen) << c.text;
        }
    }
    EXPECT_FALSE(RechargeViewController::isValidAmount("1.234")) << "three decimals";
}

TEST(RechargeRules, TheOrderTextIsSignedWithTheKeySettingAndCarriesTheSessionsAccount)
{
    auto& center = UserCenter::defaultCenter();
    auto user = std::make_shared<UserInfoDTO>();
    user->setQavAccoutNO("8800010000001234");
    center.setUserInfoDTO(user);
    KVBalanceSettings::setRechargeSignKey("Ab3dE6");
    const std::string text = RechargeViewController::generateQavRechargeOrderInfo(1234);
    const std::string fields = "account_no=8800010000001234&title=普路摩账户充值&total_fee=1234";
    EXPECT_EQ(text, fields + "&sign=" + md5HexDigest(fields + "Ab3dE6") + "&sign_type=md5");
    const std::string sign = text.substr(text.find("&sign=") + 6, 32);
    EXPECT_EQ(sign.find_first_not_of("0123456789abcdef"), std::string::npos) << "32 lower-case hex digits";
    KVBalanceSettings::setRechargeSignKey("Other1");
    EXPECT_NE(RechargeViewController::generateQavRechargeOrderInfo(1234), text) << "the key is the setting's";
    KVBalanceSettings::reset();
    center.setUserInfoDTO(nullptr);
}

TEST(RechargeSuccessRules, TicketCodesPickTheirCardsAndTheMoneyLabel)
{
    struct Case {
        std::optional<std::string> code;
        const char* card;
    };
    const Case cases[] = { { "1", "01" }, { "0", "02" }, { "16", "02" }, { "3", "09" }, { "8", "05" },
        { "15", "06" }, { "-1", "04" }, { "2", "04" }, { "9", "04" }, { "", "04" }, { "11", "07" },
        { std::nullopt, "07" } };
    for (const auto& c : cases)
        EXPECT_EQ(KVRechargeSuccessViewController::cardTypeForTicketCode(c.code), c.card)
            << c.code.value_or("none");
    EXPECT_EQ(KVRechargeSuccessViewController::moneyText("250"), "2.50元");
    EXPECT_EQ(KVRechargeSuccessViewController::moneyText("300"), "3元");
    EXPECT_EQ(KVRechargeSuccessViewController::moneyText("1005"), "10.05元");
}

TEST(WithdrawalRules, TypingKeepsFiveDigitsOnePointAndTwoDecimals)
{
    struct Case {
        const char* keys;
        const char* kept;
    };
    const Case cases[] = { { "123456", "12345" }, { "12345.", "12345." }, { "12345.678", "12345.67" },
        { ".", "." }, { "0.001", "0.00" }, { "1.2.3", "1.23" } };
    for (const auto& c : cases)
        EXPECT_EQ(balanceRulesTyped(c.keys, KVTakeCashViewController::amountEditAllowed), c.kept) << c.keys;
    EXPECT_TRUE(KVTakeCashViewController::amountEditAllowed("12345.67", { 7, 1 }, "")) << "deletions always";
}

TEST(WithdrawalRules, TheAmountChecksUseExactFiguresNotFloats)
{
    struct Case {
        const char* amount;
        const char* balance;
        const char* limit;
        std::optional<std::string> refusal;
    };
    const std::string overBalance = "您输入的提现金额大于普路摩余额，请重新输入！";
    const std::string overLimit = "您输入的提现金额大于单笔限额，请重新输入！";
    const std::string invalid = "请输入正确的充值金额！";
    const Case cases[] = {
        { "80.00", "80.00", "", std::nullopt }, // equal to the balance passes
        { "80.01", "80.00", "", overBalance }, // one fen more is refused
        { "16777217.01", "16777217.00", "", overBalance }, // beyond a float's exact integers
        { "0.1", "0.10", "", std::nullopt },
        { "50000.01", "99999.99", "50000", overLimit },
        { "50000", "99999.99", "50000.00", std::nullopt },
        { ".", "80", "", invalid },
        { "12.", "80", "", invalid },
        { "0", "80", "", invalid },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVTakeCashViewController::amountRefusal(c.amount, c.balance, c.limit), c.refusal)
            << c.amount;
    EXPECT_EQ(KVTakeCashViewController::compareDecimals("0.30", "0.3"), 0);
    EXPECT_EQ(KVTakeCashViewController::compareDecimals("10", "9.99"), 1);
    EXPECT_EQ(KVTakeCashViewController::compareDecimals("009.5", "9.50"), 0);
}

std::shared_ptr<WithdrawCashDTO> balanceRulesCard(const char* id, const char* quick, const char* support)
{
    return CommonDTO::dtoFromDic<WithdrawCashDTO>(
        Value::dictionary({ { "cardId", id }, { "quickAuthId", quick }, { "supportQuickCard", support } }));
}

TEST(WithdrawalRules, TheCardChoicePrefersQuickPayThenItsOfferThenTheTarget)
{
    const WithdrawCardList cards = { balanceRulesCard("A", "", "0"), balanceRulesCard("B", "", "1"),
        balanceRulesCard("C", "Q1", "1"), balanceRulesCard("D", "Q2", "1") };
    EXPECT_EQ(WithdrawCashDTO::text(KVTakeCashViewController::chooseCard(cards, std::nullopt)->cardId), "C");
    EXPECT_EQ(WithdrawCashDTO::text(
                  KVTakeCashViewController::chooseCard({ cards[0], cards[1] }, std::nullopt)->cardId),
        "B");
    EXPECT_EQ(
        WithdrawCashDTO::text(KVTakeCashViewController::chooseCard({ cards[0] }, std::nullopt)->cardId), "A");
    EXPECT_EQ(
        WithdrawCashDTO::text(KVTakeCashViewController::chooseCard(cards, std::string("A"))->cardId), "A")
        << "the target wins over quick pay";
    EXPECT_EQ(
        WithdrawCashDTO::text(KVTakeCashViewController::chooseCard(cards, std::string("Z"))->cardId), "C");
    EXPECT_EQ(
        WithdrawCashDTO::text(KVTakeCashViewController::chooseCard(cards, std::string("null"))->cardId), "C");
    EXPECT_FALSE(KVTakeCashViewController::chooseCard({}, std::nullopt));
}

TEST(WithdrawalRules, TheFormOffersTheSmallerOfBalanceAndLimit)
{
    EXPECT_EQ(KVTakeCashRootView::placeholderText("80.00", "5000000"), "本次最多可提现80.00元");
    EXPECT_EQ(KVTakeCashRootView::placeholderText("80000.00", "5000000"), "本次最多可提现50000.00元");
    EXPECT_EQ(KVTakeCashRootView::placeholderText("80000.00", ""), "本次最多可提现80000.00元");
    EXPECT_EQ(KVTakeCashRootView::limitText("5000000"), "每笔限额50000元");
    EXPECT_EQ(KVTakeCashRootView::limitText(""), "每笔限额无限制");
}

TEST(WithdrawalRecords, CardsMapNullLikeValuesToEmptyTextAndNeverTakeAPasswordFromTheReply)
{
    auto card = CommonDTO::dtoFromDic<WithdrawCashDTO>(Value::dictionary(
        { { "cardNo", "(null)" }, { "bankName", Value() }, { "cardType", "2" }, { "password", "secret" },
            { "poundageAmount", "5" }, { "withdrawAmount", "100" }, { "transactionLimit", 5000000 } }));
    EXPECT_EQ(card->cardNo, std::optional<std::string>(""));
    EXPECT_EQ(card->bankName, std::optional<std::string>(""));
    EXPECT_EQ(card->withdrawAmount, std::optional<std::string>("100"));
    EXPECT_EQ(card->transactionLimit, std::optional<std::string>("5000000"));
    EXPECT_FALSE(card->password.has_value()) << "a reply's password is ignored";
    EXPECT_FALSE(card->poundageAmount.has_value()) << "the fee comes from the pre-check only";
    WithdrawCashDTO byHand;
    EXPECT_FALSE(byHand.cardNo.has_value());
    byHand.cardNo = "123";
    EXPECT_EQ(byHand.cardTail(), "123");

    WithdrawDTO check;
    check.encodeFromDictionary(Value::dictionary({ { "userBankCardDto",
        Value::dictionary(
            { { "id", 123 }, { "errCode", 0 }, { "cardType", "2" }, { "bankName", "null" } }) } }));
    EXPECT_EQ(check.dtoID, "123");
    EXPECT_EQ(check.errCode, "0");
    EXPECT_EQ(check.cardType, "2");
    EXPECT_EQ(check.bankName, "");
}

TEST(WithdrawalRecords, TheSubmissionCarriesTenMembersAndWipesThePassword)
{
    WithdrawCashDTO card;
    card.cardNo = "6217856100012346688";
    card.bankCode = "BOC";
    card.bankName = "中国银行";
    card.cardHolderName = "王小明";
    card.withdrawAmount = "10050";
    card.payAmount = "10050";
    card.poundageAmount = "0";
    card.password = "123456";
    const auto sixDigits = Value::fromJSON(WithdrawCashService::submissionData(card, "00")).value_or(Value());
    EXPECT_EQ(sixDigits.size(), 10u);
    EXPECT_EQ(sixDigits["password"], Value("e10adc3949ba59abbe56e057f20f883e"));
    EXPECT_EQ(sixDigits["passwordType"], Value("00"));
    EXPECT_FALSE(card.password.has_value()) << "wiped once the request is built";
    card.password = "Pay2026pwd";
    const auto complex = Value::fromJSON(WithdrawCashService::submissionData(card, "01")).value_or(Value());
    EXPECT_EQ(complex["password"], Value("Pay2026pwd")) << "the complex password as typed";
    EXPECT_EQ(complex["passwordType"], Value("01"));
}

TEST(WithdrawalRecords, LimitsKeepTheirTextsAndNullsBecomeEmpty)
{
    auto limits = CommonDTO::dtoFromDic<WithdrawLimitDTO>(Value::dictionary(
        { { "transactionLimit", Value() }, { "canWithdrawCount", 3 }, { "dayLimit", "(null)" } }));
    EXPECT_EQ(limits->transactionLimit, "");
    EXPECT_EQ(limits->canWithdrawCount, "3");
    EXPECT_EQ(limits->dayLimit, "");
}

} // namespace
