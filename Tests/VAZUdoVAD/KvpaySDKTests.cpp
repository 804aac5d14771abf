// The second entry against the sandbox: each method's initialisation and order description, the caller
// check, the transfer path's refusals, and the routing and sender check of web pages' bridge messages.
#include "PaymentTestSupport.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/UI/WebView/Bridge/WebViewJavascriptBridge.h"
#include "Platform/UI/WebView/WebView.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQNetWorkClient.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Pages/WQAMLDialogController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Popup/UIViewController+WQPopupViewController.h"

#include <functional>

namespace {

using paymenttest::PaymentSandboxTest;
using paymenttest::PlainDelegate;
using paymenttest::server;
using paymenttest::TestCaller;
using platform::Value;
using sandbox::PaymentCashier;
using sandbox::PaymentServer;

constexpr const char* kKvpayV1Path = "showCashier/showCashier.do";

class KvpaySDKTest : public PaymentSandboxTest {
protected:
    // The one description a path received after `start`, or null.
    Value sentTo(const std::string& path, const std::function<void()>& start)
    {
        const auto before = PaymentServer::receivedTexts(store(), path).size();
        start();
        runMainUntil([&] { return PaymentServer::receivedTexts(store(), path).size() > before; });
        runMainUntilIdle();
        auto texts = PaymentServer::receivedTexts(store(), path);
        if (texts.size() != before + 1)
            return Value();
        return Value::fromJSON(texts.back()).value_or(Value());
    }

    long totalReceived()
    {
        long count = 0;
        for (long type = 0; type <= 5; ++type)
            count += static_cast<long>(
                PaymentServer::receivedTexts(store(), WQNetWorkClient::cashierInitPath(type)).size());
        count += static_cast<long>(
            PaymentServer::receivedTexts(store(), PaymentCashier::kTransCashierPath).size());
        count += static_cast<long>(PaymentServer::receivedTexts(store(), kKvpayV1Path).size());
        return count;
    }

    std::shared_ptr<TestCaller> caller_ = std::make_shared<TestCaller>();
};

TEST_F(KvpaySDKTest, EachMethodPostsItsTypesInitialisationWithItsOrderPart)
{
    using Method = void (*)(const KvpaySDK::Text&, const KvpaySDK::Text&, const KvpaySDK::Caller&);
    struct MethodCase {
        const char* name;
        Method method;
        KvpaySDK::Text order;
        KvpaySDK::Text appId;
        long type;
        Value authInfo;
        const char* sentAppId;
    };
    const MethodCase cases[] = {
        { "order", &KvpaySDK::payOrderWith, std::string("O-1"), std::nullopt, 0,
            Value::dictionary({ { "orderInfo", "O-1" } }), "" },
        { "qav order", &KvpaySDK::payQavOrderWith, std::string("O-2"), std::string("120001"), 1,
            Value::dictionary({ { "orderInfo", "O-2" } }), "120001" },
        { "merchant order", &KvpaySDK::payMerchantOrderWith, std::string("M-3"), std::string("120001"), 2,
            Value::dictionary({ { "merchantOrderIds", Value::array({ "M-3" }) } }), "120001" },
        { "empty merchant order", &KvpaySDK::payMerchantOrderWith, std::string(""), std::string("A9"), 2,
            Value::dictionary(), "A9" },
        { "deposit", &KvpaySDK::payDepositOrderWith, std::nullopt, std::string("A1"), 3,
            Value::dictionary({ { "orderInfo", "" } }), "A1" },
        { "qr repayment", &KvpaySDK::qrRepayWithOrderID, std::string("P-4"), std::string("120001"), 4,
            Value::dictionary({ { "payOrderId", "P-4" } }), "120001" },
        { "empty qr repayment", &KvpaySDK::qrRepayWithOrderID, std::string(""), std::nullopt, 4,
            Value::dictionary(), "" },
        { "offline store", &KvpaySDK::qrStoreOfflineWithOrderInfo, std::string("S-5"), std::string("120001"),
            5, Value::dictionary({ { "orderInfo", "S-5" } }), "120001" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sent
            = sentTo(WQNetWorkClient::cashierInitPath(c.type), [&] { c.method(c.order, c.appId, caller_); });
        ASSERT_TRUE(sent.isDictionary());
        EXPECT_EQ(sent["authInfo"], c.authInfo);
        EXPECT_EQ(sent["platformInfo"],
            Value::dictionary(
                { { "appId", c.sentAppId }, { "sdkVersoin", "2.4.1" }, { "builderVersion", "1007" } }));
        EXPECT_EQ(sent["platformType"], Value("00"));
        EXPECT_EQ(sent["clientKey"], Value(WQDataCenter::sharedInstance().clientKey()))
            << "the order's key is the data centre's";
        EXPECT_EQ(WQDataCenter::sharedInstance().cacheCashierType(), c.type);
    }
    // Unknown orders: each refusal reached the caller once.
    EXPECT_EQ(caller_->failures.size(), std::size(cases));
}

TEST_F(KvpaySDKTest, ACallerThatIsNoViewControllerGetsADebugLineOnly)
{
    WQSetDebugMode(true);
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    auto plain = std::make_shared<PlainDelegate>();
    KvpaySDK::payOrderWith(std::string("O"), std::string("120001"), plain);
    KvpaySDK::payMerchantOrderWith(std::string("M"), std::string("120001"), plain);
    KvpaySDK::transQavOrderWith(std::string("T"), std::string("120001"), plain);
    runMainUntilIdle();
    platform::Logger::removeSink(sink);
    EXPECT_EQ(plain->calls, 0);
    EXPECT_EQ(totalReceived(), 0);
    int viewController = 0, delegate = 0;
    for (const auto& line : sink->lines()) {
        viewController += line.find(KvpaySDK::kMustBeViewController) != std::string::npos;
        delegate += line.find("The delegate must be sub class of UIViewController") != std::string::npos;
    }
    EXPECT_EQ(viewController, 2);
    EXPECT_EQ(delegate, 1) << "the merchant-order method's own wording";
}

TEST_F(KvpaySDKTest, TheTransferPathOpensTheCashierAndRoutesItsRefusals)
{
    auto payer = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
    // A verified payer, whom an order for advanced users refuses.
    payer.realName = "1";
    ASSERT_TRUE(PaymentCashier::seedAccount(store(), payer));
    auto transfer = [&](const std::string& id, bool advanced, const std::string& alias) {
        PaymentCashier::Order order;
        order.payOrderId = id;
        order.merchantOrderId = "M-" + id;
        order.orderText = "transfer-" + id;
        order.kind = "transfer";
        order.alias = alias;
        order.totalFen = 5000;
        order.payee = "13900001111";
        order.advancedRealName = advanced;
        ASSERT_TRUE(PaymentCashier::createOrder(store(), order));
    };
    transfer("T1", false, payer.alias);
    auto sent = sentTo(PaymentCashier::kTransCashierPath,
        [&] { KvpaySDK::transQavOrderWith(std::string("transfer-T1"), std::string("120001"), caller_); });
    ASSERT_TRUE(sent.isDictionary());
    EXPECT_EQ(sent["authInfo"], Value::dictionary({ { "orderInfo", "transfer-T1" } }));
    auto& center = WQDataCenter::sharedInstance();
    ASSERT_TRUE(center.cashierInitModel());
    EXPECT_EQ(center.payMoney(), std::optional<std::string>("5000"));
    EXPECT_EQ(center.delegate(), caller_);
    EXPECT_TRUE(wq_popupViewController(*caller_)) << "the cashier opened on the caller";
    EXPECT_TRUE(caller_->failures.empty());

    // An advanced real-name refusal opens the dialog (type 2); "0405" goes to the caller as a failure.
    auto other = std::make_shared<TestCaller>();
    transfer("T2", true, payer.alias);
    sentTo(PaymentCashier::kTransCashierPath,
        [&] { KvpaySDK::transQavOrderWith(std::string("transfer-T2"), std::string("120001"), other); });
    auto dialog = std::dynamic_pointer_cast<WQAMLDialogController>(wq_popupViewController(*other));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->type(), 2);
    EXPECT_TRUE(other->failures.empty());

    auto third = std::make_shared<TestCaller>();
    transfer("T3", false, "");
    sentTo(PaymentCashier::kTransCashierPath,
        [&] { KvpaySDK::transQavOrderWith(std::string("transfer-T3"), std::string("120001"), third); });
    ASSERT_EQ(third->failures.size(), 1u) << "0405 is a plain failure on this path";
    EXPECT_FALSE(wq_popupViewController(*third));
}

TEST_F(KvpaySDKTest, BridgeMessagesRouteByHandlerAndData)
{
    struct BridgeCase {
        const char* name;
        const char* handler;
        Value data;
        std::string path; // empty: nothing is sent
        Value authInfo;
        const char* appId;
    };
    const std::string type0 = WQNetWorkClient::cashierInitPath(0);
    const std::string type1 = WQNetWorkClient::cashierInitPath(1);
    const std::string type5 = WQNetWorkClient::cashierInitPath(5);
    const BridgeCase cases[] = {
        { "orderInfo goes to the qav cashier", "getKVMPayRequest",
            Value::dictionary({ { "orderInfo", "O1" }, { "appId", "X" } }), type1,
            Value::dictionary({ { "orderInfo", "O1" } }), "120001" },
        { "authInfo without the marker, another appId ignored", "getKVMPayRequest",
            Value::dictionary({ { "authInfo", "partner=1&service=other" }, { "appId", "X" } }), type0,
            Value::dictionary({ { "orderInfo", "partner=1&service=other" } }), "120001" },
        { "the marker with blanks round its sign goes to the 1.x cashier", "getKVMPayRequest",
            Value::dictionary({ { "authInfo", "partner=1&service = pay_trade" } }), kKvpayV1Path, Value(),
            "" },
        { "both keys: orderInfo and type 1", "payForSDKV2",
            Value::dictionary({ { "authInfo", "A" }, { "orderInfo", "O2" }, { "appId", "A77" } }), type1,
            Value::dictionary({ { "orderInfo", "O2" } }), "A77" },
        { "authInfo only: type 0", "payForSDKV2", Value::dictionary({ { "authInfo", "A3" } }), type0,
            Value::dictionary({ { "orderInfo", "A3" } }), "120001" },
        { "offline store with business type 1", "openSDK2_business",
            Value::dictionary({ { "orderInfo", "S1" }, { "busiessType", "1" } }), type5,
            Value::dictionary({ { "orderInfo", "S1" } }), "120001" },
        { "a business type 2", "openSDK2_business",
            Value::dictionary({ { "orderInfo", "S2" }, { "busiessType", "2" } }), "", Value(), "" },
        { "a numeric business type", "openSDK2_business",
            Value::dictionary({ { "orderInfo", "S3" }, { "busiessType", 1LL } }), "", Value(), "" },
        { "no order value", "openSDK2_business", Value::dictionary({ { "busiessType", "1" } }), "", Value(),
            "" },
        { "no order for the first handler", "getKVMPayRequest", Value::dictionary({ { "appId", "X" } }), "",
            Value(), "" },
        { "data that is no dictionary", "payForSDKV2", Value("orderInfo"), "", Value(), "" },
        { "another handler", "otherHandler", Value::dictionary({ { "orderInfo", "O" } }), "", Value(), "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const long before = totalReceived();
        if (c.path.empty()) {
            KvpaySDK::handleScriptMessage(c.handler, c.data, caller_);
            runMainUntilIdle();
            EXPECT_EQ(totalReceived(), before) << "nothing is sent";
            continue;
        }
        auto sent = sentTo(c.path, [&] { KvpaySDK::handleScriptMessage(c.handler, c.data, caller_); });
        ASSERT_TRUE(sent.isDictionary());
        EXPECT_EQ(totalReceived(), before + 1) << "one payment per message";
        if (c.path == kKvpayV1Path) {
            EXPECT_EQ(sent["platformInfo"]["sdkVersoin"], Value("1.5.1"));
            continue;
        }
        EXPECT_EQ(sent["authInfo"], c.authInfo);
        EXPECT_EQ(sent["platformInfo"]["appId"], Value(c.appId));
    }
    // A page that has gone: the message starts nothing.
    std::weak_ptr<VAZUdoVADDelegate> gone;
    {
        auto page = std::make_shared<TestCaller>();
        gone = page;
    }
    const long before = totalReceived();
    KvpaySDK::handleScriptMessage("payForSDKV2", Value::dictionary({ { "orderInfo", "O" } }), gone);
    runMainUntilIdle();
    EXPECT_EQ(totalReceived(), before);
}

TEST_F(KvpaySDKTest, OnlyTheMainFrameOfAnAllowedHttpsPageReachesTheHandlers)
{
    KvpaySDK::setScriptMessageHosts(std::vector<std::string> { "m.wallet.example", "pay.wallet.example" });
    struct SenderCase {
        bool mainFrame;
        const char* url;
        bool accepted;
    };
    const SenderCase cases[] = {
        { true, "https://m.wallet.example/pay/index.html", true },
        { true, "https://pay.wallet.example:8443/x", true },
        { false, "https://m.wallet.example/frame.html", false },
        { true, "http://m.wallet.example/pay/index.html", false },
        { true, "https://evil.example/?host=m.wallet.example", false },
        { true, "https://m.wallet.example.evil.example/", false },
        { true, "not a url", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KvpaySDK::acceptsScriptMessage(c.mainFrame, c.url), c.accepted) << c.url;
    KvpaySDK::setScriptMessageHosts(std::nullopt);
    const auto defaults = KvpaySDK::scriptMessageHosts();
    EXPECT_FALSE(defaults.empty()) << "the configured web hosts";
}

// A web-view delegate that counts the loads the bridge passes on.
class KvpayLoadCounter : public platform::ui::WebViewDelegate {
public:
    void webViewDidFinishLoad(platform::ui::WebView&) override { ++finished; }
    int finished = 0;
};

class KvpaySDKWebViewTest : public KvpaySDKTest {
protected:
    void SetUp() override
    {
        KvpaySDKTest::SetUp();
        server().handle(
            sandbox::HostRole::ContentHost, "GET", "/kvpay/shop.html", [](const sandbox::SandboxRequest&) {
                return sandbox::SandboxReply::text(
                    "<html><head><title>shop</title></head><body>shop</body></html>",
                    "text/html; charset=utf-8");
            });
        KvpaySDK::setScriptMessageHosts(std::vector<std::string> { "127.0.0.1" });
    }
    void TearDown() override
    {
        KvpaySDK::setScriptMessageHosts(std::nullopt);
        KvpaySDKTest::TearDown();
    }
    void load(platform::ui::WebView& view, bool secure)
    {
        auto url = platform::net::URL::parse(
            server().baseURL(sandbox::HostRole::ContentHost, secure) + "/kvpay/shop.html");
        ASSERT_TRUE(url);
        view.loadRequest(platform::net::URLRequest(*url));
        ASSERT_TRUE(runMainUntil([&] { return !view.isLoading() && view.title() == "shop"; }));
    }
    void pay(platform::ui::WebView& view, const std::string& order)
    {
        view.stringByEvaluatingJavaScriptFromString(
            "WebViewJavascriptBridge.callHandler('payForSDKV2', {orderInfo: '" + order + "'})");
    }
};

TEST_F(KvpaySDKWebViewTest, OneBridgePerWebViewAndOnePaymentPerMessage)
{
    auto view = platform::ui::WebView::create({ { 0, 0 }, { 320, 480 } });
    auto counter = std::make_shared<KvpayLoadCounter>();
    KvpaySDK::attachSDKToWebView(nullptr, caller_, counter);
    KvpaySDK::attachSDKToWebView(view, caller_, counter);
    auto bridge = KvpaySDK::scriptBridgeOfWebView(*view);
    ASSERT_TRUE(bridge);
    KvpaySDK::attachSDKToWebView(view, caller_, counter);
    EXPECT_EQ(KvpaySDK::scriptBridgeOfWebView(*view), bridge) << "a second attach reuses the bridge";
    EXPECT_EQ(view->delegate(), bridge);
    load(*view, true);
    EXPECT_EQ(counter->finished, 1) << "the web view's events reach the given delegate";

    const std::string type1 = WQNetWorkClient::cashierInitPath(1);
    const long before = totalReceived();
    auto sent = sentTo(type1, [&] { pay(*view, "W-1"); });
    ASSERT_TRUE(sent.isDictionary());
    EXPECT_EQ(sent["authInfo"], Value::dictionary({ { "orderInfo", "W-1" } }));
    EXPECT_EQ(totalReceived(), before + 1) << "one payment, not two";

    // Another web view has a bridge of its own.
    auto other = platform::ui::WebView::create();
    KvpaySDK::attachSDKToWebView(other, caller_);
    EXPECT_NE(KvpaySDK::scriptBridgeOfWebView(*other), bridge);
}

TEST_F(KvpaySDKWebViewTest, ABridgeAlreadyOnTheWebViewIsAdoptedAndKeepsItsHandlers)
{
    auto view = platform::ui::WebView::create({ { 0, 0 }, { 320, 480 } });
    auto pageBridge = platform::ui::WebViewJavascriptBridge::bridgeForWebView(view);
    int pageCalls = 0;
    pageBridge->registerHandler("pageOwn", [&](const Value&, auto) { ++pageCalls; });
    KvpaySDK::attachSDKToWebView(view, caller_);
    EXPECT_EQ(KvpaySDK::scriptBridgeOfWebView(*view), pageBridge);
    load(*view, true);
    view->stringByEvaluatingJavaScriptFromString("WebViewJavascriptBridge.callHandler('pageOwn', {})");
    auto sent = sentTo(WQNetWorkClient::cashierInitPath(1), [&] { pay(*view, "W-2"); });
    EXPECT_TRUE(sent.isDictionary());
    EXPECT_EQ(pageCalls, 1) << "the page's own handler still answers";
}

TEST_F(KvpaySDKWebViewTest, APlainHttpPageOrAGoneCallerStartsNothing)
{
    auto view = platform::ui::WebView::create({ { 0, 0 }, { 320, 480 } });
    KvpaySDK::attachSDKToWebView(view, caller_);
    load(*view, false);
    auto sink = std::make_shared<platform::Logger::MemorySink>();
    platform::Logger::addSink(sink);
    const long before = totalReceived();
    pay(*view, "SECRET-W-3");
    runMainUntilIdle();
    platform::Logger::removeSink(sink);
    EXPECT_EQ(totalReceived(), before);
    int dropped = 0;
    for (const auto& line : sink->lines()) {
        dropped += line.find("script message dropped from main frame http://127.0.0.1") != std::string::npos;
        EXPECT_EQ(line.find("SECRET-W-3"), std::string::npos) << line;
    }
    EXPECT_EQ(dropped, 1);

    // An allowed page whose caller has gone: nothing either.
    auto secure = platform::ui::WebView::create({ { 0, 0 }, { 320, 480 } });
    {
        auto page = std::make_shared<TestCaller>();
        KvpaySDK::attachSDKToWebView(secure, page);
    }
    load(*secure, true);
    pay(*secure, "W-4");
    runMainUntilIdle();
    EXPECT_EQ(totalReceived(), before);
}

} // namespace
