/*
 * Checks the dark overlay that guides a new user through the home page: its scaling by screen
 * size, where a step puts its picture and words, and how touches end it. The overlay is built from
 * the screen's bounds, so the fixture works on the shared main screen and puts it back afterwards.
 * The touch test hangs the overlay in a real window and taps it through the UI driver, recording
 * what the touch block is told.
 */
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Src/HomePage/View/KVNewGuideView.h"

#include <gtest/gtest.h>

namespace {

using platform::gfx::Point;
using platform::gfx::Rect;
using platform::gfx::Size;

class NewGuideViewTest : public platform::testing::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        platform::testing::UIDriver::resetUI();
        window_ = platform::ui::ApplicationWindow::create(platform::ui::Screen::mainScreen().bounds());
        window_->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window_.reset();
        // The main screen is shared by the tests, and the scaling test changes its bounds and
        // scale; without the reset the next overlay would be measured for the last case, 320 by
        // 480.
        platform::ui::Screen::mainScreen().reset();
        platform::testing::UIDriver::resetUI();
        PlatformTest::TearDown();
    }
    static Size natural(const char* name)
    {
        auto image = platform::gfx::Image::imageNamed(name);
        // EXPECT and not ASSERT, because an ASSERT needs a function that returns void; a missing
        // picture yields an empty size.
        EXPECT_TRUE(image) << name;
        return image ? image->size() : Size {};
    }

    std::shared_ptr<platform::ui::ApplicationWindow> window_;
};

TEST_F(NewGuideViewTest, ThePicturesScaleByTheScreen)
{
    struct Case {
        Size points;
        double value;
    };
    // 1.104 is 414 / 375. The 320-point screens expect exactly 0.85, not the quotient 0.8533, and
    // the height makes no difference between them.
    for (const Case& c : { Case { { 414, 736 }, 1.104 }, Case { { 375, 667 }, 1.0 },
             Case { { 320, 568 }, 0.85 }, Case { { 320, 480 }, 0.85 } }) {
        auto& screen = platform::ui::Screen::mainScreen();
        screen.setBoundsSize(c.points);
        screen.setScale(c.points.width == 414 ? 3 : 2);
        auto overlay = KVNewGuideView::initWithTouchBlock(nullptr);
        EXPECT_DOUBLE_EQ(overlay->value(), c.value) << c.points.width;
        EXPECT_EQ(overlay->frame(), screen.bounds());
        EXPECT_EQ(overlay->backgroundColor(), platform::gfx::Color(0, 0, 0, 0.7));
        const auto first = natural("home_newguide_firstlogin_img");
        EXPECT_EQ(overlay->firstLoginImageView()->frame().size,
            Size(first.width * c.value, first.height * c.value));
        // The feedback picture keeps its natural size.
        EXPECT_EQ(overlay->feedBackImageView()->frame().size, natural("home_newguide_feedback_img"));
    }
}

TEST_F(NewGuideViewTest, EachStepPlacesItsWordsBesideItsPicture)
{
    auto overlay = KVNewGuideView::initWithTouchBlock(nullptr);
    const double value = overlay->value();
    overlay->showFristLoginWithCenter({ 100, 300 });
    auto picture = overlay->firstLoginImageView()->frame();
    auto words = overlay->firstLoginWordImageView()->frame();
    EXPECT_EQ(picture.center(), Point(100, 300));
    // The left inset of 21 scales with the screen, while the gap of 5 above the picture is fixed.
    EXPECT_DOUBLE_EQ(words.minX(), picture.minX() + 21 * value);
    EXPECT_DOUBLE_EQ(words.maxY(), picture.minY() - 5);

    overlay->showNewUserWithCenter({ 160, 200 });
    picture = overlay->newUserImageView()->frame();
    words = overlay->newUserWordImageView()->frame();
    EXPECT_EQ(picture.center(), Point(160, 200));
    EXPECT_DOUBLE_EQ(words.center().x, picture.center().x);
    EXPECT_DOUBLE_EQ(words.maxY(), picture.minY() - 10);

    overlay->showFeedbackWithCenter({ 60, 450 });
    picture = overlay->feedBackImageView()->frame();
    words = overlay->feedBackWordImageView()->frame();
    // The feedback picture is centred 20.5 below the point given, 450 + 20.5 = 470.5, and its
    // words go underneath. The other two steps centre the picture on the point and put the words
    // above it.
    EXPECT_EQ(picture.center(), Point(60, 470.5));
    EXPECT_DOUBLE_EQ(words.minX(), picture.minX() + 17);
    EXPECT_DOUBLE_EQ(words.minY(), picture.maxY() + 5);
}

TEST_F(NewGuideViewTest, TheFirstTouchClearsThePicturesAndTheSecondEndsTheGuide)
{
    platform::testing::UIDriver driver(environment());
    std::vector<bool> told;
    auto overlay = KVNewGuideView::initWithTouchBlock([&](bool finished) { told.push_back(finished); });
    window_->addSubview(overlay);
    overlay->showFristLoginWithCenter({ 100, 300 });
    ASSERT_EQ(overlay->subviews().size(), 2u);
    ASSERT_TRUE(driver.tap(std::static_pointer_cast<platform::ui::View>(overlay)));
    EXPECT_EQ(told, std::vector<bool> { false });
    EXPECT_TRUE(overlay->subviews().empty()) << "the dark layer stays, without pictures";
    EXPECT_EQ(overlay->superview().get(), static_cast<platform::ui::View*>(window_.get()));
    overlay->showNewUserWithCenter({ 160, 200 });
    overlay->showFeedbackWithCenter({ 60, 450 });
    // Two steps have been shown since the first touch, yet one more touch is enough to end the
    // guide. The block merely records, so the overlay leaves the window by itself.
    ASSERT_TRUE(driver.tap(std::static_pointer_cast<platform::ui::View>(overlay)));
    EXPECT_EQ(told, (std::vector<bool> { false, true }));
    EXPECT_FALSE(overlay->superview());
}

} // namespace
