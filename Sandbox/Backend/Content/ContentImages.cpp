/*
 * Makes the content host's pictures in code instead of loading them from files. png and discPNG
 * compute their pixels directly, the poster, badge and red packet are drawn through a
 * DrawingContext and encoded by quickPNG, and animatedGif writes its frames with giflib. The
 * measures are mostly fractions of the picture's size, so one drawing serves many sizes. install
 * puts three of the pictures on GET paths and keeps the bytes of each after its first request.
 */
#include "Sandbox/Backend/Content/ContentImages.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/ImageCodec.h"
#include "Platform/Graphics/TextLayout.h"
#include "Sandbox/SandboxServer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace sandbox {

namespace {

// giflib writes through this into the Data it is handed.
int appendToData(GifFileType* file, const GifByteType* bytes, int length)
{
    // UserData is the pointer given to EGifOpen, so that Data must live until the file is closed.
    // giflib takes a count other than the one it asked for as a write error, hence the full length
    // is returned.
    auto* out = static_cast<platform::Data*>(file->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

using platform::gfx::Color;
using platform::gfx::DrawingContext;
using platform::gfx::Point;
using platform::gfx::Rect;

// Shared by the motifs and the red packet, so a change here recolours both.
const Color kGold = Color::fromHex(0xFFD36B);
const Color kGoldLight = Color::fromHex(0xFFE9A8);

// The fill colour stays set in the context afterwards, so a caller that fills something else next
// must set its own.
void fillDisc(DrawingContext& c, Point centre, double radius, const Color& colour)
{
    c.setFillColor(colour);
    c.fillEllipseInRect({ centre.x - radius, centre.y - radius, radius * 2, radius * 2 });
}

// This starts a new path, so it must not be called while the caller is still building one.
void fillRounded(DrawingContext& c, const Rect& rect, double radius, const Color& colour)
{
    c.setFillColor(colour);
    c.beginPath();
    c.addRoundedRect(rect, radius);
    c.fillPath();
}

// Each drawing fills the square of side s whose top left is (x, y); `ink` is the band's darker
// colour, for the lines drawn on white.
void drawMotif(DrawingContext& c, ContentImages::Motif motif, double x, double y, double s, const Color& ink)
{
    const Color white = Color::whiteColor();
    const Color soft = Color::colorWithWhite(1, 0.35);
    // Coordinates and line widths are all fractions of s, so a motif keeps its look at any size.
    // No case saves the context: colours, widths, caps and joins stay set for whatever is drawn
    // next.
    switch (motif) {
    case ContentImages::Motif::Coins:
        // The coins lie at 0.72, 0.59 and 0.46 of s, lowest first. Each is 0.16 high but only 0.13
        // above the last, so it overlaps the one below, and the alternating golds keep them apart.
        for (int i = 0; i < 3; ++i) // a stack of flat coins behind
            fillRounded(c, { x + s * 0.08, y + s * (0.72 - i * 0.13), s * 0.5, s * 0.16 }, s * 0.08,
                i % 2 ? kGoldLight : kGold);
        // Drawn after the stack, since it reaches left to 0.28 and has to cover the stack's right
        // part, which ends at 0.58.
        fillDisc(c, { x + s * 0.62, y + s * 0.48 }, s * 0.34, kGold);
        fillDisc(c, { x + s * 0.62, y + s * 0.48 }, s * 0.24, kGoldLight);
        c.setStrokeColor(Color::fromHex(0xE0A030));
        c.setLineWidth(s * 0.05);
        c.beginPath(); // a yen sign: two arms, a stem and two bars
        c.moveTo({ x + s * 0.53, y + s * 0.36 });
        c.lineTo({ x + s * 0.62, y + s * 0.48 });
        c.lineTo({ x + s * 0.71, y + s * 0.36 });
        c.moveTo({ x + s * 0.62, y + s * 0.48 });
        c.lineTo({ x + s * 0.62, y + s * 0.63 });
        c.moveTo({ x + s * 0.54, y + s * 0.50 });
        c.lineTo({ x + s * 0.70, y + s * 0.50 });
        c.moveTo({ x + s * 0.54, y + s * 0.57 });
        c.lineTo({ x + s * 0.70, y + s * 0.57 });
        c.strokePath();
        break;
    case ContentImages::Motif::Gift:
        fillRounded(c, { x + s * 0.14, y + s * 0.42, s * 0.72, s * 0.48 }, s * 0.05, white);
        fillRounded(c, { x + s * 0.08, y + s * 0.28, s * 0.84, s * 0.18 }, s * 0.05, white);
        // The gold goes over the white box and lid. The upright ribbon runs from the lid's top at
        // 0.28 to the box's bottom at 0.90, and the two loops meet above it at 0.50.
        c.setFillColor(kGold);
        c.fillRect({ x + s * 0.44, y + s * 0.28, s * 0.12, s * 0.62 });
        c.fillRect({ x + s * 0.14, y + s * 0.46, s * 0.72, s * 0.05 });
        c.fillEllipseInRect({ x + s * 0.24, y + s * 0.08, s * 0.26, s * 0.22 });
        c.fillEllipseInRect({ x + s * 0.50, y + s * 0.08, s * 0.26, s * 0.22 });
        break;
    case ContentImages::Motif::Card:
        fillRounded(c, { x + s * 0.02, y + s * 0.2, s * 0.96, s * 0.62 }, s * 0.08, white);
        c.setFillColor(ink);
        c.fillRect({ x + s * 0.02, y + s * 0.34, s * 0.96, s * 0.12 });
        fillRounded(c, { x + s * 0.12, y + s * 0.54, s * 0.18, s * 0.13 }, s * 0.03, kGold);
        // Four dots with centres from 0.46 to 0.82, clear of the gold chip, which ends at 0.30.
        for (int i = 0; i < 4; ++i)
            fillDisc(c, { x + s * (0.46 + i * 0.12), y + s * 0.66 }, s * 0.03, ink);
        break;
    case ContentImages::Motif::Phone:
        fillRounded(c, { x + s * 0.26, y + s * 0.04, s * 0.48, s * 0.92 }, s * 0.08, white);
        // The screen runs from 0.31 to 0.69 inside a body from 0.26 to 0.74, which leaves a white
        // frame of 0.05 on both sides.
        fillRounded(c, { x + s * 0.31, y + s * 0.14, s * 0.38, s * 0.64 }, s * 0.02, ink);
        fillDisc(c, { x + s * 0.5, y + s * 0.87 }, s * 0.045, ink);
        fillDisc(c, { x + s * 0.5, y + s * 0.46 }, s * 0.13, kGold);
        break;
    case ContentImages::Motif::Shield:
        c.setFillColor(white);
        c.beginPath();
        c.moveTo({ x + s * 0.5, y + s * 0.04 });
        c.lineTo({ x + s * 0.88, y + s * 0.18 });
        // The two curves mirror each other about x = 0.5 (0.88 against 0.12, 0.72 against 0.28),
        // so a change to one needs the same change in the other. closePath then draws the upper
        // left edge.
        c.curveTo(
            { x + s * 0.88, y + s * 0.6 }, { x + s * 0.72, y + s * 0.82 }, { x + s * 0.5, y + s * 0.96 });
        c.curveTo(
            { x + s * 0.28, y + s * 0.82 }, { x + s * 0.12, y + s * 0.6 }, { x + s * 0.12, y + s * 0.18 });
        c.closePath();
        c.fillPath();
        c.setStrokeColor(ink);
        c.setLineWidth(s * 0.09);
        c.setLineCap(platform::gfx::LineCap::Round);
        c.setLineJoin(platform::gfx::LineJoin::Round);
        c.beginPath();
        c.moveTo({ x + s * 0.33, y + s * 0.5 });
        c.lineTo({ x + s * 0.46, y + s * 0.63 });
        c.lineTo({ x + s * 0.69, y + s * 0.38 });
        c.strokePath();
        break;
    case ContentImages::Motif::Ticket: {
        // A ticket with a round notch in each side and a torn-off line.
        c.setFillColor(white);
        c.beginPath();
        c.addRoundedRect({ x + s * 0.02, y + s * 0.24, s * 0.96, s * 0.52 }, s * 0.06);
        c.addEllipseInRect({ x - s * 0.06, y + s * 0.42, s * 0.16, s * 0.16 });
        c.addEllipseInRect({ x + s * 0.9, y + s * 0.42, s * 0.16, s * 0.16 });
        c.fillPath(true);
        c.setStrokeColor(ink);
        c.setLineWidth(s * 0.025);
        // Dashes of 0.05 with gaps of 0.04 put five dashes on the line's length of 0.44. The dash
        // is cleared after the stroke, or later strokes in this context would be broken up too.
        c.setLineDash(0, { s * 0.05, s * 0.04 });
        c.beginPath();
        c.moveTo({ x + s * 0.68, y + s * 0.28 });
        c.lineTo({ x + s * 0.68, y + s * 0.72 });
        c.strokePath();
        c.setLineDash(0, {});
        fillDisc(c, { x + s * 0.36, y + s * 0.5 }, s * 0.11, kGold);
        break;
    }
    case ContentImages::Motif::Cap:
        c.setFillColor(white);
        c.beginPath();
        c.moveTo({ x + s * 0.5, y + s * 0.18 });
        c.lineTo({ x + s * 0.98, y + s * 0.4 });
        c.lineTo({ x + s * 0.5, y + s * 0.62 });
        c.lineTo({ x + s * 0.02, y + s * 0.4 });
        c.closePath();
        c.fillPath();
        fillRounded(c, { x + s * 0.24, y + s * 0.5, s * 0.52, s * 0.3 }, s * 0.08, white);
        c.setStrokeColor(kGold);
        c.setLineWidth(s * 0.04);
        c.beginPath();
        c.moveTo({ x + s * 0.86, y + s * 0.45 });
        c.lineTo({ x + s * 0.86, y + s * 0.74 });
        c.strokePath();
        // The disc spans 0.73 to 0.83 and so covers the end of the cord at 0.74.
        fillDisc(c, { x + s * 0.86, y + s * 0.78 }, s * 0.05, kGold);
        break;
    case ContentImages::Motif::Drop:
        c.setFillColor(white);
        c.beginPath();
        c.moveTo({ x + s * 0.5, y + s * 0.04 });
        // Four curves, the left two mirroring the right two. The last one ends on the starting
        // point, so the outline is closed without closePath.
        c.curveTo(
            { x + s * 0.62, y + s * 0.28 }, { x + s * 0.84, y + s * 0.46 }, { x + s * 0.84, y + s * 0.64 });
        c.curveTo(
            { x + s * 0.84, y + s * 0.84 }, { x + s * 0.68, y + s * 0.96 }, { x + s * 0.5, y + s * 0.96 });
        c.curveTo(
            { x + s * 0.32, y + s * 0.96 }, { x + s * 0.16, y + s * 0.84 }, { x + s * 0.16, y + s * 0.64 });
        c.curveTo(
            { x + s * 0.16, y + s * 0.46 }, { x + s * 0.38, y + s * 0.28 }, { x + s * 0.5, y + s * 0.04 });
        c.fillPath();
        fillDisc(c, { x + s * 0.38, y + s * 0.66 }, s * 0.07, soft);
        break;
    case ContentImages::Motif::Star: {
        c.setFillColor(kGold);
        c.beginPath();
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart, outer and inner radius in turn. y grows downwards, so
            // -90 degrees is straight up: point 0 lies at (0.5, 0.10) of s, and point 1, on the
            // inner radius, at about (0.61, 0.39).
            const double angle = -M_PI / 2 + i * M_PI / 5;
            const double r = (i % 2 ? 0.19 : 0.44) * s;
            const Point p { x + s * 0.5 + r * std::cos(angle), y + s * 0.54 + r * std::sin(angle) };
            i ? c.lineTo(p) : c.moveTo(p);
        }
        c.closePath();
        c.fillPath();
        fillDisc(c, { x + s * 0.14, y + s * 0.16 }, s * 0.06, white);
        fillDisc(c, { x + s * 0.86, y + s * 0.22 }, s * 0.04, white);
        break;
    }
    }
}

// The pictures are drawn as they are asked for, so they are written for speed.
platform::Data quickPNG(const DrawingContext& c)
{
    // The image is held in a variable so that its pixels stay alive while they are encoded, and
    // its own row length is passed on instead of assuming width * 4.
    const auto image = c.makeImage();
    return platform::gfx::ImageCodec::encodeQuickPNG(
        image->pixelWidth(), image->pixelHeight(), image->bytesPerRow(), image->pixelBytes());
}

// The text on one line at the largest size up to `size` that fits the width; below six tenths of
// it the text is cut short with an ellipsis instead, so it stays readable.
platform::gfx::TextLayout fittedLine(
    const std::string& text, double size, double width, bool bold, Color colour)
{
    // Taken from the size asked for, before the loop shrinks it. From 100 the loop tries 100, 90,
    // 81, 72.9 and 65.6; the next step, 59, would be below 60, so the fifth size is the last and
    // is used whether the text fits or not.
    const double smallest = size * 0.6;
    for (;;) {
        auto font = bold ? platform::gfx::Font::boldSystemFontOfSize(size)
                         : platform::gfx::Font::systemFontOfSize(size);
        platform::gfx::TextLayout layout(text, font, colour);
        if (layout.size().width <= width || size * 0.9 < smallest) {
            // The limits are set only after measuring, because the comparison above needs the
            // text's natural width. A text that fits is not changed by them.
            layout.setMaxWidth(width);
            layout.setNumberOfLines(1);
            layout.setLineBreakMode(platform::gfx::LineBreakMode::TruncateTail);
            return layout;
        }
        size *= 0.9;
    }
}

} // namespace

platform::Data ContentImages::png(int width, int height, std::uint32_t rgb)
{
    // Opaque pixels, so premultiplied ARGB32 is the colour as it is.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    // Each channel is averaged with 255, rounding down: 0x1E6FD9 becomes 0x8EB7EC.
    std::uint32_t light = 0;
    for (int shift : { 16, 8, 0 })
        light |= ((((rgb >> shift) & 0xFF) + 255) / 2) << shift;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The lighter block covers the middle half each way, with the far edge left out: at 60
            // x 60 it takes pixels 15 to 44 in both directions.
            bool middle = x >= width / 4 && x < width * 3 / 4 && y >= height / 4 && y < height * 3 / 4;
            pixels[static_cast<std::size_t>(y) * width + x] = 0xFF000000u | (middle ? light : rgb);
        }
    }
    // The rows lie in the vector without padding, so a row is exactly width * 4 bytes.
    return platform::gfx::ImageCodec::encodeQuickPNG(
        width, height, width * 4, reinterpret_cast<const std::uint8_t*>(pixels.data()));
}

platform::Data ContentImages::discPNG(int side, std::uint32_t rgb)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    // Also used as the outer radius below, so the disc touches all four edges of the square.
    const double centre = side / 2.0;
    // Each pixel takes the share of it that lies inside the disc, from 4x4 samples.
    auto cover = [&](int x, int y, double radius) {
        int inside = 0;
        for (int sy = 0; sy < 4; ++sy)
            for (int sx = 0; sx < 4; ++sx) {
                // Samples sit at 0.125, 0.375, 0.625 and 0.875 within the pixel, so the cover
                // comes in steps of one sixteenth. Comparing squares saves a square root for each
                // sample.
                const double dx = x + (sx + 0.5) / 4 - centre, dy = y + (sy + 0.5) / 4 - centre;
                inside += dx * dx + dy * dy <= radius * radius ? 1 : 0;
            }
        return inside / 16.0;
    };
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // The inner disc has half the outer one's radius and the same centre, so a sample
            // inside it is inside the outer one too.
            const double outer = cover(x, y, centre), inner = cover(x, y, side / 4.0);
            std::uint32_t pixel = 0;
            for (int shift : { 16, 8, 0 }) {
                const double c = ((rgb >> shift) & 0xFF);
                const double light = (c + 255) / 2;
                // Premultiplied: the colour scaled by the disc's cover.
                const double value = (c * (1 - inner) + light * inner) * outer;
                // Adding 0.5 rounds to the nearest value. For a channel of 30 on a rim pixel half
                // covered, the colour is 15 and the alpha 128; in the light centre the same
                // channel becomes 142.5, stored as 143. Colour and alpha must be scaled by the
                // same cover, or the rim would show a fringe.
                pixel |= static_cast<std::uint32_t>(value + 0.5) << shift;
            }
            pixels[static_cast<std::size_t>(y) * side + x]
                = (static_cast<std::uint32_t>(outer * 255 + 0.5) << 24) | pixel;
        }
    }
    return platform::gfx::ImageCodec::encodeQuickPNG(
        side, side, side * 4, reinterpret_cast<const std::uint8_t*>(pixels.data()));
}

platform::Data ContentImages::posterPNG(int width, int height, const Poster& poster)
{
    const double w = width, h = height;
    DrawingContext c({ w, h }, true);
    const Color from = Color::fromHex(poster.from), to = Color::fromHex(poster.to);
    // The gradient runs from the top left corner to the bottom right and is laid down first, as
    // the ground for everything else.
    c.drawLinearGradient({ { from, to }, { 0, 1 } }, { 0, 0 }, { w, h });
    // Two soft rings of light, as such bands have.
    const double big = std::max(w, h);
    fillDisc(c, { w * 0.92, h * 0.08 }, big * 0.36, Color::colorWithWhite(1, 0.10));
    fillDisc(c, { w * 0.04, h * 1.02 }, big * 0.22, Color::colorWithWhite(1, 0.08));
    const double unit = std::min(w, h);
    // Without a title the motif stands alone in the middle at 62 percent of the shorter side, and
    // an offer, if there is one, is not drawn.
    if (poster.title.empty()) {
        const double side = unit * 0.62;
        drawMotif(c, poster.motif, (w - side) / 2, (h - side) / 2, side, to);
    } else if (w >= h * 1.6) {
        // Wide: the drawing on the right, the text left of it, the two lines centred as a block.
        const double side = h * 0.64;
        // The motif is placed first and the text gets what is left. At 300 x 120 the side is 76.8,
        // motifX 187.2, left 24 and room 145.2. At 160 x 100, the narrowest shape that comes here,
        // room is still 31.
        const double motifX = w - side - h * 0.3;
        drawMotif(c, poster.motif, motifX, (h - side) / 2, side, to);
        const double left = std::max(h * 0.2, w * 0.05);
        const double room = motifX - left - h * 0.15;
        auto title = fittedLine(poster.title, h * 0.24, room, true, Color::whiteColor());
        auto offer = fittedLine(poster.offer, h * 0.15, room, false, Color::fromHex(0xFFF4D6));
        const double gap = h * 0.06;
        // The gap and the offer count only when there is an offer; otherwise a title on its own
        // would sit above the middle.
        const double block = title.size().height + (poster.offer.empty() ? 0 : gap + offer.size().height);
        const double top = (h - block) / 2;
        title.draw(c, { left, top });
        if (!poster.offer.empty())
            offer.draw(c, { left, top + title.size().height + gap });
    } else {
        // Squarish: the text at the top, the drawing in the lower right.
        const double left = w * 0.09;
        const double room = w - left * 2;
        // Type sizes follow the width here, not the height as in the wide layout. At 200 x 200 the
        // title starts at size 26, 20 from the top, and the drawing below is 92 wide with its top
        // left at (88, 92).
        auto title = fittedLine(poster.title, w * 0.13, room, true, Color::whiteColor());
        auto offer = fittedLine(poster.offer, w * 0.085, room, false, Color::fromHex(0xFFF4D6));
        title.draw(c, { left, h * 0.1 });
        if (!poster.offer.empty())
            offer.draw(c, { left, h * 0.1 + title.size().height + h * 0.03 });
        const double side = unit * 0.46;
        drawMotif(c, poster.motif, w - side - w * 0.1, h - side - h * 0.08, side, to);
    }
    return quickPNG(c);
}

platform::Data ContentImages::badgePNG(int width, int height, std::uint32_t rgb, const std::string& word)
{
    const double w = width, h = height;
    DrawingContext c({ w, h });
    // The badge sits in a picture's corner: round on the side away from it, square against it.
    c.setFillColor(Color::fromHex(rgb));
    c.beginPath();
    // Only the lower left corner is round. At 60 x 20 the outline runs along the top, down the
    // right side and back to (10, 20), turns through an arc of radius 10 to (0, 10), and closes
    // straight up to the start.
    c.moveTo({ 0, 0 });
    c.lineTo({ w, 0 });
    c.lineTo({ w, h });
    c.lineTo({ h / 2, h });
    c.addArcToPoint({ 0, h }, { 0, h / 2 }, h / 2);
    c.closePath();
    c.fillPath();
    auto text = fittedLine(word, h * 0.62, w - h * 0.5, true, Color::whiteColor());
    const auto size = text.size();
    // The word is moved right by a tenth of the height to make up for the round corner. At 60 x 20
    // the widest word, 50, runs from 7 to 57 and so stays on the badge.
    text.draw(c, { (w - size.width) / 2 + h * 0.1, (h - size.height) / 2 });
    return quickPNG(c);
}

platform::Data ContentImages::redPacketPNG(int side)
{
    const double s = side;
    DrawingContext c({ s, s });
    const Rect body { s * 0.16, s * 0.06, s * 0.68, s * 0.88 };
    fillRounded(c, body, s * 0.08, Color::fromHex(0xE8403A));
    // The flap: a darker arc over the top third.
    c.save();
    // Clipping to the body's own outline keeps the flap's square upper corners from showing
    // outside the packet's round ones; the restore below lifts the clip again.
    c.beginPath();
    c.addRoundedRect(body, s * 0.08);
    c.clip();
    c.setFillColor(Color::fromHex(0xC92F2B));
    c.beginPath();
    c.moveTo({ body.minX(), body.minY() });
    c.lineTo({ body.maxX(), body.minY() });
    c.lineTo({ body.maxX(), s * 0.34 });
    // The curve starts and ends at 0.34 and is pulled towards 0.56, so its lowest point is halfway
    // between, at 0.45. That is the height of the gold seal's centre; move them together.
    c.quadCurveTo({ s * 0.5, s * 0.56 }, { body.minX(), s * 0.34 });
    c.closePath();
    c.fillPath();
    c.restore();
    fillDisc(c, { s * 0.5, s * 0.45 }, s * 0.12, kGold);
    fillDisc(c, { s * 0.5, s * 0.45 }, s * 0.08, kGoldLight);
    return quickPNG(c);
}

platform::Data ContentImages::animatedGif(
    int width, int height, const std::vector<std::uint32_t>& colours, const std::vector<int>& delays)
{
    platform::Data out;
    int error = 0;
    // From here on giflib writes into `out`. If the file cannot be opened, the answer is empty
    // data.
    GifFileType* file = EGifOpen(&out, appendToData, &error);
    if (!file)
        return {};
    // A global table of 4 colours: the frames' colours in order (up to 4).
    GifColorType table[4] = {};
    // The casts keep the low byte: 0x1E6FD9 >> 8 is 0x1E6F, stored as 0x6F. Entries without a
    // colour stay black, and colours after the fourth are ignored.
    for (std::size_t i = 0; i < 4 && i < colours.size(); ++i)
        table[i] = { static_cast<GifByteType>(colours[i] >> 16), static_cast<GifByteType>(colours[i] >> 8),
            static_cast<GifByteType>(colours[i]) };
    // giflib makes a colour map only for a power of two, so the table has four entries even for
    // three colours.
    ColorMapObject* map = GifMakeMapObject(4, table);
    // The version is set before the screen descriptor, because the file's header is written along
    // with that. The loop and delay extensions need the later GIF version.
    EGifSetGifVersion(file, true);
    // `ok` carries the first failure on: the writing steps after it are skipped, while the freeing
    // and closing at the end still run.
    bool ok = map && EGifPutScreenDesc(file, width, height, 2, 0, map) == GIF_OK;
    // Loop for ever.
    static const GifByteType netscape[] = { 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0' };
    // Sub-block 1 followed by a two-byte repeat count, low byte first; a count of 0 means without
    // end.
    static const GifByteType loop[] = { 0x01, 0x00, 0x00 };
    ok = ok && EGifPutExtensionLeader(file, APPLICATION_EXT_FUNC_CODE) == GIF_OK
        && EGifPutExtensionBlock(file, sizeof netscape, netscape) == GIF_OK
        && EGifPutExtensionBlock(file, sizeof loop, loop) == GIF_OK
        && EGifPutExtensionTrailer(file) == GIF_OK;
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (std::size_t f = 0; ok && f < colours.size() && f < 4; ++f) {
        GraphicsControlBlock control {};
        // Delays are in hundredths of a second. A frame without an entry in `delays` gets 0.
        control.DelayTime = f < delays.size() ? delays[f] : 0;
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        // The control block applies to the image that follows it, so it has to be written first.
        // The null colour map makes the frame use the global table.
        ok = EGifPutExtension(file, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) == GIF_OK
            && EGifPutImageDesc(file, 0, 0, width, height, false, nullptr) == GIF_OK;
        // A frame is one flat colour, so a single row filled with the frame's table index is
        // written for every line.
        std::fill(line.begin(), line.end(), static_cast<GifPixelType>(f));
        for (int y = 0; ok && y < height; ++y)
            ok = EGifPutLine(file, line.data(), width) == GIF_OK;
    }
    // giflib keeps its own copy of the map for the file, so this one is ours to free. Freeing null
    // does nothing, which covers a map that could not be made.
    GifFreeMapObject(map);
    // The close stands first in the condition so that it runs even after a failed step; with the
    // order turned round, the file would leak. It also writes the GIF's last byte, so `out` is
    // complete only after it.
    if (EGifCloseFile(file, &error) != GIF_OK || !ok)
        return {};
    return out;
}

void ContentImages::install(SandboxServer& server)
{
    // Each picture is drawn at its first request, once: a server that is never asked for it (most
    // launches ask for none) does not draw it while it starts.
    auto serve = [&server](const char* path, std::function<platform::Data()> make, const char* type) {
        // A once_flag can be neither copied nor moved, while the handler may be copied, so the
        // flag and the body live in a shared object that all copies point to.
        struct Picture {
            std::once_flag once;
            std::string body;
        };
        auto picture = std::make_shared<Picture>();
        std::string contentType = type;
        server.handle(HostRole::ContentHost, "GET", path,
            [picture, make = std::move(make), contentType](const SandboxRequest&) {
                // Requests that arrive together wait here until the first has finished drawing,
                // and then read the same body. If drawing throws, the flag stays unset and the
                // next request tries again.
                std::call_once(picture->once, [&] {
                    const platform::Data data = make();
                    picture->body.assign(data.begin(), data.end());
                });
                return SandboxReply::text(picture->body, contentType);
            });
    };
    serve(
        kLogoPath, [] { return png(60, 60, 0x1E6FD9); }, "image/png");
    serve(
        kBannerPath, [] { return png(300, 120, 0xE8503C); }, "image/png");
    serve(
        kReloadGifPath,
        [] {
            // Three frames, the second shown for 0.2 seconds and the others for 0.1, so one round
            // takes 0.4 seconds.
            return animatedGif(20, 20, { 0x1E6FD9, 0xE8503C, 0x2EAD5B }, { 10, 20, 10 });
        },
        "image/gif");
}

} // namespace sandbox
