#pragma once

#include "Tests/Src/CreditCardRepayment/RepaymentTestSupport.h"
#include "Tests/Sandbox/HandlerOverride.h"

#include "KVRedPaper/Controller/KVRedpaperMyLaunchViewController.h"
#include "KVRedPaper/Model/KVRedPaperLaunchConfigDTO.h"
#include "KVRedPaper/Model/KVRedPaperShareVersionDTO.h"
#include "KVRedPaper/Module/KVRedPaperControl.h"
#include "KVRedPaper/Module/KVRedPaperSettings.h"
#include "KVRedPaper/Service/KVRedPaperService.h"
#include "Sandbox/RedPaper/RedPaperRole.h"

#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/NavigationController.h"

#include <optional>
#include <string>

namespace redpapertest {

// What one service call answered.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::optional<std::string> code;
    std::optional<std::string> message;
    bool done() const { return successes + failures > 0; }
    KVRedPaperService::Failure failure()
    {
        return [this](const std::optional<std::string>& c, const std::optional<std::string>& m) {
            ++failures;
            code = c;
            message = m;
        };
    }
};

// The real app's services against the sandbox's red-packet host over HTTPS, with the demo data; the
// module's production base points at that host, as the app host does.
class RedPaperAppTest : public repaytest::RepaymentAppTest {
protected:
    void SetUp() override
    {
        RepaymentAppTest::SetUp();
        auto& server = apptest::appServer();
        sandbox::RedPaperRole::install(server, apptest::appEnvelope());
        ASSERT_TRUE(sandbox::RedPaperRole::seedDemo(store(), demo().loginName, kOtherAlias));
        KVRedPaperSettings::reset();
        KVRedPaperSettings::setBaseURLOfEnvironment(
            3, server.baseURL(sandbox::HostRole::RedPaper, true) + sandbox::RedPaperRole::kBasePath);
        KVRedPaperControl::resetEnvironment();
        KVRedPaperLaunchConfigDTO::sharedInstance().reset();
        KVRedPaperShareVersionDTO::sharedInstance().setShareVersion(1);
    }
    void TearDown() override
    {
        KVRedPaperSettings::reset();
        KVRedPaperControl::resetEnvironment();
        RepaymentAppTest::TearDown();
    }

    // The last request to a path of the red-packet host, and its opened data.
    static std::optional<sandbox::SandboxRequest> lastRequest(const std::string& path)
    {
        return apptest::appServer().lastRequest(
            sandbox::HostRole::RedPaper, std::string(sandbox::RedPaperRole::kBasePath) + path);
    }
    static platform::Value lastFields(const std::string& path)
    {
        auto request = lastRequest(path);
        if (!request)
            return {};
        return apptest::appEnvelope().openData(*request).value_or(platform::Value());
    }
    // Replaces one operation's answer by a fixed JSON reply.
    static void answer(const std::string& path, const platform::Value& reply)
    {
        sandboxtest::overrideHandler(apptest::appServer(), sandbox::HostRole::RedPaper, "GET",
            std::string(sandbox::RedPaperRole::kBasePath) + path,
            [reply](const sandbox::SandboxRequest&) { return sandbox::SandboxReply::json(reply); });
    }
    // Types into the field with that accessibility id, a moment after the tap that focuses it.
    bool typeInto(const std::string& identifier, const std::string& text)
    {
        auto field = driver().findByAccessibilityId(identifier);
        if (!field || !driver().tap(field))
            return false;
        advance(0.3);
        return driver().typeText(text);
    }
    bool wait(const Outcome& outcome)
    {
        return runMainUntil([&] { return outcome.done(); }, 30);
    }

    static constexpr const char* kOtherAlias = "13700137000";
};

// The same, with the pages under test on a navigation stack of their own in a key window, and no
// alert or share left from before.
class RedPaperOwnStackTest : public RedPaperAppTest {
protected:
    void openOwnStack()
    {
        window_ = platform::ui::ApplicationWindow::create({ 0, 0, 320, 568 });
        navigation_ = platform::ui::NavigationController::create();
        window_->setRootViewController(navigation_);
        window_->makeKeyAndVisible();
        platform::ui::AlertView::removeAll();
        ShareKit::sharedInstance().clearShares();
    }
    // The launch form pushed on the stack, once it has asked its person-type configuration, then three
    // seconds for its answers.
    std::shared_ptr<KVRedpaperMyLaunchViewController> openForm()
    {
        auto form = KVRedpaperMyLaunchViewController::create();
        navigation_->pushViewController(form, false);
        runMainUntil([&] { return lastRequest("hbTaskSaloon/queryPersonTypeConfig.do").has_value(); }, 30);
        for (int i = 0; i < 6; ++i) {
            advance(0.5);
            runMainUntilIdle();
        }
        return form;
    }
    void TearDown() override
    {
        platform::ui::AlertView::removeAll();
        navigation_.reset();
        window_.reset();
        RedPaperAppTest::TearDown();
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

} // namespace redpapertest
