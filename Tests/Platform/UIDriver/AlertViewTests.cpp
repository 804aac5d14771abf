#include "DriverTestSupport.h"

#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using testsupport::DriverTest;
using ::testing::ElementsAre;

class RecordingAlertDelegate : public AlertViewDelegate {
public:
    std::vector<std::string> calls;
    void clickedButtonAtIndex(AlertView&, long i) override { calls.push_back("clicked:" + std::to_string(i)); }
    void willDismissWithButtonIndex(AlertView&, long i) override { calls.push_back("will:" + std::to_string(i)); }
    void didDismissWithButtonIndex(AlertView&, long i) override { calls.push_back("did:" + std::to_string(i)); }
};

class AlertTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        page = ViewController::create();
        window = showWindow(page);
    }
    std::shared_ptr<ViewController> page;
    std::shared_ptr<ApplicationWindow> window;
};

TEST_F(AlertTest, TappedButtonTellsTheDelegateItsIndexThenDismissesOnTheClock)
{
    auto delegate = std::make_shared<RecordingAlertDelegate>();
    {
        auto alert = AlertView::create("system-info", "Pay now?", delegate, std::string("Cancel"), {"OK"});
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
        alert->show();
    }
    // Shown above the app, as the key window, visible to the driver.
    auto windows = Application::shared().windows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.back()->windowLevel(), WindowLevelAlert);
    EXPECT_EQ(Application::shared().keyWindow(), windows.back());
    windows.clear();
    EXPECT_NE(driver->findByText("Pay now?"), nullptr);
    EXPECT_NE(driver->describeScreen().find("Alert \"system-info\" \"Pay now?\" buttons: [Cancel] [OK]"),
              std::string::npos);
    // The page underneath is covered.
    EXPECT_TRUE(driver->tapAlertButton("OK"));
    EXPECT_THAT(delegate->calls, ElementsAre("clicked:1", "will:1"));
    driver->advance(0.25);
    EXPECT_THAT(delegate->calls, ElementsAre("clicked:1", "will:1", "did:1"));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(Application::shared().windows().size(), 1u);
    EXPECT_EQ(Application::shared().keyWindow(), window);
}

TEST_F(AlertTest, ALaterAlertCoversTheEarlierOneUntilItIsDismissed)
{
    auto first = AlertView::create("First", "", {}, std::string("Close"));
    auto second = AlertView::create("Second", "", {}, std::nullopt, {"A", "B", "C"});
    first->show();
    second->show();
    EXPECT_EQ(driver->findByText("First"), nullptr);
    EXPECT_NE(driver->findByText("Second"), nullptr);
    EXPECT_FALSE(driver->tapAlertButton("Close"));
    EXPECT_TRUE(driver->tapAlertButton("C"));
    driver->advance(0.25);
    EXPECT_NE(driver->findByText("First"), nullptr);
    EXPECT_TRUE(driver->tapAlertButton("Close"));
    driver->advance(0.25);
    EXPECT_FALSE(first->isVisible());
}

TEST_F(AlertTest, DismissingFromCodeSkipsClicked)
{
    auto delegate = std::make_shared<RecordingAlertDelegate>();
    auto alert = AlertView::create("T", "M", delegate, std::string("Cancel"));
    alert->show();
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_THAT(delegate->calls, ElementsAre("will:0", "did:0"));
    EXPECT_FALSE(alert->isVisible());
}

TEST_F(AlertTest, ActionSheetOrdersDestructiveOthersThenCancel)
{
    struct Delegate : ActionSheetDelegate {
        long clicked = -1;
        void clickedButtonAtIndex(ActionSheet&, long i) override { clicked = i; }
    };
    auto delegate = std::make_shared<Delegate>();
    auto sheet = ActionSheet::create("Share", delegate, std::string("Cancel"), std::string("Delete"), {"Copy", "Mail"});
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "Mail");
    sheet->showInView(page->view());
    // The cancel button sits at the bottom.
    auto cancel = driver->findByText("Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_GT(platform::testing::UIDriver::screenCenter(*cancel).y, 500);
    EXPECT_TRUE(driver->tapAlertButton("Mail"));
    EXPECT_EQ(delegate->clicked, 2);
    driver->advance(0.25);
    EXPECT_TRUE(ActionSheet::visibleSheets().empty());
}

} // namespace
} // namespace platform::ui
