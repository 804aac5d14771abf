/*
 * Shows alert views and one action sheet in a real window, taps and types through the driver, and
 * compares what the delegate was told with the expected calls. The recording delegates turn
 * callbacks into strings in one list, so a single comparison covers order, button index and stray
 * calls. A tap is reported to the delegate at once, while an animated dismissal finishes only when
 * the test moves the driver's clock on, so checks on "did" entries, key window or keyboard come
 * after driver->advance. Field tests also follow the first responder, the keyboard and the
 * delegate's say over the first other button.
 */
#include "DriverTestSupport.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/TextField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using ::testing::ElementsAre;
using testsupport::DriverTest;

// Each callback leaves one "name:index" entry, so a tap on button 1 reads "clicked:1", "will:1",
// "did:1" once the dismissal is over.
class RecordingAlertDelegate : public AlertViewDelegate {
public:
    std::vector<std::string> calls;
    void clickedButtonAtIndex(AlertView&, long i) override
    {
        calls.push_back("clicked:" + std::to_string(i));
    }
    void willDismissWithButtonIndex(AlertView&, long i) override
    {
        calls.push_back("will:" + std::to_string(i));
    }
    void didDismissWithButtonIndex(AlertView&, long i) override
    {
        calls.push_back("did:" + std::to_string(i));
    }
};

class AlertTest : public DriverTest {
protected:
    void SetUp() override
    {
        // The base SetUp resets the UI and makes the driver, so it has to run before a window is
        // shown.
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
        // The cancel button takes index 0 when there is one and the other titles follow, which
        // makes "OK" index 1 here and in the recorded calls.
        auto alert = AlertView::create("system-info", "Pay now?", delegate, std::string("Cancel"), { "OK" });
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
        // The test's own pointer ends with this block, so the checks below also show that a
        // visible alert does not need its creator to hold it.
        alert->show();
    }
    // Shown above the app, as the key window, visible to the driver.
    auto windows = Application::shared().windows();
    // The page's window and the alert's. This is an ASSERT because back() on an empty list would
    // be undefined.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows.back()->windowLevel(), WindowLevelAlert);
    EXPECT_EQ(Application::shared().keyWindow(), windows.back());
    // Empties the local list so that it holds no window while the alert goes away and the windows
    // are counted again.
    windows.clear();
    EXPECT_NE(driver->findByText("Pay now?"), nullptr);
    EXPECT_NE(driver->describeScreen().find("Alert \"system-info\" \"Pay now?\" buttons: [Cancel] [OK]"),
        std::string::npos);
    // The page underneath is covered.
    EXPECT_TRUE(driver->tapAlertButton("OK"));
    // The click and the start of the dismissal are told within the tap. "did" must be missing
    // here, since the clock has not moved yet.
    EXPECT_THAT(delegate->calls, ElementsAre("clicked:1", "will:1"));
    driver->advance(0.25);
    EXPECT_THAT(delegate->calls, ElementsAre("clicked:1", "will:1", "did:1"));
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
    EXPECT_EQ(Application::shared().windows().size(), 1u);
    // With the alert's window gone, the page's window has to be key again without the test asking
    // for it.
    EXPECT_EQ(Application::shared().keyWindow(), window);
}

TEST_F(AlertTest, ALaterAlertCoversTheEarlierOneUntilItIsDismissed)
{
    auto first = AlertView::create("First", "", {}, std::string("Close"));
    // No cancel title is given, so this alert consists of other buttons only.
    auto second = AlertView::create("Second", "", {}, std::nullopt, { "A", "B", "C" });
    first->show();
    second->show();
    EXPECT_EQ(driver->findByText("First"), nullptr);
    EXPECT_NE(driver->findByText("Second"), nullptr);
    // The earlier alert is still up but covered, so its button cannot be reached and the driver
    // reports false. The same tap works once the later alert has gone.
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
    // Without animation both dismissal callbacks arrive inside this call, so the test does not
    // advance the clock. No button was touched, hence no "clicked" entry.
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_THAT(delegate->calls, ElementsAre("will:0", "did:0"));
    EXPECT_FALSE(alert->isVisible());
}

// Records what the delegate sees of the fields when a button is touched.
class FieldAlertDelegate : public AlertViewDelegate {
public:
    // This class does not override willDismissWithButtonIndex, so expected lists go straight from
    // "clicked" to "did".
    std::vector<std::string> calls;
    // When true, the first other button is allowed only while the first field has text. Set it
    // before show(), which already asks once.
    bool requireText = false;
    int asked = 0; // alertViewShouldEnableFirstOtherButton
    void clickedButtonAtIndex(AlertView& alert, long i) override
    {
        std::string entry = "clicked:" + std::to_string(i);
        // Walks the fields until textFieldAtIndex gives null, so the same code serves styles with
        // no, one or two fields. Two fields holding "a" and "b" give "clicked:1 [a] [b]". It reads
        // text(), so a secure field is recorded as typed, not as dots.
        for (long f = 0; auto field = alert.textFieldAtIndex(f); ++f)
            entry += " [" + field->text() + "]";
        calls.push_back(entry);
    }
    void didDismissWithButtonIndex(AlertView&, long i) override
    {
        calls.push_back("did:" + std::to_string(i));
    }
    bool alertViewShouldEnableFirstOtherButton(AlertView& alert) override
    {
        // Counted before the early return, so the number is right whether or not text is required.
        ++asked;
        if (!requireText)
            return true;
        auto field = alert.textFieldAtIndex(0);
        // An alert without a field counts as having no text, so the answer is false.
        return field && !field->text().empty();
    }
};

TEST_F(AlertTest, EachStyleHasItsFields)
{
    struct Case {
        AlertViewStyle style;
        // One entry per expected field, in index order. Its length is the field count, and
        // placeholders must be just as long because both are read with the same index.
        std::vector<bool> secure;
        std::vector<std::string> placeholders;
    };
    const Case cases[] = {
        { AlertViewStyle::Default, {}, {} },
        { AlertViewStyle::SecureTextInput, { true }, { "" } },
        { AlertViewStyle::PlainTextInput, { false }, { "" } },
        { AlertViewStyle::LoginAndPasswordInput, { false, true }, { "Login", "Password" } },
    };
    for (const Case& c : cases) {
        // Adds the style's number to a failure message, which would otherwise not tell which case
        // failed.
        SCOPED_TRACE(static_cast<int>(c.style));
        auto alert = AlertView::create("Title", "Message", {}, std::string("Cancel"), { "OK" });
        alert->setAlertViewStyle(c.style);
        EXPECT_EQ(alert->alertViewStyle(), c.style);
        for (std::size_t i = 0; i < c.secure.size(); ++i) {
            auto field = alert->textFieldAtIndex(static_cast<long>(i));
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->isSecureTextEntry(), c.secure[i]);
            EXPECT_EQ(field->placeholder(), c.placeholders[i]);
            EXPECT_TRUE(field->isDescendantOfView(alert.get()));
        }
        // One past the last field gives null instead of failing, and so does -1. For the default
        // style the size is 0, so this asks for index 0.
        EXPECT_EQ(alert->textFieldAtIndex(static_cast<long>(c.secure.size())), nullptr);
        EXPECT_EQ(alert->textFieldAtIndex(-1), nullptr);
    }
    // Back to the default style: the fields leave the alert.
    auto alert = AlertView::create("Title", "", {}, std::string("OK"));
    alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
    // Held here so that the field can still be examined after the alert has dropped it.
    auto field = alert->textFieldAtIndex(0);
    alert->setAlertViewStyle(AlertViewStyle::Default);
    EXPECT_EQ(alert->textFieldAtIndex(0), nullptr);
    EXPECT_FALSE(field->isDescendantOfView(alert.get()));
}

TEST_F(AlertTest, PlainTextAlertBringsUpTheKeyboardOnItsFieldAndTakesTyping)
{
    auto delegate = std::make_shared<FieldAlertDelegate>();
    auto alert = AlertView::create(
        "Remark", "Add a note to the transfer", delegate, std::string("Cancel"), { "OK" });
    alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
    // Choosing a style with a field does not raise the keyboard; showing the alert does.
    EXPECT_FALSE(Keyboard::shared().isVisible());
    alert->show();
    auto field = alert->textFieldAtIndex(0);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(field->isEditing());
    ASSERT_TRUE(Keyboard::shared().isVisible());
    // The keyboard lies over the alert, and the alert's box above the keyboard.
    EXPECT_GT(Keyboard::shared().window()->windowLevel(), WindowLevelAlert);
    EXPECT_EQ(Application::shared().windows().back(), Keyboard::shared().window());
    gfx::Rect keyboard = Keyboard::shared().frame();
    // Passing null as the target view gives a rect that can be compared with the keyboard's frame.
    // Since y grows downwards, maxY at or below the keyboard's minY in value means the field ends
    // above the keyboard.
    gfx::Rect fieldOnScreen = field->convertRectToView(field->bounds(), nullptr);
    EXPECT_LE(fieldOnScreen.maxY(), keyboard.minY());
    gfx::Rect okOnScreen
        = alert->buttonAtIndex(1)->convertRectToView(alert->buttonAtIndex(1)->bounds(), nullptr);
    EXPECT_LE(okOnScreen.maxY(), keyboard.minY());
    EXPECT_GT(fieldOnScreen.width(), 200);
    EXPECT_GE(fieldOnScreen.height(), 25);
    EXPECT_TRUE(driver->isVisible(*field));

    EXPECT_TRUE(driver->typeText("午饭 AA"));
    EXPECT_EQ(field->text(), "午饭 AA");
    // Removes only the last "A", which leaves "午饭 A" for the next character to follow.
    EXPECT_TRUE(driver->deleteBackward());
    EXPECT_TRUE(driver->typeText("制"));
    EXPECT_EQ(field->text(), "午饭 A制");
    EXPECT_NE(driver->describeScreen().find("\"午饭 A制\" [first responder]"), std::string::npos);

    EXPECT_TRUE(driver->tapAlertButton("OK"));
    // The field gives up first responder during the tap, before the dismissal has run its time.
    EXPECT_FALSE(field->isFirstResponder());
    driver->advance(0.3);
    EXPECT_THAT(delegate->calls, ElementsAre("clicked:1 [午饭 A制]", "did:1"));
    // Asked when shown and after each of the seven edits.
    EXPECT_EQ(delegate->asked, 8);
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(Application::shared().keyWindow(), window);
}

TEST_F(AlertTest, LoginAndPasswordMovesOnWithReturnAndSubmitsFromTheLastField)
{
    auto delegate = std::make_shared<FieldAlertDelegate>();
    auto alert = AlertView::create("Sign in", "", delegate, std::string("Cancel"), { "Sign in" });
    alert->setAlertViewStyle(AlertViewStyle::LoginAndPasswordInput);
    alert->show();
    auto login = alert->textFieldAtIndex(0);
    auto password = alert->textFieldAtIndex(1);
    ASSERT_TRUE(login && password);
    EXPECT_TRUE(login->isFirstResponder());
    // Both fields sit in the box, the login above the password.
    gfx::Rect loginOnScreen = login->convertRectToView(login->bounds(), nullptr);
    gfx::Rect passwordOnScreen = password->convertRectToView(password->bounds(), nullptr);
    // Allows the two boxes to overlap by up to half a point, so fields that share an edge still
    // pass.
    EXPECT_LE(loginOnScreen.maxY(), passwordOnScreen.minY() + 0.5);
    EXPECT_LE(passwordOnScreen.maxY(), Keyboard::shared().frame().minY());

    EXPECT_TRUE(driver->typeText("13800138000"));
    EXPECT_TRUE(driver->pressReturn());
    // Return in a field that has another after it only moves the focus. The keyboard stays up and
    // nothing is submitted.
    EXPECT_TRUE(password->isFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    EXPECT_TRUE(driver->typeText("s3cret!"));
    EXPECT_EQ(password->text(), "s3cret!");
    // The password shows as dots, on the screen and to the driver.
    EXPECT_EQ(password->displayedText(), "•••••••");
    EXPECT_EQ(driver->describeScreen().find("s3cret!"), std::string::npos);
    // A tap puts the caret back in the login field.
    EXPECT_TRUE(driver->tap(login));
    EXPECT_TRUE(login->isFirstResponder());
    // The focus has to go back to the last field first, because return in the login field would
    // move on instead of submitting.
    EXPECT_TRUE(driver->tap(password));
    EXPECT_TRUE(driver->pressReturn());
    driver->advance(0.3);
    // Return in the last field acts like a tap on the first other button, so the delegate sees
    // index 1 and both texts in field order.
    EXPECT_THAT(delegate->calls, ElementsAre("clicked:1 [13800138000] [s3cret!]", "did:1"));
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST_F(AlertTest, FirstOtherButtonFollowsTheDelegateAsTheTextChanges)
{
    auto delegate = std::make_shared<FieldAlertDelegate>();
    // Has to be set before show(), since the button's first state is settled there, with the field
    // still empty.
    delegate->requireText = true;
    auto alert = AlertView::create("Pay password", "", delegate, std::string("Cancel"), { "Pay" });
    alert->setAlertViewStyle(AlertViewStyle::SecureTextInput);
    alert->show();
    EXPECT_FALSE(alert->buttonAtIndex(1)->isEnabled());
    // The return key does not submit while the button is off, and a tap does not reach it.
    EXPECT_TRUE(driver->pressReturn());
    EXPECT_FALSE(driver->tapAlertButton("Pay"));
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(driver->typeText("1"));
    EXPECT_TRUE(alert->buttonAtIndex(1)->isEnabled());
    // Takes the text back to empty, which must switch the button off again: the delegate is asked
    // after deletions as well as after typing.
    EXPECT_TRUE(driver->deleteBackward());
    EXPECT_FALSE(alert->buttonAtIndex(1)->isEnabled());
    EXPECT_TRUE(driver->typeText("123456"));
    EXPECT_TRUE(driver->tapAlertButton("Pay"));
    driver->advance(0.3);
    // The earlier return and the refused tap left no entry, so the list starts with the one
    // accepted tap.
    EXPECT_THAT(delegate->calls, ElementsAre("clicked:1 [123456]", "did:1"));
}

TEST_F(AlertTest, AlertFieldsAreDrawnWithTheKeyboardOverTheDimming)
{
    auto alert = AlertView::create("Sign in", "Use your wallet account", {}, std::string("Cancel"), { "OK" });
    alert->setAlertViewStyle(AlertViewStyle::LoginAndPasswordInput);
    alert->show();
    EXPECT_TRUE(driver->typeText("zhang"));
    EXPECT_TRUE(driver->pressReturn());
    EXPECT_TRUE(driver->typeText("pw"));
    auto screen = driver->snapshotScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(driver->saveScreenshot(outputPath("UIDriver/AlertLoginAndPassword.png")));
    double scale = screen->scale();
    // Layout is measured in points and the snapshot in pixels, so both coordinates are multiplied
    // by the scale: at scale 2 the point (10, 20) is pixel (20, 40).
    auto pixel = [&](gfx::Point p) {
        return screen->colorAtPixel(static_cast<int>(p.x * scale), static_cast<int>(p.y * scale));
    };
    // The field box is white, not dimmed; the keyboard is not dimmed by the alert either.
    auto login = alert->textFieldAtIndex(0);
    gfx::Rect loginOnScreen = login->convertRectToView(login->bounds(), nullptr);
    // Sampled 8 points in from the right edge at half height, clear of the short text, which
    // starts at the left.
    gfx::Color fieldColor = pixel({ loginOnScreen.maxX() - 8, loginOnScreen.midY() });
    EXPECT_GT(fieldColor.red(), 0.95);
    gfx::Rect keyboard = Keyboard::shared().frame();
    gfx::Color keyboardColor = pixel({ 2, keyboard.minY() + 2 });
    // Accepts red from 0.79 to 0.85. A dimming layer over the keyboard would darken it below that
    // range.
    EXPECT_NEAR(keyboardColor.red(), 0.82, 0.03);
    // Typed text is drawn: dark pixels in the login field's text area.
    bool ink = false;
    // Scans the first 40 points of the field in half-point steps and stops at the first dark
    // pixel. Four points are left out at the top and bottom so that those edges of the box cannot
    // pass for text.
    for (double x = loginOnScreen.minX(); x < loginOnScreen.minX() + 40 && !ink; x += 0.5) {
        for (double y = loginOnScreen.minY() + 4; y < loginOnScreen.maxY() - 4 && !ink; y += 0.5)
            ink = pixel({ x, y }).red() < 0.3;
    }
    EXPECT_TRUE(ink);
}

TEST_F(AlertTest, ActionSheetOrdersDestructiveOthersThenCancel)
{
    struct Delegate : ActionSheetDelegate {
        // Starts at -1, which is no button's index, so a missing callback cannot look like a tap
        // on button 0.
        long clicked = -1;
        void clickedButtonAtIndex(ActionSheet&, long i) override { clicked = i; }
    };
    auto delegate = std::make_shared<Delegate>();
    // The cancel title is passed before the destructive one, but the indexes run the other way:
    // "Delete" 0, "Copy" 1, "Mail" 2, "Cancel" 3.
    auto sheet = ActionSheet::create(
        "Share", delegate, std::string("Cancel"), std::string("Delete"), { "Copy", "Mail" });
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->firstOtherButtonIndex(), 1);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(2), "Mail");
    sheet->showInView(page->view());
    // The cancel button sits at the bottom.
    auto cancel = driver->findByText("Cancel");
    ASSERT_NE(cancel, nullptr);
    EXPECT_GT(platform::testing::UIDriver::screenCenter(*cancel).y, 500);
    // The driver's alert tap reaches the buttons of action sheets too.
    EXPECT_TRUE(driver->tapAlertButton("Mail"));
    EXPECT_EQ(delegate->clicked, 2);
    driver->advance(0.25);
    EXPECT_TRUE(ActionSheet::visibleSheets().empty());
}

} // namespace
} // namespace platform::ui
