#pragma once

#include "KVCommonLibs/KVCommon/Protocols/KVUserInfoProtocol.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Injection/Injector.h"
#include "Platform/Testing/PlatformTest.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/SandboxServer.h"
#include "Src/KVHttpClient/KVAFNNetworkClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace kvhttptest {

// The echo operation the tests install on the back end.
inline constexpr const char* kEcho = "/ridozaze/test/echo.do";

// One sandbox for the whole program; tests register their own handlers.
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

inline sandbox::BackendEnvelope& envelope()
{
    static sandbox::BackendEnvelope instance;
    return instance;
}

class FakeUser : public KVUserInfoProtocol {
public:
    std::string key;
    std::string getRandomString() override { return key; }
    void setRandomString(const std::string& randomString) override { key = randomString; }
};

struct Outcome {
    int successes = 0;
    int failures = 0;
    platform::Value reply;
    long code = 0;
    std::string message;
    bool done() const { return successes + failures > 0; }
};

// Round trips over real loopback HTTP under the manual clock: the main loop waits for transfers in
// flight in real time (they count as background work) and moves virtual time only when none is, so
// replies never race a time-out. A temporary home, the sandbox's addresses as the client's hosts, and
// a user whose session key the sandbox knows.
class KVHttpClientTest : public platform::testing::PlatformTest {
protected:
    static constexpr const char* kSessionKey = "0123456789ABCDEF";

    void SetUp() override
    {
        PlatformTest::SetUp();
        server().clearFaults();
        server().clearLog();
        envelope().clear();
        envelope().registerSessionKey("", kSessionKey);
        KVHttpClientSettings::reset();
        KVHttpClientSettings::setBackEndBaseURL(server().baseURL(sandbox::HostRole::BackEnd));
        KVHttpClientSettings::setPassportBaseURL(server().baseURL(sandbox::HostRole::Passport));
        KVHttpClientSettings::setPayPassportBaseURL(server().baseURL(sandbox::HostRole::PaymentServer));
        user_ = std::make_shared<FakeUser>();
        user_->key = kSessionKey;
        platform::Injector::defaultInjector().bind<KVUserInfoProtocol>(user_);
    }
    void TearDown() override
    {
        platform::Injector::defaultInjector().unbind<KVUserInfoProtocol>();
        server().removeHandlers();
        KVHttpClientSettings::reset();
        PlatformTest::TearDown();
    }

    static std::string url(sandbox::HostRole role, const std::string& path)
    {
        return server().baseURL(role) + path;
    }

    // Runs the main loop until `done`, bounded in virtual time.
    bool runUntil(const std::function<bool()>& done, double seconds = 10.0)
    {
        return runMainUntil(done, seconds);
    }
    // Lets late callbacks (that must not come) show up: waits for every transfer in flight, then moves
    // the clock past the longest request time-out that could still deliver.
    void settle()
    {
        runMainUntilIdle();
        advance(KVAFNNetworkClient::kTimeoutInterval + 1);
        runMainUntilIdle();
    }

public:
    static std::function<void(const platform::Value&)> onSuccess(const std::shared_ptr<Outcome>& outcome)
    {
        return [outcome](const platform::Value& reply) {
            outcome->successes++;
            outcome->reply = reply;
        };
    }
    static std::function<void(long, const std::string&)> onFailure(const std::shared_ptr<Outcome>& outcome)
    {
        return [outcome](long code, const std::string& message) {
            outcome->failures++;
            outcome->code = code;
            outcome->message = message;
        };
    }

protected:
    std::shared_ptr<FakeUser> user_;
};

} // namespace kvhttptest
