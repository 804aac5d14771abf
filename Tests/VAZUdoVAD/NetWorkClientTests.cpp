// The 2.0 client against the sandbox's payment server over real HTTPS: the request on the wire, every
// row of the reply handling, the session end and the order keys.
#include "PaymentTestSupport.h"

#include "Platform/Device/Device.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQRequestSender.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Order/WQOutOrder.h"

#include <functional>

namespace {

using paymenttest::PaymentSandboxTest;
using paymenttest::server;
using platform::Value;
using sandbox::HostRole;
using sandbox::PaymentServer;

// Both path constants are relative. They go as they are to the client, setReply, setRawReply and
// receivedTexts, while the server's request log and its faults are keyed by the full path that
// fullPath() builds.
constexpr const char* kInitPath = "showNewCashier/sdkShowNewCashierAndCoupons.do";
constexpr const char* kPayPath = "pays/submitPays.do";

// Counts rather than flags, so a block that runs twice, or a success followed by a failure, shows
// up as calls() == 2. The success block fills record; the failure block fills code and message.
// The optional message keeps "no message" (nullopt) apart from an empty text, and the reply rows
// expect both.
struct ClientOutcome {
    int successes = 0;
    int failures = 0;
    Value record;
    std::string code;
    std::optional<std::string> message;
    int calls() const { return successes + failures; }
};

// The helpers build on one another: newOrderDescription() leaves a client key in the shared
// WQDataCenter, openOrder() uses that description to open the server session, and request() then
// sends under that key. A test that wants a payment request answered therefore calls openOrder()
// first.
class NetWorkClientTest : public PaymentSandboxTest {
protected:
    // A 2.0 order description: makes the order's client key.
    std::string newOrderDescription()
    {
        // The returned text is only half of the result. The key made along the way stays in
        // WQDataCenter, so each call also replaces the key of the order before.
        KVMPayRequest request;
        request.setMerchantAppId("A0001");
        request.setOrderString("merchant-signed-order");
        return WQOutOrder(request).description();
    }

    // The cashier initialisation of a new order, which opens the server session.
    std::string openOrder()
    {
        // The payment path answers from the cashier's state by default; these exchanges only need its
        // envelope, so it answers a bare success unless a test stored its own reply.
        if (store().queryRow("SELECT path FROM payment_replies WHERE path = ?", { kPayPath }).isNull())
            PaymentServer::setReply(store(), kPayPath, Value::dictionary({ { "responseCode", "0000" } }));
        // The description has to exist before the rendering call, because making it also makes the
        // key for this order.
        std::string description = newOrderDescription();
        bool done = false;
        // Both blocks merely end the wait, so openOrder() does not tell a refused initialisation
        // from an accepted one; it insists only that an answer came.
        WQNetWorkClient::renderCashierDeskWithParameters(
            description, 0, [&](const auto&) { done = true; },
            [&](const std::string&, const auto&) { done = true; });
        EXPECT_TRUE(runMainUntil([&] { return done; }));
        return description;
    }

    // Sends one request and runs the main loop until its block has run. The blocks write into the
    // local outcome by reference, so the method has to stay in this frame until they are done, and
    // it returns a copy of the finished result.
    ClientOutcome request(const std::string& path, const Value& parameters)
    {
        ClientOutcome outcome;
        WQNetWorkClient::requestWithUrl(
            path, parameters,
            [&](const Value& record) {
                ++outcome.successes;
                outcome.record = record;
            },
            [&](const std::string& code, const std::optional<std::string>& message) {
                ++outcome.failures;
                outcome.code = code;
                outcome.message = message;
            });
        // Checked before the main loop gets a chance to run, so a block called directly from
        // requestWithUrl would already be counted here. This holds for refused requests too, where
        // nothing is sent.
        EXPECT_EQ(outcome.calls(), 0) << "a block never runs inside the call";
        EXPECT_TRUE(runMainUntil([&] { return outcome.calls() > 0; }));
        // The wait above stops at the first call. Running the loop until idle lets a second,
        // wrongly queued call be counted before the check for exactly one.
        runMainUntilIdle();
        EXPECT_EQ(outcome.calls(), 1);
        return outcome;
    }

    // Joins the base path and a relative path with one slash, so the argument must not begin with
    // a slash of its own.
    std::string fullPath(const std::string& path)
    {
        return std::string(PaymentServer::kBasePath) + "/" + path;
    }
};

TEST_F(NetWorkClientTest, TheDescriptionGoesAsBase64RsaAndDictionariesAsUpperCaseHexUnderTheOrderKey)
{
    const std::string description = openOrder();
    auto init = server().lastRequest(HostRole::PaymentServer, fullPath(kInitPath));
    ASSERT_TRUE(init);
    EXPECT_EQ(init->method, "POST");
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // The 5 in substr(5) below is the length of "data=".
    ASSERT_EQ(init->body.rfind("data=", 0), 0u);
    EXPECT_EQ(init->formFields.size(), 1u) << "no form field but data";
    // The raw body is needed here, since init->field("data") below gives the value that decodes as
    // Base64, in which the signs may appear again.
    const std::string encoded = init->body.substr(5);
    EXPECT_EQ(encoded.find_first_of("+/="), std::string::npos) << "Base64 signs travel percent-encoded";
    auto cipher = platform::DataEncoding::dataFromBase64(init->field("data"));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size() % 256, 0u);
    // Adding 244 before dividing by 245 rounds up. A description of 245 bytes gives 489 / 245 = 1
    // block, or 256 bytes; one of 246 bytes gives 490 / 245 = 2 blocks, or 512 bytes.
    EXPECT_EQ(cipher->size(), 256u * ((description.size() + 244) / 245))
        << "245-byte chunks, 256-byte blocks";
    // The size checks say nothing about the content; this compares the text the server recovered
    // with the description, as the one request received on that path.
    EXPECT_EQ(PaymentServer::receivedTexts(store(), kInitPath), std::vector<std::string> { description });

    // The Chinese memo takes several bytes per character in UTF-8, so the comparison of received
    // texts below also covers text outside ASCII.
    const Value parameters = Value::dictionary({ { "payOrderId", "P100" }, { "memo", "中文" } });
    auto outcome = request(kPayPath, parameters);
    EXPECT_EQ(outcome.successes, 1);
    auto pay = server().lastRequest(HostRole::PaymentServer, fullPath(kPayPath));
    ASSERT_TRUE(pay);
    const std::string hex = pay->field("data");
    // all_of is also true for an empty string, so this shows the alphabet only. That the field
    // carries the parameters follows from the comparison after it.
    EXPECT_TRUE(std::all_of(hex.begin(), hex.end(), [](char c) {
        return std::isdigit(c) || (c >= 'A' && c <= 'F');
    })) << hex;
    EXPECT_EQ(
        PaymentServer::receivedTexts(store(), kPayPath), std::vector<std::string> { parameters.toJSON() });
}

TEST_F(NetWorkClientTest, BothUserAgentFieldsCarryTheSameAsciiText)
{
    auto& device = platform::device::Device::current();
    // Device::current() is shared, so the old machine name is kept and put back right after the
    // request. Restoring it before the first ASSERT matters, because a failed ASSERT leaves the
    // test at once.
    const std::string machine = device.machine();
    device.setMachine("测试机");
    openOrder();
    device.setMachine(machine);
    auto init = server().lastRequest(HostRole::PaymentServer, fullPath(kInitPath));
    ASSERT_TRUE(init);
    const std::string agent = init->header("User-Agent");
    EXPECT_EQ(agent, init->header("qavUserAgent"));
    EXPECT_TRUE(std::all_of(agent.begin(), agent.end(), [](char c) {
        // Where char is signed, a byte such as 0xE6 reads as -26 and would pass as smaller than
        // 0x80. The cast makes it 230, which fails as it should.
        return static_cast<unsigned char>(c) < 0x80;
    })) << agent;
    // The Chinese machine name is expected as Latin syllables, not dropped or replaced by question
    // marks.
    EXPECT_NE(agent.find("ce shi ji; iPhone iOS "), std::string::npos) << agent;
    EXPECT_NE(agent.find("; Scale/2.00)"), std::string::npos) << agent;
}

// Every row of the reply handling, against the payment server's replies and the sandbox's faults.
struct ReplyCase {
    const char* name;
    // Runs after the order is open, so it shapes only the exchange under test and not the
    // initialisation before it.
    std::function<void(sandbox::SandboxStore&, const std::string& path)> arrange;
    const char* path = kPayPath;
    bool succeeds = false;
    // Code and message are compared only in rows that fail, and record only in rows that succeed;
    // the values of the other group are never looked at.
    std::string code {};
    std::optional<std::string> message {};
    // The default is an empty dictionary, not a null value: a success whose record is missing or
    // "null" has to hand the success block an empty dictionary.
    Value record = Value::dictionary();
};

TEST_F(NetWorkClientTest, EveryReplyRowGivesItsOneOutcome)
{
    using sandbox::SandboxServer;
    // The returned function captures the reply by value, because it is stored in the table and
    // runs long after this helper has returned. setRaw does the same with its body.
    auto setReply = [](Value reply) {
        return [reply](sandbox::SandboxStore& s, const std::string& path) {
            PaymentServer::setReply(s, path, reply);
        };
    };
    auto setRaw = [](std::string body) {
        return [body](sandbox::SandboxStore& s, const std::string& path) {
            PaymentServer::setRawReply(s, path, body);
        };
    };
    // Faults belong to the server and not to the store, so the store argument stays unused and the
    // path is widened with fullPath().
    auto fault = [this](SandboxServer::Fault::Kind kind) {
        return [this, kind](sandbox::SandboxStore&, const std::string& path) {
            SandboxServer::Fault f;
            f.kind = kind;
            server().setFault(HostRole::PaymentServer, fullPath(path), f);
        };
    };
    // The "left" entry is null and must be gone from the delivered record, which leaves payOrderId
    // and n.
    const Value record = Value::dictionary({ { "payOrderId", "P1" }, { "left", Value() }, { "n", 2 } });
    // Close neighbours differ on purpose. A record that does not open fails with Internal_001 on
    // the payment path but counts as a success with an empty record on the special path. Code 0216
    // with a null message gets a general text ending in the code, while with no message field at
    // all it gives nullopt. Code 0013 with a message becomes 404501, but with a null message it
    // stays 0013. Codes 0028 and 0405 replace the server's message by an empty text.
    const std::vector<ReplyCase> cases = {
        { "no reply", fault(SandboxServer::Fault::Kind::DropConnection), kPayPath, false, "404500",
            WQNetWorkClient::networkErrorMessage(-1005) },
        { "empty body", fault(SandboxServer::Fault::Kind::EmptyBody), kPayPath, false, "200",
            "系统繁忙，请稍后再试（N003）" },
        { "not JSON", fault(SandboxServer::Fault::Kind::NonJSONBody), kPayPath, false, "404500",
            "系统繁忙，请稍后再试（N101)" },
        { "HTML page", fault(SandboxServer::Fault::Kind::HTMLBody), kPayPath, false, "404500",
            "系统繁忙，请稍后再试（N101)" },
        { "JSON that is no object", setRaw("[1,2]"), kPayPath, false, "404500",
            "系统繁忙，请稍后再试（N101)" },
        { "record that is no text", setRaw(R"({"responseCode":"0000","responseData":5})"), kPayPath, false,
            "404500", "系统繁忙，请稍后再试（N101)" },
        { "success without record", setReply(Value::dictionary({ { "responseCode", "0000" } })), kPayPath,
            true, "", std::nullopt },
        { "success with a null record",
            setReply(Value::dictionary({ { "responseCode", "0000" }, { "responseData", "null" } })), kPayPath,
            true, "", std::nullopt },
        { "success with a record, nulls removed",
            setReply(Value::dictionary({ { "responseCode", "0000" }, { "responseData", record } })), kPayPath,
            true, "", std::nullopt, Value::dictionary({ { "payOrderId", "P1" }, { "n", 2 } }) },
        { "success whose record does not open",
            setReply(
                Value::dictionary({ { "responseCode", "0000" }, { "responseData", "ABCDEF0123456789" } })),
            kPayPath, false, "Internal_001", std::nullopt },
        { "the same on a special path",
            setReply(
                Value::dictionary({ { "responseCode", "0000" }, { "responseData", "ABCDEF0123456789" } })),
            "user/sdkCompleteUserInfo.do", true, "", std::nullopt },
        { "no response code", setReply(Value::dictionary({ { "responseMsg", "x" } })), kPayPath, false, "",
            "系统繁忙,支付失败 (N102)" },
        { "null response code",
            setReply(Value::dictionary({ { "responseCode", Value() }, { "responseMsg", "x" } })), kPayPath,
            false, "", "系统繁忙,支付失败 (N102)" },
        { "account data needed",
            setReply(Value::dictionary({ { "responseCode", "0028" }, { "responseMsg", "ignored" } })),
            kPayPath, false, "0028", "" },
        { "login needed",
            setReply(Value::dictionary({ { "responseCode", "0405" }, { "responseMsg", "ignored" } })),
            kPayPath, false, "0405", "" },
        { "null message",
            setReply(Value::dictionary({ { "responseCode", "0216" }, { "responseMsg", Value() } })), kPayPath,
            false, "0216", "系统繁忙,支付失败(0216)" },
        { "lapsed", setReply(Value::dictionary({ { "responseCode", "0013" }, { "responseMsg", "x" } })),
            kPayPath, false, "404501", "系统检测当前操作已失效，请关闭页面重新发起支付" },
        { "lapsed with a null message",
            setReply(Value::dictionary({ { "responseCode", "0013" }, { "responseMsg", Value() } })), kPayPath,
            false, "0013", "系统繁忙,支付失败(0013)" },
        { "server code and message",
            setReply(Value::dictionary({ { "responseCode", "0216" }, { "responseMsg", "余额不足" } })),
            kPayPath, false, "0216", "余额不足" },
        { "server code without message", setReply(Value::dictionary({ { "responseCode", "0216" } })),
            kPayPath, false, "0216", std::nullopt },
    };
    // The order of the steps matters. Faults and stored replies of the previous row are cleared
    // first, then openOrder() stores its bare success for the payment path, and arrange comes last
    // so that its reply replaces that default.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearFaults();
        resetStore();
        openOrder();
        c.arrange(store(), c.path);
        auto outcome = request(c.path, Value::dictionary({ { "k", "v" } }));
        // request() has already checked that exactly one block ran, so zero successes here means
        // one failure.
        EXPECT_EQ(outcome.successes, c.succeeds ? 1 : 0);
        if (c.succeeds) {
            EXPECT_EQ(outcome.record, c.record);
        } else {
            EXPECT_EQ(outcome.code, c.code);
            EXPECT_EQ(outcome.message, c.message);
        }
    }
}

TEST_F(NetWorkClientTest, ARequestTimesOutAfterThirtySecondsOfTheClock)
{
    openOrder();
    sandbox::SandboxServer::Fault delay { sandbox::SandboxServer::Fault::Kind::Delay };
    // The delay is in real time, while the time-out is measured on the test clock that advance()
    // moves. The request is therefore still open when the clock jumps, and the test needs no
    // thirty seconds.
    delay.delaySeconds = 1.0;
    server().setFault(HostRole::PaymentServer, fullPath(kPayPath), delay);
    // 25 seconds stays under the limit of 30, so the late answer still arrives as a success. 31
    // seconds passes it, so the same request ends with 404500 and the time-out text.
    for (double elapsed : { 25.0, 31.0 }) {
        SCOPED_TRACE(elapsed);
        ClientOutcome outcome;
        // The client is called directly and not through request(), because the clock has to move
        // between sending and waiting.
        WQNetWorkClient::requestWithUrl(
            kPayPath, Value::dictionary(), [&](const Value&) { ++outcome.successes; },
            [&](const std::string& code, const std::optional<std::string>& message) {
                ++outcome.failures;
                outcome.code = code;
                outcome.message = message;
            });
        // The clock moves past (or not yet past) the time-out long before the server answers.
        clock().advance(elapsed);
        ASSERT_TRUE(runMainUntil([&] { return outcome.calls() > 0; }, 1));
        // Gives a second call the chance to run, so that a request that both timed out and was
        // answered would be counted twice.
        runMainUntilIdle();
        EXPECT_EQ(outcome.calls(), 1);
        if (elapsed < 30) {
            EXPECT_EQ(outcome.successes, 1);
        } else {
            EXPECT_EQ(outcome.code, "404500");
            EXPECT_EQ(outcome.message,
                std::optional<std::string>("连接服务器超时(-1001), 请检查你的网络或稍后重试"));
        }
    }
}

TEST_F(NetWorkClientTest, TheLoginFlagTrueEndsTheSessionWhateverTheBody)
{
    openOrder();
    // The body reports success throughout the test, so the flag alone decides the different
    // outcomes.
    PaymentServer::setReply(store(), kPayPath, Value::dictionary({ { "responseCode", "0000" } }));
    int posted = 0;
    bool withObject = false;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        WQNetWorkClient::kLoginSessionTimeoutNotification, nullptr, [&](const platform::Notification& n) {
            ++posted;
            withObject = n.object != nullptr;
        });
    // Only the exact text "true" ends the session. Another case, a number or "false" leaves the
    // request a success and posts nothing.
    for (const char* other : { "True", "1", "false" }) {
        PaymentServer::setSetting(store(), PaymentServer::kLoginFlagSetting, other);
        EXPECT_EQ(request(kPayPath, Value::dictionary()).successes, 1) << other;
    }
    EXPECT_EQ(posted, 0);
    PaymentServer::setSetting(store(), PaymentServer::kLoginFlagSetting, "true");
    auto outcome = request(kPayPath, Value::dictionary());
    // The observer writes to locals of this test by reference, while the default centre lives on,
    // so it is removed before the test can end.
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.code, "404501");
    EXPECT_EQ(outcome.message, std::optional<std::string>("系统检测当前操作已失效，请关闭页面重新发起支付"));
    // One notification must have arrived for the next check to mean anything, as withObject is
    // also false when nothing was posted.
    EXPECT_EQ(posted, 1);
    EXPECT_FALSE(withObject);
}

TEST_F(NetWorkClientTest, AFailureRecordsPayOrderIdUpdatesTheOrderUnlessEmptyOrNull)
{
    openOrder();
    auto model = std::make_shared<WQMCashierInitModel>(
        Value::dictionary({ { "orderInfo", Value::dictionary({ { "payOrderId", "OLD" } }) } }));
    // Gives the data centre a known order number, so that both keeping it and replacing it can be
    // seen.
    WQDataCenter::sharedInstance().setCashierInitModel(model);
    // These three texts stand for "no order number". "OLD" has to survive each of them, even
    // though the field is present in the reply.
    for (const char* ignored : { "", "null", "(null)" }) {
        PaymentServer::setReply(store(), kPayPath,
            Value::dictionary({ { "responseCode", "0216" }, { "responseMsg", "m" },
                { "responseData", Value::dictionary({ { "payOrderId", ignored } }) } }));
        request(kPayPath, Value::dictionary());
        EXPECT_EQ(WQDataCenter::sharedInstance().orderInfo_payOrderId(), "OLD") << ignored;
    }
    // The reply is still a failure with code 0216; its record is read all the same, and the real
    // number replaces "OLD".
    PaymentServer::setReply(store(), kPayPath,
        Value::dictionary({ { "responseCode", "0216" }, { "responseMsg", "m" },
            { "responseData", Value::dictionary({ { "payOrderId", "NEW" } }) } }));
    auto outcome = request(kPayPath, Value::dictionary());
    EXPECT_EQ(outcome.code, "0216");
    EXPECT_EQ(WQDataCenter::sharedInstance().orderInfo_payOrderId(), "NEW");
}

TEST_F(NetWorkClientTest, ARequestOfAnEarlierOrderNoLongerOpens)
{
    openOrder();
    // Replaces the bare success stored by openOrder() with one that carries a record, so a success
    // here also shows that the client can open a record under the first key.
    PaymentServer::setReply(store(), kPayPath,
        Value::dictionary(
            { { "responseCode", "0000" }, { "responseData", Value::dictionary({ { "a", 1 } }) } }));
    EXPECT_EQ(request(kPayPath, Value::dictionary({ { "order", 1 } })).successes, 1);
    // Taken before the next order opens, as this is the ciphertext made with the first order's
    // key.
    const std::string earlierCipher
        = server().lastRequest(HostRole::PaymentServer, fullPath(kPayPath))->field("data");
    const std::string firstKey = WQDataCenter::sharedInstance().clientKey();

    // This second call finds a reply already stored for the payment path and leaves it in place.
    // The server thus still has a success ready, and the 0013 below comes from the request that
    // does not open.
    openOrder();
    EXPECT_NE(WQDataCenter::sharedInstance().clientKey(), firstKey) << "two orders, two keys";
    // The earlier order's request, sent again in the new order's session, does not open.
    platform::Data body;
    bool done = false;
    // The sender posts the old ciphertext unchanged. Going through WQNetWorkClient would encrypt
    // afresh under the new key and defeat the test.
    WQRequestSender::post(paymenttest::serviceBase() + "/" + kPayPath, earlierCipher,
        [&](const platform::Data& data, const auto&, const auto*) {
            body = data;
            done = true;
        });
    ASSERT_TRUE(runMainUntil([&] { return done; }));
    auto reply = Value::fromJSON(body);
    ASSERT_TRUE(reply);
    EXPECT_EQ((*reply)["responseCode"], Value("0013"));
    // Through the client, the same answer reads as the lapsed operation.
    PaymentServer::setRawReply(store(), kPayPath, reply->toJSON());
    // The request itself is now encrypted with the current key, so the captured answer is stored
    // as a fixed reply to reach the client's own handling, which turns 0013 into 404501.
    EXPECT_EQ(request(kPayPath, Value::dictionary()).code, "404501");
}

TEST_F(NetWorkClientTest, NothingIsSentWithoutAKeyOrWithAKeyThatDoesNotLoad)
{
    // An empty key means there is nothing to encrypt the dictionary with. The client reports this
    // through the failure block, with its own message.
    WQDataCenter::sharedInstance().setClientKey("");
    const auto before = server().requestCount();
    auto outcome = request(kPayPath, Value::dictionary({ { "k", "v" } }));
    EXPECT_EQ(outcome.code, "404500");
    EXPECT_EQ(outcome.message, std::optional<std::string>(WQNetWorkClient::kNoCipherMessage));

    auto settings = VAZUdoVADSettings::shared().environment(3);
    // The environment is changed in a local value, written back and then selected again before the
    // next request.
    settings.rsaPublicKey = "bm90IGEga2V5";
    VAZUdoVADSettings::shared().setEnvironment(3, settings);
    VAZUdoVAD::setSDKRemoteAPIEnv(3);
    // newOrderDescription() makes a client key while the argument is built, so the missing key no
    // longer explains the refusal. A text on the initialisation path goes out under RSA, which
    // leaves the public key as the cause.
    EXPECT_EQ(request(kInitPath, Value(newOrderDescription())).code, "404500");
    // One count covers both halves: neither the missing key nor the unusable public key let a
    // request reach the server.
    EXPECT_EQ(server().requestCount(), before);
}

TEST_F(NetWorkClientTest, AHostOutsideTheAllowListIsRefusedBeforeSending)
{
    // The order is opened while the sandbox's host is still allowed; with the narrowed list the
    // initialisation would be refused as well.
    openOrder();
    VAZUdoVADSettings::shared().setAllowedHosts({ "pay.example" });
    const auto before = server().requestCount();
    auto outcome = request(kPayPath, Value::dictionary());
    EXPECT_EQ(outcome.code, "404500");
    EXPECT_EQ(server().requestCount(), before);
    VAZUdoVADSettings::shared().setAllowedHosts({ "127.0.0.1" });
    // The same call succeeds once the host is listed again, so the list alone caused the refusal.
    EXPECT_EQ(request(kPayPath, Value::dictionary()).successes, 1);
}

TEST_F(NetWorkClientTest, TheCashierInitialisationOfEveryKindReachesItsPathAndMakesTheModel)
{
    // Kinds 0 to 5 each have the path at their own index. Kinds 7 and -1 match no entry and fall
    // back to the first path, as kind 0 does.
    const std::vector<std::pair<long, std::string>> kinds
        = { { 0, PaymentServer::cashierInitPaths()[0] }, { 1, PaymentServer::cashierInitPaths()[1] },
              { 2, PaymentServer::cashierInitPaths()[2] }, { 3, PaymentServer::cashierInitPaths()[3] },
              { 4, PaymentServer::cashierInitPaths()[4] }, { 5, PaymentServer::cashierInitPaths()[5] },
              { 7, PaymentServer::cashierInitPaths()[0] }, { -1, PaymentServer::cashierInitPaths()[0] } };
    for (const auto& [kind, path] : kinds) {
        SCOPED_TRACE(kind);
        // Kinds 0, 7 and -1 share a path, and the check below expects exactly one received text,
        // so the record of earlier rounds has to go first.
        resetStore();
        PaymentServer::setReply(store(), path,
            Value::dictionary({ { "responseCode", "0000" },
                { "responseData",
                    Value::dictionary(
                        { { "orderInfo", Value::dictionary({ { "totalFee", "1250" } }) } }) } }));
        const std::string description = newOrderDescription();
        std::shared_ptr<WQMCashierInitModel> model;
        WQNetWorkClient::renderCashierDeskWithParameters(
            description, kind, [&](const auto& m) { model = m; }, nullptr);
        // Only the success block sets model, so a failed initialisation shows up here as a wait
        // that never ends well.
        ASSERT_TRUE(runMainUntil([&] { return model != nullptr; }));
        // The amount stays the text "1250"; it is not turned into a number.
        EXPECT_EQ(model->orderInfo()->totalFee(), Value("1250"));
        EXPECT_EQ(PaymentServer::receivedTexts(store(), path), std::vector<std::string> { description });
    }
}

TEST_F(NetWorkClientTest, APaymentReplysSwitchesReachTheDataCentre)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    // A starting amount that differs from the replies' amounts, so that every change of payMoney
    // can be traced.
    dataCenter.setPayMoney(std::string("100"));
    // Both the text "Y" and the number 1 switch a flag on, while the text "null" leaves it off.
    // With activityIdentify "2" the final amount is taken over, so payMoney goes from 100 to 90.
    WQNetWorkClient::updateHasFeedBackCoupon(
        Value::dictionary({ { "bindSmsSwitch", "Y" }, { "canBindQavUser", 1 },
            { "completeUserInfoSwitch", "null" }, { "activityIdentify", "2" }, { "finalPayAmount", "90" } }));
    EXPECT_TRUE(dataCenter.isBindSmsSwitch());
    EXPECT_TRUE(dataCenter.isCanBindQavUser());
    EXPECT_FALSE(dataCenter.isNeedcompleteUserInfoSwitch());
    EXPECT_TRUE(dataCenter.activityIdentify());
    EXPECT_EQ(dataCenter.payMoney(), std::optional<std::string>("90"));
    // With activityIdentify "1" the flag goes off and the amount of 5 is ignored, so payMoney
    // stays at 90.
    WQNetWorkClient::updateHasFeedBackCoupon(
        Value::dictionary({ { "activityIdentify", "1" }, { "finalPayAmount", "5" } }));
    EXPECT_FALSE(dataCenter.activityIdentify());
    EXPECT_EQ(dataCenter.payMoney(), std::optional<std::string>("90"));
    // "N" switches the flag off again, and a reply without an amount leaves payMoney as it was.
    WQNetWorkClient::updateHasFeedBackCoupon(Value::dictionary({ { "bindSmsSwitch", "N" } }));
    EXPECT_FALSE(dataCenter.isBindSmsSwitch());
    EXPECT_EQ(dataCenter.payMoney(), std::optional<std::string>("90"));
}

TEST_F(NetWorkClientTest, TheTrustLoginCompletesWhateverHappens)
{
    // One counter serves both logins, hence the waits for more than 0 and then for more than 1.
    int completions = 0;
    WQNetWorkClient::trustKVMTLoginTargetUrl("https://wap.example/page", [&] { ++completions; });
    ASSERT_TRUE(runMainUntil([&] { return completions > 0; }));
    auto sent = server().receivedRequests(HostRole::Passport, "/ids/trustLogin");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    // The target address is expected in the query as it was passed in, with its colon and slashes
    // unescaped.
    EXPECT_EQ(sent[0].query, "sysCode=qav&mode=restrict&targetUrl=https://wap.example/page");

    auto env = VAZUdoVADSettings::shared().environment(3);
    // Points the login at a port where no sandbox server is expected, so the second round covers a
    // connection that fails. The completion must run all the same.
    env.trustLoginURL = "https://127.0.0.1:1/ids/trustLogin";
    VAZUdoVADSettings::shared().setEnvironment(3, env);
    VAZUdoVAD::setSDKRemoteAPIEnv(3);
    WQNetWorkClient::trustKVMTLoginTargetUrl("https://wap.example/page", [&] { ++completions; });
    ASSERT_TRUE(runMainUntil([&] { return completions > 1; }));
    // Lets a repeated completion surface, so that the final count of exactly 2 means one for each
    // login.
    runMainUntilIdle();
    EXPECT_EQ(completions, 2);
}

TEST_F(NetWorkClientTest, DebugLinesNameThePathAndLengthButNeverTheCipherOrRecord)
{
    WQSetDebugMode(true);
    // The sink is added before the order opens, so the lines of the initialisation are checked
    // along with those of the payment request.
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    openOrder();
    PaymentServer::setReply(store(), kPayPath,
        Value::dictionary(
            { { "responseCode", "0000" }, { "responseData", Value::dictionary({ { "secret", "S3" } }) } }));
    request(kPayPath, Value::dictionary({ { "payPwd", "pw-in-clear" } }));
    platform::Logger::removeSink(sink);
    // The ciphertext is taken from what the server received, so the search below uses the exact
    // text that was on the wire.
    const std::string cipher
        = server().lastRequest(HostRole::PaymentServer, fullPath(kPayPath))->field("data");
    // With no lines at all, the checks for absent secrets would pass without proving anything.
    // Having seen the path shows that the client did log this request.
    bool sawPath = false;
    for (const auto& line : sink->lines()) {
        sawPath = sawPath || line.find(kPayPath) != std::string::npos;
        EXPECT_EQ(line.find(cipher), std::string::npos) << line;
        EXPECT_EQ(line.find("pw-in-clear"), std::string::npos) << line;
        // "S3" appears in the reply's record and "pw-in-clear" in the request, so both directions
        // are covered.
        EXPECT_EQ(line.find("S3"), std::string::npos) << line;
        EXPECT_EQ(line.find(WQDataCenter::sharedInstance().clientKey()), std::string::npos) << line;
    }
    EXPECT_TRUE(sawPath);
}

} // namespace
