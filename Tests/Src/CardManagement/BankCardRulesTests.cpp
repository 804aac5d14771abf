// The rules the bank-card pages decide without the back end: the card kind, colours and texts of a
// record, the bank icon addresses, the replies of the card list, the unbind, the pay-password check and
// the withdrawal card services, the "k=v" texts they build, the password alert's typing and the card
// cell's reuse.

#include "Platform/Testing/PlatformTest.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Src/Global/Model/WithdrawCashDTO.h"
#include "Src/CardManagement/Module/BankCardRecord.h"
#include "Src/CardManagement/Module/BankImageUtil.h"
#include "Src/CardManagement/Module/CardListDTO.h"
#include "Src/CardManagement/Module/CardManagementText.h"
#include "Src/CardManagement/Module/CardWithdrawService.h"
#include "Src/CardManagement/Module/GetBankCardService.h"
#include "Src/CardManagement/Module/UnbindCardService.h"
#include "Src/CardManagement/View/CardManageTableViewCell.h"
#include "Src/CardManagement/View/PasswordAlertView.h"
#include "Src/RealName/Model/RealNameSettings.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

// Checks the card rules without a server. This helper builds record dictionaries for the record
// functions and the card cell, while JSON literals go straight into the services' parse methods,
// which report to small recording delegates that the tests then compare with tables of expected
// results. The same two habits recur throughout: null-like texts such as "(null)" count as empty,
// and a failure without a usable message gets one fixed fallback text. The tests own the
// recorders, so dropping the last reference shows what happens once a delegate is gone.
Value cardRecord(std::initializer_list<std::pair<const char*, Value>> members)
{
    Value record = Value::dictionary();
    for (const auto& [key, value] : members)
        record.set(key, value);
    return record;
}

// The kind depends only on which identifiers are non-empty: both give 0, cardId alone 1,
// quickAuthId alone 2, neither 3. For example, "(null)" with "WC1" is read as empty plus "WC1" and
// so gives 1, not 0.
TEST(BankCardRecordTest, TheKindFollowsTheTwoIdentifiers)
{
    struct Case {
        Value quickAuthId;
        Value cardId;
        long kind;
    };
    const Case cases[] = {
        { Value(""), Value("WC1"), 1 },
        { Value("QA1"), Value("WC1"), 0 },
        { Value("QA1"), Value(""), 2 },
        { Value(""), Value(""), 3 },
        { Value(12345LL), Value(""), 2 }, // a number is its decimal text
        { Value("(null)"), Value("WC1"), 1 }, // a null-like identifier is empty, never "(null)"
        { Value(), Value("null"), 3 },
    };
    for (const auto& c : cases) {
        const Value record = cardRecord({ { "quickAuthId", c.quickAuthId }, { "cardId", c.cardId } });
        EXPECT_EQ(BankCardRecord::cardKind(record), c.kind) << record.toJSON();
        // Only kind 1, a card without a quickAuthId, can still open quick pay. Kinds 0 and 2 both
        // carry that identifier and so count as quick-pay cards already; kind 3 is neither.
        EXPECT_EQ(BankCardRecord::canOpenQuickPay(record), c.kind == 1);
        EXPECT_EQ(BankCardRecord::isQuickPayCard(record), c.kind == 0 || c.kind == 2);
    }
    // A record without the keys at all counts as neither.
    EXPECT_EQ(BankCardRecord::cardKind(Value::dictionary()), 3);
}

TEST(BankCardRecordTest, ColourSchemesKindsAndTails)
{
    struct Colour {
        Value color;
        // The pair holds the two gradient colours as 0xRRGGBB. No value means that the colour is
        // unknown, which differs from an empty or missing colour: that one falls back to the
        // scheme of "4".
        std::optional<std::pair<unsigned, unsigned>> scheme;
    };
    const Colour colours[] = {
        { Value("1"), std::make_pair(0xff4848u, 0xff9161u) },
        { Value("2"), std::make_pair(0x1f86edu, 0x767cffu) },
        { Value("3"), std::make_pair(0x00ac75u, 0x00b7bau) },
        { Value("4"), std::make_pair(0x009bd5u, 0x0fbac5u) },
        { Value(""), std::make_pair(0x009bd5u, 0x0fbac5u) },
        { Value(), std::make_pair(0x009bd5u, 0x0fbac5u) },
        { Value("5"), std::nullopt },
        { Value("red"), std::nullopt },
    };
    for (const auto& c : colours)
        EXPECT_EQ(BankCardRecord::colorScheme(cardRecord({ { "color", c.color } })), c.scheme)
            << c.color.toJSON();
    EXPECT_EQ(BankCardRecord::colorScheme(Value::dictionary()), std::make_pair(0x009bd5u, 0x0fbac5u));

    EXPECT_EQ(BankCardRecord::kindText("1"), "储蓄卡");
    EXPECT_EQ(BankCardRecord::kindText("2"), "信用卡");
    // An unknown card type gives no text at all rather than a default; the card cell test below
    // shows it as an empty label.
    EXPECT_EQ(BankCardRecord::kindText("3"), std::nullopt);

    struct Tail {
        Value cardNo;
        std::string tail;
    };
    // The tail is the last four characters of the number, so "12345" gives "2345" and "1234" stays
    // whole. Stars inside a masked number do no harm as long as the last four are digits. A
    // null-like number gives an empty tail, not the last letters of "(null)".
    const Tail tails[] = { { Value("6222020200112233445"), "3445" }, { Value("622202******3445"), "3445" },
        { Value("12345"), "2345" }, { Value("1234"), "1234" }, { Value(""), "" }, { Value("(null)"), "" },
        { Value(), "" } };
    for (const auto& t : tails) {
        const Value record = cardRecord({ { "cardNo", t.cardNo } });
        EXPECT_EQ(BankCardRecord::cardTail(record), t.tail);
        // The mask is the same for every length: three groups of four full-width stars, each
        // followed by two spaces. With an empty tail the mask still stands, trailing spaces
        // included.
        EXPECT_EQ(BankCardRecord::maskedNumber(record), "＊＊＊＊  ＊＊＊＊  ＊＊＊＊  " + t.tail);
    }
}

// The holder check errs towards "differs": two names match only when they are equal and not empty.
// Repayment needs both card type "2" and a non-empty productId, so neither one alone is enough.
TEST(BankCardRecordTest, HolderNamesAndRepayment)
{
    EXPECT_FALSE(
        BankCardRecord::holderDiffers(cardRecord({ { "cardHolderName", Value("王小明") } }), "王小明"));
    EXPECT_TRUE(
        BankCardRecord::holderDiffers(cardRecord({ { "cardHolderName", Value("王晓明") } }), "王小明"));
    // An empty name never matches, not even another empty one.
    EXPECT_TRUE(BankCardRecord::holderDiffers(Value::dictionary(), ""));
    EXPECT_TRUE(BankCardRecord::holderDiffers(cardRecord({ { "cardHolderName", Value("王小明") } }), ""));

    EXPECT_TRUE(
        BankCardRecord::canRepay(cardRecord({ { "cardType", Value("2") }, { "productId", Value("P1") } })));
    EXPECT_FALSE(BankCardRecord::canRepay(
        cardRecord({ { "cardType", Value("2") }, { "productId", Value("(null)") } })));
    EXPECT_FALSE(BankCardRecord::canRepay(cardRecord({ { "cardType", Value("2") } })));
    EXPECT_FALSE(
        BankCardRecord::canRepay(cardRecord({ { "cardType", Value("1") }, { "productId", Value("P1") } })));
}

// The name is cut at "Quick" before the address is built, and a name with characters outside the
// accepted set is replaced by the built-in icon. An empty name is not replaced: it gives
// "80px/.png".
TEST(BankImageUtilTest, IconAddressesTakeOnlySafeNames)
{
    // The base comes from the same settings the code uses, so the expected addresses follow a
    // change of server.
    const std::string base = RealNameSettings::staticResourceBaseURL() + "/image/SDKClientBankIcon/";
    EXPECT_EQ(BankImageUtil::getFastPayBankImageURLWithBankNameAbbr("ICBCQuick"), base + "80px/ICBC.png");
    EXPECT_EQ(BankImageUtil::getFastPayBankImageURLWithBankNameAbbr("CCB"), base + "80px/CCB.png");
    // Nothing stands before "Quick" here, so the name left is empty, whatever follows the mark.
    EXPECT_EQ(BankImageUtil::getFastPayBankImageURLWithBankNameAbbr("QuickX"), base + "80px/.png");
    // The fast-pay address is the general one at size 80; the size only selects the folder.
    EXPECT_EQ(BankImageUtil::getBankImageURLWithBankNameAbbr("CCB", 80),
        BankImageUtil::getFastPayBankImageURLWithBankNameAbbr("CCB"));
    EXPECT_EQ(BankImageUtil::getBankImageURLWithBankNameAbbr("CCB", 40), base + "40px/CCB.png");
    EXPECT_EQ(BankImageUtil::getWhiteFastPayBankImageURLWithBankNameAbbr("CMB"), base + "white80px/CMB.png");
    EXPECT_EQ(BankImageUtil::getFastPayBankImageURLWithBankNameAbbr("(null)"), base + "80px/.png");
    // Anything that could leave the icon folder gives the built-in icon.
    for (const char* unsafe : { "../../etc/passwd", "A/B", "ICBC%2F..", "中国", "A B", "A?x=1" })
        EXPECT_EQ(
            BankImageUtil::getFastPayBankImageURLWithBankNameAbbr(unsafe), base + "80px/BANK_default.png")
            << unsafe;
    // Bank codes go through the resource map; unknown codes give the empty name.
    EXPECT_EQ(BankImageUtil::getWithdrawBankImageURLWithBankCode("ICBC"), base + "80px/ICBC.png");
    EXPECT_EQ(BankImageUtil::getWithdrawBankImageURLWithBankCode("BOC"), base + "80px/BOC.png");
    EXPECT_EQ(BankImageUtil::getWhiteWithdrawBankImageURLWithBankCode("CMB"), base + "white80px/CMB.png");
    EXPECT_EQ(BankImageUtil::getWithdrawBankImageURLWithBankCode("NOPE"), base + "80px/.png");
    // A null-like bank code ends like an unknown one, with the empty name rather than the built-in
    // icon.
    EXPECT_EQ(BankImageUtil::getWithdrawBankImageURLWithBankCode("null"), base + "80px/.png");
}

// Keeps the last report and counts them all, so a reply that is reported twice, or not at all,
// shows up in the count.
struct ListOutcome : GetBankCardDelegate {
    int reports = 0;
    bool result = false;
    std::shared_ptr<CardListDTO> list;
    std::optional<std::string> message;
    void getBankCardServiceCompleteResult(bool ok, const std::shared_ptr<CardListDTO>& backDTO,
        const std::optional<std::string>& errorMsg) override
    {
        ++reports;
        result = ok;
        list = backDTO;
        message = errorMsg;
    }
};

// Success needs both the code "0000" and a real array in bankCardInfoList. An empty array is a
// success with no cards, while a missing array or a text in its place is a failure even with
// "0000". The failure text is the server's responseMsg unless that is missing or null-like; then
// the fallback is used.
TEST(GetBankCardServiceTest, RepliesAreJudgedByCodeAndArray)
{
    struct Case {
        const char* reply;
        bool ok;
        std::optional<std::string> message;
        std::size_t cards;
    };
    const Case cases[] = {
        { R"J({"responseCode":"0000","bankCardInfoList":[{"cardId":"b"},{"cardId":"a"}],"baoxianText":"险","baoxianUrl":"https://x"})J",
            true, std::nullopt, 2 },
        { R"J({"responseCode":"0000","bankCardInfoList":[]})J", true, std::nullopt, 0 },
        { R"J({"responseCode":"0000","responseMsg":"无卡"})J", false, "无卡", 0 },
        { R"J({"responseCode":"0000","bankCardInfoList":"x"})J", false, "抱歉，服务器忙，请稍后重试。", 0 },
        { R"J({"responseCode":"1001","responseMsg":"(null)","bankCardInfoList":[]})J", false,
            "抱歉，服务器忙，请稍后重试。", 0 },
        { R"J({"responseCode":"1001","responseMsg":"null"})J", false, "抱歉，服务器忙，请稍后重试。", 0 },
        { R"J({"responseCode":"1001","responseMsg":"系统维护"})J", false, "系统维护", 0 },
    };
    for (const auto& c : cases) {
        // Each case gets a new recorder and service, so the count must be exactly 1 and no result
        // can carry over from the case before.
        auto outcome = std::make_shared<ListOutcome>();
        GetBankCardService service;
        service.delegate = outcome;
        // The parsed value is dereferenced unchecked, so each literal in the table has to be valid
        // JSON.
        service.parseReply(*Value::fromJSON(c.reply));
        EXPECT_EQ(outcome->reports, 1) << c.reply;
        EXPECT_EQ(outcome->result, c.ok) << c.reply;
        EXPECT_EQ(outcome->message, c.message) << c.reply;
        // A failure may hand over no list at all, which counts as zero cards here.
        EXPECT_EQ(outcome->list ? outcome->list->cardList.size() : 0u, c.cards) << c.reply;
    }
    // The reply's order is kept, and the insurance link is copied only when sent.
    auto outcome = std::make_shared<ListOutcome>();
    GetBankCardService service;
    service.delegate = outcome;
    service.parseReply(*Value::fromJSON(cases[0].reply));
    ASSERT_TRUE(outcome->list);
    EXPECT_EQ(outcome->list->cardList[0]["cardId"].string(), "b");
    EXPECT_EQ(outcome->list->baoxianText, "险");
    // The second reply goes through the same service and has no insurance fields, so values left
    // over from the first reply would show here.
    service.parseReply(*Value::fromJSON(cases[1].reply));
    EXPECT_FALSE(outcome->list->baoxianText);
    EXPECT_FALSE(outcome->list->baoxianUrl);
    // A delegate that is gone gets nothing, and nothing fails.
    outcome.reset();
    service.parseReply(*Value::fromJSON(cases[0].reply));
}

// One recorder takes both kinds of report in separate lists. They keep the order of arrival, so
// entry i belongs to row i of the matching table.
struct UnbindOutcome : UnbindCardServiceDelegate {
    std::vector<std::pair<bool, std::optional<std::string>>> passwords;
    std::vector<std::pair<bool, std::optional<std::string>>> unbinds;
    void verifyPasswordServiceCompleteResult(bool ok, const std::optional<std::string>& message) override
    {
        passwords.emplace_back(ok, message);
    }
    void unbindServiceCompleteResult(bool ok, const std::optional<std::string>& message) override
    {
        unbinds.emplace_back(ok, message);
    }
};

// The password is percent-encoded because the text is split at "&" and "=". In "Pay&2026=pwd" the
// "&" becomes %26 and the "=" becomes %3D, which gives "Pay%262026%3Dpwd"; the 2026 after %26 is
// the password's own digits.
TEST(UnbindCardServiceTest, PasswordTextIsEncodedAndRepliesJudged)
{
    EXPECT_EQ(UnbindCardService::passwordText("8800010000001234", "Pay&2026=pwd"),
        "accountNo=8800010000001234&password=Pay%262026%3Dpwd&flag=bzo");
    // A null-like account number leaves its field empty but present. A space becomes %20 and a
    // plus %2B, so the two cannot be confused.
    EXPECT_EQ(UnbindCardService::passwordText("(null)", "a b+/?#"),
        "accountNo=&password=a%20b%2B%2F%3F%23&flag=bzo");
    // Both keys stay in the text even when one identifier is empty.
    EXPECT_EQ(UnbindCardService::unbindText("WC0002", ""), R"J({"cardId":"WC0002","quickAuthId":""})J");

    struct Case {
        const char* reply;
        bool ok;
        std::optional<std::string> message;
    };
    // The password check passes only on the text "true", so the boolean true is refused. In the
    // last row the error code outranks the message: "x" is dropped and the locked message is
    // reported.
    const Case passwords[] = {
        { R"J({"success":"true"})J", true, std::nullopt },
        { R"J({"success":true})J", false, "抱歉，服务器忙，请稍后重试。" }, // only the text "true" passes
        { R"J({"success":"false","message":"支付密码错误"})J", false, "支付密码错误" },
        { R"J({"success":"false","message":"null"})J", false, "抱歉，服务器忙，请稍后重试。" },
        { R"J({"success":"false","message":"x","errorCode":"error.user.payment.passwordvalidetimes"})J",
            false, UnbindCardService::kLockedMessage },
    };
    // The unbind reply is judged by responseCode and its text comes from responseMsg, unlike the
    // password reply with its success and message.
    const Case unbinds[] = {
        { R"J({"responseCode":"0000"})J", true, std::nullopt },
        { R"J({"responseCode":"0010","responseMsg":"银行卡不存在"})J", false, "银行卡不存在" },
        { R"J({"responseCode":"0010","responseMsg":"(null)"})J", false, "抱歉，服务器忙，请稍后重试。" },
    };
    auto outcome = std::make_shared<UnbindOutcome>();
    UnbindCardService service;
    service.delegate = outcome;
    for (const auto& c : passwords)
        service.parsePasswordReply(*Value::fromJSON(c.reply));
    for (const auto& c : unbinds)
        service.parseUnbindReply(*Value::fromJSON(c.reply));
    // The sizes are asserted before the loops index the lists, so a missing report ends the test
    // instead of reading past the end.
    ASSERT_EQ(outcome->passwords.size(), std::size(passwords));
    ASSERT_EQ(outcome->unbinds.size(), std::size(unbinds));
    for (std::size_t i = 0; i < std::size(passwords); ++i)
        EXPECT_EQ(outcome->passwords[i], std::make_pair(passwords[i].ok, passwords[i].message))
            << passwords[i].reply;
    for (std::size_t i = 0; i < std::size(unbinds); ++i)
        EXPECT_EQ(outcome->unbinds[i], std::make_pair(unbinds[i].ok, unbinds[i].message)) << unbinds[i].reply;
}

// The bin report keeps its card object too, because the test checks both whether one is handed
// over and what it holds.
struct WithdrawOutcome : CardWithdrawServiceDelegate {
    std::vector<std::tuple<bool, std::shared_ptr<WithdrawDTO>, std::optional<std::string>>> bins;
    std::vector<std::pair<bool, std::optional<std::string>>> binds;
    void checkCardBinServiceCompleteResult(
        bool ok, const std::shared_ptr<WithdrawDTO>& card, const std::optional<std::string>& message) override
    {
        bins.emplace_back(ok, card, message);
    }
    void withdrawBindServiceCompleteResult(bool ok, const std::optional<std::string>& message) override
    {
        binds.emplace_back(ok, message);
    }
};

// Here success may be a boolean or a number, and a card object must come with it. The field read
// for the failure text depends on success: when it is set but the card is missing, failureReason
// counts and message is ignored, so "m" gives the fallback. When success is false or absent,
// message counts and failureReason "f" is ignored.
TEST(CardWithdrawServiceTest, BinAndBindRepliesFollowSuccessThenTheDto)
{
    struct Case {
        const char* reply;
        bool ok;
        std::optional<std::string> message;
    };
    const Case bins[] = {
        { R"J({"success":true,"userBankCardDto":{"bankCode":"ICBC","bankName":"中国工商银行","cardType":"1","cardNo":"6222"}})J",
            true, std::nullopt },
        { R"J({"success":1,"userBankCardDto":"x","failureReason":"不支持信用卡","message":"m"})J", false,
            "不支持信用卡" },
        { R"J({"success":true,"message":"m"})J", false, "抱歉，服务器忙，请稍后重试。" },
        { R"J({"success":false,"message":"卡号有误","failureReason":"f"})J", false, "卡号有误" },
        { R"J({"success":0,"message":"(null)"})J", false, "抱歉，服务器忙，请稍后重试。" },
        { R"J({"message":"缺少"})J", false, "缺少" },
    };
    auto outcome = std::make_shared<WithdrawOutcome>();
    CardWithdrawService service;
    service.delegate = outcome;
    for (const auto& c : bins)
        service.parseBinReply(*Value::fromJSON(c.reply));
    ASSERT_EQ(outcome->bins.size(), std::size(bins));
    for (std::size_t i = 0; i < std::size(bins); ++i) {
        EXPECT_EQ(std::get<0>(outcome->bins[i]), bins[i].ok) << bins[i].reply;
        EXPECT_EQ(std::get<2>(outcome->bins[i]), bins[i].message) << bins[i].reply;
        // A card must be handed over exactly when the check succeeded; a delegate can rely on it
        // only after looking at the result.
        EXPECT_EQ(static_cast<bool>(std::get<1>(outcome->bins[i])), bins[i].ok) << bins[i].reply;
    }
    const auto& card = std::get<1>(outcome->bins[0]);
    EXPECT_EQ(card->bankCode, "ICBC");
    EXPECT_EQ(card->bankName, "中国工商银行");
    EXPECT_EQ(card->cardType, "1");

    service.parseBindReply(*Value::fromJSON(R"J({"success":true,"userBankCardDto":{"cardNo":"1"}})J"));
    service.parseBindReply(*Value::fromJSON(R"J({"success":false,"message":"已绑定"})J"));
    // The text "0" counts as no success, and without a message the fallback is reported.
    service.parseBindReply(*Value::fromJSON(R"J({"success":"0"})J"));
    ASSERT_EQ(outcome->binds.size(), 3u);
    EXPECT_EQ(outcome->binds[0], std::make_pair(true, std::optional<std::string>()));
    EXPECT_EQ(outcome->binds[1], std::make_pair(false, std::optional<std::string>("已绑定")));
    EXPECT_EQ(
        outcome->binds[2], std::make_pair(false, std::optional<std::string>("抱歉，服务器忙，请稍后重试。")));
}

// These texts are joined without encoding, so each part is cleaned or refused before it can add a
// field. The card number keeps only its digits, and with none left there is no text. The bank code
// must be non-empty and free of spaces and separators. The name may be empty but must not contain
// "&" or "=".
TEST(CardWithdrawServiceTest, PairTextsTakeDigitsCheckedCodesAndNamesWithoutSeparators)
{
    EXPECT_EQ(CardWithdrawService::binText("8800", "6222 0202 0011 2233 445"),
        "accountNo=8800&cardNo=6222020200112233445");
    // The "&cardNo=" is stripped as non-digits and the last 1 joins the number: 6222 and 1 give
    // 62221, still in a single field.
    EXPECT_EQ(CardWithdrawService::binText("8800", "6222&cardNo=1"), "accountNo=8800&cardNo=62221");
    EXPECT_EQ(CardWithdrawService::binText("8800", "abc"), std::nullopt);
    // The name goes in as typed, with no percent-encoding, unlike the password text of the unbind
    // service. That is why separators in a name are refused below.
    EXPECT_EQ(CardWithdrawService::bindText("6222020200112233445", "ICBC", "王小明", "8800"),
        "cardNo=6222020200112233445&bankCode=ICBC&userName=王小明&accountNo=8800");
    EXPECT_EQ(CardWithdrawService::bindText("6222", "ICBC", "", "8800"),
        "cardNo=6222&bankCode=ICBC&userName=&accountNo=8800");
    struct Refused {
        const char* bankCode;
        const char* name;
    };
    for (const Refused& r : { Refused { "ICBC&accountNo=1", "王小明" }, Refused { "", "王小明" },
             Refused { "IC BC", "王小明" }, Refused { "ICBC", "王&accountNo=9" }, Refused { "ICBC", "a=b" } })
        EXPECT_EQ(CardWithdrawService::bindText("6222", r.bankCode, r.name, "8800"), std::nullopt)
            << r.bankCode << " " << r.name;
}

// Spaces go wherever they stand, at the ends as well as between groups, and a text of spaces alone
// becomes empty. Tabs, hyphens and letters stay, so this is no check that the result is a number.
TEST(CardManagementTextTest, SpacesLeaveTypedNumbersAndNothingElseDoes)
{
    const std::pair<const char*, const char*> cases[] = {
        { "6222 0202 0011 2233 445", "6222020200112233445" },
        { "138 0013 8000", "13800138000" },
        { " 110101 1990 0101 123X ", "11010119900101123X" },
        { "6222\t0202-00", "6222\t0202-00" }, // only the ASCII space is grouping
        { "王 小明", "王小明" },
        { "   ", "" },
        { "", "" },
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(CardManagementText::withoutSpaces(typed), kept) << typed;
}

class BankCardViewsTest : public platform::testing::PlatformTest { };

// Fills one cell twice, as a table does when it reuses a cell, with second values that have no
// colours or kind text of their own. Whatever setCardInfoDict fails to reset would remain from the
// first card.
TEST_F(BankCardViewsTest, AReusedCardCellStartsFromACleanFace)
{
    auto cell = CardManageTableViewCell::initWithStyle(
        platform::ui::TableViewCellStyle::Default, "CardDisplayCell");
    cell->setCardInfoDict(cardRecord({ { "color", Value("1") }, { "cardType", Value("2") },
        { "bankName", Value("招商银行") }, { "quickAuthId", Value("QC1") }, { "cardId", Value("") },
        { "cardNo", Value("6225881234567890") } }));
    // Asserted rather than expected, because the next line goes through the layer.
    ASSERT_TRUE(cell->gradientLayer());
    EXPECT_EQ(cell->gradientLayer()->colors().size(), 2u);
    EXPECT_EQ(cell->cardTypeLabel()->text(), "信用卡");
    EXPECT_EQ(cell->cardNumLabel()->text(), "＊＊＊＊  ＊＊＊＊  ＊＊＊＊  7890");
    // This is the kind worked out from the two identifiers, not the record's cardType field. Both
    // happen to be 2 here; the second card tells them apart, with cardType "3" but kind 1.
    EXPECT_EQ(cell->cardType(), 2);
    // The button and the quick-pay image exclude each other: a card that already has quick pay
    // shows the image, and one that can still open it shows the button.
    EXPECT_TRUE(cell->fastPayBtn()->isHidden());
    EXPECT_FALSE(cell->fastPayImageView()->isHidden());

    // The next card has a colour outside the schemes and another kind: neither the gradient nor the
    // kind text of the card before stays.
    cell->setCardInfoDict(cardRecord({ { "color", Value("9") }, { "cardType", Value("3") },
        { "quickAuthId", Value("") }, { "cardId", Value("WC9") }, { "cardNo", Value("1234") } }));
    // The layer itself stays and only its colours are emptied.
    EXPECT_TRUE(cell->gradientLayer()->colors().empty());
    EXPECT_EQ(cell->cardTypeLabel()->text(), "");
    EXPECT_EQ(cell->cardNumLabel()->text(), "＊＊＊＊  ＊＊＊＊  ＊＊＊＊  1234");
    EXPECT_EQ(cell->cardType(), 1);
    EXPECT_FALSE(cell->fastPayBtn()->isHidden());
    EXPECT_TRUE(cell->fastPayImageView()->isHidden());
}

// Counts each button apart, so a click sent to the wrong method shows as well as a repeated one.
struct AlertOutcome : PasswordAlertViewDelegate {
    int cancels = 0;
    int oks = 0;
    void cancelButtonDelegateMethod(PasswordAlertView&) override { ++cancels; }
    void okButtonDelegateMethod(PasswordAlertView&) override { ++oks; }
};

// A new alert starts as type 1, a plain confirmation with no field and its button enabled. Type 0
// asks for the password: the field appears, the title moves up from 30 to 10, and the button stays
// disabled until six characters are typed.
TEST_F(BankCardViewsTest, PasswordAlertEnablesFromSixAndRefusesPastTwenty)
{
    auto alert = PasswordAlertView::initWithFrame({ { 0, 0 }, { 320, 568 } });
    EXPECT_EQ(alert->type(), 1u);
    EXPECT_EQ(alert->myTitleLabel()->text(), "确认解除此银行卡的绑定？");
    EXPECT_TRUE(alert->textField1()->isHidden());
    EXPECT_TRUE(alert->unbindButton()->isEnabled());
    EXPECT_EQ(alert->myTitleLabel()->frame().origin.y, 30);
    alert->setType(0);
    EXPECT_EQ(alert->myTitleLabel()->text(), "请输入支付密码验证身份");
    EXPECT_FALSE(alert->textField1()->isHidden());
    EXPECT_FALSE(alert->unbindButton()->isEnabled());
    EXPECT_EQ(alert->myTitleLabel()->frame().origin.y, 10);
    auto& field = *alert->textField1();
    struct Step {
        std::string text;
        bool allowed;
        bool enabled;
    };
    // The steps run in order on one field. Five characters leave the button disabled, six enable
    // it and twenty are still taken. Twenty-one are refused, and the button stays enabled because
    // the field still holds the twenty. Going back to three disables it again.
    const Step steps[] = { { "abcde", true, false }, { "abcdef", true, true },
        { std::string(20, 'x'), true, true }, { std::string(21, 'x'), false, true }, { "abc", true, false } };
    for (const auto& step : steps) {
        // The range covers the whole current text, so the new text replaces it and its own length
        // is what is judged. With an empty range, the lengths would add up instead.
        const bool allowed = alert->shouldChangeCharactersInRange(
            field, { 0, platform::Text::length(field.text()) }, step.text);
        EXPECT_EQ(allowed, step.allowed) << step.text;
        // The test stands in for the text field, which applies a change only when it is allowed.
        // The refused text therefore never becomes the range of the next step.
        if (allowed)
            field.setText(step.text);
        EXPECT_EQ(alert->unbindButton()->isEnabled(), step.enabled) << step.text;
    }
    // A delegate that is gone is never called; a living one hears its button once.
    auto outcome = std::make_shared<AlertOutcome>();
    alert->alertDelegate = outcome;
    alert->unbindButtonClick();
    alert->cancelButtonClick();
    EXPECT_EQ(outcome->oks, 1);
    EXPECT_EQ(outcome->cancels, 1);
    outcome.reset();
    // The recorder has been released by now, so this click must pass without a crash.
    alert->unbindButtonClick();
}

} // namespace
