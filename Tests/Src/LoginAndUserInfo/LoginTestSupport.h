#pragma once

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVFoundation/Command/CommandManage.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Injection/Injector.h"
#include "Platform/Net/HTTPCookieStorage.h"
#include "Platform/Net/Reachability.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Environment/KVRemoteAPIEnvObject.h"
#include "Sandbox/Backend/BackendEnvelope.h"
#include "Sandbox/Backend/Keys/WalletKeyPair.h"
#include "Sandbox/Backend/Login/LoginRole.h"
#include "Sandbox/SandboxServer.h"
#include "Sandbox/Store/SandboxStore.h"
#include "Src/LoginAndUserInfo/KVLoginSettings.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/RegisterAndRealName/Controller/RegisteViewController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace logintest {

inline sandbox::SandboxServer& loginServer()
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

inline sandbox::BackendEnvelope& loginEnvelope()
{
    static sandbox::BackendEnvelope instance;
    return instance;
}

// The login key pair of the sandbox, made once per run (its public half is the client's setting).
inline std::shared_ptr<const sandbox::WalletKeyPair> loginKeyPair()
{
    static auto keys = sandbox::WalletKeyPair::generate();
    return keys;
}

inline sandbox::LoginRole& loginRole()
{
    static sandbox::LoginRole role(
        loginServer(), loginEnvelope(), loginKeyPair(), loginServer().walletKeys());
    return role;
}

// The shell as the app delegate gives it: a window whose root stands for the tab bar, the last-login
// stamp, the push unbindings and the pops to the root, all recorded.
class RecordingShell : public KVLoginShell {
public:
    std::shared_ptr<platform::ui::ViewController> root;
    std::vector<double> lastLoginTimes;
    int pops = 0;
    int unfreezeAnalyses = 0;
    bool unfreezeSucceeds = true;

    void setLastLoginTime(double seconds) override { lastLoginTimes.push_back(seconds); }
    int pushUnbinds = 0;
    void unbindPushAccount() override { ++pushUnbinds; }
    std::shared_ptr<platform::ui::ViewController> tabBarViewController() override { return root; }
    void popToRootViewControllerImmediatelyWithAnimated(bool) override { ++pops; }
    int unFreezeFoundNotices = 0;
    void presentUnFreezeFound() override { ++unFreezeFoundNotices; }
    // The registration page, as the app's shell gives it.
    std::shared_ptr<platform::ui::ViewController> registrationPage() override
    {
        return RegisteViewController::create();
    }
    // The appeal page the login opens: a plain page standing for it, with the information it got.
    std::vector<platform::Value> appealInfos;
    std::shared_ptr<platform::ui::ViewController> appealPage;
    std::shared_ptr<platform::ui::ViewController> unfreezeAppealPage(const platform::Value& info) override
    {
        appealInfos.push_back(info);
        appealPage = platform::ui::ViewController::create();
        return appealPage;
    }
    void analysisUnfreezeInfo(const platform::Value& info, UnfreezeFinish finish) override
    {
        ++unfreezeAnalyses;
        if (finish)
            finish(unfreezeSucceeds, platform::Value::dictionary({ { "appeal", info["accountNo"] } }));
    }
};

// Every request goes to the sandbox over HTTPS with its test CA; the demo account is seeded in a
// fresh store; the session, settings and cookies start empty; the network reads as reachable.
class LoginFlowTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::UserDefaults::resetStandard();
        Config::currentConfig().relaunch();
        UserCenter::defaultCenter().reset();
        CommandManage::sharedInstance().reset();
        auto& server = loginServer();
        server.clearFaults();
        server.clearLog();
        server.removeHandlers();
        server.store().reset();
        loginEnvelope().clear();
        loginRole().setSessionLifetime(sandbox::LoginRole::kDefaultSessionLifetime);
        loginRole().install();
        ASSERT_TRUE(loginRole().seedAccount(sandbox::LoginRole::demoAccount()));
        loginEnvelope().installEchoOperation(server, sandbox::HostRole::BackEnd, kEcho);

        KVRemoteAPIEnvObject::shareInstance().reset();
        KVRemoteAPIEnvObject::shareInstance().setTestPublicKey(server.walletKeys()->publicKeyBase64());
        KVRemoteAPIEnvObject::shareInstance().setProductionPublicKey(server.walletKeys()->publicKeyBase64());
        KVNetworkSettings::setBackEndBaseURL(server.baseURL(sandbox::HostRole::BackEnd, true));
        KVNetworkSettings::setPassportBaseURL(server.baseURL(sandbox::HostRole::Passport, true));
        KVNetworkSettings::setPayPassportBaseURL(server.baseURL(sandbox::HostRole::PaymentServer, true));
        KVLoginSettings::reset();
        KVLoginSettings::setLoginPublicKey(loginKeyPair()->publicKeyBase64());
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities(
            { server.trustedAuthority() });
        platform::net::HTTPCookieStorage::shared().deleteAllCookies();

        platform::Injector::defaultInjector().reset();
        shell_ = std::make_shared<RecordingShell>();
        platform::Injector::defaultInjector().bind<KVLoginShell>(shell_);
        platform::net::Reachability::shared().setStatus(
            platform::net::Reachability::Status::ReachableViaWiFi);
        KVNetworkStatusManager::sharedInstance().startMonitoring();
    }
    void TearDown() override
    {
        if (window_)
            window_->setHidden(true);
        window_.reset();
        shell_->root.reset();
        // A reachability change may have put up the no-network alert.
        BBAlertView::reset();
        platform::Injector::defaultInjector().reset();
        CommandManage::sharedInstance().reset();
        loginServer().removeHandlers();
        platform::net::HTTPCookieStorage::shared().deleteAllCookies();
        platform::net::URLSessionConfiguration::setDefaultAdditionalTrustedAuthorities({});
        KVNetworkStatusManager::sharedInstance().reset();
        platform::net::Reachability::shared().setStatus(std::nullopt);
        KVRemoteAPIEnvObject::shareInstance().reset();
        KVNetworkSettings::reset();
        KVLoginSettings::reset();
        UserCenter::defaultCenter().reset();
        PlatformTest::TearDown();
    }

    // A window with a root page standing for the tab bar.
    std::shared_ptr<platform::ui::ViewController> showRoot()
    {
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        shell_->root = platform::ui::ViewController::create();
        window_->setRootViewController(shell_->root);
        window_->makeKeyAndVisible();
        runMainUntilIdle();
        return shell_->root;
    }

    bool hasCookie(const std::string& name) const
    {
        for (const auto& cookie : platform::net::HTTPCookieStorage::shared().cookies()) {
            if (cookie.name() == name)
                return true;
        }
        return false;
    }

    static constexpr const char* kEcho = "/ridozaze/test/echo.do";

    std::shared_ptr<RecordingShell> shell_;
    std::shared_ptr<platform::ui::ApplicationWindow> window_;
};

} // namespace logintest
