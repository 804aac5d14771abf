#pragma once

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Responder.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::ui::testsupport {

// Pages that write every lifecycle call into one shared log, as "<name>.<call>".
class LoggingController : public ViewController {
public:
    static std::shared_ptr<LoggingController> create(
        std::string name, std::shared_ptr<std::vector<std::string>> log)
    {
        auto controller = std::shared_ptr<LoggingController>(new LoggingController());
        controller->name_ = std::move(name);
        controller->log_ = std::move(log);
        controller->setTitle(controller->name_);
        return controller;
    }
    ~LoggingController() override
    {
        if (log_)
            log_->push_back(name_ + ".dealloc");
    }

    void willMoveToParentViewController(const std::shared_ptr<ViewController>& parent) override
    {
        record(parent ? "willMoveToParent" : "willMoveToNoParent");
    }
    void didMoveToParentViewController(const std::shared_ptr<ViewController>& parent) override
    {
        record(parent ? "didMoveToParent" : "didMoveToNoParent");
    }

protected:
    void loadView() override
    {
        record("loadView");
        ViewController::loadView();
    }
    void viewDidLoad() override { record("viewDidLoad"); }
    void viewWillAppear(bool) override { record("willAppear"); }
    void viewDidAppear(bool) override { record("didAppear"); }
    void viewWillDisappear(bool) override { record("willDisappear"); }
    void viewDidDisappear(bool) override { record("didDisappear"); }

private:
    LoggingController() = default;
    void record(const std::string& call) { log_->push_back(name_ + "." + call); }

    std::string name_;
    std::shared_ptr<std::vector<std::string>> log_;
};

// Each test starts with no windows, alerts or keyboard, and leaves none behind.
class ControllerTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        clean();
        log = std::make_shared<std::vector<std::string>>();
    }
    void TearDown() override
    {
        clean();
        PlatformTest::TearDown();
    }
    static void clean()
    {
        if (auto first = Responder::firstResponder())
            first->resignFirstResponder();
        AlertView::removeAll();
        ActionSheet::removeAll();
        Keyboard::shared().reset();
        Application::shared().reset();
        Screen::mainScreen().reset();
    }
    std::shared_ptr<LoggingController> page(const std::string& name)
    {
        return LoggingController::create(name, log);
    }
    std::shared_ptr<ApplicationWindow> showWindow(const std::shared_ptr<ViewController>& root)
    {
        auto window = ApplicationWindow::create(Screen::mainScreen().bounds());
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        return window;
    }
    // The log since the last take, which is then cleared.
    std::vector<std::string> take()
    {
        auto out = *log;
        log->clear();
        return out;
    }

    std::shared_ptr<std::vector<std::string>> log;
};

} // namespace platform::ui::testsupport
