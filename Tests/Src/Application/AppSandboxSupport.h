#pragma once

#include "Src/RealName/Model/RealNameSettings.h"
#include "Tests/Sandbox/HandlerOverride.h"
#include "Platform/Foundation/RunLoop.h"
#include "Tests/Src/Application/AppTestSupport.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/GesturePassword/Model/GesturePasswordStore.h"

namespace apptest {

inline sandbox::SandboxServer& appServer()
{
    static std::unique_ptr<sandbox::SandboxServer> instance = [] {
        auto made = std::make_unique<sandbox::SandboxServer>();
        std::string error;
        if (!made->start(&error))
            ADD_FAILURE() << "sandbox did not start: " << error;
        return made;
    }();
    return *instance;
}

// Stands in for a whole shared path: its own handler and every service's handler there answer
// `handler` (a test's stand-in for a path must not leave a service's real answer behind it).
inline void overridePath(sandbox::HostRole role, const std::string& method, const std::string& path,
    const sandbox::SandboxServer::Handler& handler)
{
    auto& server = appServer();
    sandboxtest::overrideHandler(server, role, method, path, handler);
    for (const auto& registration : server.registrations()) {
        const bool methodsMeet
            = registration.method.empty() || method.empty() || registration.method == method;
        if (registration.role == role && registration.path == path && !registration.service.empty()
            && methodsMeet)
            sandboxtest::overrideHandler(
                server, role, registration.method, path, handler, registration.service);
    }
}

// The plain text of the last RSA-sealed request to a path of the back end (its "data" field, opened
// with the wallet's keys); empty when none came.
inline std::string lastRsaText(const std::string& path)
{
    const auto requests = appServer().receivedRequests(sandbox::HostRole::BackEnd, path);
    if (requests.empty())
        return {};
    std::string sealed = requests.back().field("data");
    if (sealed.find('%') != std::string::npos)
        sealed = platform::net::URL::percentDecode(sealed);
    return appServer().walletKeys()->decryptBase64(sealed).value_or("");
}

inline sandbox::BackendEnvelope& appEnvelope()
{
    static sandbox::BackendEnvelope instance;
    return instance;
}

inline std::shared_ptr<const sandbox::WalletKeyPair> appLoginKeys()
{
    static auto keys = sandbox::WalletKeyPair::generate();
    return keys;
}

inline sandbox::LoginRole& appLoginRole()
{
    static sandbox::LoginRole role(appServer(), appEnvelope(), appLoginKeys(), appServer().walletKeys());
    return role;
}

// The app's shared session is made once per process, by whichever test first sends a request (the
// launch's switch list does, also in tests without the sandbox); it trusts the sandbox's CA from the
// start so the sandbox tests after it can reach their hosts.
class AppSandboxTrustEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { appServer().trustedAuthority() });
    }
};
inline ::testing::Environment* const kAppSandboxTrust
    = ::testing::AddGlobalTestEnvironment(new AppSandboxTrustEnvironment);

inline constexpr const char* kAppEcho = "/ridozaze/test/echo.do";

struct EchoOutcome {
    int successes = 0;
    int failures = 0;
    long code = 0;
    platform::Value reply;
    bool done() const { return successes + failures > 0; }
};

// The real app against the sandbox over HTTPS: the demo account in a fresh store, the client's hosts,
// keys and test CA pointed at the sandbox as the app host does, the network reachable.
class AppSandboxTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        auto& server = appServer();
        server.clearFaults();
        server.clearLog();
        server.removeHandlers();
        server.store().reset();
        appEnvelope().clear();
        appLoginRole().setSessionLifetime(sandbox::LoginRole::kDefaultSessionLifetime);
        appLoginRole().install();
        ASSERT_TRUE(appLoginRole().seedAccount(sandbox::LoginRole::demoAccount()));
        appEnvelope().installEchoOperation(server, sandbox::HostRole::BackEnd, kAppEcho);

        auto& environment = KVRemoteAPIEnvObject::shareInstance();
        environment.reset();
        environment.setAddressesOfEnvironment(KVNetworkSettings::kProductionEnvironment,
            { server.baseURL(sandbox::HostRole::BackEnd, true),
                server.baseURL(sandbox::HostRole::PaymentServer, true),
                server.baseURL(sandbox::HostRole::Passport, true),
                server.baseURL(sandbox::HostRole::StaticResources, true) });
        environment.setTestPublicKey(server.walletKeys()->publicKeyBase64());
        environment.setProductionPublicKey(server.walletKeys()->publicKeyBase64());
        KVNetworkSettings::setBackEndBaseURL(server.baseURL(sandbox::HostRole::BackEnd, true));
        KVNetworkSettings::setPassportBaseURL(server.baseURL(sandbox::HostRole::Passport, true));
        KVNetworkSettings::setPayPassportBaseURL(server.baseURL(sandbox::HostRole::PaymentServer, true));
        KVHttpClientSettings::setBackEndBaseURL(server.baseURL(sandbox::HostRole::BackEnd, true));
        KVHttpClientSettings::setPassportBaseURL(server.baseURL(sandbox::HostRole::Passport, true));
        // The sandbox hands out its own https addresses for certificate and document uploads.
        RealNameSettings::reset();
        RealNameSettings::setUploadHosts({ "127.0.0.1" });
        KVLoginSettings::reset();
        KVLoginSettings::setLoginPublicKey(appLoginKeys()->publicKeyBase64());
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { server.trustedAuthority() });
        platform::net::HTTPCookieStorage::shared().deleteAllCookies();
        platform::net::Reachability::shared().setStatus(
            platform::net::Reachability::Status::ReachableViaWiFi);
        if (settlesDeviceLock())
            settleDeviceLock();
    }
    // Tests of other features sign in on a device where the demo name already chose fingerprint
    // unlock (on a phone without a sensor): no lock page follows a login and no lock window comes up.
    virtual bool settlesDeviceLock() const { return true; }
    // Names besides the demo name settle the same way (merged into the file).
    static void settleDeviceLock(const std::vector<std::string>& names = {})
    {
        auto& manager = KVTouchIDManager::sharedInstance();
        manager.reset();
        platform::Value records = manager.touchDataDic();
        records.set(sandbox::LoginRole::demoAccount().loginName,
            platform::Value::dictionary({ { "isopen", "yes" } }));
        for (const auto& name : names)
            records.set(name, platform::Value::dictionary({ { "isopen", "yes" } }));
        ASSERT_TRUE(manager.writeTouchIDData(records));
        manager.reset();
    }
    void TearDown() override
    {
        endProcess();
        appServer().removeHandlers();
        platform::net::HTTPCookieStorage::shared().deleteAllCookies();
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { appServer().trustedAuthority() });
        platform::net::Reachability::shared().setStatus(std::nullopt);
        KVRemoteAPIEnvObject::shareInstance().reset();
        KVNetworkSettings::reset();
        KVHttpClientSettings::reset();
        KVLoginSettings::reset();
        AppTest::TearDown();
    }

    void signInDemo()
    {
        const auto demo = sandbox::LoginRole::demoAccount();
        bool done = false;
        std::string message;
        KVPassportLoginService::beginPassportLoginWithUsername(
            demo.loginName, demo.password, std::nullopt, "", "", [&](const platform::Value&) { done = true; },
            [&](long, const std::string& failure, const std::optional<platform::Value>&) {
                done = true;
                message = failure;
            });
        ASSERT_TRUE(runMainUntil([&] { return done; }, 60));
        ASSERT_TRUE(UserCenter::defaultCenter().isLogined()) << message;
    }

    // The keep-alive timer's ticks fall at half seconds from now on, the last login now: a tick comes
    // exactly 300.5 s after it.
    void alignKeepAlive()
    {
        delegate_->setLastLoginTime(clock().now());
        delegate_->sessionMonitorTimer()->setFireDate(clock().now() + 0.5);
    }

    static std::size_t rememberMeRequests()
    {
        return appServer()
            .receivedRequests(sandbox::HostRole::BackEnd, sandbox::LoginRole::kRememberMePath)
            .size();
    }
    static std::size_t echoRequests()
    {
        return appServer().receivedRequests(sandbox::HostRole::BackEnd, kAppEcho).size();
    }

    // An echo through the app's HTTP client, with the signed-in session's key.
    std::shared_ptr<EchoOutcome> echo(const std::string& marker)
    {
        auto outcome = std::make_shared<EchoOutcome>();
        auto data = KVPBEUtil::pbeEncodeString(
            queryStringNoEncodeFromDictionary(platform::Value::dictionary({ { "marker", marker } })));
        KVHttpClient::sendRequest(
            appServer().baseURL(sandbox::HostRole::BackEnd, true) + kAppEcho, "POST",
            platform::Value::dictionary({ { "service", "test_echo" }, { "data", data.value_or("") } }),
            [outcome](const platform::Value& reply) {
                outcome->successes++;
                outcome->reply = reply;
            },
            [outcome](long code, const std::string&) {
                outcome->failures++;
                outcome->code = code;
            });
        return outcome;
    }
};

} // namespace apptest
