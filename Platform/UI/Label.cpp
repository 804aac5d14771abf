#include "Platform/UI/Label.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

std::shared_ptr<Label> Label::create(const gfx::Rect& frame)
{
    return std::shared_ptr<Label>(new Label(frame));
}

Label::Label(const gfx::Rect& frame) : View(frame)
{
    setUserInteractionEnabled(false);
    setOpaque(false);
}

void Label::setText(std::string text)
{
    text_ = std::move(text);
    attributedText_.reset();
    setNeedsLayout();
}

void Label::setAttributedText(std::optional<gfx::AttributedString> text)
{
    if (text)
        text_ = text->string();
    attributedText_ = std::move(text);
    setNeedsLayout();
}

void Label::setFont(gfx::Font font)
{
    font_ = std::move(font);
    setNeedsLayout();
}

void Label::setNumberOfLines(long lines)
{
    numberOfLines_ = std::max(0L, lines);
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
        return gfx::AttributedString(text_, base);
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
    double minimum = minimumFontSize_ > 0 ? minimumFontSize_
                                          : (minimumScaleFactor_ > 0 ? font_.pointSize() * minimumScaleFactor_
                                                                     : font_.pointSize());
    gfx::Font font = font_;
    for (double size = font_.pointSize(); size >= minimum - 1e-9; size -= 0.5) {
        font = font_.fontWithSize(size);
        if (gfx::TextLayout::sizeOfLine(text_, font).width <= width)
            return font;
    }
    return font_.fontWithSize(std::max(1.0, minimum));
}

gfx::Size Label::sizeThatFits(gfx::Size size) const
{
    if (text_.empty())
        return {0, 0};
    double width = numberOfLines_ == 1 ? 0 : size.width;
    if (numberOfLines_ != 1 && preferredMaxLayoutWidth_ > 0 && (width <= 0 || preferredMaxLayoutWidth_ < width))
        width = preferredMaxLayoutWidth_;
    gfx::TextLayout layout(textForDrawing(font_));
    layout.setMaxWidth(width);
    layout.setNumberOfLines(numberOfLines_);
    layout.setLineBreakMode(numberOfLines_ == 1 ? gfx::LineBreakMode::Clip : gfx::LineBreakMode::WordWrap);
    return layout.size();
}

gfx::Size Label::intrinsicContentSize() const
{
    return sizeThatFits({preferredMaxLayoutWidth_, 0});
}

gfx::Rect Label::textRectForBounds(const gfx::Rect& bounds, long numberOfLines) const
{
    gfx::TextLayout layout(textForDrawing(fittedFont()));
    layout.setMaxWidth(bounds.size.width);
    layout.setMaxHeight(bounds.size.height);
    layout.setNumberOfLines(numberOfLines);
    gfx::Size size = layout.size();
    size.height = std::min(size.height, bounds.size.height);
    return {bounds.origin.x, bounds.origin.y, std::min(size.width, bounds.size.width), size.height};
}

void Label::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    drawTextInRect(context, bounds());
}

void Label::drawTextInRect(gfx::DrawingContext& context, const gfx::Rect& rect)
{
    if (text_.empty())
        return;
    gfx::TextLayout layout(textForDrawing(fittedFont()));
    layout.setMaxWidth(rect.size.width);
    layout.setNumberOfLines(numberOfLines_);
    layout.setLineBreakMode(lineBreakMode_);
    if (!attributedText_)
        layout.setAlignment(alignment_);
    // Lines that fit the height only, then centred vertically as the platform's labels are.
    gfx::Size size = layout.size();
    if (size.height > rect.size.height) {
        layout.setMaxHeight(rect.size.height);
        size = layout.size();
    }
    double y = rect.origin.y + std::max(0.0, (rect.size.height - size.height) / 2);
    gfx::Rect textRect{rect.origin.x, y, rect.size.width, std::min(size.height, rect.size.height)};
    if (shadowColor_) {
        gfx::TextAttributes shadow;
        shadow.foregroundColor = *shadowColor_;
        gfx::AttributedString shadowText = textForDrawing(fittedFont());
        shadowText.addAttributes(shadow);
        gfx::TextLayout shadowLayout(shadowText);
        shadowLayout.setMaxWidth(rect.size.width);
        shadowLayout.setNumberOfLines(numberOfLines_);
        shadowLayout.setLineBreakMode(lineBreakMode_);
        if (!attributedText_)
            shadowLayout.setAlignment(alignment_);
        shadowLayout.drawInRect(context, textRect.offsetBy(shadowOffset_.width, shadowOffset_.height));
    }
    layout.drawInRect(context, textRect);
}

} // namespace platform::ui
