/*
 * Builds pictures whose colours are known in advance, sends them through an encoder, a decoder, a
 * file or a transform, and reads single pixels back to compare. Small helpers draw the still
 * pictures, while the GIF and WebP inputs are written by giflib and libwebp themselves, so those
 * decoders face data from another encoder. Pixels are packed as premultiplied 0xAARRGGBB, and
 * size() is in points, which is the pixel size divided by the scale. The current drawing context
 * and the main bundle path are reached through static calls and outlive a test body, so a test
 * that opens an image context has to close it again.
 */
#include "Platform/Graphics/Image.h"

#include "GraphicsTestSupport.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/DrawingContext.h"

#include <gif_lib.h>
#include <webp/encode.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using namespace platform::gfx;
using graphics_test::expectColor;

namespace {

// 40x20 pixels: red, green / blue, white quadrants, top half 10 rows.
std::shared_ptr<Image> quadrants(double scale = 1.0)
{
    // The context measures in points, so the size is divided by the scale and the drawing shrunk
    // to match; the fills below can then use pixel numbers. At scale 2 the context is 20x10
    // points, and a rectangle 20 wide becomes 10 points, again 20 pixels.
    DrawingContext context(Size(40 / scale, 20 / scale), false, scale);
    context.scaleBy(1 / scale, 1 / scale);
    context.setFillColor(Color::redColor());
    context.fillRect(Rect(0, 0, 20, 10));
    context.setFillColor(Color::greenColor());
    context.fillRect(Rect(20, 0, 20, 10));
    context.setFillColor(Color::blueColor());
    context.fillRect(Rect(0, 10, 20, 10));
    context.setFillColor(Color::whiteColor());
    context.fillRect(Rect(20, 10, 20, 10));
    return context.makeImage();
}

// Vertical stripes of one pixel per colour, 10 wide and 4 tall.
std::shared_ptr<Image> stripes(const std::vector<std::uint32_t>& columns)
{
    // fromPixels reads row after row, so the same row of columns is appended four times; the
    // loop's 4 must equal the height passed on.
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 4; ++y)
        pixels.insert(pixels.end(), columns.begin(), columns.end());
    return Image::fromPixels(static_cast<int>(columns.size()), 4, pixels.data());
}

// With full alpha, the premultiplied and the straight form of a colour are the same number, so
// these serve both as picture data and as expected values.
constexpr std::uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, Y = 0xFFFFFF00;

// Frame n is filled with palette entry n, giving red, green and blue in turn, so a frame out of
// order shows by its colour. The fourth entry is used by no frame: giflib accepts only colour maps
// whose size is a power of two.
Data gifWithThreeFrames()
{
    std::string path = graphics_test::outputDir() + "/three-frames.gif";
    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    EXPECT_NE(gif, nullptr);
    GifColorType colors[4] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 255 } };
    ColorMapObject* map = GifMakeMapObject(4, colors);
    // Frame delays live in the graphics control extension, which belongs to GIF89a. The version
    // has to be chosen before the screen descriptor, since that call writes the file header.
    EGifSetGifVersion(gif, true);
    // The map becomes the global palette, which is why each frame's image descriptor below passes
    // no map of its own.
    EGifPutScreenDesc(gif, 8, 6, 2, 0, map);
    const int delays[3] = { 10, 20, 0 }; // hundredths; 0 reads as 0.1 s
    for (int frame = 0; frame < 3; ++frame) {
        GraphicsControlBlock control { DISPOSAL_UNSPECIFIED, false, delays[frame], NO_TRANSPARENT_COLOR };
        GifByteType extension[4];
        int length = EGifGCBToExtension(&control, extension);
        // A graphics control block applies to the image that follows it, so it must be written
        // before that frame's descriptor.
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension);
        EGifPutImageDesc(gif, 0, 0, 8, 6, false, nullptr);
        std::vector<GifPixelType> line(8, static_cast<GifPixelType>(frame));
        for (int y = 0; y < 6; ++y)
            EGifPutLine(gif, line.data(), 8);
    }
    // Closing writes the trailer and flushes the file, so it has to come before the file is read
    // back.
    EGifCloseFile(gif, &error);
    // giflib keeps its own copy of the map and frees that on closing; this one still belongs to
    // the caller.
    GifFreeMapObject(map);
    std::ifstream in(path, std::ios::binary);
    return Data(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ImageTests, PngRoundTripKeepsPixelsAndAlpha)
{
    // 0x80000080 is blue at half alpha in premultiplied form: its channel 0x80 divided by alpha
    // 0x80 gives full blue, hence the expected 0, 0, 1 at 0.5 below.
    std::vector<std::uint32_t> pixels = { 0xFFFF0000, 0x80000080, 0x00000000, 0xFF00FF00 };
    auto image = Image::fromPixels(2, 2, pixels.data());
    Data png = image->pngData();
    ASSERT_FALSE(png.empty());
    EXPECT_EQ(Image::formatOfData(png), ImageFormat::PNG);
    auto decoded = Image::imageWithData(png, 2.0);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 2);
    EXPECT_EQ(decoded->pixelHeight(), 2);
    EXPECT_EQ(decoded->size(), Size(1, 1));
    expectColor(decoded->colorAtPixel(0, 0), 1, 0, 0, 1);
    expectColor(decoded->colorAtPixel(1, 0), 0, 0, 1, 0.5);
    // A clear pixel has no colour left once premultiplied, so its alpha is all there is to
    // compare.
    EXPECT_EQ(decoded->colorAtPixel(0, 1).alpha(), 0);
    expectColor(decoded->colorAtPixel(1, 1), 0, 1, 0, 1);
}

TEST(ImageTests, JpegQualityTradesSizeForFidelity)
{
    auto image = quadrants();
    Data low = image->jpegData(0.1);
    Data high = image->jpegData(0.95);
    ASSERT_FALSE(low.empty());
    ASSERT_FALSE(high.empty());
    EXPECT_EQ(Image::formatOfData(high), ImageFormat::JPEG);
    EXPECT_LT(low.size(), high.size());
    auto decoded = Image::imageWithData(high);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 40);
    EXPECT_EQ(decoded->pixelHeight(), 20);
    // JPEG is lossy, hence the wider tolerance of 0.08 and sample points well inside their
    // quadrants, away from the borders at column 20 and row 10 where colours bleed.
    expectColor(decoded->colorAtPixel(5, 3), 1, 0, 0, 1, 0.08);
    expectColor(decoded->colorAtPixel(35, 15), 1, 1, 1, 1, 0.08);
    expectColor(decoded->colorAtPixel(5, 15), 0, 0, 1, 1, 0.08);
}

TEST(ImageTests, GifGivesEveryFrameWithItsDelay)
{
    Data gif = gifWithThreeFrames();
    ASSERT_EQ(Image::formatOfData(gif), ImageFormat::GIF);
    auto image = Image::imageWithData(gif);
    ASSERT_TRUE(image);
    // The counts are asserted, not just expected, because the lines below index into both lists.
    ASSERT_EQ(image->images().size(), 3u);
    ASSERT_EQ(image->frameDelays().size(), 3u);
    EXPECT_DOUBLE_EQ(image->frameDelays()[0], 0.1);
    EXPECT_DOUBLE_EQ(image->frameDelays()[1], 0.2);
    EXPECT_DOUBLE_EQ(image->frameDelays()[2], 0.1); // a zero delay
    // The sum uses the delays as read, the replaced zero included: 0.1 + 0.2 + 0.1.
    EXPECT_DOUBLE_EQ(image->duration(), 0.4);
    EXPECT_EQ(image->size(), Size(8, 6));
    expectColor(image->images()[0]->colorAtPixel(3, 3), 1, 0, 0, 1);
    expectColor(image->images()[1]->colorAtPixel(3, 3), 0, 1, 0, 1);
    expectColor(image->images()[2]->colorAtPixel(3, 3), 0, 0, 1, 1);
    // The image itself shows the first frame.
    expectColor(image->colorAtPixel(0, 0), 1, 0, 0, 1);
}

TEST(ImageTests, WebPDecodes)
{
    // libwebp takes bytes in the order R, G, B, A with straight alpha; the 8 passed below is the
    // row stride, two pixels of four bytes.
    std::vector<std::uint8_t> rgba = { 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0 };
    std::uint8_t* out = nullptr;
    size_t size = WebPEncodeLosslessRGBA(rgba.data(), 2, 2, 8, &out);
    ASSERT_GT(size, 0u);
    Data webp(out, out + size);
    // The encoder allocated this buffer, so it goes back through WebPFree, after its bytes were
    // copied into webp.
    WebPFree(out);
    EXPECT_EQ(Image::formatOfData(webp), ImageFormat::WebP);
    auto image = Image::imageWithData(webp);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 2);
    // A still picture lists no frames; images() is filled for animations.
    EXPECT_TRUE(image->images().empty());
    expectColor(image->colorAtPixel(0, 0), 1, 0, 0, 1);
    expectColor(image->colorAtPixel(1, 0), 0, 1, 0, 1);
    expectColor(image->colorAtPixel(0, 1), 0, 0, 1, 1);
    // The encoder may change the colour beneath a fully clear pixel even in lossless mode, so the
    // white put in is not checked.
    EXPECT_EQ(image->colorAtPixel(1, 1).alpha(), 0);
}

TEST(ImageTests, UnreadableDataGivesNoImage)
{
    EXPECT_EQ(Image::imageWithData(Data {}), nullptr);
    EXPECT_EQ(Image::imageWithData(dataFromString("not a picture at all")), nullptr);
    // Half a PNG still begins with a valid signature, so the failure has to come from decoding and
    // not from recognising the format.
    Data truncated = quadrants()->pngData();
    truncated.resize(truncated.size() / 2);
    EXPECT_EQ(Image::imageWithData(truncated), nullptr);
    // A JPEG start marker and an APP0 segment that announces 0x0010 = 16 bytes, two of them the
    // length itself; 14 should follow, but the data ends after four.
    Data badJpeg = { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F' };
    EXPECT_EQ(Image::imageWithData(badJpeg), nullptr);
}

TEST(ImageTests, FileNamesSetTheScale)
{
    EXPECT_EQ(Image::scaleForFileName("a/b/icon@2x.png"), 2);
    EXPECT_EQ(Image::scaleForFileName("icon@3x.jpg"), 3);
    EXPECT_EQ(Image::scaleForFileName("icon@2x~iphone.png"), 2);
    EXPECT_EQ(Image::scaleForFileName("icon.png"), 1);
    // Only the last path component counts: a marker in a folder's name leaves the scale at 1.
    EXPECT_EQ(Image::scaleForFileName("dir@2x/icon.png"), 1);
    std::string path = graphics_test::outputDir() + "/quadrants@2x.png";
    // The picture is 40x20 pixels at scale 1 when written; the scale of 2 read back comes from the
    // file name and halves the size to 20x10 points.
    ASSERT_TRUE(quadrants()->writePNG(path));
    auto image = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), Size(20, 10));
    EXPECT_EQ(Image::imageWithContentsOfFile(graphics_test::outputDir() + "/missing.png"), nullptr);
}

TEST(ImageTests, ScalingAndCropping)
{
    auto image = quadrants();
    auto half = image->scaledToSize(Size(20, 10));
    EXPECT_EQ(half->pixelWidth(), 20);
    EXPECT_EQ(half->pixelHeight(), 10);
    expectColor(half->colorAtPixel(2, 2), 1, 0, 0, 1);
    expectColor(half->colorAtPixel(17, 2), 0, 1, 0, 1);
    expectColor(half->colorAtPixel(2, 8), 0, 0, 1, 1);

    // The size is in points and the second argument the scale: 20x10 points at 2 keep all 40x20
    // pixels.
    auto retina = image->scaledToSize(Size(20, 10), 2);
    EXPECT_EQ(retina->pixelWidth(), 40);
    EXPECT_EQ(retina->size(), Size(20, 10));

    // This is exactly the white quadrant; its two opposite corners are read because an offset of
    // one pixel up or left would bring in another colour.
    auto crop = image->croppedToPixelRect(Rect(20, 10, 20, 10));
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->pixelWidth(), 20);
    expectColor(crop->colorAtPixel(0, 0), 1, 1, 1, 1);
    expectColor(crop->colorAtPixel(19, 9), 1, 1, 1, 1);

    // The rectangle reaches past the picture and is cut to it: columns 30 to 80 become 30 to 40,
    // rows -5 to 5 become 0 to 5, leaving 10x5 pixels of green.
    auto clipped = image->croppedToPixelRect(Rect(30, -5, 50, 10));
    ASSERT_TRUE(clipped);
    EXPECT_EQ(clipped->pixelWidth(), 10);
    EXPECT_EQ(clipped->pixelHeight(), 5);
    expectColor(clipped->colorAtPixel(0, 0), 0, 1, 0, 1);
    // With no overlap at all there is no picture, rather than an empty one.
    EXPECT_EQ(image->croppedToPixelRect(Rect(100, 100, 5, 5)), nullptr);
}

TEST(ImageTests, CapInsetsKeepCornersAndFillTheMiddle)
{
    // columns: 4 red | green yellow | 4 blue
    auto image = stripes({ R, R, R, R, G, Y, B, B, B, B });
    // The target is as tall as the picture, so only the width of 40 is filled by repeating or
    // stretching, and a column number is also a pixel number.
    auto draw = [](const std::shared_ptr<Image>& img) {
        DrawingContext context(Size(40, 4));
        context.drawImage(*img, Rect(0, 0, 40, 4));
        return context.makeImage();
    };
    struct Case {
        const char* what;
        std::shared_ptr<Image> image;
        std::vector<std::pair<int, std::uint32_t>> expected; // column, colour
    };
    // Caps of 4 leave columns 4 to 35 to the two middle colours. Tiled, green falls on even
    // columns and yellow on odd ones. Stretched, each is 16 wide, green to 19 and yellow from 20,
    // and the samples keep clear of the blended border. In the stretchable image just column 4
    // repeats, so the right cap is 10 - 4 - 1 = 5 columns: yellow lands at 35 and green fills 4 to
    // 34.
    Case cases[] = {
        { "tile repeats the middle at its size", image->resizableImageWithCapInsets(EdgeInsets(0, 4, 0, 4)),
            { { 0, R }, { 3, R }, { 4, G }, { 5, Y }, { 6, G }, { 7, Y }, { 34, G }, { 35, Y }, { 36, B },
                { 39, B } } },
        { "stretch widens the middle",
            image->resizableImageWithCapInsets(EdgeInsets(0, 4, 0, 4), ResizingMode::Stretch),
            { { 0, R }, { 3, R }, { 6, G }, { 12, G }, { 27, Y }, { 33, Y }, { 36, B }, { 39, B } } },
        { "stretchable repeats the column after the left cap", image->stretchableImageWithLeftCapWidth(4, 0),
            { { 0, R }, { 3, R }, { 4, G }, { 20, G }, { 34, G }, { 35, Y }, { 36, B }, { 39, B } } },
    };
    for (const Case& c : cases) {
        auto drawn = draw(c.image);
        for (auto [column, argb] : c.expected) {
            Color expected = Color::fromHex(argb & 0xFFFFFF);
            expectColor(
                drawn->colorAtPixel(column, 2), expected.red(), expected.green(), expected.blue(), 1, 0.1);
            // expectColor does not know the case, so its name is added here. HasFailure() stays
            // true for the rest of the test, so without the return every later column would be
            // reported too.
            if (HasFailure()) {
                ADD_FAILURE() << c.what << " at column " << column;
                return;
            }
        }
    }
    EXPECT_EQ(image->stretchableImageWithLeftCapWidth(4, 0)->leftCapWidth(), 4);
    EXPECT_TRUE(image->stretchableImageWithLeftCapWidth(4, 0)->isResizable());
    EXPECT_FALSE(image->isResizable());
}

TEST(ImageTests, RotateRoundFillAndBlur)
{
    // Left half red, right half blue, 20x10.
    DrawingContext context(Size(20, 10));
    context.setFillColor(Color::redColor());
    context.fillRect(Rect(0, 0, 10, 10));
    context.setFillColor(Color::blueColor());
    context.fillRect(Rect(10, 0, 10, 10));
    auto image = context.makeImage();

    auto turned = image->rotatedByDegrees(90);
    EXPECT_EQ(turned->pixelWidth(), 10);
    EXPECT_EQ(turned->pixelHeight(), 20);
    expectColor(turned->colorAtPixel(5, 3), 1, 0, 0, 1); // the left side turned to the top
    expectColor(turned->colorAtPixel(5, 16), 0, 0, 1, 1);
    auto tilted = image->rotatedByDegrees(45);
    // The exact width is (20 + 10) * 0.7071 = 21.2, rounded up to whole pixels.
    EXPECT_EQ(tilted->pixelWidth(), 22); // bounding box of 20x10 turned 45 degrees: 21.2
    EXPECT_EQ(tilted->colorAtPixel(0, 0).alpha(), 0);

    auto rounded = image->roundedCornerImage(5, 5);
    EXPECT_EQ(rounded->colorAtPixel(0, 0).alpha(), 0);
    EXPECT_EQ(rounded->colorAtPixel(19, 9).alpha(), 0);
    expectColor(rounded->colorAtPixel(10, 5), 0, 0, 1, 1);

    // Row by row: opaque red, clear, then half-transparent red (0x80 premultiplied), clear.
    // Filling replaces the colour but keeps each pixel's alpha.
    std::vector<std::uint32_t> halfClear = { 0xFFFF0000, 0x00000000, 0x80800000, 0x00000000 };
    auto tinted = Image::fromPixels(2, 2, halfClear.data())->imageFilledWithColor(Color::greenColor());
    expectColor(tinted->colorAtPixel(0, 0), 0, 1, 0, 1);
    expectColor(tinted->colorAtPixel(0, 1), 0, 1, 0, 0.5);
    EXPECT_EQ(tinted->colorAtPixel(1, 0).alpha(), 0);

    // A radius this small leaves the pixels exactly as they were, so the colours are compared
    // without a tolerance.
    auto copy = image->blurred(0.5);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(copy->colorAtPixel(x, 5), image->colorAtPixel(x, 5));
    auto blurred = image->blurred(4);
    EXPECT_EQ(blurred->pixelWidth(), 20);
    // Column 10 is the first blue one, so after blurring it must hold a good share of both
    // colours.
    Color edge = blurred->colorAtPixel(10, 5);
    EXPECT_GT(edge.red(), 0.2);
    EXPECT_GT(edge.blue(), 0.2);
    expectColor(blurred->colorAtPixel(0, 5), 1, 0, 0, 1, 0.05); // far from the edge: unchanged
}

TEST(ImageTests, ImageContextsStackAndKeepTheirScale)
{
    EXPECT_EQ(DrawingContext::current(), nullptr);
    DrawingContext::beginImageContext(Size(10, 5), false, 2);
    DrawingContext* outer = DrawingContext::current();
    ASSERT_NE(outer, nullptr);
    outer->setFillColor(Color::redColor());
    outer->fillRect(Rect(0, 0, 10, 5));
    // Contexts nest: the inner one becomes current, and ending it makes the outer one current
    // again, the same object as before.
    DrawingContext::beginImageContext(Size(3, 3));
    EXPECT_NE(DrawingContext::current(), outer);
    DrawingContext::endImageContext();
    EXPECT_EQ(DrawingContext::current(), outer);
    // The image has to be taken before its context ends; afterwards there is no current context
    // and the same call gives null. The image itself stays usable.
    auto image = DrawingContext::imageFromCurrentImageContext();
    DrawingContext::endImageContext();
    EXPECT_EQ(DrawingContext::current(), nullptr);
    EXPECT_EQ(DrawingContext::imageFromCurrentImageContext(), nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 20);
    EXPECT_EQ(image->pixelHeight(), 10);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_EQ(image->size(), Size(10, 5));
    expectColor(image->colorAtPixel(19, 9), 1, 0, 0, 1);
}

TEST(ImageTests, AnimatedImagesAndOrientation)
{
    auto a = Image::imageWithColor(Color::redColor(), Size(4, 2));
    auto b = Image::imageWithColor(Color::blueColor(), Size(4, 2));
    auto animated = Image::animatedImageWithImages({ a, b }, 1.0);
    ASSERT_TRUE(animated);
    EXPECT_EQ(animated->images().size(), 2u);
    // The total duration is shared evenly: 1.0 s over two frames.
    EXPECT_DOUBLE_EQ(animated->frameDelays()[1], 0.5);
    EXPECT_EQ(Image::animatedImageWithImages({}, 1.0), nullptr);

    // Orientation swaps the reported size from 40x20 to 20x40; normalized() then gives a picture
    // whose pixels are really laid out that way.
    auto sideways = quadrants()->imageWithOrientation(ImageOrientation::Right);
    EXPECT_EQ(sideways->size(), Size(20, 40));
    auto upright = sideways->normalized();
    EXPECT_EQ(upright->pixelWidth(), 20);
    EXPECT_EQ(upright->pixelHeight(), 40);
    // Turned clockwise: the stored top-left (red) lands top-right, bottom-left (blue) top-left.
    expectColor(upright->colorAtPixel(15, 5), 1, 0, 0, 1);
    // A stored pixel (x, y) moves to (19 - y, x), so this one comes from (5, 14) in the blue
    // quadrant, and (5, 35) below from (35, 14) in the white one.
    expectColor(upright->colorAtPixel(5, 5), 0, 0, 1, 1);
    expectColor(upright->colorAtPixel(5, 35), 1, 1, 1, 1);
}

TEST(ImageTests, NamedImagesComeFromTheBundleOnceAndPreferDoubleScale)
{
    std::string bundle = graphics_test::outputDir() + "/NamedBundle";
    std::filesystem::create_directories(bundle + "/Images");
    // Both files measure 4x4 points, so the size cannot tell which was loaded; the scale and the
    // colour do, red for single and blue for double.
    ASSERT_TRUE(Image::imageWithColor(Color::redColor(), Size(4, 4))->writePNG(bundle + "/Images/badge.png"));
    ASSERT_TRUE(
        Image::imageWithColor(Color::blueColor(), Size(8, 8))->writePNG(bundle + "/Images/badge@2x.png"));
    Bundle::setMainPath(bundle);
    auto badge = Image::imageNamed("Images/badge");
    Bundle::setMainPath("");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->scale(), 2);
    EXPECT_EQ(badge->size(), Size(4, 4));
    expectColor(badge->colorAtPixel(0, 0), 0, 0, 1, 1);
    // Comparing shared pointers compares addresses: the second lookup must return the very same
    // object, not an equal picture.
    EXPECT_EQ(Image::imageNamed("Images/badge"), badge); // cached, even with the bundle moved away
    EXPECT_EQ(Image::imageNamed("Images/no-such-badge"), nullptr);
    EXPECT_EQ(Image::imageNamed(""), nullptr);
}

TEST(ImageTests, CapInsetsAreInPointsOnDoubleScaleImages)
{
    // At scale 2, insets of 4 points are 8 pixels: red is the left cap, the four green columns the
    // middle, blue the right cap.
    std::vector<std::uint32_t> row;
    for (int x = 0; x < 20; ++x)
        row.push_back(x < 8 ? R : x < 12 ? G : B);
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < 8; ++y)
        pixels.insert(pixels.end(), row.begin(), row.end());
    auto image = Image::fromPixels(20, 8, pixels.data(), 2)
                     ->resizableImageWithCapInsets(EdgeInsets(0, 4, 0, 4), ResizingMode::Stretch);
    ASSERT_EQ(image->size(), Size(10, 4));
    DrawingContext context(Size(40, 4), false, 2);
    context.drawImage(*image, Rect(0, 0, 40, 4));
    // 40 points are 80 pixels here, so red covers 0 to 7, green 8 to 71 and blue 72 to 79, and the
    // samples sit close to both borders. Were the insets taken as pixels, part of the red would
    // stretch as well and reach column 27, and the check at 10 would fail.
    for (auto [x, color] : std::vector<std::pair<int, Color>> { { 0, Color::redColor() },
             { 6, Color::redColor() }, { 10, Color::greenColor() }, { 70, Color::greenColor() },
             { 73, Color::blueColor() }, { 79, Color::blueColor() } }) {
        expectColor(context.colorAtPixel(x, 4), color.red(), color.green(), color.blue(), 1, 0.1);
    }
}
