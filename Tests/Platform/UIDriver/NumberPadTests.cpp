/*
 * Checks which keys the on-screen pads offer and what they type, by tapping keys through the
 * driver and reading the field's text back. A shared helper sets the keyboard type, focuses the
 * field and taps the keys in order. The tests then ask the shared keyboard which pad is up, so
 * each one must focus a field first.
 */
#include "DriverTestSupport.h"

#include "Platform/UI/Keyboard.h"
#include "Platform/UI/TextField.h"

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using testsupport::DriverTest;

class NumberPadTest : public DriverTest {
protected:
    void SetUp() override
    {
        DriverTest::SetUp();
        page = ViewController::create();
        window = showWindow(page);
        field = TextField::create({ { 20, 100 }, { 280, 40 } });
        page->view()->addSubview(field);
        driver->runUntilIdle();
    }
    // Focuses the field with that keyboard and taps each key of `keys` on the screen's pad.
    std::string typeOnPad(KeyboardType type, const std::vector<std::string>& keys)
    {
        // Emptied first, so the returned text comes from these keys alone; the type is set before
        // the tap that brings the pad up.
        field->setText("");
        field->setKeyboardType(type);
        EXPECT_TRUE(driver->tap(field));
        // The pad slides in, so the keys are tapped only after its animation time has passed.
        driver->advance(Keyboard::animationDuration);
        for (const auto& key : keys)
            EXPECT_TRUE(driver->tapKey(key)) << "no key " << key << " on the pad";
        return field->text();
    }

    std::shared_ptr<ViewController> page;
    std::shared_ptr<ApplicationWindow> window;
    std::shared_ptr<TextField> field;
};

TEST_F(NumberPadTest, TheDecimalPadTypesAnAmountWithItsPoint)
{
    EXPECT_EQ(typeOnPad(KeyboardType::DecimalPad, { "1", "2", ".", "5", "0" }), "12.50");
    auto pad = Keyboard::shared().keyboardView();
    ASSERT_TRUE(pad);
    EXPECT_NE(pad, Keyboard::shared().systemKeyboardView());
    // Its point is where the number pad leaves its corner free, so no field adds a key over it.
    auto point = driver->findByText(".");
    ASSERT_TRUE(point);
    auto slot = Keyboard::numberPadEmptySlot();
    // The key's middle is converted into the pad's coordinates, since its bounds are relative to
    // itself.
    auto centre = point->convertPointToView(
        { point->bounds().size.width / 2, point->bounds().size.height / 2 }, pad.get());
    EXPECT_TRUE(slot.contains(centre)) << centre.x << "," << centre.y;
    EXPECT_EQ(Keyboard::shared().numberPadView(), nullptr);
    driver->saveScreenshot(outputPath("decimal-pad.png"));
}

TEST_F(NumberPadTest, TheNumberPadKeepsItsCornerFreeAndDeletesOnScreen)
{
    // The text goes "7", "70", back to "7" after the delete key, then "79".
    EXPECT_EQ(typeOnPad(KeyboardType::NumberPad, { "7", "0", "⌫", "9" }), "79");
    ASSERT_TRUE(Keyboard::shared().numberPadView());
    // This pad has no point key, so the tap reports false and the text stays as it was.
    EXPECT_FALSE(driver->tapKey("."));
    EXPECT_EQ(field->text(), "79");
}

TEST_F(NumberPadTest, MovingFromADecimalToANumberFieldSwapsThePads)
{
    auto other = TextField::create({ { 20, 160 }, { 280, 40 } });
    other->setKeyboardType(KeyboardType::NumberPad);
    page->view()->addSubview(other);
    EXPECT_EQ(typeOnPad(KeyboardType::DecimalPad, { "3", "." }), "3.");
    ASSERT_TRUE(driver->tap(other));
    driver->runUntilIdle();
    EXPECT_TRUE(Keyboard::shared().numberPadView());
    EXPECT_FALSE(driver->tapKey("."));
    // Focused by a direct tap, because typeOnPad would clear the "3." that the last step builds
    // on.
    ASSERT_TRUE(driver->tap(field));
    driver->runUntilIdle();
    EXPECT_EQ(Keyboard::shared().numberPadView(), nullptr);
    EXPECT_TRUE(driver->tapKey("4"));
    // The "4" is added to the kept "3.", which shows that changing pads lost no text and sent no
    // key to the other field.
    EXPECT_EQ(field->text(), "3.4");
    EXPECT_EQ(other->text(), "");
}

} // namespace
} // namespace platform::ui
