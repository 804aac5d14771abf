#pragma once

#include "Tests/Src/Application/MineTabRoads.h"
#include "Tests/Src/Application/AppSandboxSupport.h"
#include "Tests/Src/LoginAndUserInfo/LoginPageDriving.h"

#include "KVCommonLibs/KVShared/Database/DatabaseManager.h"
#include "Platform/UI/NavigationController.h"
#include "Sandbox/Backend/Register/RegisterRole.h"
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"

#include "Platform/Foundation/Logger.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace registertest {

inline sandbox::RegisterRole& appRegisterRole()
{
    static sandbox::RegisterRole role(apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole());
    return role;
}

// Every log line written while it is installed, to show that secrets stay out of them.
class CapturedLog : public platform::Logger::Sink {
public:
    static std::shared_ptr<CapturedLog> install()
    {
        auto sink = std::make_shared<CapturedLog>();
        sink->setSelf(sink);
        platform::Logger::addSink(sink, platform::LogLevel::All);
        return sink;
    }
    ~CapturedLog() override = default;
    void remove() { platform::Logger::removeSink(shared()); }
    // The first line holding `secret`, or "" when none does.
    std::string lineWith(const std::string& secret) const
    {
        std::lock_guard lock(mutex_);
        for (const auto& line : lines_)
            if (!secret.empty() && line.find(secret) != std::string::npos)
                return line;
        return {};
    }
    size_t size() const
    {
        std::lock_guard lock(mutex_);
        return lines_.size();
    }
    void setSelf(const std::shared_ptr<CapturedLog>& self) { self_ = self; }

protected:
    void write(const platform::LogMessage& message, const std::string& line) override
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(line + " " + message.message);
    }

private:
    std::shared_ptr<CapturedLog> shared() const { return self_.lock(); }
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::weak_ptr<CapturedLog> self_;
};

// The real app against the sandbox with the registration and password roles installed, opened on the
// login page from the "我的" tab's head row "立即登录".
class RegisterFlowTest : public apptest::AppSandboxTest {
protected:
    void SetUp() override
    {
        AppSandboxTest::SetUp();
        appRegisterRole().install();
        DatabaseManager::releaseManager();
    }
    void TearDown() override
    {
        AppSandboxTest::TearDown();
        DatabaseManager::releaseManager();
    }

    std::shared_ptr<LoginViewController> openLoginPage()
    {
        if (!delegate_) {
            EXPECT_TRUE(launch());
            EXPECT_TRUE(passPictureGuide());
            runMainUntilIdle();
        }
        // Signing in starts on the "我的" tab.
        EXPECT_TRUE(minetab::openLogin(driver())) << driver().describeScreen();
        advance(1);
        runMainUntilIdle();
        auto page = std::dynamic_pointer_cast<LoginViewController>(driver().topPage());
        EXPECT_TRUE(page) << driver().describeScreen();
        if (!page)
            return page;
        EXPECT_TRUE(runMainUntil([&] { return !page->isCheckingVerify(); }));
        return page;
    }

    // Waits until the page on top is of type T.
    template <class T> std::shared_ptr<T> waitForTop(double seconds = 30)
    {
        std::shared_ptr<T> found;
        runMainUntil(
            [&] {
                found = std::dynamic_pointer_cast<T>(driver().topPage());
                return found != nullptr;
            },
            seconds);
        runMainUntilIdle();
        return found;
    }

    bool typeInto(const std::shared_ptr<platform::ui::View>& field, const std::string& text)
    {
        return driver().tap(field) && driver().typeText(text);
    }
};

} // namespace registertest
