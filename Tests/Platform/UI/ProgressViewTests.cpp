#include "Platform/UI/ProgressView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace platform::ui {
namespace {

class ProgressViewTest : public testing::PlatformTest { };

TEST_F(ProgressViewTest, ProgressIsClampedAndDrawnToItsFraction)
{
    auto bar = ProgressView::create({ 0, 0, 100, 2 });
    struct Case {
        double set;
        double expected;
    };
    for (Case c : { Case { 0.25, 0.25 }, Case { 1.5, 1 }, Case { -0.3, 0 },
             Case { std::numeric_limits<double>::quiet_NaN(), 0 }, Case { 1, 1 } }) {
        bar->setProgress(c.set, true);
        EXPECT_DOUBLE_EQ(bar->progress(), c.expected) << c.set;
    }

    bar->setProgress(0.5);
    bar->setProgressTintColor(gfx::Color::redColor());
    bar->setTrackTintColor(gfx::Color::blueColor());
    auto image = Renderer::snapshot(*bar, 1);
    EXPECT_EQ(image->colorAtPixel(20, 1).argb(), 0xFFFF0000u);
    EXPECT_EQ(image->colorAtPixel(80, 1).argb(), 0xFF0000FFu);
}

} // namespace
} // namespace platform::ui
