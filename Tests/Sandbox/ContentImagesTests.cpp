// The content host's app-icon picture: a disc of its colour with clear corners, as the grid's own
// icons are, and no square edge.
#include "Sandbox/Backend/Content/ContentImages.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ContentImagesTest, AnIconIsADiscOfItsColourWithClearCorners)
{
    const auto data = sandbox::ContentImages::discPNG(80, 0xFF7B2E);
    auto picture = platform::gfx::Image::imageWithData(data);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->pixelWidth(), 80);
    ASSERT_EQ(picture->pixelHeight(), 80);
    auto near = [](double a, double b) { return std::abs(a - b) < 0.02; };
    // The corners lie outside the disc.
    for (auto [x, y] : { std::pair { 1, 1 }, { 78, 1 }, { 1, 78 }, { 78, 78 } }) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        EXPECT_LT(picture->colorAtPixel(x, y).alpha(), 0.01);
    }
    // Inside its edge, halfway along a side: the colour, opaque.
    const auto ring = picture->colorAtPixel(4, 40);
    EXPECT_GT(ring.alpha(), 0.99);
    EXPECT_TRUE(near(ring.red(), 0xFF / 255.0) && near(ring.green(), 0x7B / 255.0)
        && near(ring.blue(), 0x2E / 255.0));
    // The middle: the lighter disc.
    const auto middle = picture->colorAtPixel(40, 40);
    EXPECT_GT(middle.alpha(), 0.99);
    EXPECT_TRUE(near(middle.green(), (0x7B + 255) / 2 / 255.0)) << middle.green();
    // The edge is smoothed: a pixel the circle cuts is partly covered.
    const double cut = picture->colorAtPixel(11, 11).alpha();
    EXPECT_GT(cut, 0.01);
    EXPECT_LT(cut, 0.99);
}

} // namespace
