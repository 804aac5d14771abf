/*
 * Checks the exchange of a wallet login ticket for a target address that carries a one-time
 * service ticket. A test puts a session and its ticket into the sandbox store and the same ticket
 * into the cookie store, then asks the service for a target and examines the single callback. The
 * login and web page roles play the server side, except where a test replaces the reply or points
 * the service at an unreachable address. Cookies and service settings are global, so the fixture
 * clears them on both sides of a test.
 */
#include "Tests/Src/KVHttpClient/KVHttpClientTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "Platform/Net/HTTPCookie.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/Backend/WebPages/WebPagesRole.h"
#include "Sandbox/SandboxReply.h"
#include "Sandbox/SandboxRequest.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Src/LoginAndUserInfo/KVWebTrustLoginService.h"

#include <gtest/gtest.h>

namespace {

using kvhttptest::server;
using platform::Value;
using sandbox::HostRole;
using sandbox::LoginRole;
using sandbox::WebPagesRole;

// Starts with zero calls and no success, so an answer that never came differs from a refusal, and
// a callback made twice shows as 2.
struct TrustLoginAnswer {
    int calls = 0;
    bool success = false;
    std::string address;
    std::string code;
    std::string message;
};

class KVWebTrustLoginServiceTest : public kvhttptest::KVHttpClientTest {
protected:
    void SetUp() override
    {
        KVHttpClientTest::SetUp();
        server().store().reset();
        // Keys and envelope are static, so they are built once and outlive login_, which is
        // created anew for each test.
        static auto loginKeys = LoginRole::loginKeysIn("");
        static sandbox::BackendEnvelope envelope;
        login_ = std::make_unique<LoginRole>(server(), envelope, loginKeys, server().walletKeys());
        login_->install();
        ASSERT_TRUE(login_->seedAccount(LoginRole::demoAccount()));
        WebPagesRole::install(server());
        // Reset before the base address is set, since the reset would drop it again.
        KVWebTrustLoginService::resetSettings();
        KVWebTrustLoginService::setMemberPassportBaseURL(server().baseURL(HostRole::MemberPassport) + "/ids");
        platform::net::HTTPCookieStorage::shared().deleteAllCookies();
    }
    void TearDown() override
    {
        platform::net::HTTPCookieStorage::shared().deleteAllCookies();
        KVWebTrustLoginService::resetSettings();
        KVHttpClientTest::TearDown();
    }
    // A live wallet session of the demo account whose ticket the cookie store holds.
    void liveSession(const std::string& ticket, bool ended = false)
    {
        auto& store = server().store();
        ASSERT_TRUE(
            store.execute("INSERT INTO login_sessions(session_id, alias, random_key, issued_at, ended) "
                          "VALUES(?,?,?,?,?)",
                { "S-" + ticket, LoginRole::demoAccount().loginName, "K", 0.0, ended ? 1 : 0 }));
        ASSERT_TRUE(store.execute(
            "INSERT INTO login_tickets(ticket, session_id) VALUES(?,?)", { ticket, "S-" + ticket }));
        platform::net::HTTPCookieStorage::shared().setCookie(
            platform::net::HTTPCookie(KVWebTrustLoginService::kTicketCookieName, ticket, "127.0.0.1"));
    }
    // Turns the callback into a return value. The lambda writes to a local by reference, so the
    // function must not return before the answer is in.
    TrustLoginAnswer trust(const std::string& target)
    {
        TrustLoginAnswer answer;
        service_.beginKVWebTrustLogin(target,
            [&](bool success, const std::string& address, const std::string& code,
                const std::string& message) {
                answer.calls++;
                answer.success = success;
                answer.address = address;
                answer.code = code;
                answer.message = message;
            });
        runUntil([&] { return answer.calls > 0; });
        // Runs on a little after the first answer, so that a second callback would be counted
        // instead of missed.
        settle();
        return answer;
    }

    std::unique_ptr<LoginRole> login_;
    KVWebTrustLoginService service_;
};

TEST_F(KVWebTrustLoginServiceTest, ALiveTicketIsExchangedForTheTargetWithItsServiceTicket)
{
    liveSession("TGT-live");
    const std::string target = "https://m.tessaro.test/a?b=1&c=2";
    auto answer = trust(target);
    ASSERT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.success);
    // The target already has a query, so the ticket is joined with "&". That joint, "&ticket=", is
    // eight characters long, which is why the next check cuts at target.size() + 8 and keeps the
    // text from "ST-" on.
    ASSERT_EQ(answer.address.rfind(target + "&ticket=ST-", 0), 0u) << answer.address;
    EXPECT_TRUE(WebPagesRole::isServiceTicket(server(), answer.address.substr(target.size() + 8)));
    auto request = server().lastRequest(HostRole::MemberPassport, WebPagesRole::kMemberLogin);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->field("ticket"), "TGT-live");
    EXPECT_EQ(request->field("targetUrl"), target) << "the target arrives whole, its own & included";
    EXPECT_EQ(request->field("sysCode"), "qav");
    EXPECT_EQ(request->field("viewType"), "json");
}

TEST_F(KVWebTrustLoginServiceTest, RefusalsAndTheMissingTicket)
{
    // The ticket is sent, but its session has ended, so the server refuses it.
    liveSession("TGT-old", true);
    auto stale = trust("https://m.tessaro.test/");
    EXPECT_FALSE(stale.success);
    EXPECT_EQ(stale.code, "badCredentials");
    EXPECT_EQ(stale.message, "系统繁忙，请稍后再试。");

    platform::net::HTTPCookieStorage::shared().deleteAllCookies();
    auto none = trust("https://m.tessaro.test/");
    EXPECT_EQ(none.code, "badCredentials");
    auto request = server().lastRequest(HostRole::MemberPassport, WebPagesRole::kMemberLogin);
    ASSERT_TRUE(request);
    // The field must be present even though its value is empty; field() alone might not tell the
    // two cases apart.
    EXPECT_TRUE(request->queryFields.contains("ticket"));
    EXPECT_EQ(request->field("ticket"), "") << "no ticket sends the empty text, not (null)";

    liveSession("TGT-unbound");
    // The login itself is live here, so the refusal comes from the missing binding and has its own
    // code.
    ASSERT_TRUE(WebPagesRole::setBound(server(), LoginRole::demoAccount().loginName, false));
    auto unbound = trust("https://m.tessaro.test/");
    EXPECT_FALSE(unbound.success);
    EXPECT_EQ(unbound.code, "trustLoginUserNotBinding");
}

TEST_F(KVWebTrustLoginServiceTest, ReplyCodesAndMessages)
{
    struct ReplyCase {
        Value reply;
        bool success;
        std::string address;
        std::string message;
    };
    // The first case shows the decoding: percent codes are resolved and "+" becomes a space, which
    // turns "a%3D1+b" into "a=1 b" before the ticket is added. The status may come as a number or
    // as text. An unlisted error code and an unlisted status both fall back to the general
    // message.
    const ReplyCase cases[] = {
        { Value::dictionary(
              { { "res_code", 0 }, { "service", "https%3A%2F%2Fm%2Fx%3Fa%3D1+b" }, { "st", "ST-1" } }),
            true, "https://m/x?a=1 b&ticket=ST-1", "" },
        { Value::dictionary({ { "res_code", "1" }, { "errorCode", "lockedByManual" } }), false, "",
            "您的普路摩账号对应的巴扎罗账号已被锁定，请联系客服400-800-0000进行解锁。" },
        { Value::dictionary({ { "res_code", "1" }, { "errorCode", "highRiskAccount" } }), false, "",
            "您的普路摩账号对应的巴扎罗账号处于异常状态，请至电脑端登录特萨罗巴扎罗，验证邮箱，解除异常。" },
        { Value::dictionary({ { "res_code", "1" }, { "errorCode", "somethingNew" } }), false, "",
            "系统繁忙，请稍后再试。" },
        { Value::dictionary({ { "res_code", "9" } }), false, "", "系统繁忙，请稍后再试。" },
    };
    for (const auto& c : cases) {
        // Copied into the handler by value, so the reply does not depend on the loop variables
        // when the request arrives.
        Value reply = c.reply;
        sandboxtest::overrideHandler(server(), HostRole::MemberPassport, "", WebPagesRole::kMemberLogin,
            [reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
        auto answer = trust("https://m/x");
        ASSERT_EQ(answer.calls, 1) << reply.toJSON() << ": exactly one answer, also for an unknown status";
        EXPECT_EQ(answer.success, c.success) << reply.toJSON();
        EXPECT_EQ(answer.address, c.address) << reply.toJSON();
        EXPECT_EQ(answer.message, c.message) << reply.toJSON();
    }
    // The hotline number is inserted when the message is asked for, so a later setting shows at
    // once. The expected text is two adjacent literals that the language joins into one.
    KVWebTrustLoginService::setHotLineNumber("95188");
    EXPECT_EQ(KVWebTrustLoginService::messageForErrorCode("lockedBySystem"),
        "您的普路摩账号对应的巴扎罗账号已被锁定，请至特萨罗巴扎罗官网通过找回登录密码进行解锁，或联系客服9518"
        "8。");
}

TEST_F(KVWebTrustLoginServiceTest, ANetworkFailureAnswersWithItsCode)
{
    // Nothing is expected to listen on this port, so the request fails before any reply exists.
    KVWebTrustLoginService::setMemberPassportBaseURL("http://127.0.0.1:1/ids");
    auto answer = trust("https://m/x");
    ASSERT_EQ(answer.calls, 1);
    EXPECT_FALSE(answer.success);
    // The code has to name the failure: empty would say nothing, and "0" is the status of a
    // successful reply.
    EXPECT_FALSE(answer.code.empty());
    EXPECT_NE(answer.code, "0");
}

} // namespace
