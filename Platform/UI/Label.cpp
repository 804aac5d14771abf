#include "Platform/UI/Label.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>
#include <vector>

namespace platform::ui {

namespace {

// Layouts kept per label: measuring, drawing, drawing cut to the height, the shadow.
constexpr std::size_t maxCachedLayouts = 4;

} // namespace

struct Label::TextCache {
    struct Entry {
        double width;
        double height;
        long lines;
        std::optional<gfx::LineBreakMode> mode;
        std::optional<gfx::TextAlignment> alignment;
        gfx::TextLayout layout;
        unsigned long lastUse;
    };
    std::vector<Entry> entries;
    unsigned long uses = 0;
    unsigned long replaced = 0; // entries replaced so far: a layout handed out before may be gone

    // What the last drawing drew: the same again while nothing asked for display, the bounds and
    // rectangle are the same and its layout is still kept.
    struct Drawn {
        unsigned long displays;
        gfx::Rect bounds;
        gfx::Rect rect;
        unsigned long replaced;
        gfx::TextLayout* layout;
        gfx::Rect textRect;
        unsigned long styleChanges; // the label's when drawn
        bool heightLimited; // the lines were cut to the rectangle's height
    };
    std::optional<Drawn> drawn;

    // The font shrunk to fit, for the text, font, width and minimum it was worked out for.
    struct Fitted {
        std::string text;
        gfx::Font font;
        double width;
        double minimum;
        gfx::Font fitted;
    };
    std::optional<Fitted> fitted;
};

std::shared_ptr<Label> Label::create(const gfx::Rect& frame)
{
    return std::shared_ptr<Label>(new Label(frame));
}

Label::Label(const gfx::Rect& frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
    setOpaque(false);
}

Label::~Label() = default;

Label::TextCache& Label::cache() const
{
    if (!cache_) {
        cache_ = std::make_unique<TextCache>();
        cache_->entries.reserve(maxCachedLayouts);
    }
    return *cache_;
}

gfx::TextLayout& Label::layoutFor(const gfx::AttributedString& text, double width, double height, long lines,
    std::optional<gfx::LineBreakMode> mode, std::optional<gfx::TextAlignment> alignment) const
{
    TextCache& c = cache();
    ++c.uses;
    for (auto& entry : c.entries) {
        if (entry.width == width && entry.height == height && entry.lines == lines && entry.mode == mode
            && entry.alignment == alignment && entry.layout.text() == text) {
            entry.lastUse = c.uses;
            return entry.layout;
        }
    }
    auto oldest = std::min_element(c.entries.begin(), c.entries.end(),
        [](const auto& a, const auto& b) { return a.lastUse < b.lastUse; });
    // A text changed within the same limits (a ticking label) takes the place of the oldest text
    // laid out within them, on its layout.
    if (c.entries.size() == maxCachedLayouts && oldest->width == width && oldest->height == height
        && oldest->lines == lines && oldest->mode == mode && oldest->alignment == alignment) {
        ++c.replaced;
        oldest->layout.setText(text);
        oldest->lastUse = c.uses;
        return oldest->layout;
    }
    gfx::TextLayout layout(text);
    layout.setMaxWidth(width);
    layout.setMaxHeight(height);
    layout.setNumberOfLines(lines);
    if (mode)
        layout.setLineBreakMode(*mode);
    if (alignment)
        layout.setAlignment(*alignment);
    TextCache::Entry entry { width, height, lines, mode, alignment, std::move(layout), c.uses };
    // The storage never grows past its reserve, so a layout handed out stays where it is until its
    // entry is the least recently used one and is replaced.
    if (c.entries.size() < maxCachedLayouts) {
        c.entries.push_back(std::move(entry));
        return c.entries.back().layout;
    }
    ++c.replaced;
    *oldest = std::move(entry);
    return oldest->layout;
}

void Label::setText(std::string text)
{
    text_ = std::move(text);
    if (attributedText_)
        ++styleChanges_;
    attributedText_.reset();
    setNeedsLayout();
    setNeedsDisplay();
}

void Label::setAttributedText(std::optional<gfx::AttributedString> text)
{
    if (text)
        text_ = text->string();
    attributedText_ = std::move(text);
    ++styleChanges_;
    setNeedsLayout();
    setNeedsDisplay();
}

void Label::setFont(gfx::Font font)
{
    font_ = std::move(font);
    ++styleChanges_;
    setNeedsLayout();
    setNeedsDisplay();
}

void Label::setNumberOfLines(long lines)
{
    numberOfLines_ = std::max(0L, lines);
    ++styleChanges_;
    setNeedsDisplay();
}

gfx::AttributedString Label::textForDrawing(const gfx::Font& font) const
{
    gfx::Color color = textColor_;
    if (highlighted_ && highlightedTextColor_)
        color = *highlightedTextColor_;
    if (!enabled_)
        color = color.colorWithAlphaComponent(color.alpha() * 0.45);
    gfx::ParagraphStyle paragraph;
    paragraph.alignment = alignment_;
    paragraph.lineBreakMode = lineBreakMode_;
    gfx::TextAttributes base;
    base.font = font;
    base.foregroundColor = color;
    base.paragraphStyle = paragraph;
    if (!attributedText_)
        return gfx::AttributedString(text_, std::move(base));
    // Attributed text keeps its own runs; what it leaves unset comes from the label.
    gfx::AttributedString result(attributedText_->string(), base);
    for (auto& run : attributedText_->runs())
        result.addAttributes(run.attributes, run.range);
    return result;
}

gfx::AttributedString Label::attributedText() const
{
    return textForDrawing(font_);
}

gfx::Font Label::fittedFont() const
{
    if (!adjustsFontSize_ || numberOfLines_ != 1 || bounds().size.width <= 0 || attributedText_)
        return font_;
    double width = bounds().size.width;
    double minimum = minimumFontSize_ > 0
        ? minimumFontSize_
        : (minimumScaleFactor_ > 0 ? font_.pointSize() * minimumScaleFactor_ : font_.pointSize());
    TextCache& c = cache();
    if (c.fitted && c.fitted->width == width && c.fitted->minimum == minimum && c.fitted->font == font_
        && c.fitted->text == text_)
        return c.fitted->fitted;
    gfx::Font fitted = font_.fontWithSize(std::max(1.0, minimum));
    for (double size = font_.pointSize(); size >= minimum - 1e-9; size -= 0.5) {
        gfx::Font font = font_.fontWithSize(size);
        if (gfx::TextLayout::sizeOfLine(text_, font).width <= width) {
            fitted = font;
            break;
        }
    }
    c.fitted = TextCache::Fitted { text_, font_, width, minimum, fitted };
    return fitted;
}

gfx::Size Label::sizeThatFits(gfx::Size size) const
{
    if (text_.empty())
        return { 0, 0 };
    double width = numberOfLines_ == 1 ? 0 : size.width;
    if (numberOfLines_ != 1 && preferredMaxLayoutWidth_ > 0
        && (width <= 0 || preferredMaxLayoutWidth_ < width))
        width = preferredMaxLayoutWidth_;
    return layoutFor(textForDrawing(font_), width, 0, numberOfLines_,
        numberOfLines_ == 1 ? gfx::LineBreakMode::Clip : gfx::LineBreakMode::WordWrap, std::nullopt)
        .size();
}

gfx::Size Label::intrinsicContentSize() const
{
    return sizeThatFits({ preferredMaxLayoutWidth_, 0 });
}

gfx::Rect Label::textRectForBounds(const gfx::Rect& bounds, long numberOfLines) const
{
    gfx::Size size = layoutFor(textForDrawing(fittedFont()), bounds.size.width, bounds.size.height,
        numberOfLines, std::nullopt, std::nullopt)
                         .size();
    size.height = std::min(size.height, bounds.size.height);
    return { bounds.origin.x, bounds.origin.y, std::min(size.width, bounds.size.width), size.height };
}

void Label::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    drawTextInRect(context, bounds());
}

void Label::drawTextInRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    if (text_.empty())
        return;
    if (!shadowColor_) {
        const PlacedText placed = placeText(rect);
        placed.layout->drawInRect(context, placed.textRect);
        return;
    }
    gfx::AttributedString text;
    std::optional<gfx::TextAlignment> alignment;
    const PlacedText placed = placeNewText(rect, text, alignment);
    gfx::TextAttributes shadow;
    shadow.foregroundColor = *shadowColor_;
    gfx::AttributedString shadowText = text;
    shadowText.addAttributes(shadow);
    layoutFor(shadowText, rect.size.width, 0, numberOfLines_, lineBreakMode_, alignment)
        .drawInRect(context, placed.textRect.offsetBy(shadowOffset_.width, shadowOffset_.height));
    // The shadow's layout may have taken the place of the text's.
    layoutFor(text, rect.size.width, placed.height, numberOfLines_, lineBreakMode_, alignment)
        .drawInRect(context, placed.textRect);
}

std::optional<gfx::Rect> Label::textReach(const gfx::AffineTransform& toDevice)
{
    if (shadowColor_)
        return std::nullopt;
    if (text_.empty())
        return gfx::Rect::null();
    const PlacedText placed = placeText(bounds());
    return placed.layout->reachInRect(placed.textRect, toDevice);
}

bool Label::prepareDrawing(
    gfx::DrawingContext& context, const gfx::AffineTransform& toDevice, PreparedDrawing& prepared)
{
    // As drawRect and drawTextInRect draw, without drawing.
    if (typeid(*this) != typeid(Label) || shadowColor_ || text_.empty())
        return false;
    const PlacedText placed = placeText(bounds());
    if (!placed.layout->prepareInRect(context, placed.textRect, toDevice, prepared.text))
        return false;
    prepared.layout = placed.layout;
    prepared.displays = displayRequestCount();
    prepared.replaced = cache().replaced;
    prepared.bounds = bounds();
    return true;
}

bool Label::drawPrepared(gfx::DrawingContext& context, const PreparedDrawing& prepared)
{
    // Its layout stays where it is, unchanged, until one of the label's is replaced.
    if (prepared.displays != displayRequestCount() || prepared.replaced != cache().replaced
        || !(prepared.bounds == bounds()))
        return false;
    return prepared.layout->showPrepared(context, prepared.text);
}

Label::PlacedText Label::placeText(const gfx::Rect& rect)
{
    TextCache& c = cache();
    if (c.drawn && c.drawn->displays == displayRequestCount() && c.drawn->replaced == c.replaced
        && c.drawn->rect == rect && c.drawn->bounds == bounds())
        return { c.drawn->layout, c.drawn->textRect, c.drawn->heightLimited ? rect.size.height : 0 };
    if (std::optional<PlacedText> placed = placeNewString(rect))
        return *placed;
    gfx::AttributedString text;
    std::optional<gfx::TextAlignment> alignment;
    const PlacedText placed = placeNewText(rect, text, alignment);
    c.drawn = TextCache::Drawn { displayRequestCount(), bounds(), rect, c.replaced, placed.layout,
        placed.textRect, styleChanges_, placed.height > 0 };
    return placed;
}

Label::PlacedText Label::placeNewText(
    const gfx::Rect& rect, gfx::AttributedString& text, std::optional<gfx::TextAlignment>& alignment)
{
    // The label's own font unless it shrinks to fit (the test fittedFont makes), without a copy.
    const bool shrinks
        = adjustsFontSize_ && numberOfLines_ == 1 && bounds().size.width > 0 && !attributedText_;
    text = shrinks ? textForDrawing(fittedFont()) : textForDrawing(font_);
    if (!attributedText_)
        alignment = alignment_;
    // Lines that fit the height only, then centred vertically as the platform's labels are.
    double height = 0;
    gfx::TextLayout* chosen
        = &layoutFor(text, rect.size.width, height, numberOfLines_, lineBreakMode_, alignment);
    gfx::Size size = chosen->size();
    if (size.height > rect.size.height) {
        height = rect.size.height;
        chosen = &layoutFor(text, rect.size.width, height, numberOfLines_, lineBreakMode_, alignment);
        size = chosen->size();
    }
    // The lines kept are centred on the frame; a frame shorter than its one line still shows that line
    // whole, running over the frame's top and bottom alike, as the phone's labels do.
    const double y = rect.origin.y + (rect.size.height - size.height) / 2;
    return { chosen, { rect.origin.x, y, rect.size.width, size.height }, height };
}

std::optional<Label::PlacedText> Label::placeNewString(const gfx::Rect& rect)
{
    TextCache& c = cache();
    // Only the plain text changed since the last drawing, which drew it whole in the same place: the
    // text for drawing is the last one's attributes over the new string (a label whose font shrinks
    // to fit picks its font by the text, so it is left out). A shadow or attributed text set since
    // is a change of style; a drawing with a shadow is not kept.
    if (adjustsFontSize_ || !c.drawn || c.drawn->heightLimited || c.drawn->styleChanges != styleChanges_
        || c.drawn->replaced != c.replaced || !(c.drawn->rect == rect) || !(c.drawn->bounds == bounds()))
        return std::nullopt;
    TextCache::Entry* entry = nullptr;
    for (auto& e : c.entries) {
        if (&e.layout == c.drawn->layout)
            entry = &e;
        // Another kept layout may hold the new text already (a text changed back): it is found as usual.
        else if (e.layout.text().string() == text_)
            return std::nullopt;
    }
    if (!entry)
        return std::nullopt;
    entry->layout.setString(text_);
    const gfx::Size size = entry->layout.size();
    entry->lastUse = ++c.uses;
    // More lines than the height holds: they are cut to it on a layout of those limits, as usual.
    if (size.height > rect.size.height) {
        c.drawn.reset();
        return std::nullopt;
    }
    const gfx::Rect textRect { rect.origin.x, rect.origin.y + (rect.size.height - size.height) / 2,
        rect.size.width, size.height };
    c.drawn = TextCache::Drawn { displayRequestCount(), bounds(), rect, c.replaced, &entry->layout, textRect,
        styleChanges_, false };
    return PlacedText { &entry->layout, textRect, 0 };
}

} // namespace platform::ui
