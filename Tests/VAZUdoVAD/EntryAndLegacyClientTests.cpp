// The legacy hand-over of the entry against the sandbox: the delegate check, the security-check
// overlay, the initialisation path, what success and failure leave behind, and the legacy operations.
#include "PaymentTestSupport.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Entry/WQSafetyCheckOverlay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQError.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQHTTPClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Order/WQOutOrder.h"

#include "Platform/Net/HTTPCookie.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"

#include <functional>

namespace {

using paymenttest::PaymentSandboxTest;
using paymenttest::PlainDelegate;
using paymenttest::server;
using paymenttest::TestCaller;
using platform::Value;
using sandbox::HostRole;
using sandbox::PaymentServer;

enum class Entry { Main, V1, New };

class EntryTest : public PaymentSandboxTest {
protected:
    void submit(Entry entry, const KVMPayRequest& request, const std::shared_ptr<VAZUdoVADDelegate>& delegate)
    {
        switch (entry) {
        case Entry::Main:
            VAZUdoVAD::submitOrderRequest(request, delegate);
            break;
        case Entry::V1:
            VAZUdoVAD::submitOrderRequestV1_0(request, delegate);
            break;
        case Entry::New:
            VAZUdoVAD::submitNewOrderRequest(request, delegate);
            break;
        }
    }

    // Hands the order over and waits for the initialisation's answer.
    void handOver(Entry entry, const KVMPayRequest& request)
    {
        const auto before = server().requestCount();
        submit(entry, request, caller_);
        EXPECT_TRUE(WQSafetyCheckOverlay::isShown(caller_->view())) << "the overlay shows while loading";
        ASSERT_TRUE(runMainUntil(
            [&] { return server().requestCount() > before && (opened() || caller_->outcomes() > 0); }));
        runMainUntilIdle();
    }

    bool opened() const { return !QAVPayCommon::recordedOpenings().empty(); }

    static KVMPayRequest request(std::optional<std::string> payOrderId, std::string orderString,
        std::optional<std::string> appId = std::nullopt)
    {
        KVMPayRequest r;
        if (payOrderId)
            r.setPayOrderId(*payOrderId);
        r.setOrderString(std::move(orderString));
        r.setMerchantAppId(std::move(appId));
        return r;
    }

    std::shared_ptr<TestCaller> caller_ = std::make_shared<TestCaller>();
};

TEST_F(EntryTest, ADelegateThatIsNoViewControllerGetsNothing)
{
    WQSetDebugMode(true);
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    auto delegate = std::make_shared<PlainDelegate>();
    const auto before = server().requestCount();
    for (Entry entry : { Entry::Main, Entry::V1, Entry::New })
        submit(entry, request(std::nullopt, "order"), delegate);
    runMainUntilIdle();
    platform::Logger::removeSink(sink);
    EXPECT_EQ(delegate->calls, 0);
    EXPECT_EQ(server().requestCount(), before);
    EXPECT_EQ(WQDataCenter::sharedInstance().clientKey(), "") << "no description was made";
    int lines = 0;
    for (const auto& line : sink->lines())
        lines += line.find("The delegate must be sub class of UIViewController") != std::string::npos;
    EXPECT_EQ(lines, 3);
}

TEST_F(EntryTest, TheLegacyInitialisationPathFollowsPayTypeAndAccountThrough)
{
    struct Case {
        Entry entry;
        std::optional<std::string> payOrderId;
        std::string orderString;
        std::optional<std::string> appId;
        std::string path;
    };
    const std::vector<Case> cases = {
        { Entry::Main, std::nullopt, "signed-order", std::nullopt, "showCashier/showCashier.do" },
        { Entry::Main, "P1", "signed-order", std::nullopt, "showCashier/rePayShowCashier.do" },
        { Entry::Main, "null", "signed-order", std::nullopt, "showCashier/showCashier.do" },
        { Entry::Main, "(null)", "signed-order", std::nullopt, "showCashier/showCashier.do" },
        { Entry::Main, std::nullopt, R"({"token":"t1"})", std::nullopt, "showCashier/showCashierAPS.do" },
        { Entry::Main, "P1", R"({"token":"t1"})", std::nullopt, "showCashier/rePayShowCashier.do" },
        { Entry::Main, std::nullopt, "signed-order", "", "showCashier/showCashier.do" },
        { Entry::V1, std::nullopt, "signed-order", "A0001", "showCashier/showCashier.do" },
        { Entry::New, "P1", "signed-order", std::nullopt, "showCashier/rePayShowCashierNew.do" },
        { Entry::New, std::nullopt, R"({"token":"t1"})", std::nullopt, "showCashier/showCashierAPSNew.do" },
        { Entry::New, std::nullopt, "signed-order", std::nullopt, "showCashier/showCashier.do" },
        { Entry::New, std::nullopt, "signed-order", "A0001", "showCashier/showCashier.do" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + c.orderString + " " + c.payOrderId.value_or("-"));
        resetStore();
        QAVPayCommon::clearRecordedOpenings();
        handOver(c.entry, request(c.payOrderId, c.orderString, c.appId));
        auto texts = PaymentServer::receivedTexts(store(), c.path);
        ASSERT_EQ(texts.size(), 1u);
        auto description = Value::fromJSON(texts[0]);
        ASSERT_TRUE(description);
        EXPECT_EQ((*description)["clientKey"], Value(WQDataCenter::sharedInstance().clientKey()));
        // The new entry with an app id sends the 2.0 form; every other case the 1.x form.
        const bool form20 = c.entry == Entry::New && c.appId && !c.appId->empty();
        EXPECT_EQ((*description)["platformInfo"]["sdkVersoin"], Value(form20 ? "2.4.1" : "1.5.1"));
        EXPECT_FALSE(WQSafetyCheckOverlay::isShown(caller_->view()));
    }
}

TEST_F(EntryTest, SuccessStoresModelAndDelegateAndOpensOneLegacyCashier)
{
    const Value activated = Value::array({ Value::dictionary({ { "isActivate", "1" } }) });
    struct Case {
        const char* name;
        Value record;
        std::string opening;
    };
    const std::vector<Case> cases = {
        { "no pay mode", Value::dictionary({ { "qavAccountUserInfoList", activated } }),
            "showCashierWithoutPayMode" },
        { "a checked mode for an activated account",
            Value::dictionary({ { "qavAccountUserInfoList", activated },
                { "payModeStamp",
                    Value::array({ Value::dictionary({ { "isChecked", true }, { "isUsable", true } }) }) } }),
            "showCashierDeskViewByAnimationType:2" },
        { "no checked mode",
            Value::dictionary({ { "qavAccountUserInfoList", activated },
                { "payModeStamp", Value::array({ Value::dictionary({ { "isUsable", true } }) }) } }),
            "showPayModeSelectedView" },
        { "an account not activated",
            Value::dictionary({ { "payModeStamp",
                Value::array({ Value::dictionary({ { "isChecked", true }, { "isUsable", true } }) }) } }),
            "showPayModeSelectedView" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetStore();
        QAVPayCommon::clearRecordedOpenings();
        WQDataCenter::sharedInstance().resetForTesting();
        PaymentServer::setReply(store(), "showCashier/showCashier.do",
            Value::dictionary({ { "success", true }, { "data", c.record } }));
        handOver(Entry::Main, request(std::nullopt, "signed-order"));
        EXPECT_EQ(QAVPayCommon::recordedOpenings(), std::vector<std::string> { c.opening });
        auto& dataCenter = WQDataCenter::sharedInstance();
        ASSERT_TRUE(dataCenter.cashierInitModel());
        EXPECT_EQ(dataCenter.delegate(), std::static_pointer_cast<VAZUdoVADDelegate>(caller_));
        EXPECT_FALSE(WQSafetyCheckOverlay::isShown(caller_->view()));
        EXPECT_EQ(caller_->outcomes(), 0);
    }
}

TEST_F(EntryTest, AFailureHidesTheOverlayAndHandsTheMessageOver)
{
    using sandbox::SandboxServer;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    const std::string path = "showCashier/showCashier.do";
    const std::vector<Case> cases = {
        { "server refusal",
            [&] {
                PaymentServer::setReply(store(), path,
                    Value::dictionary(
                        { { "success", false }, { "errorCode", "E1" }, { "message", "订单已过期" } }));
            },
            "订单已过期" },
        { "no reply",
            [&] {
                SandboxServer::Fault f;
                f.kind = SandboxServer::Fault::Kind::DropConnection;
                server().setFault(HostRole::PaymentServer, std::string("/sdkservice/") + path, f);
            },
            "服务器忙，请稍后再试!" },
        { "HTML page",
            [&] {
                SandboxServer::Fault f;
                f.kind = SandboxServer::Fault::Kind::HTMLBody;
                server().setFault(HostRole::PaymentServer, std::string("/sdkservice/") + path, f);
            },
            "系统繁忙，处理失败（N101）" },
        { "empty body", [&] { PaymentServer::setRawReply(store(), path, ""); },
            "系统繁忙，处理失败（N101）" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetStore();
        server().clearFaults();
        caller_ = std::make_shared<TestCaller>();
        c.arrange();
        handOver(Entry::Main, request(std::nullopt, "signed-order"));
        EXPECT_EQ(caller_->failures, std::vector<std::string> { c.message });
        EXPECT_FALSE(WQSafetyCheckOverlay::isShown(caller_->view()));
        EXPECT_TRUE(QAVPayCommon::recordedOpenings().empty());
        EXPECT_EQ(WQDataCenter::sharedInstance().delegate(), nullptr);
    }
}

// A caller that leaves the failure method out.
class SilentCaller : public TestCaller {
public:
    bool respondsTo(Method method) const override { return method != Method::didFailLoadSDKWithError; }
};

TEST_F(EntryTest, AFailureSkipsACallerThatLeavesTheMethodOut)
{
    auto silent = std::make_shared<SilentCaller>();
    PaymentServer::setReply(store(), "showCashier/showCashier.do",
        Value::dictionary({ { "success", false }, { "errorCode", "E1" }, { "message", "m" } }));
    const auto before = server().requestCount();
    VAZUdoVAD::submitOrderRequest(request(std::nullopt, "signed-order"), silent);
    ASSERT_TRUE(runMainUntil(
        [&] { return server().requestCount() > before && !WQSafetyCheckOverlay::isShown(silent->view()); }));
    runMainUntilIdle();
    EXPECT_TRUE(silent->failures.empty());
}

TEST_F(EntryTest, AnOrderThatCannotBeEncryptedIsNeverSent)
{
    auto env = VAZUdoVADSettings::shared().environment(3);
    env.rsaPublicKey = "";
    VAZUdoVADSettings::shared().setEnvironment(3, env);
    VAZUdoVAD::setSDKRemoteAPIEnv(3);
    const auto before = server().requestCount();
    VAZUdoVAD::submitOrderRequest(request(std::nullopt, "signed-order"), caller_);
    ASSERT_TRUE(runMainUntil([&] { return caller_->outcomes() > 0; }));
    EXPECT_EQ(caller_->failures, std::vector<std::string> { "服务器忙，请稍后再试!" });
    EXPECT_EQ(server().requestCount(), before);
}

TEST_F(EntryTest, AnOrderWithAMerchantAppIdGoesToTheCashierOpening)
{
    KVMPayRequest r = request("P7", "signed-order", "A0001");
    r.setShowCashierType(4);
    VAZUdoVAD::submitOrderRequest(r, caller_);
    const std::string path = "showNewCashier/sdkShowNewCashierAndCouponsByPayOrderId.do";
    ASSERT_TRUE(runMainUntil([&] { return !PaymentServer::receivedTexts(store(), path).empty(); }))
        << "kind 4 opens through its own initialisation";
    runMainUntilIdle();
    const auto received = PaymentServer::receivedTexts(store(), path);
    ASSERT_EQ(received.size(), 1u);
    auto description = Value::fromJSON(received[0]);
    ASSERT_TRUE(description);
    EXPECT_EQ(
        (*description)["authInfo"], Value::dictionary({ { "merchantOrderIds", Value::array({ "P7" }) } }));
    EXPECT_EQ(WQDataCenter::sharedInstance().cacheOrderInfo(), std::optional<std::string>(received[0]));
    EXPECT_EQ(WQDataCenter::sharedInstance().cacheCashierType(), 4);
    EXPECT_FALSE(WQSafetyCheckOverlay::isShown(caller_->view())) << "the opening shows its own overlay";
}

TEST_F(EntryTest, TheLegacyEndsReportToTheDataCentresDelegateWithoutClearingIt)
{
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.setCashierInitModel(std::make_shared<WQMCashierInitModel>(
        Value::dictionary({ { "orderInfo", Value::dictionary({ { "payOrderId", 123 } }) } })));
    dataCenter.setDelegate(caller_);
    QAVPayCommon::didPaymentOrderSuccess();
    QAVPayCommon::didCanceSDKPayment();
    ASSERT_EQ(caller_->finished.size(), 1u);
    EXPECT_EQ(caller_->finished[0]->statusCode(), "0000");
    EXPECT_EQ(caller_->finished[0]->statusMessage(), "未知错误。");
    EXPECT_EQ(caller_->finished[0]->payOrderID(), "123");
    EXPECT_EQ(caller_->cancels, 1);
    EXPECT_TRUE(dataCenter.cashierInitModel());
}

class LegacyClientTest : public PaymentSandboxTest {
protected:
    // A legacy initialisation opens the server session the operations use.
    void openOrder()
    {
        KVMPayRequest r;
        r.setOrderString("signed-order");
        bool done = false;
        WQHTTPClient::submitSDKInitOrder(
            WQOutOrder(r).description(), false, [&](const auto&) { done = true; },
            [&](const WQError&) { done = true; });
        ASSERT_TRUE(runMainUntil([&] { return done; }));
    }

    struct Outcome {
        int successes = 0;
        std::optional<std::string> text;
        std::optional<WQError> error;
    };

    Outcome cancelSign(const Value& parameters)
    {
        Outcome outcome;
        WQHTTPClient::cancelSign(
            parameters,
            [&](const std::optional<std::string>& text) {
                ++outcome.successes;
                outcome.text = text;
            },
            [&](const WQError& error) { outcome.error = error; });
        EXPECT_TRUE(runMainUntil([&] { return outcome.successes > 0 || outcome.error; }));
        runMainUntilIdle();
        return outcome;
    }
};

TEST_F(LegacyClientTest, CancelSignSendsThePayOrderIdAndReadsTheRecordText)
{
    openOrder();
    const Value parameters = Value::dictionary({ { "payOrderId", "P9" } });
    PaymentServer::setReply(store(), "user/cancelContract.do",
        Value::dictionary({ { "success", true }, { "data", Value::dictionary({ { "state", "done" } }) } }));
    auto outcome = cancelSign(parameters);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.text, std::optional<std::string>(R"({"state":"done"})"));
    EXPECT_EQ(PaymentServer::receivedTexts(store(), "user/cancelContract.do"),
        std::vector<std::string> { parameters.toJSON() });

    PaymentServer::setReply(store(), "user/cancelContract.do", Value::dictionary({ { "success", true } }));
    outcome = cancelSign(parameters);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(outcome.text, std::nullopt);
}

TEST_F(LegacyClientTest, ASessionTimeoutHeaderPostsTheNotificationAndStillAnswersOnce)
{
    openOrder();
    auto& dataCenter = WQDataCenter::sharedInstance();
    dataCenter.setCashierInitModel(std::make_shared<WQMCashierInitModel>(Value::dictionary()));
    PaymentServer::setReply(store(), "user/cancelContract.do",
        Value::dictionary({ { "success", false }, { "errorCode", "0216" }, { "message", "失败" },
            { "data", Value::dictionary({ { "payOrderId", "P2" } }) } }));
    int posted = 0;
    std::string object;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        WQHTTPClient::kSessionTimeoutNotification, nullptr, [&](const platform::Notification& n) {
            ++posted;
            if (n.object)
                object = *std::static_pointer_cast<std::string>(n.object);
        });
    for (const char* notTimedOut : { "false", "0" }) {
        PaymentServer::setSetting(store(), PaymentServer::kSessionTimeoutSetting, notTimedOut);
        auto outcome = cancelSign(Value::dictionary({ { "payOrderId", "P9" } }));
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->errorCode(), "0216");
        EXPECT_EQ(outcome.error->errorMsg(), std::optional<std::string>("失败"));
    }
    EXPECT_EQ(dataCenter.orderInfo_payOrderId(), "P2") << "a failed reply's pay order id is kept";
    PaymentServer::setSetting(store(), PaymentServer::kSessionTimeoutSetting, "true");
    auto outcome = cancelSign(Value::dictionary({ { "payOrderId", "P9" } }));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(object, "WQSDKSessionTimeOutErrorCode");
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->errorCode(), "WQSDKSessionTimeOutErrorCode");
    EXPECT_EQ(outcome.successes, 0);
}

TEST_F(LegacyClientTest, AnOperationWithoutAClientKeyIsNeverSent)
{
    const auto before = server().requestCount();
    auto outcome = cancelSign(Value::dictionary({ { "payOrderId", "P9" } }));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->errorCode(), "SystemErrorCode");
    EXPECT_EQ(outcome.error->errorMsg(), std::optional<std::string>("服务器忙，请稍后再试!"));
    EXPECT_EQ(server().requestCount(), before);
}

// The passport's trust login before a legacy initialisation, against the sandbox's passport (a wallet
// session named by its cookie) and the payment server's end of it.
class LegacyTrustLoginTest : public PaymentSandboxTest {
protected:
    void SetUp() override
    {
        PaymentSandboxTest::SetUp();
        sandbox::WebPagesRole::install(server());
        // The wallet sessions the passport reads, as the login role keeps them.
        ASSERT_TRUE(store().defineTables("login",
            "CREATE TABLE IF NOT EXISTS login_sessions(session_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT "
            "NULL, random_key TEXT NOT NULL, issued_at REAL NOT NULL, ended INTEGER NOT NULL DEFAULT 0);"));
        auto payer = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
        ASSERT_TRUE(sandbox::PaymentCashier::seedAccount(store(), payer));
        sandbox::PaymentCashier::Order order;
        order.payOrderId = "TL1";
        order.merchantOrderId = "M-TL1";
        order.orderText = "trust-order";
        order.alias = payer.alias;
        order.title = "信任登录订单";
        order.totalFen = 800;
        ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
        alias_ = payer.alias;
    }

    void signedIn(const std::string& session)
    {
        ASSERT_TRUE(store().execute(
            "INSERT INTO login_sessions(session_id, alias, random_key, issued_at) VALUES(?, ?, 'k', 0)",
            { session, alias_ }));
        platform::net::HTTPCookieStorage::shared().setCookie(
            platform::net::HTTPCookie(sandbox::LoginRole::kSessionCookie, session, "127.0.0.1", "/"));
    }

    struct TrustOutcome {
        std::shared_ptr<WQMCashierInitModel> model;
        std::optional<WQError> error;
        int calls = 0;
    };
    TrustOutcome trustLogin()
    {
        TrustOutcome outcome;
        KVMPayRequest request;
        request.setOrderString("trust-order");
        const std::string cashier = paymenttest::serviceBase() + "/showCashier/showCashier.do";
        WQHTTPClient::trustKVMTLogin(
            cashier, WQOutOrder(request).description(),
            [&](const std::shared_ptr<WQMCashierInitModel>& model) {
                ++outcome.calls;
                outcome.model = model;
            },
            [&](const WQError& error) {
                ++outcome.calls;
                outcome.error = error;
            });
        EXPECT_TRUE(runMainUntil([&] { return outcome.calls > 0; }));
        runMainUntilIdle();
        return outcome;
    }

    std::string alias_;
};

TEST_F(LegacyTrustLoginTest, ALiveWalletSessionContinuesToTheInitialisation)
{
    EXPECT_EQ(WQHTTPClient::trustLoginRequestURL(),
        server().baseURL(HostRole::Passport, true) + "/ids/trustLogin?sysCode=qav&mode=restrict&targetUrl="
            + platform::net::URL::percentEncode(
                paymenttest::serviceBase() + "/auth/trustLoginInit.do", platform::net::URL::kUnreserved));
    signedIn("S-TRUST-1");
    auto outcome = trustLogin();
    EXPECT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.model) << (outcome.error ? outcome.error->errorCode() : std::string());
    ASSERT_TRUE(outcome.model->orderInfo());
    EXPECT_EQ(outcome.model->orderInfo()->mainTitle(), std::optional<std::string>("信任登录订单"));
    auto seen = PaymentServer::receivedTexts(store(), PaymentServer::kTrustLoginInitPath);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], alias_) << "the ticket named the signed-in account";
    EXPECT_EQ(PaymentServer::receivedTexts(store(), "showCashier/showCashier.do").size(), 1u);
}

TEST_F(LegacyTrustLoginTest, WithoutASessionThePassportsLoginPageIsNoAnswerAndNothingIsInitialised)
{
    platform::net::HTTPCookieStorage::shared().deleteAllCookies();
    auto outcome = trustLogin();
    EXPECT_EQ(outcome.calls, 1);
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->errorCode(), "200");
    EXPECT_TRUE(PaymentServer::receivedTexts(store(), "showCashier/showCashier.do").empty());

    EXPECT_TRUE(PaymentServer::receivedTexts(store(), PaymentServer::kTrustLoginInitPath).empty())
        << "the passport never sent the client on";
}

} // namespace
