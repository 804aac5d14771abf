#include "KVCommonLibs/KVBase/Category/UIColor+KVAdditions.h"
#include "KVCommonLibs/KVBase/Category/UIColor+KVFoundationsdk.h"
#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"

#include "Platform/Graphics/Image.h"

#include "KVSharedTest.h"

#include <cstdio>

using platform::gfx::Color;
using platform::gfx::Image;
using platform::gfx::Size;

namespace {

class ColorAndImageTest : public KVSharedTest { };

std::uint32_t hexOf(const Color& color)
{
    return color.argb() & 0xFFFFFF;
}

TEST_F(ColorAndImageTest, RGBHexIgnoresHighBits)
{
    Color c = UIColorKVAdditions::colorWithRGBHex(0x3E6193);
    EXPECT_DOUBLE_EQ(c.red(), 62 / 255.0);
    EXPECT_DOUBLE_EQ(c.green(), 97 / 255.0);
    EXPECT_DOUBLE_EQ(c.blue(), 147 / 255.0);
    EXPECT_EQ(UIColorKVAdditions::colorWithRGBHex(0x1FF0000), Color(1, 0, 0, 1));
    EXPECT_EQ(UIColorKVFoundationsdk::colorWithRGBHex(0xAB2E8FFD),
        UIColorKVFoundationsdk::colorWithRGBHex(0x2E8FFD));
}

TEST_F(ColorAndImageTest, FoundationHexReaderFollowsThePlatformScanner)
{
    struct Case {
        std::string text;
        std::optional<std::uint32_t> hex;
    };
    for (const Case& c : { Case { "f2f2f2", 0xF2F2F2 }, Case { "F2F2F2", 0xF2F2F2 },
             Case { " f2f2f2", 0xF2F2F2 }, Case { "0xf2f2f2", 0xF2F2F2 }, Case { "f2f2f2zz", 0xF2F2F2 },
             Case { "#f2f2f2", std::nullopt }, Case { "", std::nullopt }, Case { "123456789", 0xFFFFFF } }) {
        auto color = UIColorKVAdditions::colorWithHexString(c.text);
        ASSERT_EQ(color.has_value(), c.hex.has_value()) << c.text;
        if (color) {
            EXPECT_EQ(hexOf(*color), *c.hex) << c.text;
        }
    }
}

TEST_F(ColorAndImageTest, AppHexReaderTrimsDropsPrefixesAndNeedsSixCharacters)
{
    struct Case {
        std::string text;
        enum { Colour, Clear, None } kind;
        std::uint32_t hex = 0;
    };
    for (const Case& c :
        { Case { "#2e8ffd", Case::Colour, 0x2E8FFD }, Case { "  2E8FFD \n", Case::Colour, 0x2E8FFD },
            Case { "0X2E8FFD", Case::Colour, 0x2E8FFD }, Case { "0x2e8ffd", Case::Colour, 0x2E8FFD },
            Case { "#2e8f", Case::Clear }, Case { "0X#12345", Case::Clear }, Case { "#1234567", Case::Clear },
            Case { "GGGGGG", Case::None }, Case { "12GG34", Case::Colour, 0x12 } }) {
        auto color = UIColorKVFoundationsdk::colorWithHexString(c.text);
        switch (c.kind) {
        case Case::None:
            EXPECT_FALSE(color) << c.text;
            break;
        case Case::Clear:
            ASSERT_TRUE(color) << c.text;
            EXPECT_TRUE(color->isClear()) << c.text;
            break;
        case Case::Colour:
            ASSERT_TRUE(color) << c.text;
            EXPECT_EQ(color->alpha(), 1) << c.text;
            EXPECT_EQ(hexOf(*color), c.hex) << c.text;
            break;
        }
    }
}

TEST_F(ColorAndImageTest, CssNamesAreWholeCaseSensitiveKeywords)
{
    const std::string& table = UIColorKVAdditions::cssColorTable();
    EXPECT_EQ(table.rfind(",aliceblue#f0f8ff,antiquewhite#faebd7,", 0), 0u);
    EXPECT_EQ(std::count(table.begin(), table.end(), '#'), 147);
    EXPECT_EQ(hexOf(*UIColorKVAdditions::colorWithCssName("red")), 0xFF0000u);
    EXPECT_EQ(hexOf(*UIColorKVAdditions::colorWithCssName("grey")), 0x808080u);
    EXPECT_EQ(hexOf(*UIColorKVAdditions::colorWithCssName("gray")), 0x808080u);
    EXPECT_EQ(hexOf(*UIColorKVAdditions::colorWithCssName("blue")), 0x0000FFu);
    EXPECT_FALSE(UIColorKVAdditions::colorWithCssName("Red"));
    EXPECT_FALSE(UIColorKVAdditions::colorWithCssName("rebeccapurple"));
    EXPECT_FALSE(UIColorKVAdditions::colorWithCssName("lue"));
}

TEST_F(ColorAndImageTest, ImageTypeByFirstByte)
{
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::optional<std::string> type;
    };
    for (const Case& c : { Case { { 0x47, 0x49, 0x46 }, "gif" }, Case { { 0x89, 0x50 }, "png" },
             Case { { 0xFF, 0xD8 }, "jpg" }, Case { { 0x42, 0x4D }, "bmp" }, Case { { 0x4D, 0x4D }, "tiff" },
             Case { { 0x49, 0x49 }, std::nullopt }, Case { {}, std::nullopt } }) {
        platform::Data data(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(typeForImageData(data), c.type);
    }
}

TEST_F(ColorAndImageTest, StretchableBundleImagesAndTheirFolder)
{
    EXPECT_FALSE(streImageNamed(""));
    auto image = streImageNamed("alert_do.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->leftCapWidth(), static_cast<long>(image->size().width / 2));
    EXPECT_EQ(image->topCapHeight(), static_cast<long>(image->size().height / 2));
    auto capped = streImageNamed("alert_do.png", 10.7, 3.2);
    EXPECT_EQ(capped->leftCapWidth(), 10);
    EXPECT_EQ(capped->topCapHeight(), 3);
    EXPECT_FALSE(streImageNamed("no_such_picture.png"));
    // Every picture the foundation loads by name is in the common library's folder.
    std::vector<std::string> names
        = { "order_backbtn_icon", "alert_bg.png", "alert_cancel.png", "alert_do.png", "KValert_bg.png",
              "alert_title_bg.png", "alert_title_tip.png", "concave_line.png", "KVAlertButton_left.png",
              "KVAlertButton_right.png", "KVAlertButton_pressed_left.png", "KVAlertButton_pressed_right.png",
              "KValert_do_button.png", "KValert_do_pressed.png", "alert_close_btn.png",
              "alert_message_lbg.png", "refresh_arrow.png", "more_big_icon", "home_plane_nav_backgound.png",
              "tableview_background.png", "login_cell_background.png", "tip_cell_background.png" };
    for (int i = 0; i < 20; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "1_000%02d", i);
        names.push_back(name);
    }
    for (const auto& name : names)
        EXPECT_TRUE(kvCommonImage(name)) << name;
    EXPECT_EQ(kvCommonImage("1_00000")->size(), Size(80, 30));
}

TEST_F(ColorAndImageTest, BlurBelowOnePixelIsAnUnblurredCopyAndLevelsAreClamped)
{
    std::vector<std::uint32_t> pixels(20 * 20, 0xFF000000);
    pixels[10 * 20 + 10] = 0xFFFFFFFF;
    auto dot = Image::fromPixels(20, 20, pixels.data());
    auto copy = blurryImage(*dot, 0.01);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->colorAtPixel(10, 10), Color(1, 1, 1, 1));
    EXPECT_NE(copy.get(), dot.get());

    auto blurred = blurryImage(*dot, 0.05); // b 5, kernel 3
    ASSERT_TRUE(blurred);
    EXPECT_EQ(blurred->size(), Size(20, 20));
    EXPECT_NEAR(blurred->colorAtPixel(10, 10).red(), 1.0 / 9, 0.02);
    EXPECT_NEAR(blurred->colorAtPixel(11, 11).red(), 1.0 / 9, 0.02);
    EXPECT_EQ(blurred->colorAtPixel(12, 12).red(), 0);

    auto strong = blurryImage(*dot, 7); // out of range: kernel 49
    EXPECT_LT(strong->colorAtPixel(10, 10).red(), 0.01);
}

TEST_F(ColorAndImageTest, ScalingKeepsTheRulesOfEachOperation)
{
    auto wide = imageWithColor(Color(1, 0, 0, 1), { 100, 50 });
    ASSERT_TRUE(wide);
    EXPECT_EQ(imageByScalingToSize(wide, { 200, 200 }), wide);
    EXPECT_EQ(imageByScalingToSize(wide, { 50, 50 })->size(), Size(50, 25));
    EXPECT_EQ(imageByScalingAndCroppingForSize({ 100, 100 }, wide), wide);
    EXPECT_EQ(imageByScalingAndCroppingForSize({ 50, 50 }, wide)->size(), Size(50, 50));
    EXPECT_EQ(imageRotatedByDegrees(*wide, 90)->size(), Size(50, 100));

    auto banner = imageWithColor(Color(0, 0, 1, 1), { 300, 100 });
    auto square = resizeImage(banner, Size(100, 100));
    ASSERT_TRUE(square);
    EXPECT_EQ(square->size(), Size(100, 100));
    EXPECT_EQ(square->colorAtPixel(50, 50).blue(), 1);
    EXPECT_EQ(square->colorAtPixel(50, 5).alpha(), 0); // above the centred 100 x 33 picture

    auto fitted = imageByScalingProportionallyToSize(wide, { 100, 100 });
    EXPECT_EQ(fitted->colorAtPixel(50, 10).alpha(), 0);
    EXPECT_EQ(fitted->colorAtPixel(50, 50).red(), 1);
}

} // namespace

#include "KVCommonLibs/KVBase/Category/KVGraphics.h"

namespace {

TEST_F(ColorAndImageTest, RoundCornersBordersAndSolidImages)
{
    auto red = imageWithColor(Color(1, 0, 0, 1), { 40, 20 });
    auto round = ImageManipulator::makeRoundCornerImage(red, 10, 10);
    ASSERT_TRUE(round);
    EXPECT_EQ(round->size(), Size(40, 20));
    EXPECT_LT(round->colorAtPixel(0, 0).alpha(), 0.1);
    EXPECT_EQ(round->colorAtPixel(20, 10), Color(1, 0, 0, 1));
    auto square = ImageManipulator::makeRoundCornerImage(red, 0, 10);
    EXPECT_EQ(square->colorAtPixel(0, 0), Color(1, 0, 0, 1));
    EXPECT_FALSE(ImageManipulator::makeRoundCornerImage(nullptr, 4, 4));

    auto framed = ImageManipulator::imageWithBorderFromImage(red);
    // The 1-point line sits on the edge: half of it is inside the picture.
    EXPECT_NEAR(framed->colorAtPixel(20, 0).blue(), 0.5, 0.05);
    EXPECT_EQ(framed->colorAtPixel(20, 10), Color(1, 0, 0, 1));

    auto offset = KVGraphics::colorImage(Color(0, 1, 0, 1), { 10, 10, 30, 30 });
    ASSERT_TRUE(offset);
    EXPECT_EQ(offset->size(), Size(30, 30));
    EXPECT_EQ(offset->colorAtPixel(2, 2).alpha(), 0);
    EXPECT_EQ(offset->colorAtPixel(40, 40).green(), 1);
    auto gradient = KVGraphics::gradientImageWithTop(Color(1, 1, 1, 1), Color(0, 0, 0, 1), { 0, 0, 10, 100 });
    EXPECT_GT(gradient->colorAtPixel(5, 2).red(), gradient->colorAtPixel(5, 97).red());
}

} // namespace

#include "KVCommonLibs/KVBase/Category/UIButton+TouchBlock.h"
#include "Platform/UI/Button.h"

namespace {

TEST_F(ColorAndImageTest, TouchBlockReplacesTheBlockAndDisabledLookRestoresTheColour)
{
    auto button = platform::ui::Button::create({ 0, 0, 100, 40 });
    button->setBackgroundColor(Color(0, 0, 1, 1));
    std::vector<int> runs;
    addAction(button, [&](platform::ui::Button&) { runs.push_back(1); });
    addAction(button, [&](platform::ui::Button&) { runs.push_back(2); });
    button->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    EXPECT_EQ(runs, std::vector<int>({ 2 })); // one registration, running the current block once

    setDisable(*button, false); // never disabled: nothing changes
    EXPECT_TRUE(button->isEnabled());
    setDisable(*button, true);
    button->setBackgroundColor(Color(1, 0, 0, 1));
    setDisable(*button, true); // the first saved colour is kept
    EXPECT_TRUE(disable(*button));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->layer().borderWidth(), 1);
    setDisable(*button, false);
    EXPECT_EQ(button->backgroundColor(), Color(0, 0, 1, 1));
    EXPECT_EQ(button->layer().borderWidth(), 0);
}

} // namespace

namespace {

TEST_F(ColorAndImageTest, TouchBlockRegistersEachEventOnceAndLeavesOtherActionsAlone)
{
    using platform::ui::ControlEventTouchDown;
    using platform::ui::ControlEventTouchUpInside;
    auto button = platform::ui::Button::create({ 0, 0, 100, 40 });
    int own = 0;
    button->addAction([&](platform::ui::Control&) { ++own; }, ControlEventTouchUpInside);
    std::vector<std::string> runs;
    addAction(button, [&](platform::ui::Button&) { runs.push_back("first"); });
    addAction(
        button, [&](platform::ui::Button&) { runs.push_back("second"); },
        ControlEventTouchDown | ControlEventTouchUpInside);
    addAction(button, [&](platform::ui::Button&) { runs.push_back("third"); });

    button->sendActionsForControlEvents(ControlEventTouchUpInside);
    EXPECT_EQ(runs, std::vector<std::string>({ "third" }));
    button->sendActionsForControlEvents(ControlEventTouchDown);
    EXPECT_EQ(runs, std::vector<std::string>({ "third", "third" }))
        << "the wider registration keeps its other event";
    EXPECT_EQ(own, 1) << "the button's other actions are not touched";

    // The action holds the button weakly: a button let go is gone, with its values.
    std::weak_ptr<platform::ui::Button> weak = button;
    button.reset();
    EXPECT_TRUE(weak.expired());
}

} // namespace
