// The card transfer's rules that need no screen: the fee text, the notice checks, the payee and card
// lines, the refund's due date, the order statuses and month groups of a card's records.

#include "Src/Transfer/Controller/KVTransferConfirmViewController.h"
#include "Src/Transfer/Controller/KVTransferOverViewController.h"
#include "Src/Transfer/Model/KVTransferHistoryOrderListDTO.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"
#include "Src/Transfer/Model/KVTransferToBankCardHistoryListService.h"
#include "Src/Transfer/Records/KVTransferToBankCardHistoryListViewController.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;

TEST(CardTransferConfirmRules, TheFeeTextByTheFee)
{
    struct Case {
        double fee;
        const char* text;
    };
    const Case cases[] = { { 2.5, "手续费2.50元" }, { 0, "免手续费" }, { -1, "" }, { 0.01, "手续费0.01元" } };
    for (const auto& c : cases)
        EXPECT_EQ(KVTransferConfirmViewController::serviceChargesText(c.fee), c.text) << c.fee;
}

TEST(CardTransferConfirmRules, ThePhoneAndTheMessageGoTogether)
{
    struct Case {
        const char* phone;
        const char* remark;
        std::optional<std::string> refusal;
        const char* kept;
    };
    // The phone and the message are optional together: with one filled in and the other empty, the
    // refusal names the missing one. Spaces inside the number are dropped before it is judged, so
    // "136 1234 5678" is kept as eleven digits, and a number starting with 2 is refused as
    // malformed.
    const Case cases[] = {
        { "", "", std::nullopt, "" },
        { "   ", "  ", std::nullopt, "" },
        { "136 1234 5678", "", std::string("请输入留言"), "" },
        { "", "房租", std::string("请输入手机号码！"), "" },
        { "136 1234 5678", "房租", std::nullopt, "13612345678" },
        { "136 1234 5678", "  ", std::nullopt,
            "13612345678" }, // blanks pass here; the message check empties them
        { "236 1234 5678", "房租", std::string("请输入正确的手机号！"), "" },
    };
    for (const auto& c : cases) {
        // The starting text would show through if an accepted call left the out-parameter alone,
        // so the rows with an empty phone also prove that it gets cleared. After a refusal its
        // content is not checked.
        std::string digits = "unchanged";
        EXPECT_EQ(KVTransferConfirmViewController::phoneRefusal(c.phone, c.remark, digits), c.refusal)
            << c.phone << "/" << c.remark;
        if (!c.refusal) {
            EXPECT_EQ(digits, c.kept) << c.phone;
        }
    }
}

TEST(CardTransferConfirmRules, TheMessageLosesTheSignsThatWouldChangeThePairs)
{
    struct Case {
        const char* text;
        std::optional<std::string> refusal;
        const char* kept;
    };
    // The signs & and = separate the pairs of the request data, so they are taken out of the
    // message instead of causing a refusal. The limit counts characters and not bytes: twenty
    // Chinese characters, sixty bytes in UTF-8, pass and the twenty-first is refused.
    const Case cases[] = {
        { "a&b", std::nullopt, "ab" },
        { "k=v&x", std::nullopt, "kvx" },
        { "   ", std::nullopt, "" },
        { "一二三四五六七八九十一二三四五六七八九十", std::nullopt,
            "一二三四五六七八九十一二三四五六七八九十" },
        { "一二三四五六七八九十一二三四五六七八九十一", std::string("备注最多支持20个汉字"), "before" },
    };
    for (const auto& c : cases) {
        std::string remark = "before";
        EXPECT_EQ(KVTransferConfirmViewController::remarkRefusal(c.text, remark), c.refusal) << c.text;
        // Checked on both outcomes: a refused message must leave the caller's earlier text as it
        // was, here "before".
        EXPECT_EQ(remark, c.kept) << c.text;
    }
}

TEST(CardTransferConfirmRules, ThePayeeLineCutsTheBankAndShowsTheTail)
{
    // The tail is the last four digits of the card number, and a bank name of six characters is
    // shown whole.
    EXPECT_EQ(KVTransferConfirmViewController::bankDetailText("中国建设银行", "6217001234567890123"),
        "中国建设银行  尾号0123");
    // Fifteen characters are too long for this line: fourteen stay and three dots follow.
    EXPECT_EQ(KVTransferConfirmViewController::bankDetailText("一二三四五六七八九十一二三四五", "1234"),
        "一二三四五六七八九十一二三四...  尾号1234");
    // The texts "(null)" and "null" count as empty, so neither reaches the screen; the two spaces
    // and the tail's label remain.
    EXPECT_EQ(KVTransferConfirmViewController::bankDetailText("(null)", "null"), "  尾号");
    // The records page has its own cut, one character longer than the confirm page's: sixteen
    // characters become fifteen and the dots. Changing one length does not change the other.
    EXPECT_EQ(
        KVTransferToBankCardHistoryListViewController::cardText("一二三四五六七八九十一二三四五六", "12345"),
        "一二三四五六七八九十一二三四五...  尾号2345");
    for (const char* code :
        { "NONE_SINGLE", "0P_1D_2WRZ", "0P_1M_2WRZ", "0P_1D_2CJRZ", "0P_1M_2CJRZ", "PRIMARY_SINGLE" })
        EXPECT_TRUE(KVTransferConfirmViewController::isOverLimitCode(code)) << code;
    EXPECT_FALSE(KVTransferConfirmViewController::isOverLimitCode("3600"));
}

TEST(CardTransferRefundRules, TheThirdWorkingDayAfterPayment)
{
    struct Case {
        const char* paid;
        std::optional<std::string> due;
    };
    // The day of payment is not counted, and Saturdays and Sundays are skipped. Paid on Wednesday
    // the 18th, the days are Thursday 19, Friday 20 and Monday 23. The time of payment plays no
    // part, since the result is the end of the due day. A date that does not exist, such as
    // February 31, gives no result instead of rolling over into March.
    const Case cases[] = {
        { "2016-05-14 10:00:00", std::string("2016-05-18 23:59:59") }, // Saturday
        { "2016-05-15 10:00:00", std::string("2016-05-18 23:59:59") }, // Sunday
        { "2016-05-16", std::string("2016-05-19 23:59:59") }, // Monday, no time
        { "2016-05-18 08:00:00", std::string("2016-05-23 23:59:59") }, // Wednesday
        { "2016-05-20 08:00:00", std::string("2016-05-25 23:59:59") }, // Friday
        { "2016-12-30 08:00:00", std::string("2017-01-04 23:59:59") }, // over the year's end
        { "", std::nullopt },
        { "(null)", std::nullopt },
        { "2016-02-31 08:00:00", std::nullopt },
        { "20160514", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVTransferOverViewController::toBankTime(c.paid), c.due) << c.paid;
}

TEST(CardTransferRecordRules, StatusNamesOfCardTransfers)
{
    struct Case {
        const char* code;
        std::optional<std::string> name;
    };
    // The whole code has to match, so "0" is not taken for "00". An unknown code gives no value
    // here, and the order list below turns that into an empty name.
    const Case cases[] = { { "00", std::string("待支付") }, { "01", std::string("处理中") },
        { "02", std::string("转账成功") }, { "03", std::string("转账失败") },
        { "99", std::string("订单关闭") }, { "04", std::nullopt }, { "0", std::nullopt },
        { "", std::nullopt } };
    for (const auto& c : cases)
        EXPECT_EQ(KVTransferHistoryOrderListDTO::returnStatusName(c.code), c.name) << c.code;
}

TEST(CardTransferRecordRules, OrdersGroupByMonthInOrderOfFirstAppearance)
{
    KVTransferHistoryOrderListDTO list;
    // The order number is built from the time, which keeps the orders of this test distinct.
    auto order = [](const char* time, const char* status) {
        return Value::dictionary(
            { { "createTime", time }, { "orderNo", std::string("N") + time }, { "payStatus", status } });
    };
    // The first seven characters of the creation time are the group's key. The June order that
    // comes after the May one joins the first group instead of opening another. The count of 5 is
    // larger than the four orders supplied, so the total is shown to come from the reply and not
    // from the list.
    list.encodeFromDictionary(Value::dictionary({ { "response",
        Value::dictionary({ { "count", 5 },
            { "orders",
                Value::array({ order("2016-06-02 09:00:00", "02"), order("2016-05-30 09:00:00", "00"),
                    order("2016-06-01 09:00:00", "07"), order("2016", "01") }) } }) } }));
    EXPECT_EQ(list.totalCount, 5) << "a number counts as its value";
    ASSERT_EQ(list.historyOrderInfoArr.size(), 3u);
    EXPECT_EQ(list.historyOrderInfoArr[0].first, "2016-06");
    EXPECT_EQ(list.historyOrderInfoArr[0].second.size(), 2u);
    EXPECT_EQ(list.historyOrderInfoArr[0].second[1]->payStatusName, "")
        << "a code outside the table has no name";
    EXPECT_EQ(list.historyOrderInfoArr[1].first, "2016-05");
    EXPECT_EQ(list.historyOrderInfoArr[1].second[0]->payStatusName, "待支付");
    EXPECT_EQ(list.historyOrderInfoArr[2].first, "2016") << "a short time is its own key";
    // The title is cut from the key by position, year first and then month; a key without a month
    // part is returned unchanged.
    EXPECT_EQ(KVTransferToBankCardHistoryListViewController::sectionTitle("2016-05"), "2016年05月");
    EXPECT_EQ(KVTransferToBankCardHistoryListViewController::sectionTitle("2016"), "2016")
        << "never past the end";

    // A second page appends to the month already there; nothing is emptied by the reading.
    list.encodeFromDictionary(Value::dictionary({ { "response",
        Value::dictionary(
            { { "count", "5" }, { "orders", Value::array({ order("2016-05-02 09:00:00", "03") }) } }) } }));
    EXPECT_EQ(list.historyOrderInfoArr.size(), 3u);
    EXPECT_EQ(list.historyOrderInfoArr[1].second.size(), 2u);
    // Summed over the groups: two in June, two in May and one under "2016".
    EXPECT_EQ(list.orderCount(), 5u);

    // Reading a reply only adds to the groups, so a reload from the first page has to reset the
    // list first or the old orders would stay.
    list.resetAllData();
    EXPECT_TRUE(list.historyOrderInfoArr.empty());
    EXPECT_EQ(list.totalCount, 0);
    EXPECT_FALSE(list.historyDTO) << "no card until one is set";
    // The reply carries an order in spite of its zero count, which shows that the count decides
    // whether the orders are read.
    list.encodeFromDictionary(Value::dictionary({ { "response",
        Value::dictionary(
            { { "count", "0" }, { "orders", Value::array({ order("2016-05-02 09:00:00", "03") }) } }) } }));
    EXPECT_TRUE(list.historyOrderInfoArr.empty()) << "a count of 0 lists nothing";
}

TEST(CardTransferRecordRules, APageRequestKeepsItsPairsAndRefusesTextsThatWouldChangeThem)
{
    // Empty values keep their key and equals sign, and the pairs come in a fixed order with twenty
    // records to a page.
    const auto data = KVTransferToBankCardHistoryListService::listData("6217001234567890123", "", 2, "");
    ASSERT_TRUE(data);
    EXPECT_EQ(*data,
        "partner=KV_IPHONE&accountNo=&cardNo=6217001234567890123&pageSize=20&timeType=&currentPage=2&"
        "status=");
    // Put in as it is, "6217&x=1" would end the card number early and add a pair of its own.
    // Unlike the message, such a text is not trimmed: no data is built at all.
    EXPECT_FALSE(KVTransferToBankCardHistoryListService::listData("6217&x=1", "", 1, ""));
    EXPECT_FALSE(KVTransferToBankCardHistoryListService::listData("6217", "a=b", 1, ""));
}

TEST(CardTransferPayeeRules, CardHistoryRepliesByCount)
{
    // Starting at -1 makes the 0 below a proof that the parser wrote the total.
    int total = -1;
    // With no cards the reply holds an empty string where the array would be, and this has to read
    // as an empty list.
    const auto none = KVTransferCardHistoryService::parse(
        Value::dictionary({ { "response", Value::dictionary({ { "count", "0" }, { "historyCard", "" } }) } }),
        total);
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(none.empty());
    Value cards = Value::array();
    // The two-digit suffix runs from 10 to 19, so the numbers keep one length and the first ends
    // in 0110.
    for (int i = 0; i < 10; ++i)
        cards.append(Value::dictionary({ { "card",
            Value::dictionary({ { "cardNo", "62170012345678901" + std::to_string(10 + i) },
                { "bankName", "中国建设银行" } }) } }));
    const auto page = KVTransferCardHistoryService::parse(
        Value::dictionary(
            { { "response", Value::dictionary({ { "count", 12 }, { "historyCard", cards } }) } }),
        total);
    // The total is the reply's count, not the size of the page: twelve cards exist and ten are on
    // this page.
    EXPECT_EQ(total, 12);
    ASSERT_EQ(page.size(), 10u);
    EXPECT_EQ(page[0]->cardNumberStr, "6217001234567890110");
    EXPECT_EQ(page[0]->bankName, "中国建设银行");
    // The key inside an entry tells its kind. The unknown second entry is dropped without leaving
    // a gap, so the card, third in the reply, is at index 1.
    const auto contacts = KVTransferHistoryService::parse(Value::dictionary({ { "response",
        Value::dictionary({ { "historyContact",
            Value::array({ Value::dictionary(
                               { { "transferToAccount", Value::dictionary({ { "contactUserNo", "1" } }) } }),
                Value::dictionary({ { "somethingElse", Value::dictionary() } }),
                Value::dictionary(
                    { { "transferToCard", Value::dictionary({ { "cardNo", "6217" } }) } }) }) } }) } }));
    ASSERT_EQ(contacts.size(), 2u) << "an unknown kind is left out";
    EXPECT_FALSE(contacts[0]->isToCard);
    EXPECT_TRUE(contacts[1]->isToCard);
}

} // namespace
