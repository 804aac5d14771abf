// The history between the user and one wallet account: the months with their totals and the orders
// grouped under them, read from the sandbox and from replies made for the edge cases.

#include "Tests/Src/Balance/MoneyTestSupport.h"

#include "Platform/Foundation/DateFormatter.h"
#include "Sandbox/Backend/Transfer/CardTransferRole.h"
#include "Src/Transfer/Model/KVTransferAccountListManagerDTO.h"
#include "Src/Transfer/Model/KVTransferOrderListService.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::BalanceTransferRole;
using sandbox::CardTransferRole;

// One object is the delegate of both services, so a single counter numbers their replies in
// sequence: the test waits for 1 after the month query and for 2 after the order query. The result
// and the message are those of the latest reply.
struct HistoryAnswers : KVTransferOrderListServiceDelegate, KVTransferHistoryOrderCountDelegate {
    int answers = 0;
    bool result = false;
    std::optional<std::string> message;
    void transferQueryOrderCompletionWithRequest(bool ok, const std::optional<std::string>& code) override
    {
        ++answers, result = ok, message = code;
    }
    void transferQueryOrderCountCompletionWithRequest(
        bool ok, const std::optional<std::string>& code) override
    {
        ++answers, result = ok, message = code;
    }
};

// The money app's card transfer role answers the history between two accounts.
class AccountTransferHistoryTest : public moneytest::MoneyAppTest {
protected:
    // The row goes straight into the sandbox's table, without the app's own transfer flow. The
    // amount is in fen, and payer and payee are given as login name or alias, not as account
    // number.
    void transfer(const char* number, const std::string& payer, const std::string& payee, long long fen,
        const std::string& at, const char* status = "paid")
    {
        // The parsed date is dereferenced at once, so the text has to match the pattern to the
        // second.
        const double moment
            = platform::DateFormatter::date(at, "yyyy-MM-dd HH:mm:ss")->timeIntervalSince1970();
        // A fatal assertion in a helper leaves the helper, not the test: after a failed insert the
        // test runs on and fails again at the totals. The same moment fills the last two columns.
        ASSERT_TRUE(store().execute("INSERT INTO transfer_orders VALUES(?,?,?,?,?,'','转账',?,?,?)",
            { number, std::string("P") + number, payer, payee, Value(fen), status, moment, moment }));
    }
    // The fixture owns the delegate, so it outlives the services, which are locals of the test.
    std::shared_ptr<HistoryAnswers> answers_ = std::make_shared<HistoryAnswers>();
};

TEST_F(AccountTransferHistoryTest, MonthsNewestFirstWithExactTotalsAndOrdersUnderThem)
{
    launchSignedIn();
    const auto second = BalanceTransferRole::secondDemoAccount();
    // The sandbox lists the last twelve months of the clock.
    const std::string thisMonth = platform::DateFormatter::string(
        platform::Date::fromTimeIntervalSince1970(platform::Clock::current().now()), "yyyy-MM");
    // Characters 0 to 3 and 5 to 6 are kept and the dash is skipped: "2016-05" becomes "201605",
    // the form in which the records name a month.
    const std::string monthKey = thisMonth.substr(0, 4) + thisMonth.substr(5, 2);
    // The two sent orders make 1999999 + 1 = 2000000 fen, a carry through every digit of the
    // total. The received 250 fen has to land in the income and leave that sum alone. The days 01
    // to 03 fix the order of the list below.
    transfer("A1", demo().loginName, second.alias, 1999999, thisMonth + "-01 09:00:00");
    transfer("A2", demo().loginName, second.alias, 1, thisMonth + "-02 09:00:00");
    transfer("A3", second.alias, demo().loginName, 250, thisMonth + "-03 09:00:00");

    KVTransferHistoryOrderCountQueryService months;
    months.delegate = answers_;
    months.transferHistoryOrderCountQueryRequest(second.accountNo);
    ASSERT_TRUE(runMainUntil([&] { return answers_->answers == 1; }, 30));
    ASSERT_TRUE(answers_->result) << answers_->message.value_or("");
    // Both sides are named by account number here, although the rows above were stored under login
    // name and alias.
    const Value asked = lastFields(CardTransferRole::kMonthCountPath, "historyOrderCountQuery");
    EXPECT_EQ(asked["userNo"].string(), demo().accountNo);
    EXPECT_EQ(asked["contactUserNo"].string(), second.accountNo);
    EXPECT_EQ(asked["month"].string(), "-12");
    // The delegate learns just success and message; the records themselves are read from the
    // shared manager, which the services fill. It is therefore read after the reply has been
    // counted, not before.
    auto& manager = KVTransferAccountListManagerDTO::shareInstance();
    ASSERT_EQ(manager.historyAccountMonthArr.size(), 1u);
    const auto& month = *manager.historyAccountMonthArr[0];
    EXPECT_EQ(month.monthAndYearString, monthKey);
    EXPECT_EQ(month.monthString, monthKey.substr(4, 2) + "月");
    EXPECT_EQ(month.payTotalAmount, "20000.00") << "19999.99 + 0.01 in whole fen, no float rounding";
    EXPECT_EQ(month.incomeTotalAmount, "2.50");

    KVTransferOrderListService orders;
    orders.delegate = answers_;
    // The 1 passed here travels as currentPage; pageNum is a different field and does not carry
    // it.
    orders.transferQueryAccountOrderRequest(second.accountNo, 1);
    ASSERT_TRUE(runMainUntil([&] { return answers_->answers == 2; }, 30));
    ASSERT_TRUE(answers_->result) << answers_->message.value_or("");
    const Value page = lastFields(CardTransferRole::kOrderDetailPath, "historyOrderDetailQuery");
    EXPECT_EQ(page["pageNum"].string(), "20");
    EXPECT_EQ(page["currentPage"].string(), "1");
    EXPECT_EQ(manager.totalCount, 3);
    ASSERT_EQ(manager.historyAccountOrderInfoArr.size(), 1u);
    // The orders hang under their month's section, newest first, so index 0 is A3 of the 3rd,
    // received from the other account, and index 2 is A1 of the 1st, sent to it.
    const auto& listed = manager.historyAccountOrderInfoArr[0]->amountListDTOArr;
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]->orderNo, "A3") << "newest first";
    EXPECT_TRUE(listed[0]->isToMe);
    EXPECT_EQ(listed[0]->payAmount, "2.50");
    EXPECT_EQ(listed[0]->status, "交易成功");
    EXPECT_FALSE(listed[2]->isToMe);
    EXPECT_EQ(listed[2]->createTime, thisMonth + "-01 09:00:00");
}

// These rules need no app and no sandbox: the replies are built by hand and read by a manager of
// the test's own, so nothing is left behind in the shared one.
TEST(AccountTransferHistoryRules, StatusesAmountsAndTheGroupingOfOrders)
{
    EXPECT_EQ(
        KVTransferAccountListManagerDTO::returnStatusName("13"), std::optional<std::string>("交易关闭"));
    EXPECT_EQ(
        KVTransferAccountListManagerDTO::returnStatusName("02"), std::optional<std::string>("等待付款"));
    EXPECT_EQ(
        KVTransferAccountListManagerDTO::returnStatusName("11"), std::optional<std::string>("超时已退回"));
    // A code without a name gives no value, not an empty text. "6" is not taken for "06", the code
    // used in the orders below.
    EXPECT_EQ(KVTransferAccountListManagerDTO::returnStatusName("14"), std::nullopt);
    EXPECT_EQ(KVTransferAccountListManagerDTO::returnStatusName("6"), std::nullopt);
    // The last two digits are the fen, filled up with zeros on the left: "5" reads "0.05". An
    // empty or non-numeric text counts as zero.
    EXPECT_EQ(KVTransferAccountListManagerDTO::yuanOfFen("12345"), "123.45");
    EXPECT_EQ(KVTransferAccountListManagerDTO::yuanOfFen("5"), "0.05");
    EXPECT_EQ(KVTransferAccountListManagerDTO::yuanOfFen(""), "0.00");
    EXPECT_EQ(KVTransferAccountListManagerDTO::yuanOfFen("abc"), "0.00");

    KVTransferAccountListManagerDTO manager;
    // The reply lists February before March and December; the records come newest last-listed first.
    manager.readMonths(
        Value::array({ Value::dictionary({ { "month", "201602" }, { "expend", "100" }, { "income", "0" } }),
            Value::dictionary({ { "month", "201603" }, { "expend", 16777217 }, { "monthRemark", "本月" } }),
            Value::dictionary({ { "month", "201512" } }) }));
    // The reply's order is turned round, not sorted by month: 201602, 201603, 201512 becomes
    // 201512, 201603, 201602.
    ASSERT_EQ(manager.historyAccountMonthArr.size(), 3u);
    EXPECT_EQ(manager.historyAccountMonthArr[0]->monthString, "12月");
    // A monthRemark takes the place of the text made from the month's digits; December has none
    // and reads "12月".
    EXPECT_EQ(manager.historyAccountMonthArr[1]->monthString, "本月");
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold; a float on the way would
    // give 167772.16. It also arrives as a number where February's came as text, and both are
    // read.
    EXPECT_EQ(manager.historyAccountMonthArr[1]->payTotalAmount, "167772.17") << "beyond single precision";
    EXPECT_EQ(manager.historyAccountMonthArr[2]->monthAndYearString, "201602");

    auto order = [](const char* no, const char* time, const char* status, const char* payee) {
        return Value::dictionary({ { "orderNo", no }, { "createTime", time }, { "orderStatus", status },
            { "payeeUserNo", payee }, { "payAmount", "100" } });
    };
    // The last argument is the user's own account number: M1 is paid to "ME" and so counts as
    // received, while M2 with the same status 06 is sent. X1 is of January 2015, a month that was
    // not read above.
    manager.readOrders(
        Value::dictionary({ { "page", Value::dictionary({ { "count", "9" } }) },
            { "memtransHisOrderResultList",
                Value::array({ order("M1", "20160301120000", "06", "ME"),
                    order("M2", "20160302120000", "06", "YOU"), order("F1", "20160201120000", "01", "YOU"),
                    order("X1", "20150101120000", "01", "YOU"), order("S1", "2016031", "01", "YOU") }) } }),
        1, "ME");
    EXPECT_EQ(manager.totalCount, 9) << "counted even when not listed";
    // Sections come from the months read before, and December gets none as no order falls in it.
    // X1 has no month to go to and is dropped, yet the total stays the 9 that the reply states.
    ASSERT_EQ(manager.historyAccountOrderInfoArr.size(), 2u);
    const auto& march = manager.historyAccountOrderInfoArr[0]->amountListDTOArr;
    ASSERT_EQ(march.size(), 3u) << "a seven-character time still groups by its first six";
    EXPECT_EQ(march[0]->status, "交易成功（已冻结）") << "received and frozen";
    EXPECT_EQ(march[1]->status, "交易成功") << "sent in 06";
    EXPECT_EQ(march[0]->createTime, "2016-03-01 12:00:00");
    EXPECT_EQ(march[2]->createTime, "") << "too short to read";
    EXPECT_EQ(manager.historyAccountOrderInfoArr[1]->monthAndYearString, "201602");

    // Page 2 adds to March's section even after the months were rebuilt.
    manager.readMonths(Value::array(
        { Value::dictionary({ { "month", "201602" } }), Value::dictionary({ { "month", "201603" } }) }));
    // The page number decides what happens to the sections: 2 keeps them and adds M3 to March, 3 +
    // 1 = 4 orders, whereas page 1 starts afresh.
    manager.readOrders(
        Value::dictionary({ { "page", Value::dictionary({ { "count", "9" } }) },
            { "memtransHisOrderResultList", Value::array({ order("M3", "20160305120000", "01", "YOU") }) } }),
        2, "ME");
    EXPECT_EQ(manager.historyAccountOrderInfoArr.size(), 2u);
    EXPECT_EQ(manager.historyAccountOrderInfoArr[0]->amountListDTOArr.size(), 4u);
    // This reply has no order list at all, and its count is a number instead of text. Page 1 still
    // clears what the earlier pages left.
    manager.readOrders(Value::dictionary({ { "page", Value::dictionary({ { "count", 0 } }) } }), 1, "ME");
    EXPECT_TRUE(manager.historyAccountOrderInfoArr.empty());
    EXPECT_EQ(manager.totalCount, 0);
}

} // namespace
