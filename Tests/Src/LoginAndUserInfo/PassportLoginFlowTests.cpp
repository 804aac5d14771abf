#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "LoginTestSupport.h"
#include "Platform/Foundation/Logger.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "PlumoraCommonLibs/Network/PlumoraNetworkClient.h"
#include "Sandbox/Backend/Login/LoginVerification.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "VQX_IOS/QXIOSSystemInfo.h"
#include "Src/KVHttpClient/KVSessionTimeoutReplay.h"
#include "Src/DataCollection/DataCollectionManager.h"
#include "Src/LoginAndUserInfo/Control/KVLoginControl.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"
#include "Platform/Net/URL.h"

#include <mutex>
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"

using platform::Value;
using sandbox::HostRole;
using sandbox::LoginRole;

namespace logintest {
namespace {

struct PassportOutcome {
    int successes = 0;
    int failures = 0;
    long code = 0;
    std::string textCode;
    std::string message;
    Value reply;
    bool done() const { return successes + failures > 0; }
};

// Keeps every log line of a run, to show that none holds a secret.
class PassportLogSink : public platform::Logger::Sink {
public:
    std::vector<std::string> lines;

protected:
    void write(const platform::LogMessage&, const std::string& line) override
    {
        std::lock_guard lock(mutex);
        lines.push_back(line);
    }

public:
    std::mutex mutex;
};

class PassportLoginFlowTest : public LoginFlowTest {
protected:
    std::shared_ptr<PassportOutcome> passwordLogin(const std::string& name, const std::string& password)
    {
        auto outcome = std::make_shared<PassportOutcome>();
        KVPassportLoginService::beginPassportLoginWithUsername(
            name, password, std::nullopt, "", "",
            [outcome](const Value& reply) {
                outcome->successes++;
                outcome->reply = reply;
            },
            [outcome](long code, const std::string& message, const std::optional<Value>& reply) {
                outcome->failures++;
                outcome->code = code;
                outcome->message = message;
                outcome->reply = reply.value_or(Value());
            });
        EXPECT_TRUE(runMainUntil([outcome] { return outcome->done(); }));
        return outcome;
    }
    std::shared_ptr<PassportOutcome> autoLogin(long type)
    {
        auto outcome = std::make_shared<PassportOutcome>();
        KVPassportLoginService::beginAutoLoginWithUsername(
            LoginRole::demoAccount().loginName, type,
            [outcome](const Value& reply) {
                outcome->successes++;
                outcome->reply = reply;
            },
            [outcome](const std::string& code, const std::string& message) {
                outcome->failures++;
                outcome->textCode = code;
                outcome->message = message;
            });
        EXPECT_TRUE(runMainUntil([outcome] { return outcome->done(); }));
        return outcome;
    }
    void signInDemo()
    {
        auto demo = LoginRole::demoAccount();
        auto outcome = passwordLogin(demo.loginName, demo.password);
        ASSERT_EQ(outcome->successes, 1) << outcome->message;
    }
    std::shared_ptr<PassportOutcome> echo(const std::string& marker)
    {
        auto outcome = std::make_shared<PassportOutcome>();
        auto data = KVPBEUtil::pbeEncodeString(
            queryStringNoEncodeFromDictionary(Value::dictionary({ { "marker", marker } })));
        PlumoraNetworkClient::sendRequest(
            loginServer().baseURL(HostRole::BackEnd, true) + kEcho, "POST",
            Value::dictionary({ { "service", "test_echo" }, { "data", data.value_or("") } }),
            [outcome](const Value& reply) {
                outcome->successes++;
                outcome->reply = reply;
            },
            [outcome](long code, const std::string& message) {
                outcome->failures++;
                outcome->code = code;
                outcome->message = message;
            });
        return outcome;
    }
};

TEST_F(PassportLoginFlowTest, PasswordLoginSendsTheNineFieldsAndSignsTheUserIn)
{
    auto demo = LoginRole::demoAccount();
    std::vector<std::string> keysAtSend;
    auto outcome = passwordLogin(demo.loginName, demo.password);
    ASSERT_EQ(outcome->successes, 1) << outcome->message;

    auto request = loginServer().lastRequest(HostRole::BackEnd, LoginRole::kPasswordLoginPath);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->secure);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->field("service"), "loginByUserAlias");
    auto fields = Value::fromJSON(request->field("data"));
    ASSERT_TRUE(fields && fields->isDictionary());
    std::vector<std::string> keys;
    for (const auto& [key, value] : fields->dictionaryItems())
        keys.push_back(key);
    EXPECT_EQ(keys,
        (std::vector<std::string> { "userName", "password", "verifyCodeUuid", "verifyCode", "sillerToken",
            "clientMAC", "keyIndex", "deviceId", "randomPwd" }));
    EXPECT_EQ((*fields)["keyIndex"].string(), "0001");
    EXPECT_EQ((*fields)["clientMAC"].string(), "");
    EXPECT_EQ((*fields)["deviceId"].string(), InsureValidate::keychainDevice());
    // The password is the login key's cipher, URL-encoded: it opens with the private half only.
    const std::string sealed = (*fields)["password"].string();
    EXPECT_EQ(sealed.find('+'), std::string::npos);
    EXPECT_EQ(
        loginKeyPair()->decryptBase64(platform::net::URL::percentDecode(sealed)).value_or(""), demo.password);
    EXPECT_EQ((*fields)["randomPwd"].string(), UserCenter::defaultCenter().randomString());
    EXPECT_EQ(UserCenter::defaultCenter().randomString().size(), 16u);

    auto& center = UserCenter::defaultCenter();
    EXPECT_TRUE(center.isLogined());
    EXPECT_EQ(center.userInfoDTO()->logonId(), demo.loginName);
    EXPECT_EQ(center.userInfoDTO()->plumoraBalance(), "12888.50");
    auto& config = Config::currentConfig();
    EXPECT_EQ(config.username(), demo.loginName);
    EXPECT_EQ(config.password(), "");
    EXPECT_TRUE(config.hasAutoLoginToken());
    EXPECT_EQ(config.accountNo(), demo.accountNo);
    EXPECT_EQ(shell_->lastLoginTimes.size(), 1u);
    // The monitoring names the member by the login name and the customer number.
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().userName(), demo.loginName);
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().memberId(), demo.custNo);
    EXPECT_TRUE(hasCookie("JSESSIONID"));
    EXPECT_TRUE(hasCookie(LoginRole::kRememberMeCookie));
    EXPECT_TRUE(hasCookie(LoginRole::kTicketCookie));
    EXPECT_EQ(loginRole().liveSessionCount(demo.loginName), 1);

    // The session key is live: signed-in data opens at the back end.
    auto reply = echo("after-login");
    ASSERT_TRUE(runMainUntil([reply] { return reply->done(); }));
    EXPECT_EQ(reply->successes, 1);
    EXPECT_EQ(reply->reply["fields"]["marker"].string(), "after-login");
}

TEST_F(PassportLoginFlowTest, PasswordLoginBookkeepingIsDoneWhenSuccessRuns)
{
    auto demo = LoginRole::demoAccount();
    bool sawSignedIn = false;
    auto done = std::make_shared<bool>(false);
    KVPassportLoginService::beginPassportLoginWithUsername(
        demo.loginName, demo.password, std::nullopt, "", "",
        [&sawSignedIn, done, demo](const Value&) {
            auto& center = UserCenter::defaultCenter();
            sawSignedIn = center.isLogined() && Config::currentConfig().hasAutoLoginToken()
                && Config::currentConfig().accountNo() == demo.accountNo
                && center.userInfoDTO()->logonId() == demo.loginName;
            *done = true;
        },
        [done](long, const std::string&, const std::optional<Value>&) { *done = true; });
    ASSERT_TRUE(runMainUntil([done] { return *done; }));
    EXPECT_TRUE(sawSignedIn);
}

TEST_F(PassportLoginFlowTest, WrongPasswordsCountDownThenLockAndKeepTheNewKey)
{
    auto demo = LoginRole::demoAccount();
    // Without the image code the passport asks for after two wrong passwords, the count runs down.
    loginRole().verification().setPolicy(demo.loginName, { "none", 2 });
    const std::vector<std::string> expected = {
        "您输入的登录密码不正确，还有4次输入机会",
        "您输入的登录密码不正确，还有3次输入机会",
        "您输入的登录密码不正确，还有2次输入机会",
        "您输入的登录密码不正确，还有1次输入机会",
        "您已5次输错“登录密码”，账号已被锁定。如果急需解除锁定，请点击“立即找回”。",
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto outcome = passwordLogin(demo.loginName, "wrong-password");
        ASSERT_EQ(outcome->failures, 1);
        EXPECT_EQ(outcome->code, -1);
        EXPECT_EQ(outcome->message, expected[i]) << "try " << i + 1;
        // The refused login's key stays the session's.
        auto request = loginServer().lastRequest(HostRole::BackEnd, LoginRole::kPasswordLoginPath);
        EXPECT_EQ(Value::fromJSON(request->field("data")).value()["randomPwd"].string(),
            UserCenter::defaultCenter().randomString());
    }
    EXPECT_EQ(loginRole().wrongTries(demo.loginName), 5);
    // Locked: the right password no longer helps.
    auto locked = passwordLogin(demo.loginName, demo.password);
    EXPECT_EQ(locked->failures, 1);
    EXPECT_NE(locked->message.find("账号已被锁定"), std::string::npos);
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    EXPECT_FALSE(Config::currentConfig().hasAutoLoginToken());
}

TEST_F(PassportLoginFlowTest, RefusalMessagesByCode)
{
    struct Case {
        std::string code;
        Value reply;
        std::string message;
    };
    const std::vector<Case> cases = {
        { "B0004", Value::dictionary({ { "remainTimes", 3 } }), "您输入的登录密码不正确，还有3次输入机会" },
        { "B0004", Value::dictionary({ { "remainTimes", 0 } }), "您输入的登录密码不正确，请重新输入" },
        { "B0004", Value::dictionary({ { "remainTimes", 5 } }), "您输入的登录密码不正确，请重新输入" },
        { "B0004", Value::dictionary(), "您输入的登录密码不正确，请重新输入" },
        { "B0005", Value::dictionary(), "为了您的账户安全，请定期更换登录密码" },
        { "B0007", Value::dictionary(), "为了您的账户安全，请定期更换登录密码" },
        { "Z9", Value::dictionary(), "抱歉，服务器忙，请稍后重试。(LZ9)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(KVPassportLoginService::passwordLoginMessage(c.code, c.reply), c.message) << c.code;
    auto unknown = passwordLogin("nobody@example.com", "x");
    EXPECT_EQ(unknown->message, "该账号不存在，请确保输入正确的账号或尝试使用原注册邮箱进行登录");
}

TEST_F(PassportLoginFlowTest, RememberMeLoginIsRecognisedByCookiesAlone)
{
    signInDemo();
    UserCenter::defaultCenter().setUserInfoDTO(nullptr);
    const std::string oldKey = UserCenter::defaultCenter().randomString();
    auto outcome = autoLogin(KVPassportLoginService::kAutoLoginTypeKeepAlive);
    ASSERT_EQ(outcome->successes, 1) << outcome->message;
    auto request = loginServer().lastRequest(HostRole::BackEnd, LoginRole::kRememberMePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    EXPECT_EQ(request->field("service"), "loginByRememberMe");
    auto fields = Value::fromJSON(request->field("data")).value();
    EXPECT_FALSE(fields.contains("userName"));
    EXPECT_FALSE(fields.contains("password"));
    EXPECT_NE(fields["randomPwd"].string(), oldKey);
    EXPECT_EQ(fields["randomPwd"].string(), UserCenter::defaultCenter().randomString());
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());

    // Reason 3 keeps the key the server knows.
    const std::string kept = UserCenter::defaultCenter().randomString();
    ASSERT_EQ(autoLogin(KVPassportLoginService::kAutoLoginTypeSessionTimeout)->successes, 1);
    EXPECT_EQ(UserCenter::defaultCenter().randomString(), kept);
}

TEST_F(PassportLoginFlowTest, DeadTokenClearsCookiesAndFlag)
{
    signInDemo();
    loginRole().endTokens(LoginRole::demoAccount().loginName);
    auto outcome = autoLogin(KVPassportLoginService::kAutoLoginTypeLaunch);
    ASSERT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->textCode, "TOOKEN_UNUSABLE");
    EXPECT_EQ(outcome->message, "抱歉，服务器忙，请稍后重试。(LTOOKEN_UNUSABLE)");
    EXPECT_FALSE(Config::currentConfig().hasAutoLoginToken());
    EXPECT_TRUE(platform::net::HTTPCookieStorage::shared().cookies().empty());
}

TEST_F(PassportLoginFlowTest, ExpiredSessionIsRenewedOnceAndTheRequestReplayedToItsOwnCallbacks)
{
    signInDemo();
    auto replay = KVLoginControl::sessionTimeoutReplay();
    auto loginOK = std::make_shared<std::vector<Value>>();
    auto token = platform::NotificationCenter::defaultCenter().addObserver("LOGIN_OK_MESSAGE", nullptr,
        [loginOK](const platform::Notification& notification) { loginOK->push_back(notification.userInfo); });
    const std::string key = UserCenter::defaultCenter().randomString();

    // Past the key's lifetime the data no longer opens; both requests wait for one sign-in.
    clock().advance(loginRole().sessionLifetime() + 1);
    auto first = echo("one");
    auto second = echo("two");
    // The app's client meets the same time-out and waits in the same list.
    auto app = std::make_shared<PassportOutcome>();
    KVHttpClient::sendRequest(
        loginServer().baseURL(HostRole::BackEnd, true) + kEcho, "POST",
        Value::dictionary({ { "service", "test_echo" },
            { "data", KVPBEUtil::pbeEncodeString("marker=app").value_or("") } }),
        [app](const Value& reply) {
            app->successes++;
            app->reply = reply;
        },
        [app](long code, const std::string&) {
            app->failures++;
            app->code = code;
        });
    const bool answered = runMainUntil([&] { return first->done() && second->done() && app->done(); }, 60);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    ASSERT_TRUE(answered);
    EXPECT_EQ(app->successes, 1);
    EXPECT_EQ(app->reply["fields"]["marker"].string(), "app");

    EXPECT_EQ(first->successes, 1) << first->message;
    EXPECT_EQ(second->successes, 1) << second->message;
    EXPECT_EQ(first->reply["fields"]["marker"].string(), "one");
    EXPECT_EQ(second->reply["fields"]["marker"].string(), "two");
    EXPECT_EQ(loginServer().receivedRequests(HostRole::BackEnd, LoginRole::kRememberMePath).size(), 1u);
    EXPECT_EQ(loginServer().receivedRequests(HostRole::BackEnd, kEcho).size(), 6u);
    EXPECT_EQ(UserCenter::defaultCenter().randomString(), key);
    ASSERT_EQ(loginOK->size(), 1u);
    EXPECT_EQ((*loginOK)[0]["LoginSuccessType"].integerValue(), 4);
    EXPECT_EQ(replay->pendingCount(), 0u);
    replay->stop();
}

TEST_F(PassportLoginFlowTest, UnrepairedTimeOutFailsEveryWaitingRequestOnceWith5015AndShowsTheLoginPage)
{
    showRoot();
    signInDemo();
    auto replay = KVLoginControl::sessionTimeoutReplay();
    clock().advance(loginRole().sessionLifetime() + 1);
    loginRole().endTokens(LoginRole::demoAccount().loginName);
    auto plumora = echo("plumora");
    auto app = std::make_shared<PassportOutcome>();
    auto data = KVPBEUtil::pbeEncodeString("marker=app");
    KVHttpClient::sendRequest(
        loginServer().baseURL(HostRole::BackEnd, true) + kEcho, "POST",
        Value::dictionary({ { "service", "test_echo" }, { "data", data.value_or("") } }),
        [app](const Value&) { app->successes++; },
        [app](long code, const std::string&) {
            app->failures++;
            app->code = code;
        });
    ASSERT_TRUE(runMainUntil([&] { return plumora->done() && app->done(); }, 60));
    runMainUntilIdle();
    advance(1);
    EXPECT_EQ(plumora->failures, 1);
    EXPECT_EQ(plumora->code, 5015);
    EXPECT_EQ(app->failures, 1);
    EXPECT_EQ(app->code, 5015);
    EXPECT_EQ(loginServer().receivedRequests(HostRole::BackEnd, LoginRole::kRememberMePath).size(), 1u);
    EXPECT_FALSE(Config::currentConfig().hasAutoLoginToken());
    EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
    EXPECT_TRUE(
        std::dynamic_pointer_cast<LoginViewController>(shell_->root->presentedViewController()) != nullptr);
    replay->stop();
}

TEST_F(PassportLoginFlowTest, LogoutEndsTheSandboxSessionAndToken)
{
    signInDemo();
    auto demo = LoginRole::demoAccount();
    const std::string key = UserCenter::defaultCenter().randomString();
    int logouts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        KVPassportLoginService::kLogoutOKNotification, nullptr, [&logouts](const platform::Notification&) {
            ++logouts;
            EXPECT_FALSE(UserCenter::defaultCenter().isLogined());
            EXPECT_FALSE(Config::currentConfig().hasAutoLoginToken());
        });
    auto done = std::make_shared<int>(0);
    KVPassportLoginService::beginLogoutWithSuccess(
        [done](const Value&) { *done = 1; }, [done](long, const std::string&) { *done = 2; });
    ASSERT_TRUE(runMainUntil([done] { return *done != 0; }));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_EQ(*done, 1);
    EXPECT_EQ(logouts, 1);
    auto request = loginServer().lastRequest(HostRole::Passport, LoginRole::kLogoutPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("jsonViewType"), "true");
    EXPECT_EQ(loginRole().liveSessionCount(demo.loginName), 0);
    EXPECT_EQ(loginRole().liveTokenCount(demo.loginName), 0);
    EXPECT_EQ(UserCenter::defaultCenter().userInfoDTO(), nullptr);
    EXPECT_EQ(UserCenter::defaultCenter().getRandomString(), key);
    EXPECT_TRUE(platform::net::HTTPCookieStorage::shared().cookies().empty());
}

TEST_F(PassportLoginFlowTest, FailedLogoutStillEndsTheLocalSessionBeforeLogoutOK)
{
    signInDemo();
    loginServer().setFault(
        HostRole::Passport, LoginRole::kLogoutPath, { sandbox::SandboxServer::Fault::Kind::DropConnection });
    bool cleanAtNotice = false;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        KVPassportLoginService::kLogoutOKNotification, nullptr,
        [&cleanAtNotice](const platform::Notification&) {
            cleanAtNotice = !UserCenter::defaultCenter().isLogined()
                && !Config::currentConfig().hasAutoLoginToken()
                && platform::net::HTTPCookieStorage::shared().cookies().empty();
        });
    auto done = std::make_shared<int>(0);
    KVPassportLoginService::beginLogoutWithSuccess(nullptr, [done](long, const std::string&) { *done = 2; });
    ASSERT_TRUE(runMainUntil([done] { return *done != 0; }, 60));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    EXPECT_TRUE(cleanAtNotice);
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().userName(), "");
    EXPECT_EQ(QXIOSSystemInfo::shareInstance().memberId(), "");
}

TEST_F(PassportLoginFlowTest, ALateLogoutAnswerKeepsASessionSignedInMeanwhile)
{
    signInDemo();
    sandbox::SandboxServer::Fault slow;
    slow.kind = sandbox::SandboxServer::Fault::Kind::Delay;
    slow.delaySeconds = 0.3;
    loginServer().setFault(HostRole::Passport, LoginRole::kLogoutPath, slow);
    int logouts = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        KVPassportLoginService::kLogoutOKNotification, nullptr,
        [&logouts](const platform::Notification&) { ++logouts; });
    auto answered = std::make_shared<bool>(false);
    KVPassportLoginService::beginLogoutWithSuccess([answered](const Value&) { *answered = true; },
        [answered](long, const std::string&) { *answered = true; });
    // The login page's sign-in answers first.
    auto demo = LoginRole::demoAccount();
    auto again = passwordLogin(demo.loginName, demo.password);
    const bool done = runMainUntil([answered] { return *answered; }, 60);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
    ASSERT_TRUE(done);
    ASSERT_EQ(again->successes, 1);
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    EXPECT_TRUE(Config::currentConfig().hasAutoLoginToken());
    EXPECT_TRUE(hasCookie("JSESSIONID"));
    EXPECT_EQ(logouts, 0);
    auto reply = echo("new-session");
    ASSERT_TRUE(runMainUntil([reply] { return reply->done(); }));
    EXPECT_EQ(reply->successes, 1);
}

TEST_F(PassportLoginFlowTest, RandomKeyLoginRenewsTheSessionKeyAndReportsAFrozenAccount)
{
    signInDemo();
    loginServer().store().execute("UPDATE login_accounts SET freeze_status = '1'");
    const std::string oldKey = UserCenter::defaultCenter().randomString();
    auto done = std::make_shared<int>(0);
    std::optional<Value> info;
    KVPassportLoginService::beginSendRandomstrWithState(
        "7",
        [done, &info](const std::optional<Value>& freeze) {
            info = freeze;
            *done = 1;
        },
        [done](long, const std::string&) { *done = 2; });
    ASSERT_TRUE(runMainUntil([done] { return *done != 0; }));
    ASSERT_EQ(*done, 1);
    auto request = loginServer().lastRequest(HostRole::BackEnd, LoginRole::kRandomKeyPath);
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->secure);
    EXPECT_EQ(request->field("service"), "random_key");
    EXPECT_EQ(request->field("storeId"), "10052");
    auto plain = loginServer().walletKeys()->decryptBase64(
        platform::net::URL::percentDecode(request->field("data")));
    EXPECT_EQ(plain.value_or(""), "randomPwd=" + UserCenter::defaultCenter().randomString() + "&state=7");
    EXPECT_NE(UserCenter::defaultCenter().randomString(), oldKey);
    ASSERT_TRUE(info);
    EXPECT_EQ((*info)["accountNo"].string(), LoginRole::demoAccount().accountNo);
    EXPECT_EQ((*info)["riskTypeJsonStr"].string(), "");
    // The renewed key opens data at once.
    auto reply = echo("renewed");
    ASSERT_TRUE(runMainUntil([reply] { return reply->done(); }));
    EXPECT_EQ(reply->successes, 1);
}

TEST_F(PassportLoginFlowTest, LogoutOfOtherSessionsKeepsThisOne)
{
    signInDemo();
    auto demo = LoginRole::demoAccount();
    // A second device's session and token.
    auto otherCookies = platform::net::HTTPCookieStorage::shared().cookies();
    platform::net::HTTPCookieStorage::shared().deleteAllCookies();
    signInDemo();
    EXPECT_EQ(loginRole().liveSessionCount(demo.loginName), 2);
    auto done = std::make_shared<int>(0);
    KVPassportLoginService::beginLogoutOtherWithSuccess(
        [done](const Value&) { *done = 1; }, [done](long, const std::string&) { *done = 2; });
    ASSERT_TRUE(runMainUntil([done] { return *done != 0; }));
    EXPECT_EQ(*done, 1);
    EXPECT_EQ(
        loginServer().lastRequest(HostRole::Passport, LoginRole::kLogoutPath)->field("logout_type"), "other");
    EXPECT_EQ(loginRole().liveSessionCount(demo.loginName), 1);
    EXPECT_EQ(loginRole().liveTokenCount(demo.loginName), 1);
    EXPECT_TRUE(UserCenter::defaultCenter().isLogined());
    auto reply = echo("still-here");
    ASSERT_TRUE(runMainUntil([reply] { return reply->done(); }));
    EXPECT_EQ(reply->successes, 1);
}

TEST_F(PassportLoginFlowTest, MonitoringReportsNameTheModuleAndOnlyTheReportedReasons)
{
    // Reports are filed on the monitoring queue: what an earlier test's sign-ins left there lands
    // first, not after the clear.
    runMainUntilIdle();
    DataCollectionManager::clearReports();
    signInDemo();
    runMainUntilIdle();
    auto reports = DataCollectionManager::reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].kind, "start");
    EXPECT_EQ(reports[0].module, "手动登录");
    EXPECT_EQ(reports[1].kind, "success");

    DataCollectionManager::clearReports();
    ASSERT_EQ(autoLogin(KVPassportLoginService::kAutoLoginTypeOnDemand)->successes, 1);
    runMainUntilIdle();
    EXPECT_TRUE(DataCollectionManager::reports().empty());

    loginRole().endTokens(LoginRole::demoAccount().loginName);
    ASSERT_EQ(autoLogin(KVPassportLoginService::kAutoLoginTypeLaunch)->failures, 1);
    runMainUntilIdle();
    reports = DataCollectionManager::reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].kind, "failed");
    EXPECT_EQ(reports[1].module, "自动登录");
    EXPECT_EQ(reports[1].errorCode, "TOOKEN_UNUSABLE");
    EXPECT_EQ(reports[1].errorDesc.rfind("AutoLoginType=AutoLoginTypeLaunch&errorMsg=", 0), 0u);
}

TEST_F(PassportLoginFlowTest, NoLogLineHoldsSecrets)
{
    auto sink = std::make_shared<PassportLogSink>();
    platform::Logger::addSink(sink);
    signInDemo();
    auto reply = echo("secret-marker");
    ASSERT_TRUE(runMainUntil([reply] { return reply->done(); }));
    KVPassportLoginService::beginLogoutWithSuccess(nullptr, nullptr);
    runMainUntilIdle();
    platform::Logger::removeSink(sink);
    const std::string key = UserCenter::defaultCenter().randomString();
    // The cipher texts the requests carried in `data`.
    std::vector<std::string> sentData;
    for (const auto& request : loginServer().receivedRequests()) {
        if (!request.field("data").empty())
            sentData.push_back(request.field("data"));
    }
    ASSERT_FALSE(sentData.empty());
    for (const auto& line : sink->lines) {
        for (const auto& data : sentData)
            EXPECT_EQ(line.find(data), std::string::npos) << line;
        EXPECT_EQ(line.find(LoginRole::demoAccount().password), std::string::npos) << line;
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find("randomPwd"), std::string::npos) << line;
        EXPECT_EQ(line.find("JSESSIONID="), std::string::npos) << line;
        EXPECT_EQ(line.find("QAVTGC="), std::string::npos) << line;
    }
}

} // namespace
} // namespace logintest
