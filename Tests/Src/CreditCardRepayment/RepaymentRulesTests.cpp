// The pure rules of the repayment and utility pages: the amount field's keystrokes, yuan and fen, the
// card colours, the real-name limit codes, the order number, the trade-status pay type, the bill detail
// of an order, the located city and the merged city set.

#include "Src/CreditCardRepayment/Controller/KVCCRViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRAmountRules.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"
#include "Src/CreditCardRepayment/Model/KVCCRServices.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"
#include "Src/CreditCardRepayment/View/KVCCRListTableViewCell.h"
#include "Src/CreditCardRepayment/View/KVCCRView.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Label.h"
#include "Src/WaterEletGas/Controller/PayServiceNewViewController.h"
#include "Src/WaterEletGas/Controller/PaymentInformationViewController.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"
#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"
#include "Src/WaterEletGas/Model/PayServiceDTO.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::Value;

// One keystroke or paste as a text field reports it: the text before, the range to be replaced and
// the new text. Length 0 inserts at the location; "12.3" with location 3, length 1 and nothing
// inserted deletes the last digit and leaves "12.".
struct AmountCase {
    const char* old;
    long location;
    long length;
    const char* inserted;
    bool accepted;
};

// A change is accepted or refused whole, never cut to fit. The limits are six digits before the
// point and two after it, so "123456.1" plus "2" still passes, while "123456" plus "7" does not.
TEST(RepaymentAmountRules, TheAmountFieldTakesOrRefusesEachChangeAsAWhole)
{
    for (const AmountCase& c : {
             AmountCase { "123456", 6, 0, "7", false }, // a seventh integer digit
             AmountCase { "12345", 5, 0, "6", true }, AmountCase { "", 0, 0, ".", false }, // a leading point
             AmountCase { "12.3", 4, 0, ".", false }, // a second point
             AmountCase { "12.34", 5, 0, "5", false }, // a third decimal
             AmountCase { "123456.1", 8, 0, "2", true }, // nine characters
             AmountCase { "1234567", 3, 0, ".", true }, // a point into seven digits leaves six before it
             AmountCase { "12", 2, 0, "a", false },
             AmountCase { "", 0, 0, "12.345", true }, // pasted into an empty field: decimals checked later
             AmountCase { "12", 2, 0, " 3", true }, // blanks are dropped
             AmountCase { "12.3", 3, 1, "", true }, // deleting
         })
        EXPECT_EQ(KVCCRAmountRules::acceptsChange(c.old, { c.location, c.length }, c.inserted), c.accepted)
            << c.old << " + " << c.inserted;
}

TEST(RepaymentAmountRules, YuanAndFenConvertBothWays)
{
    // Fen stay text but lose the grouping commas and the leading zeros: "1,234.56" gives "123456",
    // and "0.05" gives "5" rather than "005".
    for (const auto& [text, fen] : { std::pair { "1,234.56", "123456" }, std::pair { "0.50", "50" },
             std::pair { "0.05", "5" }, std::pair { "1,000.00", "100000" } })
        EXPECT_EQ(KVCCRAmountRules::fenOfAmount(text), fen) << text;
    // The way back pads to at least three digits before it sets the point, so 5 fen read "0.05"
    // and 45 read "0.45".
    for (const auto& [fen, text] : { std::pair { 5LL, "0.05" }, std::pair { 45LL, "0.45" },
             std::pair { 12345LL, "123.45" }, std::pair { 100LL, "1.00" } })
        EXPECT_EQ(KVCCRAmountRules::intergerToStrOfFloat(fen), text) << fen;
    // Leaving the field groups the thousands and fills up to two decimals. An empty field stays
    // empty, so that it does not turn into an amount of zero.
    EXPECT_EQ(KVCCRAmountRules::editedText("1234.5"), "1,234.50");
    EXPECT_EQ(KVCCRAmountRules::editedText("0"), "0.00");
    EXPECT_EQ(KVCCRAmountRules::editedText(""), "");
    // Both texts may carry commas, and so may the sum: 100000 plus 200 fen are 100200, shown as
    // "1,002.00".
    EXPECT_EQ(KVCCRAmountRules::totalText("1,000.00", "2.00"), "1,002.00");
}

TEST(RepaymentCardRow, ColourCodesGiveTheirGradientsAndOthersNone)
{
    using platform::gfx::Color;
    // Compared as an ordered list, so swapping the two ends of a gradient would fail.
    EXPECT_EQ(KVCCRListTableViewCell::colorsOfCode("1"),
        (std::vector<Color> { Color::fromHex(0xff4848), Color::fromHex(0xff9161) }));
    EXPECT_EQ(KVCCRListTableViewCell::colorsOfCode("4"),
        (std::vector<Color> { Color::fromHex(0x009bd5), Color::fromHex(0x0fbac5) }));
    EXPECT_TRUE(KVCCRListTableViewCell::colorsOfCode("7").empty());
    EXPECT_TRUE(KVCCRListTableViewCell::colorsOfCode("x").empty());

    // A reused row loses the previous card's colours; a missing code is code 4; "8" gives a padded day.
    auto cell = KVCCRListTableViewCell::create();
    // One card and one cell are kept through all the updates below; the second and third would not
    // show leftovers on a new cell.
    KVMyCreditCardQueryDTO card;
    card.encodeFromDictionary(Value::dictionary({ { "bankName", "招商银行" },
        { "cardNo", "6225750012345678" }, { "bankColour", "2" }, { "remindDay", "8" } }));
    cell->updateCellWith(card);
    // Code "2" is checked by its number of colours alone, enough to prove that there is something
    // for the next update to remove.
    EXPECT_EQ(cell->gradientView()->colors().size(), 2u);
    EXPECT_EQ(cell->tailLabel()->text(), "尾号5678");
    EXPECT_EQ(cell->remindLabel()->text(), "还款提醒每月08日");
    // Each change makes a field fall back: an unknown colour code, no reminder day and a card
    // number shorter than the four digits of the tail.
    card.bankColour = "7";
    card.remindDay = "";
    card.cardNo = "123";
    cell->updateCellWith(card);
    EXPECT_TRUE(cell->gradientView()->colors().empty());
    EXPECT_EQ(cell->remindLabel()->text(), "");
    EXPECT_EQ(cell->tailLabel()->text(), "尾号123") << "a short number is shown whole";
    // An empty code and an unknown one are different cases: the empty one takes the colours of
    // "4", while "7" above leaves the row without any.
    card.bankColour = "";
    cell->updateCellWith(card);
    EXPECT_EQ(cell->gradientView()->colors(), KVCCRListTableViewCell::colorsOfCode("4"));
}

// A limit code must match exactly, including case and blanks: "none_single" and a code with a
// trailing blank are refused. The result's order number loses a leading "PCR" and is otherwise
// left as it is, so "PCR12345" becomes "12345".
TEST(RepaymentForm, LimitCodesAndTheResultOrderNumber)
{
    for (const char* code :
        { "NONE_SINGLE", "0P_1D_2WRZ", "0P_1M_2WRZ", "0P_1D_2CJRZ", "0P_1M_2CJRZ", "PRIMARY_SINGLE" })
        EXPECT_TRUE(KVCCRViewController::isRealNameLimitCode(code)) << code;
    for (const char* code : { "", "P0501", "none_single", "0P_1M_2CJRZ " })
        EXPECT_FALSE(KVCCRViewController::isRealNameLimitCode(code)) << code;
    EXPECT_EQ(KVCCRViewController::resultOrderNo("PCR12345"), "12345");
    EXPECT_EQ(KVCCRViewController::resultOrderNo("X12345"), "X12345");
}

TEST(RepaymentOrderQueries, PayTypeOfTheTradeStatus)
{
    // The amounts are loose values because a reply may carry them as text, as numbers or not at
    // all; the cases use all three.
    struct Case {
        Value balance;
        Value channel;
        // 0 is the balance alone, 1 both parts and 2 the bank channel alone. 0 is also the answer
        // when nothing usable was sent, so it does not prove that a balance payment took place.
        int type;
    };
    // Type 2 needs a balance part of zero: "0" with "12.00" gives 2, but "-1" with "3" falls back
    // to 0.
    for (const Case& c : { Case { "12.00", "0", 0 }, Case { "0", "12.00", 2 }, Case { "5.00", "7.00", 1 },
             Case { "0", "0", 0 }, Case { Value(), Value(), 0 }, Case { "-1", "3", 0 },
             Case { Value(5.0), Value(7.0), 1 } })
        EXPECT_EQ(KVCCROrderStatusService::parseTransferConfig(Value::dictionary(
                      { { "pay_amount", c.balance }, { "pay_channel_amount", c.channel } })),
            c.type)
            << c.balance.description() << "/" << c.channel.description();
}

// One reply object becomes both the rows of the bill detail and the progress record behind them,
// which takes status, times and order number from the same fields.
TEST(RepaymentOrderQueries, TheBillDetailOfARepaymentOrder)
{
    auto detail = KVRepayQueryOrderBySingleDTO::encodeDataFromDictionary(Value::dictionary(
        { { "orderNo", "PCR1" }, { "orderUserStatus", "01" }, { "orderUserStatusCN", "处理中" },
            { "repayAmount", "1000.00" }, { "repayFee", "2.00" }, { "cardNo", "6225750012345678" },
            { "bankName", "招商银行" }, { "costTime", "2026-12-12 00:40:11" }, { "paySuccessTime", "t1" } }));
    // The repaid amount is money going out, so it gains a minus sign besides its grouping comma;
    // the fee in the line below stays plain.
    EXPECT_EQ(detail->amountText, "-1,000.00");
    EXPECT_EQ(detail->feeText, "(手续费：2.00元)");
    // The bottom type follows the order status: "01" gives 1, "00" gives 3, and a status without a
    // rule of its own, such as "99", gives 0.
    EXPECT_EQ(detail->bottomType, 1);
    ASSERT_TRUE(detail->overInfoDTO);
    EXPECT_EQ(detail->overInfoDTO->overStatus, "01");
    EXPECT_EQ(detail->overInfoDTO->costTime, "2026-12-12 00:40:11");
    // The progress record keeps the number as the reply wrote it, with its "PCR".
    EXPECT_EQ(detail->overInfoDTO->outOrderNo, "PCR1");
    bool bankRow = false;
    bool payTypeRow = false;
    // The rows are searched by title, so their order may change without breaking the test. Title
    // and value must meet in the same row, and the value is the bank name, two blanks and the last
    // four digits of the card.
    for (const auto& row : detail->rows) {
        bankRow |= row.title == "收款银行" && row.value == "招商银行  尾号5678";
        payTypeRow |= row.title == "付款方式";
    }
    EXPECT_TRUE(bankRow);
    EXPECT_FALSE(payTypeRow) << "no pay type, no row";
    // A reply with nothing but a status must still give a complete detail; the missing fee is
    // shown as zero.
    auto unpaid = KVRepayQueryOrderBySingleDTO::encodeDataFromDictionary(
        Value::dictionary({ { "orderUserStatus", "00" } }));
    EXPECT_EQ(unpaid->bottomType, 3);
    EXPECT_EQ(unpaid->feeText, "(手续费：0.00元)");
    EXPECT_EQ(KVRepayQueryOrderBySingleDTO::encodeDataFromDictionary(
                  Value::dictionary({ { "orderUserStatus", "99" } }))
                  ->bottomType,
        0);
}

// A city matches when either name contains the other. "南京市" contains the listed "南京", and "上" is
// contained in "上海"; "北京市" shares a character with "南京" but neither contains the other.
TEST(LifePayRules, TheLocatedCityIsFoundByNameEitherWay)
{
    const Value cities
        = Value::array({ Value::dictionary({ { "cityCode", "310100" }, { "cityName", "上海" } }),
            Value::dictionary({ { "cityCode", "320100" }, { "cityName", "南京" } }) });
    EXPECT_EQ((*PayServiceNewViewController::locatedCity(cities, std::string("南京市")))["cityCode"].string(),
        "320100");
    EXPECT_EQ((*PayServiceNewViewController::locatedCity(cities, std::string("上")))["cityCode"].string(),
        "310100");
    EXPECT_FALSE(PayServiceNewViewController::locatedCity(cities, std::string("北京市")));
    // An empty name is contained in every name, so without a rule of its own it would pick a city.
    // A missing list must give no city as well.
    EXPECT_FALSE(PayServiceNewViewController::locatedCity(cities, std::string("")));
    EXPECT_FALSE(PayServiceNewViewController::locatedCity(std::nullopt, std::string("南京")));
    // The page counts its types from 0 and the code from 1, written with two digits: index 5 is
    // "06".
    EXPECT_EQ(PayServiceNewViewController::typeCodeOf(0), "01");
    EXPECT_EQ(PayServiceNewViewController::typeCodeOf(5), "06");
}

TEST(LifePayRules, ARecordMergesEachReplyObjectIntoWhatItHolds)
{
    LifePayServiceDTO fresh;
    // A new record tells "not given" from "empty": these two fields have no value, the company
    // name is an empty text and the list is an empty array, not null.
    EXPECT_EQ(fresh.cityFullPinyin, std::nullopt);
    EXPECT_EQ(fresh.sortString, std::nullopt);
    EXPECT_TRUE(fresh.ext1List.isArray());
    EXPECT_EQ(fresh.ext1List.size(), 0u);
    EXPECT_EQ(fresh.companyName, "");

    // Builds a filled record for each case, so that a field kept by one merge cannot hide what
    // another one does.
    auto filled = [] {
        LifePayServiceDTO record;
        record.typeCode = "02";
        record.cityCode = "320100";
        record.companyName = "国网南京供电公司";
        record.contractNo = "C1";
        record.ext2 = "E2";
        record.ext1List = Value::array({ Value::dictionary({ { "id", "a" } }) });
        return record;
    };
    struct Case {
        const char* what;
        Value object;
        // Each case brings its own checks, since what matters is which fields change and which
        // stay.
        std::function<void(const LifePayServiceDTO&)> check;
    };
    const Case cases[] = {
        { "null-like names keep the name; no list and no ext2 clear those",
            Value::dictionary(
                { { "companyName", "null" }, { "cityCode", Value() }, { "cityName", "(null)" } }),
            [](const LifePayServiceDTO& r) {
                // A null, the text "null" and the text "(null)" count as no name or code, so the
                // held value survives; the city name, not set before, stays empty.
                EXPECT_EQ(r.companyName, "国网南京供电公司");
                EXPECT_EQ(r.cityCode, "320100");
                EXPECT_EQ(r.cityName, "");
                // The list and ext2 follow another rule than the names: they are replaced by each
                // reply. A reply without the list leaves null, not the empty array of a new
                // record.
                EXPECT_TRUE(r.ext1List.isNull()) << "no list survives a reply without one";
                EXPECT_EQ(r.ext2, "");
            } },
        { "an empty contract number keeps it, \"null\" is taken", Value::dictionary({ { "contractNo", "" } }),
            [](const LifePayServiceDTO& r) { EXPECT_EQ(r.contractNo, "C1"); } },
        { "\"null\" as contract number", Value::dictionary({ { "contractNo", "null" } }),
            [](const LifePayServiceDTO& r) { EXPECT_EQ(r.contractNo, "null"); } },
        { "only the amount rule",
            Value::dictionary({ { "payAmountRule", ">=" }, { "payAmountRuleMsg", "不能少于欠费" } }),
            [](const LifePayServiceDTO& r) {
                EXPECT_EQ(r.payAmountRule, ">=");
                EXPECT_EQ(r.payAmountRuleMsg, "不能少于欠费");
                EXPECT_EQ(r.ext2, "");
                EXPECT_TRUE(r.ext1List.isNull());
                EXPECT_EQ(r.typeCode, "02");
                EXPECT_EQ(r.companyName, "国网南京供电公司");
                EXPECT_EQ(r.contractNo, "C1");
            } },
        { "a charge mode entry by its reply keys",
            Value::dictionary(
                { { "modeCode", "5" }, { "accountRuleMsg", "户号为10位数字" }, { "chargeRuleMsg", "规则" },
                    { "need_invoice_code", "1" }, { "chargeUserName", "李四" }, { "begin_date", "20261101" },
                    { "account_term", "202611" }, { "ext1List", Value::array() }, { "ext2", "X" },
                    { "typeCode", "09" }, { "cityFullPinyin", "nanjing" }, { "nowMonth", "202612" } }),
            [](const LifePayServiceDTO& r) {
                // The reply mixes naming styles, and several keys differ from their fields:
                // "accountRuleMsg" fills accountRuleMessage, "need_invoice_code" fills
                // needInvoiceCode and "chargeUserName" fills customerName.
                EXPECT_EQ(r.modeCode, "5");
                EXPECT_EQ(r.accountRuleMessage, "户号为10位数字");
                EXPECT_EQ(r.chargeRuleMessage, "规则");
                EXPECT_EQ(r.needInvoiceCode, "1");
                EXPECT_EQ(r.customerName, "李四");
                EXPECT_EQ(r.beginDate, "20261101");
                EXPECT_EQ(r.accountTerm, "202611");
                // An empty list that was sent stays an array, which sets it apart from the null
                // left by a reply without the key.
                EXPECT_TRUE(r.ext1List.isArray());
                EXPECT_EQ(r.ext2, "X");
                // The reply's "09" is passed over: the type chosen on the pages stays "02".
                EXPECT_EQ(r.typeCode, "02") << "the type is the pages' own";
                EXPECT_EQ(r.cityFullPinyin, "nanjing");
                EXPECT_EQ(r.nowMonth, "202612");
                EXPECT_EQ(r.companyName, "国网南京供电公司");
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto record = filled();
        record.encodeFromDictionary(c.object);
        c.check(record);
    }
}

TEST(LifePayRules, APaymentServiceRecordReadsItsUnderscoredKeys)
{
    PayServiceDTO fresh;
    EXPECT_EQ(fresh.sortString, std::nullopt);
    EXPECT_EQ(fresh.cityFullPinyin, std::nullopt);
    EXPECT_EQ(fresh.companyName, "");
    // The three forms in which a reply may say "nothing" must all leave the name empty, so that
    // the word "null" does not reach a page.
    for (const Value& nullLike : { Value(), Value("null"), Value("(null)") }) {
        PayServiceDTO record;
        record.encodeFromDictionary(Value::dictionary({ { "company_name", nullLike } }));
        EXPECT_EQ(record.companyName, "") << nullLike.toJSON();
    }
    PayServiceDTO record;
    // Set before the merge, because keeping a name can be seen only on a record that has one.
    record.customerName = "张三丰";
    record.encodeFromDictionary(Value::dictionary({ { "contract_no", "null" }, { "pay_amount", "4560" },
        { "is_charge_time", "1" }, { "account_rule_message", "户号为10位数字" }, { "cityFirstLetter", "N" },
        { "companyName", "not this key" } }));
    EXPECT_EQ(record.contractNo, "null");
    EXPECT_EQ(record.payAmount, "4560");
    EXPECT_EQ(record.isChargeTime, "1");
    EXPECT_EQ(record.accountRuleMessage, "户号为10位数字");
    EXPECT_EQ(record.cityFirstLetter, "N");
    EXPECT_EQ(record.customerName, "张三丰") << "an entry without the key keeps the name";
    // This record reads "company_name"; the spelling "companyName", used by the other record type,
    // has no effect here, although "cityFirstLetter" is read without underscores.
    EXPECT_EQ(record.companyName, "");
    // The second merge goes into the same record on purpose: the contract number taken before must
    // outlast an empty one.
    record.encodeFromDictionary(Value::dictionary({ { "contract_no", "" } }));
    EXPECT_EQ(record.contractNo, "null") << "an empty contract number changes nothing";
}

// The groups are flattened and added to the stored cities, with the city code as the key. Of four
// entries two remain: the second "320100" is a duplicate from the hot group, and the city with an
// empty code is left out.
TEST(LifePayRules, CityListsMergeIntoOneSetByCode)
{
    const Value stored
        = Value::array({ Value::dictionary({ { "cityCode", "320100" }, { "cityName", "南京" } }) });
    const Value groups = Value::array(
        { Value::dictionary({ { "firstLetter", "HOT" },
              { "citys",
                  Value::array(
                      { Value::dictionary({ { "cityCode", "320100" }, { "cityName", "南京" } }) }) } }),
            Value::dictionary({ { "firstLetter", "S" },
                { "citys",
                    Value::array({ Value::dictionary({ { "cityCode", "310100" }, { "cityName", "上海" } }),
                        Value::dictionary({ { "cityCode", "" }, { "cityName", "无码" } }) }) } }) });
    const auto merged = WaterElectricityGasService::mergedCitySet(stored, groups);
    // The size is asserted first because the next line reads the second item. That the new city
    // stands there shows that stored cities come first and new ones are added after them.
    ASSERT_EQ(merged.items.size(), 2u);
    EXPECT_EQ(merged.items[1]["cityCode"].string(), "310100");
}

TEST(LifePayRules, TheTypedAmountOfThePaymentPage)
{
    // Short decimals are filled up and leading zeros dropped: "12.5" gives "1250" and "0.05" gives
    // "5". Text without a digit before the point gives no amount, so ".5" and an empty text both
    // return an empty string, not "0".
    for (const auto& [yuan, fen] :
        { std::pair { "12", "1200" }, std::pair { "12.", "1200" }, std::pair { "12.5", "1250" },
            std::pair { "12.50", "1250" }, std::pair { "0.5", "50" }, std::pair { "0.05", "5" },
            std::pair { "0.55", "55" }, std::pair { ".5", "" }, std::pair { "", "" } })
        EXPECT_EQ(PaymentInformationViewController::yuanChangeFen(yuan), fen) << yuan;
    // The shown form fills up to two decimals and adds the unit; a point left at the end is
    // completed, so "12." reads "12.00元".
    for (const auto& [text, shown] : { std::pair { "12", "12.00元" }, std::pair { "12.", "12.00元" },
             std::pair { "12.5", "12.50元" }, std::pair { "0", "0.00元" } })
        EXPECT_EQ(PaymentInformationViewController::normalisedAmount(text), shown) << text;
    // There is no length here: each case is a pure insertion at the location, with an empty range.
    struct Key {
        const char* text;
        long location;
        const char* replacement;
        bool accepted;
    };
    // This field is stricter than the one on the repayment form. It refuses a blank instead of
    // dropping it, refuses a paste with three decimals, and after a single "0" takes a point but
    // no further digit.
    for (const Key& k : { Key { "", 0, ".", false }, Key { "12", 2, " ", false },
             Key { "12.3", 4, ".", false }, Key { "12.34", 5, "5", false }, Key { "0", 1, "5", false },
             Key { "0", 1, ".", true }, Key { "12", 2, "3.4.5", false }, // a pasted second point
             Key { "", 0, "1.234", false }, // pasted decimals past two
             Key { "", 0, "12.5", true } })
        EXPECT_EQ(
            PaymentInformationViewController::acceptsAmountChange(k.text, { k.location, 0 }, k.replacement),
            k.accepted)
            << k.text << " + " << k.replacement;
    EXPECT_TRUE(PaymentInformationViewController::fenNotBelow("1250", "1200"));
    EXPECT_TRUE(PaymentInformationViewController::fenNotBelow("1200", "1200"));
    // As text "999" would rank above "1200", because the first characters decide; as numbers it is
    // the smaller one. Equal amounts, checked above, count as not below.
    EXPECT_FALSE(PaymentInformationViewController::fenNotBelow("999", "1200")) << "by value, not as text";
    EXPECT_TRUE(PaymentInformationViewController::fenNotBelow("10000", "9999"));
    // The first character gives way to a star, a whole character and not one byte of its UTF-8
    // form. A name already masked comes back unchanged, so masking twice does no harm.
    EXPECT_EQ(PaymentInformationViewController::maskedName("张三丰"), "*三丰");
    EXPECT_EQ(PaymentInformationViewController::maskedName("*三丰"), "*三丰");
    EXPECT_EQ(PaymentInformationViewController::maskedName(""), "");
    EXPECT_EQ(PaymentInformationViewController::convertedIntoYuan("4560"), "45.60");
    EXPECT_EQ(PaymentInformationViewController::convertedIntoYuan("5"), "0.05");
    // The sign is set apart before the digits are padded: 45 becomes "0.45" and then gets its
    // minus back.
    EXPECT_EQ(PaymentInformationViewController::convertedIntoYuan("-45"), "-0.45");
}

// Mode "5" charges what the customer typed, mode "4" the amount due. Both amounts are set to
// different values, so the result shows which one was used.
TEST(LifePayRules, TheOrderAmountFollowsTheFeeMode)
{
    LifePayServiceDTO record;
    record.payAmount = "8000";
    record.customerPayAmout = "5000";
    record.modeCode = "5";
    EXPECT_EQ(WaterElectricityGasService::chargeAmountOf(record), "5000");
    record.modeCode = "4";
    EXPECT_EQ(WaterElectricityGasService::chargeAmountOf(record), "8000");
    record.modeCode = "5";
    // Without an amount due there is nothing to charge, even in mode "5" where the customer's 5000
    // is still in the record.
    record.payAmount = "";
    EXPECT_EQ(WaterElectricityGasService::chargeAmountOf(record), "");
}

} // namespace

namespace {

// Gives the view tests a clock that moves only by advance, so a check can be placed in the middle
// of an animation.
class RepaymentFormViewTest : public platform::testing::PlatformTest { };

// The total row fades over 0.3 s, then the rows under it move over 0.3 s; a newer change wins.
TEST_F(RepaymentFormViewTest, TheTotalRowFadesAndTheRowsBelowFollowIt)
{
    auto view = KVCCRView::create(320);
    // The note stands below the total row, so its position tells whether the rows below have
    // moved.
    const double noteAtFirst = view->noteLabel()->frame().origin.y;
    view->showTotal(true, "1,002.00", "含手续费2.00元");
    EXPECT_FALSE(view->totalRow()->isHidden());
    // Alpha reads its end value as soon as the fade starts, so it cannot tell how far the
    // animation has come; the position of the note is used for that.
    EXPECT_EQ(view->totalRow()->alpha(), 1);
    EXPECT_EQ(view->feeLabel()->text(), "含手续费2.00元");
    advance(KVCCRView::kFeeAnimationDuration / 2);
    runMainUntilIdle();
    EXPECT_EQ(view->noteLabel()->frame().origin.y, noteAtFirst) << "the rows below wait for the fade";
    // One and a half durations have now passed, 0.45 s: the fade is over and the second animation
    // has begun. The frame, like alpha, already reads its end value, 4 below the total row.
    advance(KVCCRView::kFeeAnimationDuration);
    runMainUntilIdle();
    const double noteUnderTotal = view->noteLabel()->frame().origin.y;
    EXPECT_EQ(noteUnderTotal, view->totalRow()->frame().maxY() + 4);
    EXPECT_GT(noteUnderTotal, noteAtFirst);

    view->showTotal(false);
    // Hiding sets alpha to 0 at once but the hidden flag only after the fade; setting it earlier
    // would make the row vanish without fading.
    EXPECT_EQ(view->totalRow()->alpha(), 0);
    EXPECT_FALSE(view->totalRow()->isHidden()) << "hidden once faded";
    // The extra 0.01 s takes the clock past the end of the fade, when the row is hidden and the
    // rows below start back to their first place.
    advance(KVCCRView::kFeeAnimationDuration + 0.01);
    runMainUntilIdle();
    EXPECT_TRUE(view->totalRow()->isHidden());
    EXPECT_EQ(view->noteLabel()->frame().origin.y, noteAtFirst);

    // Hidden, then shown again before the fade ended: the row stays.
    view->showTotal(true, "1.00", "含手续费0.01元");
    advance(0.1);
    runMainUntilIdle();
    // Both calls come within the first fade, 0.1 s in. When the interrupted hiding would have
    // ended, it must not hide the row that the later call shows again.
    view->showTotal(false);
    view->showTotal(true, "2.00", "含手续费0.02元");
    // One second is longer than both animations together, 0.6 s, so a late ending of an older
    // change would have shown its effect by now.
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(view->totalRow()->isHidden());
    EXPECT_EQ(view->totalLabel()->text(), "2.00");
    // The same position as after the first showing: the interrupted changes have not added up.
    EXPECT_EQ(view->noteLabel()->frame().origin.y, noteUnderTotal);
}

} // namespace
