// The fund pages' rules that need no screen: the amount filters and checks, yuan to fen, the dates of
// a purchase, the draw's result cards, the records read from replies, the unencoded pair text.

#include "Platform/Foundation/Value.h"
#include "Src/Fund/Controller/FundCompanyProtocolViewController.h"
#include "Src/Fund/Controller/KVFundHomeViewController.h"
#include "Src/Fund/Controller/KVFundProtocolViewController.h"
#include "Src/Fund/Controller/PurchaseFundProtocolViewController.h"
#include "Src/Fund/View/ProtocolItemsView.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/SegmentedControl.h"
#include "Platform/UI/TextView.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionCardViewController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionOverViewController.h"
#include "Src/Fund/FundDetail/Controller/FundRedempionViewController.h"
#include "Src/Fund/FundDetail/Model/FundRedempionService.h"
#include "Src/Fund/FundDetail/Model/FundRedemptionDTO.h"
#include "Src/Fund/Import/Controller/FundProductSelectViewController.h"
#include "Src/Fund/Import/Controller/FundPurchaseSuccessViewController.h"
#include "Src/Fund/Import/Model/DateConversionWeek.h"
#include "Src/Fund/Import/Model/FundPurchaseDTO.h"
#include "Src/Fund/Import/Model/FundPurchaseService.h"
#include "Src/Fund/Model/FundHomeDTO.h"
#include "Src/Fund/Model/FundHomeService.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/Fund/Model/OpenAccoutDTO.h"

#include <gtest/gtest.h>

namespace {

using platform::Range;
using platform::Value;

// One edit of an amount field: the text before it, the offset where it happens, what is typed
// there, and whether the filter must let it through. An empty typed text stands for a deletion.
struct Edit {
    const char* text;
    long at;
    const char* typed;
    bool allowed;
};

TEST(FundImportRules, TheAmountFilterKeepsTenCharactersAndTwoDecimals)
{
    // The edits are judged by the text they would produce. A point in "1234" at 1 gives "1.234",
    // three decimals, and is refused; at 2 it gives "12.34" and passes. A 9 put into "12.34" at 1
    // gives "192.34", which leaves the decimals alone. An eleventh character is refused, while
    // deleting the tenth is allowed.
    const Edit edits[] = { { "12.34", 5, "5", false }, { "12.3", 4, "4", true }, { "1234", 1, ".", false },
        { "1234", 2, ".", true }, { "12.34", 1, "9", true }, { "1234567890", 10, "1", false },
        { "1234567890", 9, "", true }, { "12", 2, "a", false }, { "1.2", 3, ".", false },
        { "", 0, "7", true } };
    // The range has length 0 for an insertion and 1 when nothing is typed, so the same table also
    // covers deleting one character.
    for (const auto& e : edits)
        EXPECT_EQ(FundProductSelectViewController::amountEditAllowed(
                      e.text, Range { e.at, e.typed[0] ? 0 : 1 }, e.typed),
            e.allowed)
            << e.text << " +" << e.typed << " at " << e.at;
}

TEST(FundImportRules, TheAmountCheckRefusesInOrderAndTwelveWithAPointPasses)
{
    // A null refusal means the amount must be accepted. "0.5" is well formed but below the
    // minimum, while "1" sits exactly on it. The messages for "12.345" and "1e3" differ only in
    // the closing full stop, so they have to be compared as two separate texts.
    const std::pair<const char*, const char*> cases[] = { { "", "输入金额不能为空" },
        { "0.5", "转入金额必须大于或等于1" }, { "1", nullptr }, { "12.", nullptr }, { "12.34", nullptr },
        { "12.345", "转入金额数值必须为整数或小数，小数点后不超过2位。" },
        { "1e3", "转入金额数值必须为整数或小数，小数点后不超过2位" } };
    for (const auto& [text, refusal] : cases) {
        const auto answer = FundProductSelectViewController::purchaseMoneyRefusal(text);
        if (refusal)
            EXPECT_EQ(answer.value_or("<accepted>"), refusal) << text;
        else
            EXPECT_FALSE(answer) << text << ": " << answer.value_or("");
    }
}

TEST(FundImportRules, YuanBecomeFenWithoutLosingOne)
{
    // 1.15 and 4.35 have no exact binary form: as doubles, 1.15 * 100 comes out just under 115,
    // and cutting off the fraction would give 114. A trailing point counts as no decimals, so
    // "12." becomes "1200".
    const std::pair<const char*, const char*> cases[]
        = { { "1", "100" }, { "12.34", "1234" }, { "1.15", "115" }, { "4.35", "435" }, { "12.", "1200" } };
    for (const auto& [yuan, fen] : cases)
        EXPECT_EQ(FundProductSelectViewController::fenOfYuan(yuan), fen) << yuan;
    // Both redemption tabs have their own conversion and must keep the same precision; 0.29 * 100
    // in doubles falls just below 29.
    EXPECT_EQ(FundRedempionViewController::changeYuanToFen("0.29"), "29");
    EXPECT_EQ(FundRedempionCardViewController::fenOfAmount("0.29"), "29");
    EXPECT_EQ(FundRedempionCardViewController::fenOfAmount("12.5"), "1250");
}

TEST(FundImportRules, ARefusedOpeningIsToldByItsCode)
{
    // For a known code the fixed text wins and the server's own message, here "x", is ignored.
    EXPECT_EQ(FundProductSelectViewController::openingRefusalText("04", "x"),
        "很抱歉，此次开户失败了，建议您用电脑登录再尝试一下呢。");
    EXPECT_EQ(FundProductSelectViewController::openingRefusalText("05", "x"),
        "网络好像不给力哦，要不过会儿再试试吧。");
    EXPECT_EQ(
        FundProductSelectViewController::openingRefusalText("06", "x"), "用户没有实名认证，不允许开户！");
    // An unknown code falls back to the server's message, and a null-like message such as "(null)"
    // gives way to the busy text.
    EXPECT_EQ(FundProductSelectViewController::openingRefusalText("99", "服务维护"), "服务维护");
    EXPECT_EQ(FundProductSelectViewController::openingRefusalText("", "(null)"), FundRequest::kServerBusy);
}

TEST(FundPurchaseDates, EachDateNamesItsOwnWeekdayAndTheStartIsTheCalendarDayBefore)
{
    EXPECT_EQ(DateConversionWeek::getWeekWithDateString("2015-06-07"), "周日");
    EXPECT_EQ(DateConversionWeek::getWeekWithDateString("2015-06-08"), "周一");
    // The same day in two years checks the leap rule: 2015 has no 29 February, 2016 has one.
    EXPECT_EQ(DateConversionWeek::dayBefore("2015-03-01").value_or(""), "2015-02-28");
    EXPECT_EQ(DateConversionWeek::dayBefore("2016-03-01").value_or(""), "2016-02-29");
    // A day that does not exist yields no value; it is not rolled over into March.
    EXPECT_FALSE(DateConversionWeek::dayBefore("2015-02-30"));
    // The arguments are the arrival date, the amount in yuan and today's date. The start is the
    // day before arrival: 2015-06-09 is a Tuesday, so the start is Monday 06-08, which here is
    // also today. The amount is filled up to two decimals, 100.5 to 100.50.
    const auto rows = FundPurchaseSuccessViewController::rows("2015-06-09", "100.5", "2015-06-08");
    EXPECT_EQ(rows.amount, "成功转入100.50元");
    EXPECT_EQ(rows.today, "06-08(今天)");
    EXPECT_EQ(rows.start, "06-08(周一)");
    EXPECT_EQ(rows.arrival, "06-09(周二)");
    const auto unknown = FundPurchaseSuccessViewController::rows("", "1", "2015-06-08");
    EXPECT_EQ(unknown.start, "") << "no arrival date, no dates";
    EXPECT_EQ(unknown.arrival, "");
}

TEST(FundPurchaseReward, ResultCodesChooseTheCardAndWonAmountsShowInYuan)
{
    // Several codes share a card: "0" and "16" give "02", "-1" and "9" give "04". A code outside
    // the table, such as "42", gets "07", and so does a reply with no code at all, which is
    // therefore kept apart from an empty code.
    const std::pair<std::optional<std::string>, const char*> cases[] = { { "1", "01" }, { "0", "02" },
        { "16", "02" }, { "3", "09" }, { "8", "05" }, { "15", "06" }, { "-2", "08" }, { "-1", "04" },
        { "9", "04" }, { "", "04" }, { "42", "07" }, { std::nullopt, "07" } };
    for (const auto& [code, type] : cases)
        EXPECT_EQ(FundPurchaseSuccessViewController::contentTypeForResultCode(code), type)
            << code.value_or("none");
    // The prize comes in fen. Whole yuan show without decimals, 1000 as "10元", while any remainder
    // shows two places, 1050 as "10.50元".
    EXPECT_EQ(FundPurchaseSuccessViewController::moneyText("1000"), "10元");
    EXPECT_EQ(FundPurchaseSuccessViewController::moneyText("1050"), "10.50元");
}

TEST(FundRedemptionRules, TheBalanceTabChecksTheAvailableAmountFirst)
{
    // Checked against an available 100.00: the full amount passes and one fen more is refused.
    // "1.234" is within the balance, so it gets as far as the check on decimals.
    const std::pair<const char*, const char*> cases[]
        = { { "100.00", nullptr }, { "100.01", "您输入的赎回大于澄苑余额，请重新输入！" },
              { "0", "转出金额不能为0！" }, { "0.00", "转出金额不能为0！" },
              { "1.234", "转出金额数值必须为整数或小数，小数点后不超过2位" }, { "0.29", nullptr } };
    for (const auto& [amount, refusal] : cases) {
        const auto answer = FundRedempionViewController::checkRedempionMoneyRule(amount, "100.00");
        if (refusal)
            EXPECT_EQ(answer ? answer->message : "<accepted>", refusal) << amount;
        else
            EXPECT_FALSE(answer) << amount;
    }
    // The filter accepts "1.234" when it arrives in one piece in an empty field, although typing a
    // third decimal is refused. The check above is what turns that amount down, so the two have to
    // be kept together.
    const Edit edits[] = { { "12.3", 4, "4", true }, { "12.34", 5, "5", false }, { "1234", 1, ".", false },
        { "12", 2, "x", false }, { "", 0, "1.234", true } };
    for (const auto& e : edits)
        EXPECT_EQ(
            FundRedempionViewController::amountEditAllowed(e.text, Range { e.at, 0 }, e.typed), e.allowed)
            << e.text << " +" << e.typed;
}

TEST(FundRedemptionRules, TheCardTabChecksAvailableThenTheMaximumThenTheShape)
{
    // With 50000.00 available, "49999.01" breaks only the maximum. "60000.5" breaks both limits
    // and must get the balance message, which proves that the available amount is checked first.
    // "12." is refused here, although the purchase check accepts it.
    const std::pair<const char*, const char*> cases[] = { { "49999", nullptr }, { "49999.00", nullptr },
        { "49999.01", "单笔最高转出49999元！" }, { "60000.5", "您输入的转出金额大于澄苑余额，请重新输入！" },
        { "12.", "请输入完整的转出金额！" }, { "0.00", "转出金额不能为0！" },
        { "1.234", "输入金额只能为小数点后两位！" } };
    for (const auto& [amount, refusal] : cases) {
        const auto answer = FundRedempionCardViewController::amountRefusal(amount, "50000.00");
        if (refusal)
            EXPECT_EQ(answer.value_or("<accepted>"), refusal) << amount;
        else
            EXPECT_FALSE(answer) << amount;
    }
    // With 60000 available the amount is covered, so the maximum per transfer is what refuses it.
    EXPECT_EQ(FundRedempionCardViewController::amountRefusal("50001", "60000").value_or(""),
        "单笔最高转出49999元！");
    // This filter is stricter than the balance tab's. After a leading zero only a point may
    // follow, so "05" is refused and "0." passes. A point or a blank cannot come first, and a
    // second point is refused.
    const Edit edits[]
        = { { "0", 1, "5", false }, { "0", 1, ".", true }, { "", 0, ".", false }, { "", 0, " ", false },
              { "12.34", 5, "1", false }, { "12.34", 1, "1", true }, { "12.3", 4, ".", false } };
    for (const auto& e : edits)
        EXPECT_EQ(
            FundRedempionCardViewController::amountEditAllowed(e.text, Range { e.at, 0 }, e.typed), e.allowed)
            << e.text << " +" << e.typed << " at " << e.at;
    // No transfers left replaces the whole line; otherwise the maximum and the remaining count are
    // both shown.
    EXPECT_EQ(FundRedempionCardViewController::limitText("0"), "今日转出次数已经用完");
    EXPECT_EQ(FundRedempionCardViewController::limitText("3"), "单笔最高49999元,今天还可转出3次");
    // Only the last four digits are shown, 3445 here.
    EXPECT_EQ(FundRedempionCardViewController::cardTailText("6222020200112233445"), "尾号:3445 (储蓄卡)");
    EXPECT_EQ(FundRedempionCardViewController::cardTailText("123"), "尾号:123 (储蓄卡)")
        << "short numbers show whole";
}

TEST(FundRedemptionRules, TheResultPageTellsEachOutcome)
{
    // The first argument selects the outcome: 0 is a transfer to a card, 1 a redemption to the
    // account balance, 2 a failure. The amount is in yuan and gets two decimals, 12.5 becoming
    // 12.50.
    auto card = FundRedempionOverViewController::texts(
        0, "12.5", "6222020200112233445", "中国工商银行", "预计2小时内到账", "");
    EXPECT_EQ(card.first, "申请转出12.50元已提交，等待银行处理");
    EXPECT_EQ(card.second, "已向银行提交申请转出12.50元到尾号3445的中国工商银行账户,预计2小时内到账");
    // A card number shorter than four digits is shown whole, and the comma before the arrival text
    // stays even when that text is empty.
    EXPECT_EQ(FundRedempionOverViewController::texts(0, "1", "12", "B", "", "").second,
        "已向银行提交申请转出1.00元到尾号12的B账户,");
    EXPECT_EQ(FundRedempionOverViewController::texts(1, "0.29", "", "", "", "").second,
        "已将0.29元赎回到您的普路摩账户中");
    EXPECT_EQ(FundRedempionOverViewController::texts(2, "", "", "", "", "余额不足").first, "转出失败");
    // An outcome number outside the known ones still passes on the message it was given.
    EXPECT_EQ(FundRedempionOverViewController::texts(7, "", "", "", "", "余额不足").second, "余额不足");
}

TEST(FundRedemptionRules, TheReturnCodeDecidesWhatAnUnsuccessfulAnswerShows)
{
    using Outcome = FundRedemptionTabViewController::Outcome;
    // The success flag outranks the code: "2" with the flag set is Succeeded, without it Failed.
    // For unsuccessful answers the code picks between a tip, the password lock, the failure page
    // and the busy text, and codes outside those groups, such as "05", end as ServerBusy.
    const struct {
        bool succeeded;
        const char* code;
        Outcome outcome;
    } cases[] = {
        { true, "", Outcome::Succeeded },
        { true, "2", Outcome::Succeeded },
        // "0" without the tab's own success is not a success.
        { false, "0", Outcome::ServerBusy },
        { false, "1", Outcome::Tip },
        { false, "error.user.payment.passwordvalidetimes", Outcome::PasswordLocked },
        { false, "2", Outcome::Failed },
        { false, "3", Outcome::Failed },
        { false, "4", Outcome::Failed },
        { false, "RS", Outcome::Failed },
        { false, "00", Outcome::RaisedTip },
        { false, "04", Outcome::RaisedTip },
        { false, "05", Outcome::ServerBusy },
        { false, "", Outcome::ServerBusy },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FundRedemptionTabViewController::outcome(c.succeeded, c.code), c.outcome)
            << c.succeeded << " " << c.code;
    EXPECT_EQ(FundRequest::messageOrBusy(std::string("余额不足")), "余额不足");
    // Besides a missing message, the literal texts "null" and "(null)" count as none, so they
    // never reach the user as words.
    for (const auto& missing : { std::optional<std::string>(), std::optional<std::string>(""),
             std::optional<std::string>("null"), std::optional<std::string>("(null)") })
        EXPECT_EQ(FundRequest::messageOrBusy(missing), FundRequest::kServerBusy) << missing.value_or("-");
}

TEST(FundRequests, PairsAreUnencodedAndAValueThatWouldAddAPairIsRefused)
{
    // Chinese characters and blanks go out as they are, and the number 5 is written as plain text.
    EXPECT_EQ(FundRequest::unencodedPairs(Value::dictionary({ { "a", "1" }, { "b", "中文 x" }, { "n", 5 } }))
                  .value_or(""),
        "a=1&b=中文 x&n=5");
    // Since nothing is escaped, a value holding &, =, % or + would change how the pairs are read:
    // "1&cardId=9" would arrive as a second field. Such a value makes the whole text fail instead
    // of being altered.
    for (const char* bad : { "1&cardId=9", "x=y", "50%", "a+b" })
        EXPECT_FALSE(FundRequest::unencodedPairs(Value::dictionary({ { "userName", bad } }))) << bad;
    FundPurchaseDTO form { "1", "1", "100" };
    // The account and the user name come in as arguments beside the form. The channel and the
    // receiveinfo field are added by the service itself, and the exact comparison also fixes the
    // order of the fields.
    EXPECT_EQ(FundPurchaseService::orderText(form, "A1", "13800138000").value_or(""),
        "accountNo=A1&companyId=1&productId=1&addAmount=100&channel=01&userName=13800138000&receiveinfo=");
    FundRedemptionDTO redemption;
    redemption.redemptionAmount = "29";
    redemption.transWay = "01";
    redemption.password = "135790";
    redemption.productId = "1";
    const Value fields = FundRedempionService::businessFields(redemption, "A1", "u");
    EXPECT_EQ(fields["cardId"], Value("")) << "the balance carries an empty card";
    // The field is "02" although transWay is "01", so the two must not be taken for the same
    // value.
    EXPECT_EQ(fields["way"], Value("02"));
    // Only the form of msg is checked, 32 lowercase hexadecimal digits, not its value.
    EXPECT_EQ(fields["msg"].string().size(), 32u);
    EXPECT_EQ(fields["msg"].string().find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(FundRecords, TheRecordIsOpenOnlyForTheTwoProductsWithExactlyT)
{
    // Builds a record the way a reply would, so the tests run through the parsing and not through
    // setters. The "(null)" company is part of each record.
    auto record = [](const char* product, Value isOpen) {
        FundHomeDTO dto;
        dto.encodeFromDictionary(Value::dictionary({ { "openAccountInfo",
            Value::dictionary(
                { { "isOpen", isOpen }, { "productId", product }, { "companyId", "(null)" } }) } }));
        return dto;
    };
    // Both conditions have to hold: product "3" is not open even with "T", and the lowercase "t"
    // is not accepted either.
    EXPECT_TRUE(record("1", "T").isFundOpen());
    EXPECT_TRUE(record("2", "T").isFundOpen());
    EXPECT_FALSE(record("3", "T").isFundOpen());
    EXPECT_FALSE(record("1", "t").isFundOpen());
    EXPECT_EQ(record("1", "T").companyId(), "") << "a null-like value stays empty";
    // A whole group may arrive as the text "null" where a dictionary is expected. It is then
    // treated as absent, and the other group is still read. The amount arrives as a number and is
    // kept as text.
    FundHomeDTO nullGroup;
    nullGroup.encodeFromDictionary(Value::dictionary({ { "openAccountInfo", "null" },
        { "incomeAndBalanceInfo",
            Value::dictionary({ { "holdingFundAmount", 12345 }, { "freezeAmount", "45" } }) } }));
    EXPECT_FALSE(nullGroup.isFundOpen());
    EXPECT_EQ(nullGroup.holdingFundAmount(), "12345");
    // The frozen part is taken off before the conversion to yuan: 12345 - 45 = 12300 fen, shown as
    // 123.00.
    EXPECT_EQ(KVFundHomeViewController::pocketMoney(nullGroup), "123.00");
    // A missing value, the text "null", an empty dictionary and an empty array all have to end as
    // an empty list.
    for (const Value& details : { Value(), Value("null"), Value::dictionary(), Value::array() })
        EXPECT_TRUE(
            FundHomeService::parseFundHomeInfo(Value::dictionary({ { "productDetails", details } })).empty());
    OpenAccoutDTO offered;
    offered.encodeFromDictionary(
        Value::dictionary({ { "sevenDaysReturn", "0.0345" }, { "companyCode", "(null)" } }));
    EXPECT_EQ(offered.sevenDaysReturn(), "0.0345");
    EXPECT_EQ(offered.companyCode(), "");
}

TEST(FundAgreements, TheCompanyPageIsTitledByItsCompany)
{
    EXPECT_EQ(FundCompanyProtocolViewController::titleForCompany("1"), "广发货币基金协议");
    EXPECT_EQ(FundCompanyProtocolViewController::titleForCompany("2"), "汇添富货币基金协议");
    EXPECT_EQ(FundCompanyProtocolViewController::titleForCompany(""), "澄苑协议");
    EXPECT_EQ(KVFundProtocolViewController::titleForProduct("1"), "广发天天红基金");
    // A product without a title of its own gets the general one.
    EXPECT_EQ(KVFundProtocolViewController::titleForProduct("3"), "澄苑关联基金");
    EXPECT_NE(
        KVFundProtocolViewController::resourceText("guangfaProtocol").find("广发天天红"), std::string::npos);
    // An unknown resource name gives an empty text, not an error.
    EXPECT_EQ(KVFundProtocolViewController::resourceText("noSuchAgreement"), "");
}

TEST(FundAgreements, BothProductsShowUnderTheSwitchAndAnotherIdShowsNothing)
{
    auto both = KVFundProtocolViewController::initWithChengyuFund("");
    ASSERT_TRUE(both->view());
    // The switch exists only when both agreements are offered; the page for product "3" further
    // down has none.
    ASSERT_TRUE(both->fundProtocolSegment());
    EXPECT_NE(both->shownText()->text().find("广发天天红"), std::string::npos);
    // The index is set first and the page's handler is then called by hand, because the handler
    // takes no argument and has to find the new index in the switch.
    both->fundProtocolSegment()->setSelectedSegmentIndex(1);
    both->segmentedControl();
    EXPECT_EQ(both->currentIndex(), 1);
    EXPECT_NE(both->shownText()->text().find("汇添富现金宝"), std::string::npos);
    auto other = KVFundProtocolViewController::initWithChengyuFund("3");
    ASSERT_TRUE(other->view());
    EXPECT_FALSE(other->fundProtocolSegment());
    EXPECT_EQ(other->shownText()->text(), "");
}

// Only a change of tab reaches the delegate, in the order tapped.
struct TabLog : ProtocolItemsViewDelegate {
    std::vector<unsigned long> taps;
    void tapProtocolItemType(unsigned long type) override { taps.push_back(type); }
};

TEST(FundAgreements, TheTabsTellOnlyChangesAndKeepOneUnderlineShown)
{
    auto view = ProtocolItemsView::create({ { 0, 0 }, { 320, 400 } });
    auto log = std::make_shared<TabLog>();
    view->setDelegate(log);
    // The first tab is selected from the start, so its underline shows before anything is tapped.
    EXPECT_FALSE(view->firstImageView()->isHidden());
    EXPECT_TRUE(view->secondImageView()->isHidden());
    view->selectCashItem();
    view->selectFundItem();
    view->selectFundItem();
    view->selectCashItem();
    // Of the four calls two are changes. Cash is already selected, so the first is silent; fund
    // reports 1, the repeated fund is silent, and going back to cash reports 0.
    EXPECT_EQ(log->taps, (std::vector<unsigned long> { 1, 0 }));
    EXPECT_EQ(view->currentItemType(), 0u);
    EXPECT_FALSE(view->firstImageView()->isHidden());
    EXPECT_TRUE(view->secondImageView()->isHidden());
    // The text takes what is left below the 38 point high tab strip: 400 - 38 = 362.
    EXPECT_EQ(view->protocolTextView()->frame(), platform::gfx::Rect({ 0, 38 }, { 320, 362 }));
}

TEST(FundAgreements, ThePaymentPageLoadsEachTabsTextAndIgnoresOtherTypes)
{
    auto page = PurchaseFundProtocolViewController::init();
    ASSERT_TRUE(page->view());
    // Fetched once and kept, since the page reloads this same view for each tab; the later checks
    // read the new text through it.
    auto text = page->purchaseFundProtocolView()->protocolTextView();
    EXPECT_EQ(text->protocolTitleLabel()->text(), "澄苑服务协议");
    EXPECT_EQ(text->text(), KVFundProtocolViewController::resourceText("payProtocol"));
    // The page is the tab view's delegate, so this call stands for a tap on the second tab.
    page->tapProtocolItemType(1);
    EXPECT_EQ(text->protocolTitleLabel()->text(), "天弘基金服务协议");
    EXPECT_EQ(text->text(), KVFundProtocolViewController::resourceText("personNameRule"));
    // An unknown resource also gives an empty text, so the comparison above alone would pass with
    // both sides empty.
    EXPECT_FALSE(text->text().empty());
    page->tapProtocolItemType(2);
    EXPECT_EQ(text->protocolTitleLabel()->text(), "天弘基金服务协议") << "another type loads nothing";
    EXPECT_FALSE(page->purcharseInfoTextView()->superview()) << "made on demand, never shown";
    EXPECT_FALSE(page->purcharseInfoTextView()->isEditable());
}

} // namespace
