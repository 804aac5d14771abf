// The fund's detail, yield and pay-fund change services against the sandbox over HTTPS with a signed-in
// session: what the back end's store holds comes back page by page, "查询无记录" is a success without a
// list, and the odd replies a back end may send (injected for a path) still answer exactly once.

#include "Tests/Src/Fund/FundTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Src/Fund/FundDetail/Model/BenefitDTO.h"
#include "Src/Fund/FundDetail/Model/FundChangeService.h"
#include "Src/Fund/FundDetail/Model/FundDetailDTO.h"
#include "Src/Fund/FundDetail/Model/FundDetailService.h"
#include "Src/Fund/FundDetail/Model/FundSevenDaysService.h"
#include "Src/Fund/Model/FundRequest.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::FundRole;

// One delegate callback flattened into a record, so that three services can share one listener.
// The filled optional tells the kind of answer: details for detail and freeze lists, days for
// yields, and neither for a pay-fund change, a refusal or a success without records.
struct DetailResult {
    bool ok = false;
    std::optional<std::string> message;
    std::optional<FundDetailList> details {};
    std::optional<BenefitList> days {};
    KVPageInfo page {};
};

// Appends each callback in arrival order and never clears, so the size of results is the number of
// answers so far and a doubled callback shows as an extra entry.
class DetailListener : public FundDetailServiceDelegate,
                       public FundSevenDaysServiceDelegate,
                       public FundChangeDelegate {
public:
    std::vector<DetailResult> results;
    void getFundDetailInfoCompletionWithRequest(bool ok, const std::optional<std::string>& errorMsg,
        const std::optional<FundDetailList>& list, KVPageInfo page) override
    {
        results.push_back({ ok, errorMsg, list, std::nullopt, page });
    }
    void getFundSevenDaysRateInfoCompletionWithRequest(bool ok, const std::optional<std::string>& errorMsg,
        const std::optional<BenefitList>& list, KVPageInfo page) override
    {
        results.push_back({ ok, errorMsg, std::nullopt, list, page });
    }
    // A pay-fund change has no list and no paging, so the page info stays at its defaults.
    void getFundChangeResponce(bool result, const std::optional<std::string>& errorMsg) override
    {
        results.push_back({ result, errorMsg, std::nullopt, std::nullopt, {} });
    }
};

class FundDetailServicesTest : public fundtest::FundAppTest {
protected:
    void SetUp() override
    {
        FundAppTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function. Without this check the
        // launch below would run on a half-built environment.
        if (HasFatalFailure())
            return;
        launchSignedIn();
        listener = std::make_shared<DetailListener>();
        details = FundDetailService::create();
        details->setDelegate(listener);
        days = FundSevenDaysService::create();
        days->setDelegate(listener);
    }
    // count is the running total of answers in the test, not the number for the latest request:
    // the second request waits for 2. The reference points into the results vector, which may
    // reallocate on the next callback, so read it before starting another request.
    const DetailResult& waitResult(std::size_t count)
    {
        EXPECT_TRUE(runMainUntil([&] { return listener->results.size() >= count; }, 30));
        // Keeps the loop running a little after the expected answer, so that a late second
        // callback lands before the exact count is checked.
        settle(2);
        EXPECT_EQ(listener->results.size(), count) << "exactly one answer per request";
        // Stands in when the wait fails: the caller then reads ok == false and empty fields
        // instead of indexing past the end of the vector.
        static DetailResult none;
        return listener->results.size() >= count ? listener->results[count - 1] : none;
    }
    // A path answers this reply until the test ends.
    void answer(const char* path, Value reply)
    {
        // The handler runs after this call has returned, so it holds its own copy of the reply. A
        // later call for the same path must win over an earlier one: the tables below answer one
        // path with several replies in turn.
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, "GET", path,
            [reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
    }
    // Adds redemptions of product 1 whose amount and creation time both rise by one per row, so
    // the amount shows the order. redeemed(12, 100) stores 100 to 111 fen, and 111 is the newest.
    // A failed insert ends only this helper, not the test that called it.
    void redeemed(int count, long long fen)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(
                store().execute("INSERT INTO fund_redemptions(alias, product_id, amount_fen, trans_way, "
                                "card_id, created_at) VALUES(?, '1', ?, '01', '', ?)",
                    { demo().loginName, Value(fen + i), Value(1.7e9 + i) }));
    }
    std::shared_ptr<DetailListener> listener;
    std::shared_ptr<FundDetailService> details;
    std::shared_ptr<FundSevenDaysService> days;
};

TEST_F(FundDetailServicesTest, IncomesOfTheHeldFundComeDayByDayFromTheSandboxClock)
{
    // The arguments are the type code, the page and the product id; "03" asks for incomes.
    details->beginGetFundDetailRequest("03", 1, "1");
    const DetailResult& result = waitResult(1);
    ASSERT_TRUE(result.ok) << result.message.value_or("");
    ASSERT_TRUE(result.details);
    ASSERT_EQ(result.details->size(), 7u) << "the last seven days";
    // 1,000.00 yuan at 1.0632 yuan per 10,000 units: 10 fen a day.
    EXPECT_EQ(result.details->front()->typeCode(), "03");
    // 1,000 / 10,000 × 1.0632 is 0.10632 yuan, or 10.632 fen. The expected figure drops the
    // fraction; rounding would give 11.
    EXPECT_EQ(result.details->front()->amount(), "10");
    // Ten characters fit a date such as 2026-12-16 with no time of day.
    EXPECT_EQ(result.details->front()->createTime().size(), 10u) << result.details->front()->createTime();
    EXPECT_EQ(result.page.currentPage, 1);
    EXPECT_EQ(result.page.totalPage, 1);
    EXPECT_EQ(result.page.recordCount, 7);
    // Read before the next query, because lastRequest gives only the newest request to the path.
    auto request = lastRequest(FundRole::kDateHandlePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("userAccountNo"), UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO());
    EXPECT_EQ(request->field("pageSize"), "10");
    EXPECT_EQ(request->field("timeLength"), "60");
    EXPECT_EQ(request->field("partner"), "QAV-MOBILE");

    // The second company's fund is not held: nothing to list.
    details->beginGetFundDetailRequest("03", 1, "2");
    const DetailResult& none = waitResult(2);
    EXPECT_TRUE(none.ok);
    EXPECT_FALSE(none.details);
    // The message is filled although the answer is a success, so a caller has to judge by ok and
    // by the missing list, not by whether there is a message.
    EXPECT_EQ(none.message.value_or(""), "查询无记录");
    EXPECT_EQ(none.page.totalPage, 0);
}

TEST_F(FundDetailServicesTest, RedemptionsComeTenAPageNewestFirst)
{
    // Twelve rows at ten a page give a full first page and a second page of two.
    redeemed(12, 100);
    details->beginGetFundDetailRequest("02", 1, "1");
    const DetailResult& first = waitResult(1);
    ASSERT_TRUE(first.details);
    EXPECT_EQ(first.details->size(), 10u);
    EXPECT_EQ(first.details->front()->amount(), "111") << "newest first";
    EXPECT_EQ(first.details->front()->typeCode(), "02");
    EXPECT_EQ(first.page.totalPage, 2);
    details->beginGetFundDetailRequest("02", 2, "1");
    const DetailResult& second = waitResult(2);
    ASSERT_TRUE(second.details);
    EXPECT_EQ(second.details->size(), 2u);
    EXPECT_EQ(second.page.currentPage, 2);
    // recordCount is the number of rows on the returned page: 2 here, not the 12 that exist in
    // total.
    EXPECT_EQ(second.page.recordCount, 2);
    EXPECT_EQ(details->currentPage(), 2);
}

TEST_F(FundDetailServicesTest, FrozenItemsFillOnlyTheFreezeFields)
{
    // The third value is the number of days and the second the amount in fen; both come back as
    // plain strings, without conversion to yuan.
    ASSERT_TRUE(FundRole::addFreezeItem(
        store(), demo().loginName, { "定期理财冻结", 30000, 30, "2027-01-16 00:00:00" }));
    details->beginGetFundFreezeDetailRequestPage(1);
    const DetailResult& result = waitResult(1);
    ASSERT_TRUE(result.ok);
    ASSERT_TRUE(result.details);
    ASSERT_EQ(result.details->size(), 1u);
    const auto& item = *result.details->front();
    EXPECT_EQ(item.freezeTitle(), "定期理财冻结");
    EXPECT_EQ(item.freezeAmount(), "30000");
    EXPECT_EQ(item.freezeDays(), "30");
    EXPECT_EQ(item.freezeEndDate(), "2027-01-16 00:00:00");
    // Frozen items use the same DTO as the other details, so the fields they have no value for
    // must stay empty.
    EXPECT_TRUE(item.typeCode().empty());
    EXPECT_TRUE(item.amount().empty());
    // The freeze query goes to a different path from the other lists, and its fields are read
    // through openedFields instead of directly from the request.
    const Value fields = openedFields(FundRole::kQpayOpenPath);
    EXPECT_EQ(fields["accountNo"], Value(UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO()));
    EXPECT_EQ(fields["pageSize"], Value("10"));
    // The field must be absent here, whereas a detail request with no product still sends it as an
    // empty string.
    EXPECT_FALSE(fields["productId"].isString()) << "no product id for the frozen list";
}

TEST_F(FundDetailServicesTest, RefusalsAnswerWithTheRightMessage)
{
    // One injected reply with its expected outcome; freeze selects which of the two detail queries
    // is made, and has to match the path.
    struct Case {
        const char* path;
        bool freeze;
        Value reply;
        struct {
            bool ok;
            std::optional<std::string> message;
        } expected;
    };
    const std::string busy = FundRequest::serverBusyText();
    // The two queries treat a refusal differently. The date path replaces the back end's returnMsg
    // with the busy text, while the freeze path passes ResponseMsg on, or no message if it is
    // missing. In the last case an empty list is still a success, and totalCount "3" is taken as
    // three pages: three records at ten a page would make one.
    const Case cases[] = {
        { FundRole::kDateHandlePath, false,
            Value::dictionary({ { "isSuccess", "F" }, { "returnMsg", "系统维护" } }), { false, busy } },
        { FundRole::kQpayOpenPath, true,
            Value::dictionary({ { "isSuccess", "F" }, { "ResponseMsg", "账户异常" } }),
            { false, std::string("账户异常") } },
        { FundRole::kQpayOpenPath, true, Value::dictionary({ { "isSuccess", "F" } }),
            { false, std::nullopt } },
        { FundRole::kDateHandlePath, false,
            Value::dictionary(
                { { "isSuccess", "T" }, { "incomeList", Value::array() }, { "totalCount", "3" } }),
            { true, std::nullopt } },
    };
    std::size_t count = 0;
    for (const auto& c : cases) {
        answer(c.path, c.reply);
        if (c.freeze)
            details->beginGetFundFreezeDetailRequestPage(2);
        else
            details->beginGetFundDetailRequest("01", 2, "");
        // Results pile up across the cases, so case n waits for answer n.
        const DetailResult& result = waitResult(++count);
        EXPECT_EQ(result.ok, c.expected.ok) << c.reply.toJSON();
        EXPECT_EQ(result.message, c.expected.message) << c.reply.toJSON();
        EXPECT_FALSE(result.details);
        // A success echoes the requested page 2; a refusal leaves the page info at zero.
        EXPECT_EQ(result.page.currentPage, c.expected.ok ? 2 : 0) << c.reply.toJSON();
        EXPECT_EQ(result.page.totalPage, c.expected.ok ? 3 : 0) << c.reply.toJSON();
    }
    auto request = lastRequest(FundRole::kDateHandlePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("productId"), "") << "a missing product id is sent empty";
}

TEST_F(FundDetailServicesTest, YieldsComeTenDaysAPageUntilThereAreNone)
{
    days->beginGetFundSevenDaysRateRequest(1, "1");
    const DetailResult& first = waitResult(1);
    ASSERT_TRUE(first.ok);
    ASSERT_TRUE(first.days);
    EXPECT_EQ(first.days->size(), 10u);
    EXPECT_EQ(first.page.totalPage, 3) << "thirty days";
    EXPECT_FALSE(first.days->front()->benefit().empty());
    EXPECT_FALSE(first.days->front()->tenThoudBenifit().empty());
    auto request = lastRequest(FundRole::kDateHandlePath);
    ASSERT_TRUE(request);
    // Yields share the path with the detail lists but ask for a time length of 10, where those ask
    // for 60.
    EXPECT_EQ(request->field("timeLength"), "10");
    EXPECT_EQ(request->field("page"), "1");
    EXPECT_EQ(request->field("userAccountNo"), "") << "no account goes with the public figures";
    // Thirty days fill pages 1 to 3, so page 4 is the first one past the end.
    days->beginGetFundSevenDaysRateRequest(4, "1");
    const DetailResult& past = waitResult(2);
    EXPECT_TRUE(past.ok);
    EXPECT_FALSE(past.days) << "past the last page: no records";
}

TEST_F(FundDetailServicesTest, YieldRepliesOfEveryShapeAnswerOnce)
{
    auto day = Value::dictionary(
        { { "date", "2026-12-16" }, { "benefit", "0.0389" }, { "tenThoudBenefit", "1.0652" } });
    // Builds a successful reply whose outer array has exactly one element, the given inner
    // dictionary.
    auto wrap = [](Value inner) {
        Value benefits = Value::array();
        benefits.append(std::move(inner));
        return Value::dictionary({ { "isSuccess", "T" }, { "sevenDayBenefits", benefits } });
    };
    struct Case {
        Value reply;
        bool ok;
        std::size_t rows;
    };
    // A lone day arrives as a dictionary instead of an array and counts as one row. A text in its
    // place, a missing key and an empty outer array are successes without rows; an outer value
    // that is not an array is a failure, like a plain refusal.
    const Case cases[] = {
        { wrap(Value::dictionary({ { "totalNumber", "1" }, { "sevenDayBenefit", day } })), true, 1 },
        { wrap(Value::dictionary({ { "totalNumber", "1" }, { "sevenDayBenefit", "查询无记录" } })), true, 0 },
        { wrap(Value::dictionary({ { "totalNumber", "1" } })), true, 0 },
        { Value::dictionary({ { "isSuccess", "T" }, { "sevenDayBenefits", Value::array() } }), true, 0 },
        { Value::dictionary({ { "isSuccess", "T" }, { "sevenDayBenefits", "x" } }), false, 0 },
        { Value::dictionary({ { "isSuccess", "F" } }), false, 0 },
    };
    std::size_t count = 0;
    for (const auto& c : cases) {
        answer(FundRole::kDateHandlePath, c.reply);
        days->beginGetFundSevenDaysRateRequest(1, "2");
        const DetailResult& result = waitResult(++count);
        EXPECT_EQ(result.ok, c.ok) << c.reply.toJSON();
        EXPECT_EQ(result.days ? result.days->size() : 0u, c.rows) << c.reply.toJSON();
        // The no-record text inside a yield reply is not passed on as a message, unlike in the
        // detail lists; failures carry the busy text.
        EXPECT_EQ(result.message.value_or(""), c.ok ? "" : FundRequest::serverBusyText()) << c.reply.toJSON();
    }
    // Only the first case brings a row. The reply's key tenThoudBenefit is spelled differently
    // from the accessor that returns it.
    EXPECT_EQ(listener->results.front().days->front()->tenThoudBenifit(), "1.0652");
}

TEST_F(FundDetailServicesTest, ThePayFundMovesOnlyToAnOpenAccount)
{
    auto change = FundChangeService::create();
    change->setDelegate(listener);
    change->beginGetFundChangeRequest("2");
    // The demo user holds only product 1 at this point, so a move to product 2 has to be turned
    // down.
    const DetailResult& refused = waitResult(1);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.message.value_or(""), FundChangeService::kOnlyOneFund);
    EXPECT_TRUE(FundRole::isPayFund(store(), demo().loginName, "1")) << "the only fund keeps paying";

    // Opens the second account directly in the store, which removes the reason for the refusal;
    // the same request is then repeated.
    FundRole::Holding second;
    second.companyId = "2";
    second.holdingFen = 5000;
    ASSERT_TRUE(FundRole::setHolding(store(), demo().loginName, second));
    change->beginGetFundChangeRequest("2");
    const DetailResult& moved = waitResult(2);
    EXPECT_TRUE(moved.ok) << moved.message.value_or("");
    // Both sides are checked, since a move that only set the new fund would leave two pay funds.
    EXPECT_TRUE(FundRole::isPayFund(store(), demo().loginName, "2"));
    EXPECT_FALSE(FundRole::isPayFund(store(), demo().loginName, "1"));
    const Value fields = openedFields(FundRole::kQpayOpenPath);
    EXPECT_EQ(fields["productId"], Value("2"));
    EXPECT_TRUE(fields["ip"].isString());
}

TEST_F(FundDetailServicesTest, NothingIsSentWithoutAnAccount)
{
    const std::string account = UserCenter::defaultCenter().userInfoDTO()->qavAccoutNO();
    // The user info belongs to the shared default center, so the old number is kept and put back
    // at the end. The checks in between are all EXPECT, because an ASSERT would leave the test
    // before the account is restored.
    UserCenter::defaultCenter().userInfoDTO()->setQavAccoutNO("");
    details->beginGetFundDetailRequest("03", 1, "1");
    details->beginGetFundFreezeDetailRequestPage(1);
    // Yields are refused too, although a yields request carries no account number.
    days->beginGetFundSevenDaysRateRequest(1, "1");
    auto change = FundChangeService::create();
    change->setDelegate(listener);
    change->beginGetFundChangeRequest("1");
    // One answer for each of the four requests: a missing account must still reach the delegate
    // and not end in silence.
    waitResult(4);
    for (const auto& result : listener->results)
        EXPECT_FALSE(result.ok);
    EXPECT_FALSE(lastRequest(FundRole::kDateHandlePath));
    EXPECT_FALSE(lastRequest(FundRole::kQpayOpenPath));
    UserCenter::defaultCenter().userInfoDTO()->setQavAccoutNO(account);
}

} // namespace
