#include "Platform/UI/Application.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/ApplicationDelegate.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace platform::ui {
namespace {

// A delegate holding its window, as an app's delegate does. Were it destroyed at exit, its window
// would go with it and call into the application while that is being torn down.
class HoldingWindowDelegate : public ApplicationDelegate {
public:
    std::shared_ptr<ApplicationWindow> window;
    ~HoldingWindowDelegate() override
    {
        static const char message[] = "the delegate was destroyed at exit\n";
        (void)!::write(2, message, sizeof message - 1);
        std::_Exit(3);
    }
};

// Runs in a fresh process (the "threadsafe" style re-executes the test binary), so exit is real.
class ApplicationExitTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(ApplicationExitTest, TheProcessExitsCleanlyWithADelegateHoldingWindows)
{
    EXPECT_EXIT(
        {
            auto delegate = std::make_shared<HoldingWindowDelegate>();
            delegate->window = ApplicationWindow::create(Screen::mainScreen().bounds());
            delegate->window->makeKeyAndVisible();
            auto overlay = ApplicationWindow::create(Screen::mainScreen().bounds());
            overlay->setHidden(false);
            const auto* key = delegate->window.get();
            Application& application = Application::shared();
            application.setDelegate(delegate);
            application.launch();
            application.terminate();
            delegate.reset();
            // Only the application holds the delegate now; exit runs every static's destructor.
            std::exit(application.windows().size() == 2 && application.keyWindow().get() == key ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace platform::ui
