// The sandbox's payment server on its own: the envelope it opens, the sessions it keeps in the store and
// the replies it answers, called directly without the network.
#include "KVCommonLibs/KVFoundation/RSA/KVRSACryptor.h"
#include "Platform/Foundation/DataEncoding.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/PaymentServer/PaymentCashier.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/Store/SandboxStore.h"

#include <gtest/gtest.h>

namespace {

using platform::Value;
using sandbox::PaymentServer;

// Fixture that gives each test its own store and calls the server without a network. The helpers
// chain together: `rsa` closes the description, `post` wraps it as a form request, and `sessionOf`
// takes the id from the reply's cookie, which goes back into `post` for the requests that follow.
// The client key in the description is what `BackendEnvelope` must use from then on.
class PaymentServerTest : public ::testing::Test {
protected:
    // The tables must exist before `handle` runs, because sessions, received texts, stored replies
    // and settings are all kept in the store. GoogleTest builds a new fixture object per test, so
    // no session or reply carries over from one test to the next.
    void SetUp() override { PaymentServer::defineTables(store_); }

    // A request as the sandbox parses it.
    static sandbox::SandboxRequest post(
        const std::string& path, const std::string& data, const std::string& session = {})
    {
        sandbox::SandboxRequest request;
        request.method = "POST";
        request.secure = true;
        request.path = std::string(PaymentServer::kBasePath) + "/" + path;
        request.formFields.set("data", data);
        // An empty session leaves the Cookie header out altogether, which is how an initialisation
        // looks before a session exists. A wrong session is a different case: it is sent as a
        // cookie with an unknown id.
        if (!session.empty())
            request.headers.set("Cookie", std::string(PaymentServer::kSessionCookie) + "=" + session);
        return request;
    }

    // A text encrypted under the server's public key, as the client sends the description.
    static std::string rsa(const std::string& text)
    {
        // PKCS#1 encryption padding is random, so the same text gives a different cipher on each
        // call. Tests therefore compare the text the server opened, not the cipher they sent.
        auto key = KVRSACryptor::publicKeyWithBase64(PaymentServer::publicKeyBase64());
        auto cipher = KVRSACryptor::encryptWithPublicKey(
            *key, KVRSACryptor::kPKCS1Padding, platform::Data(text.begin(), text.end()));
        return platform::DataEncoding::base64(*cipher);
    }

    // The session id of a reply's cookie.
    static std::string sessionOf(const sandbox::SandboxReply& reply)
    {
        for (const auto& cookie : reply.setCookies) {
            // The "=" belongs to the prefix, so a cookie whose name merely begins with the session
            // cookie's name does not match.
            const std::string prefix = std::string(PaymentServer::kSessionCookie) + "=";
            // `rfind(prefix, 0) == 0` is a starts-with test. For a cookie name N and the text
            // "N=abc; Path=/", the prefix has 2 characters and the semicolon is at 5, so 5 - 2 = 3
            // characters are taken: "abc". Without a semicolon the length becomes huge and
            // `substr` stops at the end of the text.
            if (cookie.rfind(prefix, 0) == 0)
                return cookie.substr(prefix.size(), cookie.find(';') - prefix.size());
        }
        // No session cookie gives an empty id. Passed on to `post` it would silently send a
        // request without a cookie, so the first test asserts on the id before using it.
        return {};
    }

    sandbox::SandboxStore store_;
};

// Follows the key through both stages: the client chooses it and sends it under RSA, the server
// files it under a new session id, and the next request and its reply are both closed with it. If
// the server filed another key or lost the cookie, the echo could not be opened at the end.
TEST_F(PaymentServerTest, TheDescriptionOpensASessionWhoseKeyOpensTheFollowingRequests)
{
    const std::string description = R"({"clientKey":"Ab3dE6gH","authInfo":{}})";
    auto init = PaymentServer::handle(store_, post(PaymentServer::cashierInitPaths()[0], rsa(description)));
    const std::string session = sessionOf(init);
    ASSERT_FALSE(session.empty());
    // With exactly one cookie set, the attributes checked next are sure to belong to the session
    // cookie found above.
    ASSERT_EQ(init.setCookies.size(), 1u);
    EXPECT_NE(init.setCookies[0].find("Path=/sdkservice"), std::string::npos);
    EXPECT_NE(init.setCookies[0].find("HttpOnly"), std::string::npos);
    EXPECT_NE(init.setCookies[0].find("Secure"), std::string::npos);
    EXPECT_EQ(PaymentServer::sessionKey(store_, session), std::optional<std::string>("Ab3dE6gH"));
    // The recorded text equals the description character for character, so the server keeps what
    // it opened and not a re-serialised form of it.
    EXPECT_EQ(PaymentServer::receivedTexts(store_, PaymentServer::cashierInitPaths()[0]),
        std::vector<std::string> { description });

    const std::string params = R"({"payOrderId":"P1"})";
    // From here on RSA is no longer used. The request is closed with the client key and the salt,
    // and the cookie tells the server which key to fetch.
    auto cipher = sandbox::BackendEnvelope::encrypt(params, "Ab3dE6gH", PaymentServer::kSalt);
    auto echo = PaymentServer::handle(store_, post(PaymentServer::kEchoPath, *cipher, session));
    auto body = Value::fromJSON(echo.body);
    ASSERT_TRUE(body);
    EXPECT_EQ((*body)["responseCode"], Value("0000"));
    // The code travels in the clear while the record is encrypted, so the reply must be parsed
    // first and `responseData` opened afterwards with the same key and salt.
    auto record = sandbox::BackendEnvelope::decrypt(
        (*body)["responseData"].string(), "Ab3dE6gH", PaymentServer::kSalt);
    EXPECT_EQ(record, std::optional<std::string>(R"({"echo":{"payOrderId":"P1"}})"));
}

// Checks two things at once: which code a failure gets, and in which field it is put. A "pays/"
// path answers in `responseCode`, while the user and showCashier paths answer in `errorCode`, so a
// client of either form can read its own refusal.
TEST_F(PaymentServerTest, DataThatDoesNotOpenIsRefusedInTheFormOfThePath)
{
    struct Case {
        std::string path;
        std::string data;
        std::string session;
        std::string field;
        std::string code;
    };
    auto init = PaymentServer::handle(
        store_, post("showCashier/showCashier.do", rsa(R"({"clientKey":"K1234567"})")));
    const std::string session = sessionOf(init);
    // A well-formed envelope under a key that is not the session's: the session holds "K1234567",
    // this was closed with "Other123". It gets 0013, the same code as when the session is absent
    // or unknown.
    const std::string otherKey = *sandbox::BackendEnvelope::encrypt("{}", "Other123", PaymentServer::kSalt);
    // The first three rows vary the session with the same data, the fourth varies the path and so
    // the field. The last two send data that no helper closed and get 9999, with a live session as
    // well as on an initialisation.
    const std::vector<Case> cases = {
        { "pays/submitPays.do", otherKey, session, "responseCode", "0013" },
        { "pays/submitPays.do", otherKey, "", "responseCode", "0013" },
        { "pays/submitPays.do", otherKey, "unknown", "responseCode", "0013" },
        { "user/cancelContract.do", otherKey, session, "errorCode", "0013" },
        { "pays/submitPays.do", "bm90IHJzYQ==", session, "responseCode", "9999" },
        { "showCashier/showCashier.do", "bm90IHJzYQ==", "", "errorCode", "9999" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + c.session);
        auto body = Value::fromJSON(PaymentServer::handle(store_, post(c.path, c.data, c.session)).body);
        ASSERT_TRUE(body);
        EXPECT_EQ((*body)[c.field], Value(c.code));
    }
    // Four of the cases above went to this path and none left a text behind: a request enters the
    // record only once it has been opened.
    EXPECT_TRUE(PaymentServer::receivedTexts(store_, "pays/submitPays.do").empty());
}

// Walks one path through the sources of its reply: a stored value, then a raw body, then the
// default once the row is deleted. The order matters, because the later steps rely on the earlier
// reply having been replaced or removed.
TEST_F(PaymentServerTest, StoredRepliesRawBodiesAndSessionEndHeaders)
{
    auto init = PaymentServer::handle(
        store_, post("showCashier/showCashier.do", rsa(R"({"clientKey":"K1234567"})")));
    const std::string session = sessionOf(init);
    // One envelope serves all the later requests with this key, so the replies differ by what is
    // stored and not by what is sent.
    const std::string cipher = *sandbox::BackendEnvelope::encrypt("{}", "K1234567", PaymentServer::kSalt);
    // The reply is stored in plain form. The server closes its `data` under the key of the session
    // that asks, which is why the test must decrypt `{"a":1}` again.
    PaymentServer::setReply(store_, "user/cancelContract.do",
        Value::dictionary({ { "success", true }, { "data", Value::dictionary({ { "a", 1 } }) } }));
    PaymentServer::setSetting(store_, PaymentServer::kSessionTimeoutSetting, "true");
    auto reply = PaymentServer::handle(store_, post("user/cancelContract.do", cipher, session));
    auto body = Value::fromJSON(reply.body);
    ASSERT_TRUE(body);
    EXPECT_EQ(sandbox::BackendEnvelope::decrypt((*body)["data"].string(), "K1234567", PaymentServer::kSalt),
        std::optional<std::string>(R"({"a":1})"));
    EXPECT_EQ(reply.headers.value("sdk.session.timeout"), std::optional<std::string>("true"));
    // `std::nullopt` takes the setting away, so the next reply must come without the header and
    // not with an empty or "false" one.
    PaymentServer::setSetting(store_, PaymentServer::kSessionTimeoutSetting, std::nullopt);
    // A raw body goes out untouched. "[1]" is not a dictionary, so it could not pass through the
    // code that fills in and encrypts a reply's fields.
    PaymentServer::setRawReply(store_, "user/cancelContract.do", "[1]");
    reply = PaymentServer::handle(store_, post("user/cancelContract.do", cipher, session));
    EXPECT_EQ(reply.body, "[1]");
    EXPECT_FALSE(reply.headers.value("sdk.session.timeout"));
    // Without a stored reply a legacy operation answers success and a 2.0 path "0000", both without
    // record; a legacy initialisation answers from state, here without an order.
    store_.execute("DELETE FROM payment_replies WHERE path = ?", { "user/cancelContract.do" });
    auto legacy = Value::fromJSON(
        PaymentServer::handle(store_, post("user/cancelContract.do", cipher, session)).body);
    EXPECT_EQ((*legacy)["success"], Value(true));
    EXPECT_FALSE(legacy->contains("data"));
    // The description opens but names neither a key nor an order, so the refusal comes from
    // looking for the order and not from the envelope.
    auto refused
        = Value::fromJSON(PaymentServer::handle(store_, post("showCashier/showCashier.do", rsa("{}"))).body);
    EXPECT_EQ((*refused)["success"], Value(false));
    EXPECT_EQ((*refused)["errorCode"], Value(sandbox::PaymentCashier::kUnknownOrderCode));
    // Nothing was ever stored for this path, so the default depends on the form of the path alone.
    auto v2 = Value::fromJSON(PaymentServer::handle(store_, post("pays/x.do", cipher, session)).body);
    EXPECT_EQ((*v2)["responseCode"], Value("0000"));
    EXPECT_FALSE(v2->contains("responseData"));
}

TEST_F(PaymentServerTest, TheLegacyInitialisationsAnswerFromStateInTheLegacyForm)
{
    using sandbox::PaymentCashier;
    // The cashier has tables of its own besides those made in `SetUp`. They must be there before
    // an account or order is written.
    PaymentCashier::defineTables(store_);
    auto payer = sandbox::LoginRole::paymentAccount(sandbox::LoginRole::demoAccount());
    ASSERT_TRUE(PaymentCashier::seedAccount(store_, payer));
    PaymentCashier::Order order;
    order.payOrderId = "L1";
    order.merchantOrderId = "M-L1";
    order.orderText = "legacy-order-1";
    order.alias = payer.alias;
    order.title = "旧版订单";
    order.totalFen = 1500;
    ASSERT_TRUE(PaymentCashier::createOrder(store_, order));
    // The payer's wallet session, whose cookie the client sends along: the cashier shows an order to
    // its owner only.
    ASSERT_TRUE(store_.defineTables("login",
        "CREATE TABLE IF NOT EXISTS login_sessions(session_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT "
        "NULL, "
        "random_key TEXT NOT NULL, issued_at REAL NOT NULL, ended INTEGER NOT NULL DEFAULT 0);"));
    ASSERT_TRUE(store_.execute(
        "INSERT INTO login_sessions(session_id, alias, random_key, issued_at) VALUES('S-L1', ?, 'k', 0)",
        { payer.alias }));

    // One initialisation and its expected answer. `code` is the expected `errorCode`, which is
    // present on success too, as an empty text.
    struct LegacyCase {
        const char* path;
        std::string authInfo;
        bool success;
        const char* code;
    };
    // An order is found either by its text in `orderInfo` or by its `payOrderId`. The fifth row
    // names neither and the sixth names a text no order has, so both end with the unknown-order
    // code.
    const LegacyCase cases[] = {
        { "showCashier/showCashier.do", R"({"orderInfo":"legacy-order-1","orderType":"00"})", true, "" },
        { "showCashier/rePayShowCashier.do", R"({"payOrderId":"L1","orderType":"00"})", true, "" },
        { "showCashier/rePayShowCashierNew.do", R"({"payOrderId":"L1","orderType":"01"})", true, "" },
        { "showCashier/showCashierAPS.do", R"({"payOrderId":"L1","token":"t"})", true, "" },
        { "showCashier/showCashierAPSNew.do", R"({"token":"t"})", false, PaymentCashier::kUnknownOrderCode },
        { "showCashier/showCashier.do", R"({"orderInfo":"nobody's"})", false,
            PaymentCashier::kUnknownOrderCode },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.authInfo);
        // `authInfo` is already JSON and is spliced in without quotes, which keeps it an object
        // inside the description instead of a text.
        const std::string description = R"({"clientKey":"Lk8mN2pQ","platformInfo":{"sdkVersoin":"1.5.1"},)"
            + std::string(R"("authInfo":)") + c.authInfo + "}";
        auto request = post(c.path, rsa(description));
        // This cookie names the wallet session in `login_sessions`, not a payment session. Without
        // it the payer would be unknown and the first four cases could not show the order.
        request.headers.set("Cookie", "JSESSIONID=S-L1");
        auto reply = PaymentServer::handle(store_, request);
        auto body = Value::fromJSON(reply.body);
        ASSERT_TRUE(body && body->isDictionary());
        EXPECT_FALSE(body->contains("responseCode")) << "the legacy form only";
        EXPECT_EQ((*body)["success"], Value(c.success));
        EXPECT_EQ((*body)["errorCode"], Value(c.code));
        if (!c.success) {
            EXPECT_FALSE((*body)["message"].string().empty());
            continue;
        }
        ASSERT_TRUE((*body)["data"].isString()) << "the record, encrypted";
        // The reply is closed with the key that came in this same request, so an initialisation
        // can answer encrypted at once, without a session from before.
        auto record
            = sandbox::BackendEnvelope::decrypt((*body)["data"].string(), "Lk8mN2pQ", PaymentServer::kSalt);
        ASSERT_TRUE(record);
        auto parsed = Value::fromJSON(*record);
        ASSERT_TRUE(parsed);
        EXPECT_EQ((*parsed)["orderInfo"]["mainTitle"], Value("旧版订单"));
        EXPECT_GT((*parsed)["payModeStamp"].size(), 0u);
    }
    // A paid order is refused in the same form.
    store_.execute("UPDATE payment_orders SET status = 'paid' WHERE pay_order_id = 'L1'");
    // The same path and order as the second case, which was answered with success, so the order's
    // new status is what turns it into a refusal.
    auto again = post(
        "showCashier/rePayShowCashier.do", rsa(R"({"clientKey":"Lk8mN2pQ","authInfo":{"payOrderId":"L1"}})"));
    again.headers.set("Cookie", "JSESSIONID=S-L1");
    auto paid = Value::fromJSON(PaymentServer::handle(store_, again).body);
    EXPECT_EQ((*paid)["success"], Value(false));
    EXPECT_EQ((*paid)["errorCode"], Value(PaymentCashier::kPaidOrderCode));
}

TEST_F(PaymentServerTest, TheTrustLoginEndTakesOnlyATicketIssuedForIt)
{
    store_.defineTables("webpages",
        "CREATE TABLE IF NOT EXISTS web_service_tickets(st TEXT PRIMARY KEY NOT "
        "NULL, alias TEXT NOT NULL, service TEXT);");
    // The service a ticket must have been issued for is the address of this very end. A ticket is
    // bound to it through the `service` column.
    const std::string self = std::string("https://127.0.0.1:1") + PaymentServer::kBasePath + "/"
        + PaymentServer::kTrustLoginInitPath;
    store_.execute(
        "INSERT INTO web_service_tickets(st, alias, service) VALUES(?,?,?)", { "ST-1", "alice", self });
    store_.execute("INSERT INTO web_service_tickets(st, alias, service) VALUES(?,?,?)",
        { "ST-2", "alice", "https://127.0.0.1:1/h5/member/target.html" });
    // Unlike the other requests this is a GET with its ticket in the query. An empty ticket leaves
    // the field out.
    auto get = [](const std::string& ticket) {
        sandbox::SandboxRequest request;
        request.method = "GET";
        request.secure = true;
        request.path = std::string(PaymentServer::kBasePath) + "/" + PaymentServer::kTrustLoginInitPath;
        if (!ticket.empty())
            request.queryFields.set("ticket", ticket);
        return request;
    };
    struct TicketCase {
        const char* ticket;
        bool success;
    };
    // In order: a ticket for this end, a ticket of the same member for another page, an unknown
    // ticket and no ticket. The second shows that knowing the member is not enough; the service
    // must match too.
    for (const auto& c : { TicketCase { "ST-1", true }, TicketCase { "ST-2", false },
             TicketCase { "ST-9", false }, TicketCase { "", false } }) {
        SCOPED_TRACE(c.ticket);
        auto body = Value::fromJSON(PaymentServer::handle(store_, get(c.ticket)).body);
        ASSERT_TRUE(body);
        EXPECT_EQ((*body)["success"], Value(c.success));
        EXPECT_EQ((*body)["errorCode"], Value(c.success ? "" : PaymentServer::kNoWalletLoginCode));
    }
    // Refused attempts are recorded as well, so four requests give four entries. An accepted one
    // leaves the member's alias and a refused one an empty text.
    const auto seen = PaymentServer::receivedTexts(store_, PaymentServer::kTrustLoginInitPath);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "alice");
    EXPECT_EQ(seen[1], "");
}

} // namespace
