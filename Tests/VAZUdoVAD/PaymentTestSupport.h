#pragma once

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ViewController.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Entry/WQPayPortal.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQDebugLog.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Environment/WQEnvironment.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Legacy/QAVPayCommon.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace paymenttest {

// One sandbox for the whole program; each test starts from a fresh store and the standard handlers.
inline sandbox::SandboxServer& server()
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

inline std::string serviceBase()
{
    return server().baseURL(sandbox::HostRole::PaymentServer, true) + sandbox::PaymentServer::kBasePath;
}

// A calling page: a view controller adopting the delegate protocol, recording each outcome.
class TestCaller : public platform::ui::ViewController, public VAZUdoVADDelegate {
public:
    TestCaller() = default;
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override
    {
        finished.push_back(result);
    }
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override
    {
        failures.push_back(message.value_or("<none>"));
    }
    void didCanceSDKPayment() override { ++cancels; }
    int outcomes() const { return static_cast<int>(finished.size() + failures.size()) + cancels; }

    std::vector<std::shared_ptr<KVMPayResult>> finished;
    std::vector<std::string> failures;
    int cancels = 0;
};

// A delegate that is no view controller.
class PlainDelegate : public VAZUdoVADDelegate {
public:
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>&) override { ++calls; }
    void didFailLoadSDKWithError(const std::optional<std::string>&) override { ++calls; }
    void didCanceSDKPayment() override { ++calls; }
    int calls = 0;
};

// Round trips over real HTTPS on loopback under the manual clock; environment 3 points at the sandbox
// with the payment server's public key and salt.
class PaymentSandboxTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        server().store().reset();
        server().resetHandlers();
        server().clearFaults();
        server().clearLog();
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { server().trustedAuthority() });
        platform::net::HTTPCookieStorage::shared().deleteAllCookies();
        signInWallet(sandbox::LoginRole::demoAccount().loginName);
        auto& settings = VAZUdoVADSettings::shared();
        settings.reset();
        settings.setEnvironment(3,
            { serviceBase(), server().baseURL(sandbox::HostRole::StaticResources, true) + "/qavClientApp",
                server().baseURL(sandbox::HostRole::Passport, true) + "/ids/trustLogin",
                server().baseURL(sandbox::HostRole::ContentHost, true) + "/qvwm/",
                sandbox::PaymentServer::publicKeyBase64() });
        settings.setPayloadSalt(sandbox::PaymentServer::kSalt);
        WQEnvironment::reset();
        VAZUdoVAD::setSDKRemoteAPIEnv(3);
        WQDataCenter::sharedInstance().resetForTesting();
        QAVPayCommon::clearRecordedOpenings();
        WQSetDebugMode(false);
    }

    void TearDown() override
    {
        WQDataCenter::sharedInstance().resetForTesting();
        VAZUdoVADSettings::shared().reset();
        WQEnvironment::reset();
        WQSetDebugMode(false);
        PlatformTest::TearDown();
    }

    sandbox::SandboxStore& store() { return server().store(); }

    // A fresh store, with the demo member signed in again.
    void resetStore()
    {
        store().reset();
        signInWallet(sandbox::LoginRole::demoAccount().loginName);
    }

    // A live wallet session of `alias` named by the cookie the client sends to every sandbox host: the
    // payment server shows and pays only the orders of the member signed in. Replaces the one before.
    void signInWallet(const std::string& alias)
    {
        ASSERT_TRUE(store().defineTables("payment.test.wallet-sessions",
            "CREATE TABLE IF NOT EXISTS login_sessions(session_id TEXT PRIMARY KEY NOT NULL, alias TEXT NOT "
            "NULL, random_key TEXT NOT NULL, issued_at REAL NOT NULL, ended INTEGER NOT NULL DEFAULT 0);"));
        const std::string session = "S-WALLET-" + alias;
        ASSERT_TRUE(store().execute("INSERT OR REPLACE INTO login_sessions(session_id, alias, random_key, "
                                    "issued_at) VALUES(?, ?, 'k', 0)",
            { session, alias }));
        platform::net::HTTPCookieStorage::shared().setCookie(
            platform::net::HTTPCookie(sandbox::LoginRole::kSessionCookie, session, "127.0.0.1", "/"));
    }
};

} // namespace paymenttest
