// The coupon service and the reward services against the sandbox over HTTPS: what each request
// carries, how replies fill the store or reach the delegate, and the sandbox's coupons and draws
// (limits, codes, the fund kind's quick-pay rule, the cashier spending a coupon).

#include "Tests/Src/Coupon/CouponTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Src/Coupon/Model/CouponRequestSupport.h"
#include "Src/Coupon/Model/CouponService.h"
#include "Src/Coupon/Model/RPNetWorkManager.h"
#include "Src/Coupon/Model/RedPacketService.h"
#include "Src/Coupon/Model/ShareDTO.h"
#include "Src/Coupon/Model/ShareToOthersService.h"
#include "Platform/Graphics/Image.h"
#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::CouponRole;
using sandbox::PaymentCashier;

// A refused reply and a failed request both leave succeeded false. The failed flag tells them
// apart, since only the failure callback sets it, and done is what wait() polls.
struct Outcome {
    bool done = false;
    bool succeeded = false;
    std::optional<std::string> message;
    unsigned long failureCode = 0;
    bool failed = false;
};

class CouponServiceTest : public coupontest::CouponAppTest {
protected:
    void SetUp() override
    {
        CouponAppTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the sign-in would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        launchSignedIn();
    }
    // The callback keeps a reference to the outcome, which must therefore outlive the reply. The
    // tests wait for done before their local Outcome goes out of scope.
    CouponService::Success record(Outcome& outcome)
    {
        return [&outcome](bool succeeded, const std::optional<std::string>& message) {
            outcome.done = true;
            outcome.succeeded = succeeded;
            outcome.message = message;
        };
    }
    // Shares done with record(), so one wait covers whichever callback the service picks. A test
    // that passes both can then tell from failed which one ran.
    CouponService::Failure recordFailure(Outcome& outcome)
    {
        return [&outcome](unsigned long code, const std::string& message) {
            outcome.done = outcome.failed = true;
            outcome.failureCode = code;
            outcome.message = message;
        };
    }
    // Callers wrap this in ASSERT_TRUE, because after a timeout the outcome would hold only its
    // defaults and the later checks would mislead.
    bool wait(const Outcome& outcome)
    {
        return runMainUntil([&] { return outcome.done; }, 30);
    }
    // Gives the decrypted fields of the newest request to the path. The two failures differ: empty
    // text means no request arrived, "?" means one arrived but could not be decrypted. Read it
    // before the next request to the same path replaces the answer.
    std::string lastPlain(const char* path)
    {
        auto request = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, path);
        if (!request)
            return {};
        return sandbox::BackendEnvelope::decrypt(
            request->field("data"), apptest::appEnvelope().envelopeKey(*request))
            .value_or("?");
    }
    // Answers the path with this record from now on.
    void answer(const char* path, const char* method, Value reply)
    {
        // The reply is captured by value because the handler is called long after answer() has
        // returned. It is encrypted anew for each request, since the envelope is built from that
        // request.
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::BackEnd, method, path,
            [reply](const sandbox::SandboxRequest& request) {
                return apptest::appEnvelope().encryptedReply(request, reply);
            });
    }
    // Makes an order of 10000 fen, or 100 yuan, that already counts as paid. The pay type defaults
    // to quick pay, which the fund draw demands; pass another to test its refusal. It uses EXPECT
    // because a fatal assertion can't be used in a function that returns a value, so the id comes
    // back even when a step failed.
    std::string paidOrder(
        const std::string& payOrderId, const std::string& alias, const char* payType = "QAV_QUICKPAY")
    {
        PaymentCashier::Order order;
        order.payOrderId = payOrderId;
        order.merchantOrderId = "M" + payOrderId;
        order.alias = alias;
        order.totalFen = 10000;
        EXPECT_TRUE(PaymentCashier::createOrder(store(), order));
        // The order is marked paid straight in the table, without going through the cashier, so no
        // balance is charged and no password is needed.
        EXPECT_TRUE(store().execute(
            "UPDATE payment_orders SET status = 'paid', pay_type_code = ? WHERE pay_order_id = ?",
            { Value(payType), Value(payOrderId) }));
        return payOrderId;
    }
};

TEST_F(CouponServiceTest, ARefreshSendsTheSingleStatusPairAndReplacesItsSlot)
{
    auto& store = CouponDataManager::sharedInstance();
    // The second round is what tells replacing from appending: an appended reply would leave two
    // records in the slot instead of one.
    for (int round = 0; round < 2; ++round) {
        Outcome outcome;
        CouponService::refreshCouponWithStatus(1, record(outcome), recordFailure(outcome));
        ASSERT_TRUE(wait(outcome));
        EXPECT_TRUE(outcome.succeeded);
        // Tab index 1 goes out as status 4. The whole text is compared, so an extra field such as
        // a time range would fail here.
        EXPECT_EQ(lastPlain(CouponRole::kAllListPath), "couponStatus=4");
        ASSERT_EQ(store.couponArray(1)->size(), 1u) << "a refresh replaces, never appends";
        EXPECT_EQ(store.totalCoupons(1), 1);
    }
    // The value is the sandbox's one used coupon, a discount coupon, and shows that slot 1 was
    // filled from the reply's own fields.
    EXPECT_EQ(store.couponArray(1)->at(0).couponDiscount, "9.5");
    EXPECT_EQ(store.couponArray(0)->size(), 0u) << "other slots untouched";
}

TEST_F(CouponServiceTest, APageQueryCarriesItsFieldsAndAppendsItsPage)
{
    auto& store = CouponDataManager::sharedInstance();
    // Page 1 is asked for twice on purpose. The sandbox holds two unused coupons for this account,
    // so appending gives 2 + 2 = 4 records; duplicates are not filtered.
    for (unsigned long page : { 1ul, 1ul }) {
        Outcome outcome;
        CouponService::loadMoreCouponWithStatus(0, page, record(outcome), recordFailure(outcome));
        ASSERT_TRUE(wait(outcome));
        EXPECT_TRUE(outcome.succeeded);
    }
    const auto request
        = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, CouponRole::kPageListPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("service"), "query_member_coupon_list");
    // The full text fixes the order of the fields as well as their values. Tab 0 gives timeRange
    // -1 and couponStatus 2.
    EXPECT_EQ(lastPlain(CouponRole::kPageListPath),
        "sourceSystem=3&timeRange=-1&couponStatus=2&storeType=-1&couponType=-1&page=1&perpageNumber=10");
    EXPECT_EQ(store.couponArray(0)->size(), 4u) << "the same page twice is appended twice";
    Outcome used;
    CouponService::loadMoreCouponWithStatus(2, 1, record(used), recordFailure(used));
    ASSERT_TRUE(wait(used));
    // Tab 2 maps to status 5 and 90 for the range. Only this part is searched for, as the other
    // fields were compared above.
    EXPECT_NE(lastPlain(CouponRole::kPageListPath).find("timeRange=90&couponStatus=5"), std::string::npos);
}

TEST_F(CouponServiceTest, RefusedRepliesReportTheirMessageAndLeaveTheSlot)
{
    // The slot is filled first, so that the size of 2 checked after each refusal shows that the
    // old records were kept and not that nothing was ever loaded.
    Outcome first;
    CouponService::refreshCouponWithStatus(0, record(first), recordFailure(first));
    ASSERT_TRUE(wait(first));
    ASSERT_EQ(CouponDataManager::sharedInstance().couponArray(0)->size(), 2u);
    // Three ways to refuse: success is false, the count is negative although success is true, and
    // the list is absent. The last reply carries no errorMessage, so the message must be absent
    // too, not empty text.
    const struct {
        const char* name;
        Value reply;
        std::optional<std::string> message;
    } cases[] = {
        { "not success", Value::dictionary({ { "success", false }, { "errorMessage", "系统维护中" } }),
            "系统维护中" },
        { "negative count",
            Value::dictionary({ { "success", true }, { "errorMessage", "数据有误" },
                { "respMsg",
                    Value::dictionary({ { "couponNumber", "-1" }, { "pageNumber", "1" },
                        { "couponList", Value::array() } }) } }),
            "数据有误" },
        { "no list",
            Value::dictionary(
                { { "success", true }, { "respMsg", Value::dictionary({ { "couponNumber", 1 } }) } }),
            std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row replaces the handler of the row before, so the next refresh gets this row's
        // reply.
        answer(CouponRole::kAllListPath, "POST", c.reply);
        Outcome outcome;
        CouponService::refreshCouponWithStatus(0, record(outcome), recordFailure(outcome));
        ASSERT_TRUE(wait(outcome));
        // A refusal is still an answer from the server: it comes through the success callback with
        // false, and the failure callback stays silent.
        EXPECT_FALSE(outcome.failed);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.message, c.message);
        EXPECT_EQ(CouponDataManager::sharedInstance().couponArray(0)->size(), 2u);
    }
    // An empty list is an answer: it empties the slot.
    answer(CouponRole::kAllListPath, "POST",
        Value::dictionary({ { "success", true },
            { "respMsg",
                Value::dictionary(
                    { { "couponNumber", 0 }, { "pageNumber", 0 }, { "couponList", Value::array() } }) } }));
    Outcome empty;
    CouponService::refreshCouponWithStatus(0, record(empty), recordFailure(empty));
    ASSERT_TRUE(wait(empty));
    EXPECT_TRUE(empty.succeeded);
    EXPECT_TRUE(CouponDataManager::sharedInstance().couponArray(0)->empty());
}

TEST_F(CouponServiceTest, TransportFailuresPassTheClientsCodeAndMessage)
{
    sandbox::SandboxServer::Fault fault;
    // The connection is dropped before an answer, so there is no server message to pass on and the
    // text must come from the HTTP client.
    fault.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, CouponRole::kAllListPath, fault);
    Outcome outcome;
    CouponService::refreshCouponWithStatus(0, record(outcome), recordFailure(outcome));
    ASSERT_TRUE(wait(outcome));
    EXPECT_TRUE(outcome.failed);
    EXPECT_NE(outcome.failureCode, 0u);
    // Only this phrase has to occur in the message; text around it is allowed.
    EXPECT_NE(outcome.message.value_or("").find("请检查你的网络或稍后重试"), std::string::npos);
}

TEST_F(CouponServiceTest, ADetailReplacesTheRecordOnlyAtItsOwnPosition)
{
    Outcome first;
    CouponService::refreshCouponWithStatus(0, record(first), recordFailure(first));
    ASSERT_TRUE(wait(first));
    auto& coupons = CouponDataManager::sharedInstance();
    // Gives the stored record a name that neither the first reply nor the later detail uses. It
    // then stays visible until a detail really replaces it.
    ASSERT_TRUE(coupons.replaceRecord(0, 0, [&] {
        auto stale = coupons.couponArray(0)->at(0);
        stale.name = "旧名称";
        return stale;
    }()));
    // The server's name changes only after the list was loaded, so the new name can reach the
    // store only through the detail reply.
    ASSERT_TRUE(store().execute("UPDATE wallet_coupons SET name = '新名称' WHERE coupon_no = 'DEMO-L-0002'"));
    // The order of the rows matters. The two that must change nothing come first; once the
    // matching position has been replaced, the old name is gone and they could not pass.
    const struct {
        const char* name;
        std::size_t index;
        const char* expected;
    } cases[] = { { "out of range", 7, "旧名称" }, { "another coupon there", 1, "旧名称" },
        { "its own place", 0, "新名称" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome outcome;
        CouponService::getDetailWithID(
            std::string("DEMO-L-0002"), 0, c.index, record(outcome), recordFailure(outcome));
        ASSERT_TRUE(wait(outcome));
        // The request succeeds in all three rows, even when the position is out of range or holds
        // another coupon. A list that moved on in the meantime is not an error, only a reason not
        // to write.
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_EQ(coupons.couponArray(0)->at(0).name, c.expected);
    }
    EXPECT_EQ(lastPlain(CouponRole::kDetailPath), "sourceSystem=3&couponNo=DEMO-L-0002");
    Outcome missing;
    // A null-like id is sent as an empty field, not as the text "(null)", and the request still
    // goes out, so the refusal and its message come from the server.
    CouponService::getDetailWithID(std::string("(null)"), 0, 0, record(missing), recordFailure(missing));
    ASSERT_TRUE(wait(missing));
    EXPECT_EQ(lastPlain(CouponRole::kDetailPath), "sourceSystem=3&couponNo=");
    EXPECT_FALSE(missing.succeeded);
    EXPECT_EQ(missing.message, std::optional<std::string>("电子券不存在"));
}

// Every delegate message, with its arguments as text.
class RecordingDelegate : public RedPacketServiceDelegate {
public:
    // One line per message, in order of arrival. The tests wait on its size and compare its last
    // line, so a message too many is noticed as well as a missing one.
    std::vector<std::string> heard;
    void getShowRedPacketIconInfoResult(bool ok, bool show, const std::optional<std::string>& m) override
    {
        heard.push_back("icon " + flags(ok, show) + text(m));
    }
    void getShowRedPacketConnectViewInfoResult(
        bool ok, bool show, const std::optional<std::string>& m) override
    {
        heard.push_back("prompt " + flags(ok, show) + text(m));
    }
    void getRedPacketResultInfoResult(
        bool ok, const std::shared_ptr<RedPacketDTO>& dto, const std::optional<std::string>& m) override
    {
        // Reads as ok flag, then code and amount: "draw 1 1/250" is a good reply with ticketCode 1
        // and ticketMoney 250. A lone absent field shows as "-", an absent record as "none".
        heard.push_back("draw " + std::string(ok ? "1" : "0")
            + (dto ? " " + dto->ticketCode.value_or("-") + "/" + dto->ticketMoney.value_or("-") : " none")
            + text(m));
    }
    void getShowCYNRedPacketConnectViewInfoResult(
        bool ok, bool show, const std::optional<std::string>& code) override
    {
        // The optional text here is the active code, not a message, so its absence is written out
        // as "none" instead of being left off.
        heard.push_back("fund prompt " + flags(ok, show) + " " + code.value_or("none"));
    }
    void getCYNRedPacketResultInfoResult(bool ok, const std::optional<std::string>& code,
        const std::optional<std::string>& amount, const std::optional<std::string>& m) override
    {
        heard.push_back("fund draw " + std::string(ok ? "1" : "0") + " " + code.value_or("none") + "/"
            + amount.value_or("none") + text(m));
    }

private:
    static std::string flags(bool a, bool b) { return std::string(a ? "1" : "0") + (b ? "1" : "0"); }
    // Even an empty message would add " with ", so a line without that word shows that no message
    // was passed at all.
    static std::string text(const std::optional<std::string>& m) { return m ? " with " + *m : ""; }
};

TEST_F(CouponServiceTest, TheRechargeOperationsSendTheirFieldsAndTheDrawWritesAWalletCoupon)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    RedPacketService service;
    service.setDelegate(delegate);
    const std::string order = paidOrder("PR-1", demo().loginName);
    // paidOrder() leaves the kind at its default, so the order is turned into a recharge before
    // the recharge requests use it.
    ASSERT_TRUE(store().execute("UPDATE payment_orders SET kind = 'recharge' WHERE pay_order_id = 'PR-1'"));
    service.beginGetShowPLMRedPacketConnectViewRequest(std::string("1"), order);
    ASSERT_TRUE(runMainUntil([&] { return delegate->heard.size() == 1; }, 30));
    // The first argument goes out as queryFlag: "1" asks whether to show the prompt, and "2" below
    // makes the draw.
    EXPECT_EQ(lastPlain(CouponRole::kRechargeCouponsPath), "terminalId=12&queryFlag=1&payOrderId=PR-1");
    // The method is checked as well, since the decrypted fields alone would look the same in a GET
    // and a POST.
    EXPECT_EQ(apptest::appServer()
                  .lastRequest(sandbox::HostRole::BackEnd, CouponRole::kRechargeCouponsPath)
                  ->method,
        "GET");
    service.beginGetPLMRedPacketResultRequest(std::string("2"), order);
    ASSERT_TRUE(runMainUntil([&] { return delegate->heard.size() == 2; }, 30));
    // The same order is drawn again: the second reply carries code 3 and amount 0, and must not
    // add another coupon.
    service.beginGetPLMRedPacketResultRequest(std::string("2"), order);
    ASSERT_TRUE(runMainUntil([&] { return delegate->heard.size() == 3; }, 30));
    // A null-like order id goes out empty, and an order that is not the caller's paid one is refused.
    service.beginGetShowPLMRedPacketConnectViewRequest(std::string("1"), std::string("(null)"));
    ASSERT_TRUE(runMainUntil([&] { return delegate->heard.size() == 4; }, 30));
    EXPECT_EQ(lastPlain(CouponRole::kRechargeCouponsPath), "terminalId=12&queryFlag=1&payOrderId=");
    EXPECT_EQ(delegate->heard,
        (std::vector<std::string> { "prompt 11", "draw 1 1/250", "draw 1 3/0", "prompt 00" }))
        << "no server text reaches the delegate";
    // Three unused coupons are the two the sandbox starts with plus one for the winning draw; a
    // fourth would mean the repeat had paid out too. The 250 fen of the draw are stored as "2.50"
    // yuan.
    const auto won = CouponRole::coupons(store(), demo().loginName, "unused");
    ASSERT_EQ(won.size(), 3u);
    EXPECT_EQ(won[0]["amount"], Value("2.50"));
    EXPECT_EQ(won[0]["category"], Value("1")) << "a wallet coupon";
}

TEST_F(CouponServiceTest, TheRuleQuerySetsTheRedPacketTimeFromTheFirstRecord)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    RedPacketService service;
    service.setDelegate(delegate);
    service.beginGetShowRedPacketIconRequest();
    ASSERT_TRUE(runMainUntil([&] { return delegate->heard.size() == 1; }, 30));
    EXPECT_EQ(lastPlain(CouponRole::kRulePath), "terminalId=12");
    // Both digits are 1: the query succeeded and the icon is to be shown. The same answer also
    // sets the user's red packet flag, checked next.
    EXPECT_EQ(delegate->heard.back(), "icon 11");
    EXPECT_TRUE(UserCenter::defaultCenter().userInfoDTO()->isRedpacketTime());
    // The readers: status "0" reports (NO, NO); a refused reply or an empty list reports nothing.
    RedPacketService::parseShowRedpacketIconItem(
        Value::dictionary({ { "success", true },
            { "depositActivityRuleDtoList", Value::array({ Value::dictionary({ { "status", "0" } }) }) } }),
        delegate);
    EXPECT_EQ(delegate->heard.back(), "icon 00");
    EXPECT_FALSE(UserCenter::defaultCenter().userInfoDTO()->isRedpacketTime());
    // The flag is switched on before each unusable reply, so that finding it off afterwards proves
    // the reader cleared it.
    UserCenter::defaultCenter().userInfoDTO()->setIsRedpacketTime(true);
    for (const Value& reply : { Value::dictionary({ { "success", false } }),
             Value::dictionary({ { "success", true }, { "depositActivityRuleDtoList", Value::array() } }) }) {
        RedPacketService::parseShowRedpacketIconItem(reply, delegate);
        EXPECT_FALSE(UserCenter::defaultCenter().userInfoDTO()->isRedpacketTime());
        UserCenter::defaultCenter().userInfoDTO()->setIsRedpacketTime(true);
    }
    // Still the two icon messages from before: the refused reply and the empty list changed the
    // flag but told the delegate nothing.
    EXPECT_EQ(delegate->heard.size(), 2u);
    RedPacketService::parseRedpacketPLMRusultItem(
        Value::dictionary({ { "success", true }, { "ticketCode", "1" }, { "ticketMoney", 1000 } }), delegate);
    EXPECT_EQ(delegate->heard.back(), "draw 1 1/1000") << "a numeric amount becomes its digits";
    // A null-like resultCode reads as absent and makes the result a failure.
    RedPacketService::parseRedpacketCYNRusultItem(Value::dictionary({ { "resultCode", "null" } }), delegate);
    EXPECT_EQ(delegate->heard.back(), "fund draw 0 none/none");
    // With flag "F" the active code is dropped even though the reply carries one, so the delegate
    // never sees "X".
    RedPacketService::parseShowCYNRedpacketConnectViewItem(
        Value::dictionary({ { "flag", "F" }, { "activeCode", "X" } }), delegate);
    EXPECT_EQ(delegate->heard.back(), "fund prompt 00 none");
}

TEST_F(CouponServiceTest, TheFundKindDrawsQuickPaidOrdersOfTheCallerOnce)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    RedPacketService service;
    service.setDelegate(delegate);
    // Three orders that differ in one respect each: paid by quick pay, paid from the balance, and
    // paid by quick pay but owned by another account.
    const std::string quick = paidOrder("FO-1", demo().loginName);
    const std::string balance = paidOrder("FO-2", demo().loginName, "QAV_BALANCE");
    const std::string others = paidOrder("FO-3", sandbox::BalanceTransferRole::secondDemoAccount().alias);
    // Runs one request and returns the message it caused. It waits for the count to grow by
    // exactly one, so a call must finish before the next begins and messages can't be mixed up.
    auto ask = [&](auto&& call) {
        const auto before = delegate->heard.size();
        call();
        EXPECT_TRUE(runMainUntil([&] { return delegate->heard.size() == before + 1; }, 30));
        return delegate->heard.back();
    };
    EXPECT_EQ(ask([&] { service.beginGetShowCYNRedPacketConnectViewRequest(quick); }),
        std::string("fund prompt 11 ") + CouponRole::kFundActiveCode);
    EXPECT_EQ(lastPlain(CouponRole::kFundConfigPath), "orderNo=FO-1");
    EXPECT_EQ(ask([&] { service.beginGetShowCYNRedPacketConnectViewRequest(others); }), "fund prompt 00 none")
        << "another account's order";
    // The quick-paid order wins: code 1 with 500 fen.
    EXPECT_EQ(ask([&] {
        service.beginGetCYNRedPacketResultRequest(std::string(CouponRole::kFundActiveCode), quick);
    }),
        "fund draw 1 1/500");
    EXPECT_EQ(lastPlain(CouponRole::kFundResultPath),
        std::string("orderNo=FO-1&activeCode=") + CouponRole::kFundActiveCode);
    // The same order and code again give 3 and no amount, because the first draw used the order
    // up.
    EXPECT_EQ(ask([&] {
        service.beginGetCYNRedPacketResultRequest(std::string(CouponRole::kFundActiveCode), quick);
    }),
        "fund draw 1 3/0");
    // The active code is right here, so only the way of paying can cause the -2.
    EXPECT_EQ(ask([&] {
        service.beginGetCYNRedPacketResultRequest(std::string(CouponRole::kFundActiveCode), balance);
    }),
        "fund draw 1 -2/0")
        << "not paid by quick pay";
    // The same balance-paid order with an unknown active code gives -1, not -2: the active code is
    // judged before the way of paying.
    EXPECT_EQ(ask([&] { service.beginGetCYNRedPacketResultRequest(std::string("OTHER"), balance); }),
        "fund draw 1 -1/0");
    EXPECT_EQ(RedPacketService::cardTypeForResultCode(std::string("-2"), true), "08");
}

TEST_F(CouponServiceTest, ActivityLimitsAndBlanksGiveTheirScanCodes)
{
    // Draws once and returns the errorCode as text. No failure callback is given, so a request
    // that fails leaves reply unset, the wait fails and the result is "none".
    auto grab = [&](const std::string& order) {
        std::optional<Value> reply;
        RPNetWorkManager::sharedInstance().checkAndGetRPWithOrderId(
            order, [&](const Value& r) { reply = r; }, {});
        EXPECT_TRUE(runMainUntil([&] { return reply.has_value(); }, 30));
        return reply ? CouponRequestSupport::text(*reply, "errorCode") : std::string("none");
    };
    // A limit of -1 doesn't restrict the draw, as the first row shows by winning with both at -1,
    // whereas 0 is a real limit that lets nobody draw. Each row changes only what leads to its own
    // code.
    const struct {
        const char* name;
        long long dailyLimit;
        long long accountLimit;
        long long prize;
        const char* code;
    } cases[] = {
        { "won", -1, -1, 1400, "0" },
        { "blank", -1, -1, 0, "7001" },
        { "box full", -1, 2, 500, "7002" },
        { "none left today", 0, -1, 500, "7003" },
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CouponRole::Activity scan;
        scan.kind = "scan";
        scan.dailyLimit = c.dailyLimit;
        scan.accountLimit = c.accountLimit;
        // With a single prize the result isn't left to chance: 1400 wins, and a prize of 0 is the
        // blank.
        scan.prizes = { { c.prize, 1 } };
        ASSERT_TRUE(CouponRole::setActivity(store(), scan));
        // Removes the coupons won or held in earlier rows, so that they don't count towards this
        // row's account limit. Coupons with an empty kind stay.
        ASSERT_TRUE(store().execute("DELETE FROM wallet_coupons WHERE kind != ''"));
        // Only a positive limit needs filling. With a limit of 2 the account gets HELD-0 and
        // HELD-1, which puts it exactly at the limit before the draw.
        if (c.accountLimit > 0)
            for (int i = 0; i < c.accountLimit; ++i) {
                CouponRole::Coupon held;
                held.couponNo = "HELD-" + std::to_string(i);
                held.alias = demo().loginName;
                held.kind = "scan";
                held.endAt = 4e9;
                ASSERT_TRUE(CouponRole::addCoupon(store(), held));
            }
        // Each row pays for a new order, SC-1 to SC-4, because an order that has already drawn
        // would answer 6007 instead of the row's code.
        EXPECT_EQ(grab(paidOrder("SC-" + std::to_string(++n), demo().loginName)), c.code);
    }
    // A missing order id must still be present in the request as empty text, not left out.
    const auto fields = RPNetWorkManager::requestFields(std::nullopt);
    EXPECT_EQ(fields["payOrderId"], Value(""));
    EXPECT_EQ(grab(paidOrder("SC-9", sandbox::BalanceTransferRole::secondDemoAccount().alias)), "6001")
        << "another account's order takes no part";
    // The coupon won with SC-1 was deleted by the later rows, yet the order stays used: the draw
    // is remembered apart from the coupon.
    EXPECT_EQ(grab("SC-1"), "6007") << "drawn before";
}

TEST_F(CouponServiceTest, TheRuleCheckSucceedsOnlyForAnOrderThatMayStillDraw)
{
    std::vector<std::string> heard;
    // Turns either callback into one line, "ok" or code and message, with "nil" for an absent
    // part, and waits for exactly one line per call.
    auto check = [&](const std::string& order) {
        const auto before = heard.size();
        RPNetWorkManager::sharedInstance().checkRPEnableWithOrderId(
            order, [&] { heard.push_back("ok"); },
            [&](const std::optional<std::string>& code, const std::optional<std::string>& message) {
                heard.push_back(code.value_or("nil") + " " + message.value_or("nil"));
            });
        EXPECT_TRUE(runMainUntil([&] { return heard.size() == before + 1; }, 30));
    };
    const std::string order = paidOrder("SR-1", demo().loginName);
    check(order);
    // Writes the draw record directly, so the order counts as drawn without the outcome of a real
    // draw playing a part.
    ASSERT_TRUE(store().execute(
        "INSERT INTO reward_draws VALUES('scan','SR-1',?,'won',100,'',0)", { Value(demo().loginName) }));
    check(order);
    sandbox::SandboxServer::Fault fault;
    fault.kind = sandbox::SandboxServer::Fault::Kind::DropConnection;
    apptest::appServer().setFault(sandbox::HostRole::BackEnd, CouponRole::kScanRulePath, fault);
    check(order);
    // The three checks use the same order in three situations: still open, already drawn, and
    // connection dropped. A lost connection gives neither code nor message, which is how a caller
    // tells it from a refusal.
    EXPECT_EQ(heard, (std::vector<std::string> { "ok", "6007 该订单已参与过抢红包活动", "nil nil" }));
}

TEST_F(CouponServiceTest, TheCashierSpendingACouponUsesItUpAndAWealthCouponKeepsItsBalance)
{
    const auto account = sandbox::LoginRole::paymentAccount(demo());
    // DEMO-W-0001 is spent in full for 10 yuan, while DEMO-L-0002 gives only 20 of its 60 yuan.
    // The two cover a coupon that disappears from the unused list and one that stays.
    for (const auto& [coupon, fen] :
        std::vector<std::pair<std::string, long long>> { { "DEMO-W-0001", 1000 }, { "DEMO-L-0002", 2000 } }) {
        SCOPED_TRACE(coupon);
        const std::string order = "CP-" + coupon;
        PaymentCashier::Order o;
        o.payOrderId = order;
        o.merchantOrderId = "M" + order;
        o.alias = demo().loginName;
        o.totalFen = 5000;
        ASSERT_TRUE(PaymentCashier::createOrder(store(), o));
        // The coupon is registered as a promotion of this order before paying, with the same code
        // and amount that the submission names below.
        PaymentCashier::Promotion promotion;
        promotion.payOrderId = order;
        promotion.kind = "coupon";
        promotion.code = coupon;
        promotion.name = "电子券";
        promotion.amountFen = fen;
        ASSERT_TRUE(PaymentCashier::addPromotion(store(), promotion));
        // The two pay modes must add up to the order's 5000 fen. For the first coupon that is 4000
        // from the balance and 1000 from the coupon, for the second 3000 and 2000.
        const Value submission = Value::dictionary({ { "payOrderId", order }, { "simplePass", "1" },
            { "payPwd", PaymentCashier::simpleWireForm(account.simplePassword) },
            { "payMode",
                Value::array({ Value::dictionary({ { "payTypeCode", PaymentCashier::kBalanceTypeCode },
                                   { "payMoney", 5000 - fen } }),
                    Value::dictionary({ { "payTypeCode", "COUPON" }, { "couponNumber", coupon },
                        { "payMoney", fen } }) }) } });
        // The cashier is called directly with the JSON body, so this test involves neither HTTP
        // nor the app's own payment code.
        const Value reply
            = PaymentCashier::answer(store(), "pays/submitPays.do", submission.toJSON(), "", account.alias);
        ASSERT_EQ(CouponRequestSupport::text(reply, "responseCode"), "0000") << reply.toJSON();
    }
    const auto unused = CouponRole::coupons(store(), demo().loginName, "unused");
    ASSERT_EQ(unused.size(), 1u);
    EXPECT_EQ(unused[0]["coupon_no"], Value("DEMO-L-0002"));
    EXPECT_EQ(unused[0]["balance"], Value("40.00")) << "60.00 less the 20.00 spent";
    const auto used = CouponRole::coupons(store(), demo().loginName, "used");
    // The used list holds the discount coupon the sandbox starts with and the spent DEMO-W-0001.
    // The partly spent coupon must not appear here.
    ASSERT_EQ(used.size(), 2u);
}

} // namespace

namespace {

// The share settings of an activity come with their picture: fetched only from the app's own hosts.
TEST_F(CouponServiceTest, ShareSettingsLoadTheirPictureOnlyFromTheAppsOwnHosts)
{
    // The two flags are separate because a picture can be fetched and still not be used, as in the
    // second row, where the fallback takes its place.
    struct Case {
        const char* imgPath; // after the static host's base address
        bool fetched;
        bool ownPicture;
        const char* why;
    };
    // In the third row the text lands right after the static host's address. Everything before an
    // "@" there is user info, so the real host would be the one behind it, and no request may be
    // made.
    const Case cases[] = {
        { sandbox::CouponRole::kSharePicture, true, true, "the settings' picture" },
        { sandbox::CouponRole::kSharePage, true, false, "a body that is no picture" },
        { "@evil.example/x.png", false, false, "user info that moves the host away" },
    };
    // Pictures are compared by pointer, so the check for the fallback relies on imageNamed
    // returning the same object for the same name here and in the service.
    const auto fallback = platform::gfx::Image::imageNamed(ShareToOthersService::kFallbackPicture);
    ASSERT_TRUE(fallback);
    for (const auto& c : cases) {
        ASSERT_TRUE(store().execute("INSERT OR REPLACE INTO share_settings VALUES(?,?,?,?,?)",
            { "ActivityPicture", "标题", "文字", std::string(c.imgPath), sandbox::CouponRole::kSharePage }));
        // The log is emptied for each row, so that a request made by an earlier row can't pass for
        // one of this row.
        apptest::appServer().clearLog();
        bool done = false;
        bool usable = false;
        std::shared_ptr<ShareDTO> share;
        // The share record arrives with its picture already settled, so one wait covers both the
        // settings and the picture request.
        ShareToOthersService::getShareResourceWithKey(
            std::string("ActivityPicture"),
            [&](bool ok, const std::optional<std::string>&, const std::shared_ptr<ShareDTO>& record) {
                done = true;
                usable = ok;
                share = record;
            },
            [&](long, const std::string&) { done = true; });
        ASSERT_TRUE(runMainUntil([&] { return done; }, 30)) << c.why;
        // A picture that can't be used does not make the settings fail: all three rows report
        // success and carry some image.
        ASSERT_TRUE(usable) << c.why;
        ASSERT_TRUE(share && share->image) << c.why;
        const bool asked
            = !apptest::appServer().receivedRequests(sandbox::HostRole::StaticResources, c.imgPath).empty();
        EXPECT_EQ(asked, c.fetched) << c.why;
        if (c.ownPicture) {
            EXPECT_NE(share->image, fallback) << c.why;
            // The width identifies the sandbox's own share picture, beyond merely being different
            // from the fallback.
            EXPECT_EQ(share->image->pixelWidth(), 300) << c.why;
        } else {
            EXPECT_EQ(share->image, fallback) << c.why;
        }
    }
}

TEST(ShareSettingsPictures, OnlyWebAddressesOfTheAppsHostsAreFetched)
{
    // The base address decides which host is accepted. Its path plays no part: a picture under
    // another folder of the same host is still fetchable.
    KVHttpClientSettings::setBackEndBaseURL("https://api.plumora.test/ridozaze");
    struct Case {
        const char* address;
        bool fetchable;
    };
    // The host must match as a whole, ignoring case. A longer name that merely begins with it is
    // refused, and so is one where it stands before an "@" as user info. Plain http is accepted
    // alongside https, while other schemes and empty text are not.
    for (Case c :
        { Case { "https://api.plumora.test/images/a.png", true },
            Case { "http://API.plumora.test/a.png", true },
            Case { "https://api.plumora.test.evil.example/a.png", false },
            Case { "https://api.plumora.test@evil.example/a.png", false },
            Case { "file:///etc/passwd", false }, Case { "javascript:alert(1)", false }, Case { "", false } })
        EXPECT_EQ(ShareToOthersService::isFetchablePictureURL(c.address), c.fetchable) << c.address;
    // The settings are shared by the whole test program, so the changed base address has to be
    // undone for the tests that follow. The loop uses EXPECT, so a failed row still reaches this
    // line.
    KVHttpClientSettings::reset();
}

} // namespace
