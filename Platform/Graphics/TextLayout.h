#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Geometry.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::gfx {

class DrawingContext;

// Lays out attributed text within an optional width and height, with a line-break mode and a
// line limit, as the platform's labels and text drawing do; then measures, draws and hit-tests
// it. Character indexes are UTF-16 units. A layout belongs to the thread that made it.
class TextLayout {
public:
    explicit TextLayout(const AttributedString& text);
    TextLayout(const std::string& text, const Font& font, Color color = Color::blackColor());
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    // Another text within the same limits. A layout no other one shares, of one font, takes a new text
    // of the same font and paragraph on its kept pango layout (as a ticking label's text is set),
    // without making and setting up a new one.
    void setText(const AttributedString& text);
    // Another string under the attributes of the text's first character (a ticking label's new
    // text of the same style): what setText of that string with them would do, without building
    // and comparing a whole new attributed text.
    void setString(const std::string& string);
    const AttributedString& text() const;
    // 0 or less means no limit.
    void setMaxWidth(double width);
    void setMaxHeight(double height);
    // Overrides the paragraph styles' break mode when set.
    void setLineBreakMode(LineBreakMode mode);
    // Overrides the paragraph styles' alignment when set.
    void setAlignment(TextAlignment alignment);
    // 0 means unlimited.
    void setNumberOfLines(long lines);

    // Size of the laid-out text in points, rounded up to whole points as the platform's
    // bounding-rect users do; no wider than the width limit.
    Size size() const;
    // Lines shown after the limits are applied.
    long lineCount() const;
    // Whether the limits hide some of the text (by an ellipsis or by cutting lines).
    bool isTruncated() const;
    // Distance from the top to the first line's baseline.
    double firstBaseline() const;

    // Draws with the top-left of the layout at the point.
    void draw(DrawingContext& context, Point origin) const;
    // Draws within a rectangle; the rectangle's width becomes the width limit when none is set
    // and the text is clipped to its height.
    void drawInRect(DrawingContext& context, const Rect& rect) const;
    // Drawing within a rectangle worked out ahead (see prepareInRect): the device transform that
    // puts the layout's top-left at its place, and the colour its glyphs are shown in.
    struct Prepared {
        std::array<double, 6> matrix {};
        double red = 0, green = 0, blue = 0, alpha = 1;
    };
    // Works out drawInRect in the context as it is now but for its transform to device pixels,
    // which is given, so that it can be shown later with nothing measured or looked up: false when
    // that drawing is more than the glyphs shown at a place in that transform (a record, a clip of
    // the text's own, a width taken from the rectangle, a translucent context, nothing to show).
    bool prepareInRect(
        DrawingContext& context, const Rect& rect, const AffineTransform& toDevice, Prepared& prepared) const;
    // Paints what drawInRect would in the context it was worked out in, under the clip the context
    // has now, while the layout is unchanged since; the context's transform is left at the text's
    // place. False (nothing painted) when the context has a path begun, whose current point the
    // text would be shown from.
    bool showPrepared(DrawingContext& context, const Prepared& prepared) const;
    // Where drawing within the rectangle can paint, in the user space of a context the transform
    // takes to device pixels (its glyphs land on whole pixels): what a record of that drawing
    // counts as touched. None for a rectangle of no height.
    std::optional<Rect> reachInRect(const Rect& rect, const AffineTransform& toDevice) const;

    // A shown line: its characters (without the line break that ends it), where its baseline starts
    // (from the layout's top-left) and its typographic extent above and below the baseline.
    struct Line {
        TextRange range;
        Point origin;
        double ascent = 0;
        double descent = 0;
        double width = 0;
    };
    // The shown lines, top to bottom; none for the empty text.
    std::vector<Line> lines() const;

    // The UTF-16 index of the character under a point (relative to the layout's top-left); a
    // point beyond a line's end gives the index after that line's last character.
    long characterIndexAtPoint(Point point) const;
    // The caret rectangle before a UTF-16 index.
    Rect caretRectForIndex(long index) const;
    // The link attribute at a point, when the point lies on linked text.
    std::optional<std::string> linkAtPoint(Point point) const;

    // The size of text on one line, unlimited.
    static Size sizeOfLine(const std::string& text, const Font& font);
    // Measures text within a size limit (0 = unlimited in that direction).
    static Size boundingSize(const AttributedString& text, Size limit,
        LineBreakMode mode = LineBreakMode::WordWrap, long numberOfLines = 0);

    // How many texts this thread has laid out so far. A layout of the same text, attributes and
    // limits as one made lately on the thread shares that one and lays nothing out.
    static long layoutsMadeOnThisThread();

private:
    std::array<double, 9> limits(Point origin, const Rect& rect) const;
    Rect reach(const Rect& standardized, const AffineTransform& toDevice) const;
    static AffineTransform deviceTransformOf(DrawingContext& context);
    std::optional<Rect> userInk(const AffineTransform& toDevice, Point origin) const;
    bool inkWithin(DrawingContext& context, Point origin, const Rect& rect) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::gfx
