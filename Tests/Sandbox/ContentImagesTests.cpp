// The content host's pictures: an app icon is a disc of its colour with clear corners, as the
// grid's own icons are; a promotional poster keeps its text within its room; a corner badge is
// round only on the side away from its corner.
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

using Picture = std::shared_ptr<platform::gfx::Image>;

Picture decode(const platform::Data& data)
{
    auto picture = platform::gfx::Image::imageWithData(data);
    EXPECT_TRUE(picture);
    return picture;
}

// Pixels of the rectangle that are (nearly) opaque white: text and drawings on the band.
int whitePixels(const Picture& picture, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = picture->colorAtPixel(x, y);
            count += c.alpha() > 0.99 && c.red() > 0.95 && c.green() > 0.95 && c.blue() > 0.95 ? 1 : 0;
        }
    return count;
}

TEST(ContentImagesTest, APosterShowsItsTitleInItsRoomAndLeavesItOutWithoutOne)
{
    using sandbox::ContentImages;
    const ContentImages::Poster plain { 0x3366CC, 0x113388, ContentImages::Motif::Gift, {}, {} };
    ContentImages::Poster titled = plain;
    titled.title = "钱包安全";
    titled.offer = "账户资金由合作银行全程监管";
    ContentImages::Poster overlong = titled;
    overlong.title = "一个远远超过这张图片所能容纳宽度的非常非常长的活动标题";

    // 400x100: the drawing's square is 64 wide from x 306; the text's room ends at x 291.
    const auto withTitle = decode(ContentImages::posterPNG(400, 100, titled));
    const auto without = decode(ContentImages::posterPNG(400, 100, plain));
    const auto tooLong = decode(ContentImages::posterPNG(400, 100, overlong));
    ASSERT_TRUE(withTitle && without && tooLong);
    for (const auto& picture : { withTitle, without, tooLong }) {
        EXPECT_EQ(picture->pixelWidth(), 400);
        EXPECT_EQ(picture->pixelHeight(), 100);
        // The band starts at its first colour and is opaque.
        const auto corner = picture->colorAtPixel(1, 1);
        EXPECT_GT(corner.alpha(), 0.99);
        EXPECT_NEAR(corner.red(), 0x33 / 255.0, 0.03);
        EXPECT_NEAR(corner.blue(), 0xCC / 255.0, 0.03);
    }
    EXPECT_GT(whitePixels(withTitle, 20, 10, 150, 90), 200);
    EXPECT_EQ(whitePixels(without, 20, 10, 150, 90), 0);
    // A title too long for its room is cut short of the drawing, not drawn over it.
    EXPECT_GT(whitePixels(tooLong, 20, 10, 290, 90), 200);
    EXPECT_EQ(whitePixels(tooLong, 292, 0, 306, 100), 0);
    // The drawing is there on the right either way; without a title it is in the middle.
    EXPECT_GT(whitePixels(withTitle, 306, 0, 400, 100), 100);
    EXPECT_GT(whitePixels(without, 169, 19, 231, 81), 100);

    // A squarish poster has its title at the top.
    const auto square = decode(ContentImages::posterPNG(200, 200, titled));
    ASSERT_TRUE(square);
    EXPECT_GT(whitePixels(square, 0, 0, 200, 60), 100);
}

TEST(ContentImagesTest, ACornerBadgeIsRoundOnlyAwayFromItsCornerAndAPacketHasClearCorners)
{
    const auto badge = decode(sandbox::ContentImages::badgePNG(68, 34, 0xF5443B, "HOT"));
    ASSERT_TRUE(badge);
    EXPECT_LT(badge->colorAtPixel(0, 33).alpha(), 0.01); // the round corner, low on the left
    for (auto [x, y] : { std::pair { 0, 0 }, { 67, 0 }, { 67, 33 } })
        EXPECT_GT(badge->colorAtPixel(x, y).alpha(), 0.99) << x << "," << y;
    EXPECT_GT(whitePixels(badge, 17, 0, 68, 34), 20); // the word

    const auto packet = decode(sandbox::ContentImages::redPacketPNG(160));
    ASSERT_TRUE(packet);
    for (auto [x, y] : { std::pair { 2, 2 }, { 157, 2 }, { 2, 157 }, { 157, 157 } })
        EXPECT_LT(packet->colorAtPixel(x, y).alpha(), 0.01) << x << "," << y;
    const auto body = packet->colorAtPixel(80, 130);
    EXPECT_GT(body.alpha(), 0.99);
    EXPECT_GT(body.red(), 0.8);
    EXPECT_LT(body.green(), 0.4);
}

} // namespace
