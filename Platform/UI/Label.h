#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

// Read-only text: plain text with one font, colour and alignment, or attributed text. Shows one
// line unless told otherwise, truncating the tail; the text is centred vertically in the bounds.
// With adjustsFontSizeToFitWidth, a one-line label shrinks its font down to the minimum scale.
// The text is laid out once for each set of limits it is measured or drawn with, and laid out again
// only when the text, its attributes, the font, the width, the height or the line limit change.
// Every setter of what it shows asks for display, so the renderer draws a label again only then.
class Label : public View {
public:
    static std::shared_ptr<Label> create(const gfx::Rect& frame = {});
    ~Label() override;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    // The attributed text (built from the plain properties when none was set).
    gfx::AttributedString attributedText() const;
    void setAttributedText(std::optional<gfx::AttributedString> text);
    bool hasAttributedText() const { return attributedText_.has_value(); }

    const gfx::Font& font() const { return font_; }
    void setFont(gfx::Font font);
    gfx::Color textColor() const { return textColor_; }
    void setTextColor(gfx::Color color) { shows(textColor_, color); }
    std::optional<gfx::Color> highlightedTextColor() const { return highlightedTextColor_; }
    void setHighlightedTextColor(std::optional<gfx::Color> color) { shows(highlightedTextColor_, color); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { shows(highlighted_, highlighted); }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { shows(enabled_, enabled); }
    gfx::TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(gfx::TextAlignment alignment) { shows(alignment_, alignment); }
    long numberOfLines() const { return numberOfLines_; }
    void setNumberOfLines(long lines);
    gfx::LineBreakMode lineBreakMode() const { return lineBreakMode_; }
    void setLineBreakMode(gfx::LineBreakMode mode) { shows(lineBreakMode_, mode); }
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { shows(adjustsFontSize_, adjusts); }
    double minimumScaleFactor() const { return minimumScaleFactor_; }
    void setMinimumScaleFactor(double factor) { shows(minimumScaleFactor_, factor); }
    // The older form: the smallest point size (overrides the scale factor when set).
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size) { shows(minimumFontSize_, size); }
    std::optional<gfx::Color> shadowColor() const { return shadowColor_; }
    void setShadowColor(std::optional<gfx::Color> color) { shows(shadowColor_, color); }
    gfx::Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(gfx::Size offset) { shows(shadowOffset_, offset); }
    double preferredMaxLayoutWidth() const { return preferredMaxLayoutWidth_; }
    void setPreferredMaxLayoutWidth(double width) { shows(preferredMaxLayoutWidth_, width); }

    gfx::Size sizeThatFits(gfx::Size size) const override;
    gfx::Size intrinsicContentSize() const override;
    std::string displayedText() const override { return attributedText().string(); }
    void drawRect(gfx::DrawingContext& context, const gfx::Rect& rect) override;

    // The rectangle the text takes within the bounds, for a line limit.
    virtual gfx::Rect textRectForBounds(const gfx::Rect& bounds, long numberOfLines) const;
    // The font after shrinking to fit the width (the font itself when no shrinking applies).
    gfx::Font fittedFont() const;
    // Lays the text out as drawing it within the bounds does, and gives where that drawing can
    // paint, in the bounds' space (the transform takes it to device pixels): null when it paints
    // nothing, none when that is not known without drawing (a text shadow). Drawing it next uses
    // the same layout.
    std::optional<gfx::Rect> textReach(const gfx::AffineTransform& toDevice);

    // Its drawing worked out ahead, for the renderer to show later (see prepareDrawing).
    struct PreparedDrawing {
        gfx::TextLayout* layout = nullptr;
        gfx::TextLayout::Prepared text;
        unsigned long displays = 0;
        unsigned long replaced = 0;
        gfx::Rect bounds;
    };
    // Works out what drawRect would draw in the context as it is now, but for its transform to
    // device pixels, which is given, so that it can be shown later in that transform, the same
    // alpha and clip with nothing laid out or looked up: false when that drawing is more than its
    // text's glyphs (a subclass, a shadow, a clip of its own, a translucent context) or nothing.
    bool prepareDrawing(
        gfx::DrawingContext& context, const gfx::AffineTransform& toDevice, PreparedDrawing& prepared);
    // Shows what was worked out, as drawRect would draw it now in the context's state then (see
    // TextLayout::showPrepared; the transform is left at the text's place); false (nothing drawn)
    // when the label changed since or the context has a path begun, and drawRect is to draw it.
    bool drawPrepared(gfx::DrawingContext& context, const PreparedDrawing& prepared);

protected:
    explicit Label(const gfx::Rect& frame);
    // Draws the text within the rectangle; subclasses inset it.
    virtual void drawTextInRect(gfx::DrawingContext& context, const gfx::Rect& rect);

private:
    // A text laid out for drawing within a rectangle: its layout, where it is drawn, and the height
    // its lines were cut to (0: none).
    struct PlacedText {
        gfx::TextLayout* layout;
        gfx::Rect textRect;
        double height;
    };
    // The text without a shadow as drawing it within the rectangle lays it out and places it, from
    // the last drawing when nothing asked for display since; kept for the next drawing.
    PlacedText placeText(const gfx::Rect& rect);
    // The text for drawing (and the alignment laid out with it) looked up or laid out anew.
    PlacedText placeNewText(
        const gfx::Rect& rect, gfx::AttributedString& text, std::optional<gfx::TextAlignment>& alignment);
    // A new plain text on the layout the last drawing used, when only the text changed since and its
    // lines fit the height; none when it is looked up and laid out as usual.
    std::optional<PlacedText> placeNewString(const gfx::Rect& rect);
    // Sets a member that changes what the label shows.
    template <typename T, typename V> void shows(T& member, V&& value)
    {
        member = std::forward<V>(value);
        ++styleChanges_;
        setNeedsDisplay();
    }
    struct TextCache;
    gfx::AttributedString textForDrawing(const gfx::Font& font) const;
    // The text laid out within the limits (0 = none), from the cache when it was laid out so before.
    gfx::TextLayout& layoutFor(const gfx::AttributedString& text, double width, double height, long lines,
        std::optional<gfx::LineBreakMode> mode, std::optional<gfx::TextAlignment> alignment) const;
    TextCache& cache() const;

    std::string text_;
    std::optional<gfx::AttributedString> attributedText_;
    gfx::Font font_ = gfx::Font::systemFontOfSize(17);
    gfx::Color textColor_ = gfx::Color::blackColor();
    std::optional<gfx::Color> highlightedTextColor_;
    bool highlighted_ = false;
    bool enabled_ = true;
    gfx::TextAlignment alignment_ = gfx::TextAlignment::Left;
    long numberOfLines_ = 1;
    gfx::LineBreakMode lineBreakMode_ = gfx::LineBreakMode::TruncateTail;
    bool adjustsFontSize_ = false;
    double minimumScaleFactor_ = 0;
    double minimumFontSize_ = 0;
    std::optional<gfx::Color> shadowColor_;
    gfx::Size shadowOffset_ { 0, -1 };
    double preferredMaxLayoutWidth_ = 0;
    // Changes of anything but the plain text that decide how the text is drawn: while there are
    // none, a new plain text is drawn with the attributes the last one was.
    unsigned long styleChanges_ = 0;
    mutable std::unique_ptr<TextCache> cache_;
};

} // namespace platform::ui
