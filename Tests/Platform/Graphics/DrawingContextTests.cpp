#include "Platform/Graphics/DrawingContext.h"

#include "GraphicsTestSupport.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform::gfx;
using graphics_test::expectColor;

TEST(DrawingContextTests, FillsStrokesAndAlpha)
{
    DrawingContext context(Size(40, 40));
    EXPECT_EQ(context.colorAtPixel(5, 5).alpha(), 0); // starts clear
    context.setFillColor(Color::redColor());
    context.fillRect(Rect(0, 0, 20, 20));
    context.setAlpha(0.5);
    context.setFillColor(Color::blueColor());
    context.fillRect(Rect(20, 0, 20, 20));
    context.setAlpha(1);
    context.setStrokeColor(Color::greenColor());
    context.setLineWidth(4);
    context.beginPath();
    context.moveTo(Point(0, 30));
    context.lineTo(Point(40, 30));
    context.strokePath();

    expectColor(context.colorAtPixel(10, 10), 1, 0, 0, 1);
    expectColor(context.colorAtPixel(30, 10), 0, 0, 1, 0.5);
    expectColor(context.colorAtPixel(20, 29), 0, 1, 0, 1);
    expectColor(context.colorAtPixel(20, 31), 0, 1, 0, 1);
    EXPECT_EQ(context.colorAtPixel(20, 33).alpha(), 0); // 4 wide: rows 28-31
    EXPECT_TRUE(context.isPathEmpty()); // stroking uses the path up

    DrawingContext opaque(Size(4, 4), true);
    expectColor(opaque.colorAtPixel(1, 1), 0, 0, 0, 1);
}

TEST(DrawingContextTests, DashesLeaveGaps)
{
    DrawingContext context(Size(40, 4));
    context.setStrokeColor(Color::blackColor());
    context.setLineWidth(4);
    context.setLineDash(0, { 5, 5 });
    context.beginPath();
    context.moveTo(Point(0, 2));
    context.lineTo(Point(40, 2));
    context.strokePath();
    EXPECT_GT(context.colorAtPixel(2, 2).alpha(), 0.9);
    EXPECT_LT(context.colorAtPixel(7, 2).alpha(), 0.1);
    EXPECT_GT(context.colorAtPixel(12, 2).alpha(), 0.9);
    context.setLineDash(0, {});
    context.beginPath();
    context.moveTo(Point(0, 2));
    context.lineTo(Point(40, 2));
    context.strokePath();
    EXPECT_GT(context.colorAtPixel(7, 2).alpha(), 0.9);
}

TEST(DrawingContextTests, ScaleClipAndTransforms)
{
    DrawingContext context(Size(20, 20), false, 2);
    EXPECT_EQ(context.makeImage()->pixelWidth(), 40);
    context.save();
    context.clipToRect(Rect(0, 0, 10, 20));
    context.setFillColor(Color::redColor());
    context.fillRect(Rect(0, 0, 20, 20));
    context.restore();
    expectColor(context.colorAtPixel(10, 10), 1, 0, 0, 1);
    EXPECT_EQ(context.colorAtPixel(30, 10).alpha(), 0); // clipped away, in pixels

    context.save();
    context.translate(10, 10);
    context.rotate(M_PI / 2);
    context.setFillColor(Color::blueColor());
    context.fillRect(Rect(0, 0, 10, 2)); // turned to run down from (10, 10) to the left
    EXPECT_EQ(context.currentTransform().tx, 10);
    context.restore();
    expectColor(context.colorAtPixel(18, 36), 0, 0, 1, 1);
    EXPECT_TRUE(context.currentTransform().isIdentity());

    // Rounded rect corners stay clear; ellipses fill their middle only.
    DrawingContext shapes(Size(40, 20));
    shapes.setFillColor(Color::blackColor());
    shapes.beginPath();
    shapes.addRoundedRect(Rect(0, 0, 20, 20), 8);
    shapes.fillPath();
    shapes.fillEllipseInRect(Rect(20, 0, 20, 20));
    EXPECT_EQ(shapes.colorAtPixel(0, 0).alpha(), 0);
    EXPECT_GT(shapes.colorAtPixel(10, 10).alpha(), 0.9);
    EXPECT_EQ(shapes.colorAtPixel(21, 1).alpha(), 0);
    EXPECT_GT(shapes.colorAtPixel(30, 10).alpha(), 0.9);
}

// A view's walk keeps a mark instead of a save: whatever it changed of the transform, colours,
// blend and line width, caps and joins, and any save it left open, is set back.
TEST(DrawingContextTests, MarkSetsBackWhatAViewChanged)
{
    DrawingContext context(Size(40, 40));
    context.translate(2, 3);
    context.setFillColor(Color::redColor());
    context.setStrokeColor(Color::greenColor());
    context.setLineWidth(2);
    const DrawingContext::Mark mark = context.mark();

    context.translate(10, 10);
    context.rotate(M_PI / 2);
    context.setFillColor(Color::blueColor());
    context.setStrokeColor(Color::blueColor());
    context.setAlpha(0.25);
    context.setLineWidth(8);
    context.setLineCap(LineCap::Round);
    context.setLineJoin(LineJoin::Round);
    context.setBlendMode(BlendMode::Clear);
    context.save();
    context.clipToRect(Rect(0, 0, 1, 1)); // left open
    context.restoreMark(mark);

    const AffineTransform t = context.currentTransform();
    EXPECT_EQ(t.a, 1);
    EXPECT_EQ(t.b, 0);
    EXPECT_EQ(t.tx, 2);
    EXPECT_EQ(t.ty, 3);
    EXPECT_EQ(context.alpha(), 1);
    context.fillRect(Rect(0, 0, 10, 10)); // unclipped, red, opaque and painted over
    expectColor(context.colorAtPixel(11, 12), 1, 0, 0, 1);
    context.beginPath();
    context.moveTo(Point(0, 30));
    context.lineTo(Point(30, 30));
    context.strokePath(); // green, two wide: rows 32-33 after the shift
    expectColor(context.colorAtPixel(10, 33), 0, 1, 0, 1);
    EXPECT_EQ(context.colorAtPixel(10, 35).alpha(), 0);
    EXPECT_EQ(context.colorAtPixel(32, 32).alpha(), 0) << "butt ends stop at the line's end";
    context.beginPath();
    context.moveTo(Point(0, 5));
    context.lineTo(Point(10, 5));
    context.lineTo(Point(10, 15));
    context.strokePath();
    EXPECT_GT(context.colorAtPixel(12, 7).alpha(), 0.95) << "a mitred corner is square";
}

TEST(DrawingContextTests, GradientsRunBetweenTheirPoints)
{
    DrawingContext context(Size(100, 10));
    Gradient gradient { { Color::blackColor(), Color::whiteColor() }, {} };
    context.drawLinearGradient(gradient, Point(0, 0), Point(100, 0));
    EXPECT_LT(context.colorAtPixel(0, 5).red(), 0.05);
    EXPECT_NEAR(context.colorAtPixel(50, 5).red(), 0.5, 0.03);
    EXPECT_GT(context.colorAtPixel(99, 5).red(), 0.95);

    DrawingContext radial(Size(40, 40));
    radial.drawRadialGradient(
        Gradient { { Color::redColor(), Color::redColor().colorWithAlphaComponent(0) }, { 0, 1 } },
        Point(20, 20), 0, Point(20, 20), 20, false, false);
    EXPECT_GT(radial.colorAtPixel(20, 20).alpha(), 0.9);
    EXPECT_NEAR(radial.colorAtPixel(30, 20).alpha(), 0.5, 0.06);
    EXPECT_EQ(radial.colorAtPixel(0, 0).alpha(), 0);
}

TEST(DrawingContextTests, TransparencyLayerComposesBeforeAlpha)
{
    auto draw = [](bool layer) {
        DrawingContext context(Size(30, 10));
        context.setAlpha(0.5);
        if (layer)
            context.beginTransparencyLayer();
        context.setFillColor(Color::blackColor());
        context.fillRect(Rect(0, 0, 20, 10));
        context.fillRect(Rect(10, 0, 20, 10));
        if (layer)
            context.endTransparencyLayer();
        return context.colorAtPixel(15, 5).alpha();
    };
    EXPECT_NEAR(draw(false), 0.75, 0.02); // two half-transparent layers over each other
    EXPECT_NEAR(draw(true), 0.5, 0.02); // the group as a whole at half
}

TEST(DrawingContextTests, PatternColoursTileTheirImage)
{
    std::vector<std::uint32_t> checker = { 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000 };
    auto tile = Image::fromPixels(2, 2, checker.data());
    DrawingContext context(Size(8, 8));
    context.setFillColor(Color::colorWithPatternImage(tile));
    context.fillRect(Rect(0, 0, 8, 8));
    for (int x = 0; x < 8; ++x) {
        Color c = context.colorAtPixel(x, 3);
        bool red = (x + 3) % 2 == 0;
        expectColor(c, red ? 1 : 0, 0, red ? 0 : 1, 1);
    }
    graphics_test::save(*context.makeImage(), "pattern.png");
}

TEST(DrawingContextTests, ArcsRunClockwiseOnScreen)
{
    DrawingContext context(Size(40, 40));
    context.setFillColor(Color::blackColor());
    context.beginPath();
    context.moveTo(Point(20, 20));
    // From 0 (right) clockwise a quarter: the lower-right quadrant.
    context.addArc(Point(20, 20), 18, 0, M_PI / 2, true);
    context.closePath();
    context.fillPath();
    EXPECT_GT(context.colorAtPixel(28, 28).alpha(), 0.9);
    EXPECT_EQ(context.colorAtPixel(28, 12).alpha(), 0);

    DrawingContext corner(Size(20, 20));
    corner.setStrokeColor(Color::blackColor());
    corner.setLineWidth(2);
    corner.beginPath();
    corner.moveTo(Point(0, 1));
    corner.addArcToPoint(Point(19, 1), Point(19, 20), 8);
    corner.lineTo(Point(19, 20));
    corner.strokePath();
    EXPECT_GT(corner.colorAtPixel(5, 1).alpha(), 0.5);
    EXPECT_LT(corner.colorAtPixel(18, 1).alpha(), 0.1); // the corner is rounded off
    EXPECT_GT(corner.colorAtPixel(19, 15).alpha(), 0.4);
}

TEST(DrawingContextTests, ShadowsFallSoftlyAtTheirOffset)
{
    DrawingContext context(Size(100, 100), false, 2);
    context.drawRectShadow(
        Rect(20, 20, 40, 40), 4, Size(0, 10), 6, Color::blackColor().colorWithAlphaComponent(0.5));
    // Under the middle of the rect (offset down): the full opacity of the colour.
    EXPECT_NEAR(context.colorAtPixel(80, 100).alpha(), 0.5, 0.03);
    // Around the shifted edge (y = 70 points) it fades; far away nothing.
    double edge = context.colorAtPixel(80, 140).alpha();
    EXPECT_GT(edge, 0.05);
    EXPECT_LT(edge, 0.45);
    EXPECT_EQ(context.colorAtPixel(80, 190).alpha(), 0);
    EXPECT_LT(context.colorAtPixel(80, 34).alpha(), 0.05); // above the rect: the offset moved it down

    std::vector<std::uint32_t> dot(16 * 16, 0);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            dot[static_cast<size_t>(y * 16 + x)] = 0xFFFF0000;
    auto image = Image::fromPixels(16, 16, dot.data());
    DrawingContext shadowed(Size(40, 40));
    shadowed.drawImageShadow(*image, Rect(0, 0, 16, 16), Size(10, 10), 2, Color::blueColor());
    expectColor(shadowed.colorAtPixel(18, 18), 0, 0, 1, 1, 0.05);
    EXPECT_EQ(shadowed.colorAtPixel(8, 8).alpha(), 0); // the shadow moved away from the image
    EXPECT_EQ(shadowed.colorAtPixel(35, 18).alpha(), 0); // the clear part of the image casts nothing
}

// An image shares the context's bitmap; drawing after it, with the state the context had, goes to
// a copy and leaves the image as it was.
TEST(DrawingContextTests, ImageKeepsWhatItShowedWhileTheContextDrawsOn)
{
    DrawingContext context(Size(40, 40), false, 2);
    context.setFillColor(Color::redColor());
    context.fillRect(Rect(0, 0, 40, 40));
    // State set before the image: a transform, a rectangular clip, a line width and a path under way.
    context.translate(10, 10);
    context.clipToRect(Rect(0, 0, 20, 20));
    context.setLineWidth(4);
    context.beginPath();
    context.moveTo(Point(0, 2));
    context.lineTo(Point(40, 2));
    auto first = context.makeImage();
    auto again = context.makeImage();
    context.setStrokeColor(Color::blueColor());
    context.strokePath();
    context.setFillColor(Color::greenColor());
    context.fillRect(Rect(0, 10, 100, 100));
    auto second = context.makeImage();

    for (const auto& image : { first, again }) {
        expectColor(image->colorAtPixel(30, 30), 1, 0, 0, 1);
        expectColor(image->colorAtPixel(50, 22), 1, 0, 0, 1);
        expectColor(image->colorAtPixel(70, 70), 1, 0, 0, 1);
    }
    expectColor(second->colorAtPixel(30, 24), 0, 0, 1, 1); // the stroke, translated
    expectColor(second->colorAtPixel(50, 50), 0, 1, 0, 1); // the fill, within the clip
    expectColor(second->colorAtPixel(70, 70), 1, 0, 0, 1); // outside the clip
    expectColor(second->colorAtPixel(5, 5), 1, 0, 0, 1);
    EXPECT_NEAR(context.currentTransform().tx, 10, 1e-9);
}

// Inside saved states and layers the image is copied at once; the context's states stay whole.
TEST(DrawingContextTests, ImageInsideSavedStatesIsACopy)
{
    DrawingContext context(Size(20, 20), false, 1);
    context.save();
    context.beginPath();
    context.addRoundedRect(Rect(0, 0, 20, 20), 8);
    context.clip();
    context.setFillColor(Color::blueColor());
    context.fillRect(Rect(0, 0, 20, 20));
    auto image = context.makeImage();
    context.setFillColor(Color::redColor());
    context.fillRect(Rect(0, 0, 20, 20));
    context.restore();
    expectColor(image->colorAtPixel(10, 10), 0, 0, 1, 1);
    EXPECT_EQ(image->colorAtPixel(0, 0).alpha(), 0); // the rounded clip held
    expectColor(context.colorAtPixel(10, 10), 1, 0, 0, 1);
    EXPECT_EQ(context.colorAtPixel(0, 0).alpha(), 0);
}

TEST(DrawingContextTests, ResetStartsAFrameAndLeavesEarlierImagesAlone)
{
    for (bool keepImage : { true, false }) {
        SCOPED_TRACE(keepImage ? "image kept" : "image dropped");
        DrawingContext context(Size(10, 10), false, 2);
        context.translate(5, 5);
        context.setAlpha(0.5);
        context.setFillColor(Color::redColor());
        context.fillRect(Rect(0, 0, 10, 10));
        auto image = context.makeImage();
        if (!keepImage)
            image.reset();
        context.reset();
        EXPECT_EQ(context.colorAtPixel(15, 15).alpha(), 0);
        EXPECT_DOUBLE_EQ(context.alpha(), 1);
        EXPECT_NEAR(context.currentTransform().tx, 0, 1e-9);
        context.setFillColor(Color::blueColor());
        context.fillRect(Rect(0, 0, 5, 5));
        expectColor(context.colorAtPixel(2, 2), 0, 0, 1, 1);
        EXPECT_EQ(context.colorAtPixel(15, 15).alpha(), 0);
        if (keepImage) {
            ASSERT_TRUE(image);
            expectColor(image->colorAtPixel(15, 15), 1, 0, 0, 0.5);
            EXPECT_EQ(image->colorAtPixel(2, 2).alpha(), 0);
        }
        context.reset(true);
        expectColor(context.colorAtPixel(2, 2), 0, 0, 0, 1);
    }
}

// A context drawn frame after frame keeps one bitmap while no image from it is still held.
TEST(DrawingContextTests, ContextKeptFromFrameToFrameReusesItsBitmap)
{
    DrawingContext context(Size(10, 10), false, 2);
    context.setFillColor(Color::redColor());
    context.fillRect(Rect(0, 0, 10, 10));
    auto first = context.makeImage();
    const std::uint8_t* bitmap = first->pixelBytes();
    first.reset();
    context.setFillColor(Color::blueColor());
    context.fillRect(Rect(0, 0, 5, 5));
    auto second = context.makeImage();
    EXPECT_EQ(second->pixelBytes(), bitmap);
    expectColor(second->colorAtPixel(2, 2), 0, 0, 1, 1);
    expectColor(second->colorAtPixel(15, 15), 1, 0, 0, 1);
    second.reset();
    context.reset();
    auto third = context.makeImage();
    EXPECT_EQ(third->pixelBytes(), bitmap);
    EXPECT_EQ(third->colorAtPixel(15, 15).alpha(), 0);
    // While the third is held, the next drawing goes to another bitmap.
    context.setFillColor(Color::blueColor());
    context.fillRect(Rect(0, 0, 10, 10));
    auto fourth = context.makeImage();
    EXPECT_NE(fourth->pixelBytes(), bitmap);
    EXPECT_EQ(third->colorAtPixel(15, 15).alpha(), 0);
    expectColor(fourth->colorAtPixel(15, 15), 0, 0, 1, 1);
}

// A record of the ink alone says where the drawing may paint exactly as a whole record does, holds
// nothing of what it paints but the images it names (as the whole record holds them), and never
// passes for the same as another record, not even one of the same drawing: what it stands for is
// taken as changed.
TEST(DrawingContextTests, ARecordOfTheInkAloneHasTheWholeRecordsInkAndNeverMatches)
{
    auto image = Image::imageWithColor(Color::greenColor(), Size(4, 4));
    ASSERT_TRUE(image);
    struct Case {
        const char* what;
        std::function<void(DrawingContext&)> draw;
    };
    const std::vector<Case> cases = {
        { "a fill",
            [](DrawingContext& c) {
                c.setFillColor(Color::redColor());
                c.fillRect({ 3.25, 4, 20, 10 });
            } },
        { "a stroke",
            [](DrawingContext& c) {
                c.setLineWidth(3);
                c.strokeRect({ 10, 10, 30, 12 });
            } },
        { "an image",
            [&](DrawingContext& c) {
                c.drawImage(*image, { 40, 5, 8, 8 });
            } },
        { "a pattern",
            [&](DrawingContext& c) {
                c.setFillColor(Color::colorWithPatternImage(image));
                c.fillRect({ 0, 30, 16, 8 });
            } },
        { "a text",
            [](DrawingContext& c) {
                c.drawText(
                    AttributedString("¥ 128.00", TextAttributes { .font = Font::systemFontOfSize(13) }),
                    { 5, 20, 80, 20 });
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long held = image.use_count();
        DrawingContext probe(Size(100, 50), false, 2);
        DrawingRecord whole, first, second;
        for (auto [record, detail] : { std::pair { &whole, DrawingContext::Recorded::Everything },
                 std::pair { &first, DrawingContext::Recorded::InkOnly },
                 std::pair { &second, DrawingContext::Recorded::InkOnly } }) {
            probe.startRecording(
                *record, AffineTransform::makeTranslation(2, 1), Rect(0, 0, 180, 90), detail);
            c.draw(probe);
            probe.stopRecording();
        }
        ASSERT_FALSE(whole.ink.isNull());
        EXPECT_EQ(first.ink, whole.ink);
        EXPECT_TRUE(first.ops.empty());
        // The images it names are held as the whole record holds them.
        EXPECT_EQ(first.kept.size(), whole.kept.size());
        if (std::string(c.what) == "a pattern") {
            EXPECT_FALSE(first.kept.empty());
        }
        EXPECT_TRUE(first.texts.empty());
        EXPECT_FALSE(first.sameAs(second));
        EXPECT_FALSE(second.sameAs(first));
        EXPECT_FALSE(first.sameAs(whole));
        EXPECT_FALSE(whole.sameAs(first));
        // The whole record of the same drawing again is the same.
        DrawingRecord again;
        probe.startRecording(again, AffineTransform::makeTranslation(2, 1), Rect(0, 0, 180, 90));
        c.draw(probe);
        probe.stopRecording();
        EXPECT_TRUE(whole.sameAs(again));
        // What the records held of the image goes with them.
        for (DrawingRecord* record : { &whole, &first, &second, &again })
            record->clear();
        EXPECT_EQ(image.use_count(), held);
    }
}
