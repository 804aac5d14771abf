/*
 * Keeps separate tables of titles, colours and images by control state and pushes the entries that
 * apply now into one label and one image view. The table setters and the state change hook all end
 * in applyState(), which refreshes those two subviews and asks for layout. Layout and sizing then
 * measure what the subviews hold, not the tables, so they depend on applyState() having run after
 * the last change. Background images take another path: they are looked up while drawing and
 * painted by the button itself.
 */
#include "Platform/UI/Button.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

std::shared_ptr<Button> Button::buttonWithType(ButtonType type)
{
    return create({}, type);
}

std::shared_ptr<Button> Button::create(const gfx::Rect& frame, ButtonType type)
{
    // The protected constructor is out of reach for std::make_shared, hence the plain new. The
    // subviews go in afterwards, because an object cannot hand out a shared pointer to itself
    // while its constructor is still running.
    auto button = std::shared_ptr<Button>(new Button(frame, type));
    button->installContentViews();
    return button;
}

void Button::installContentViews()
{
    addSubview(imageView_);
    addSubview(titleLabel_);
    // On a new button the tables are empty, so this first pass leaves both subviews hidden.
    applyState();
}

Button::Button(const gfx::Rect& frame, ButtonType type)
    : Control(frame)
    , type_(type)
    , titleLabel_(Label::create())
    , imageView_(ImageView::create())
{
    setOpaque(false);
    titleLabel_->setFont(gfx::Font::systemFontOfSize(type == ButtonType::Custom ? 15 : 15));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleLabel_->setLineBreakMode(gfx::LineBreakMode::TruncateMiddle);
    imageView_->setContentMode(ContentMode::Center);
}

// Tries the exact state first, and nullopt means that not even the normal state has an entry. A
// combination is not taken apart except for the selected bit: highlighted plus disabled, with
// entries for highlighted and normal only, gives the normal one.
template <class T> std::optional<T> Button::lookup(const std::map<unsigned, T>& table, unsigned state)
{
    if (auto it = table.find(state); it != table.end())
        return it->second;
    // Selected and highlighted together fall back to selected, then to normal.
    if (state & ControlStateSelected) {
        if (auto it = table.find(ControlStateSelected); it != table.end())
            return it->second;
    }
    if (auto it = table.find(ControlStateNormal); it != table.end())
        return it->second;
    return std::nullopt;
}

void Button::setTitle(std::optional<std::string> title, unsigned state)
{
    // Passing nullopt removes the entry, so the state falls back again. An empty string is stored
    // as a real entry instead: with "Buy" for normal and "" for highlighted, the highlighted
    // button shows no title.
    if (title)
        titles_[state] = *title;
    else
        titles_.erase(state);
    applyState();
}

std::optional<std::string> Button::titleForState(unsigned state) const
{
    return lookup(titles_, state);
}

void Button::setTitleColor(std::optional<gfx::Color> color, unsigned state)
{
    if (color)
        titleColors_[state] = *color;
    else
        titleColors_.erase(state);
    applyState();
}

std::optional<gfx::Color> Button::titleColorForState(unsigned state) const
{
    return lookup(titleColors_, state);
}

void Button::setTitleShadowColor(std::optional<gfx::Color> color, unsigned state)
{
    if (color)
        titleShadowColors_[state] = *color;
    else
        titleShadowColors_.erase(state);
    applyState();
}

void Button::setImage(std::shared_ptr<gfx::Image> image, unsigned state)
{
    // A null image is never stored; it removes the entry, so a found entry can be used without a
    // null check.
    if (image)
        images_[state] = std::move(image);
    else
        images_.erase(state);
    applyState();
}

std::shared_ptr<gfx::Image> Button::imageForState(unsigned state) const
{
    return lookup(images_, state).value_or(nullptr);
}

void Button::setBackgroundImage(std::shared_ptr<gfx::Image> image, unsigned state)
{
    if (image)
        backgroundImages_[state] = std::move(image);
    else
        backgroundImages_.erase(state);
    applyState();
}

std::shared_ptr<gfx::Image> Button::backgroundImageForState(unsigned state) const
{
    return lookup(backgroundImages_, state).value_or(nullptr);
}

void Button::setAttributedTitle(std::optional<gfx::AttributedString> title, unsigned state)
{
    if (title)
        attributedTitles_[state] = *title;
    else
        attributedTitles_.erase(state);
    applyState();
}

std::optional<gfx::AttributedString> Button::attributedTitleForState(unsigned state) const
{
    return lookup(attributedTitles_, state);
}

std::string Button::currentTitle() const
{
    // An attributed title wins even when it is only found by fallback: one set for normal hides a
    // plain title set for highlighted. applyState() follows the same order, so this text matches
    // the label.
    if (auto attributed = attributedTitleForState(state()))
        return attributed->string();
    return titleForState(state()).value_or("");
}

gfx::Color Button::currentTitleColor() const
{
    unsigned s = state();
    // A colour set for exactly this state is used as given, without the automatic dimming below.
    if (auto it = titleColors_.find(s); it != titleColors_.end())
        return it->second;
    if (type_ != ButtonType::Custom) {
        // This lookup already falls back to the normal colour, so the translucent grey appears
        // only when neither the disabled nor the normal state has a colour.
        if (!isEnabled())
            return titleColorForState(ControlStateDisabled).value_or(gfx::Color(0.5, 0.5, 0.5, 0.6));
        gfx::Color base = titleColorForState(ControlStateNormal).value_or(tintColor());
        // Dimming scales the alpha the colour already has: 1.0 becomes 0.2, and 0.5 becomes 0.1.
        return isHighlighted() ? base.colorWithAlphaComponent(base.alpha() * 0.2) : base;
    }
    return lookup(titleColors_, s).value_or(gfx::Color::whiteColor());
}

std::shared_ptr<gfx::Image> Button::currentImage() const
{
    return imageForState(state());
}

std::shared_ptr<gfx::Image> Button::currentBackgroundImage() const
{
    return backgroundImageForState(state());
}

void Button::stateDidChange()
{
    applyState();
}

void Button::applyState()
{
    unsigned s = state();
    if (auto attributed = attributedTitleForState(s))
        titleLabel_->setAttributedText(*attributed);
    else
        titleLabel_->setText(titleForState(s).value_or(""));
    titleLabel_->setTextColor(currentTitleColor());
    if (auto shadow = lookup(titleShadowColors_, s))
        titleLabel_->setShadowColor(*shadow);
    auto image = currentImage();
    // Outside the custom type the image is recoloured with the title colour, so it follows the
    // tint and dims together with the text.
    if (image && type_ != ButtonType::Custom)
        image = image->imageFilledWithColor(currentTitleColor());
    imageView_->setImage(image);
    imageView_->setAlpha(isHighlighted() && adjustsImageWhenHighlighted_ && type_ == ButtonType::Custom
                && !imageForState(ControlStateHighlighted)
            ? 0.6
            : (!isEnabled() && adjustsImageWhenDisabled_ && !imageForState(ControlStateDisabled) ? 0.45
                                                                                                 : 1.0));
    // Asks the label rather than a table, since the text may have come from either the plain or
    // the attributed titles. The text must therefore be set before this line.
    titleLabel_->setHidden(titleLabel_->text().empty());
    imageView_->setHidden(!image);
    // A new title or image can have another size, so the old frames no longer hold.
    setNeedsLayout();
}

gfx::Size Button::titleSize() const
{
    // An empty title counts as zero in both directions, so a button with only an image takes no
    // height from the label.
    if (titleLabel_->text().empty())
        return { 0, 0 };
    return titleLabel_->sizeThatFits({ 0, 0 });
}

gfx::Size Button::imageSize() const
{
    auto image = imageView_->image();
    return image ? image->size() : gfx::Size { 0, 0 };
}

gfx::Rect Button::contentRectForBounds(const gfx::Rect& bounds) const
{
    return bounds.inset(contentInsets_);
}

// Places image and title as one block, the title directly right of the image, then moves each part
// by its own insets. In content 200 wide starting at 0, a 20 wide image and a 60 wide title make
// 80, so centring puts the image at 60 and the title at 80. Sizes come from the subviews, so the
// result describes what is shown now.
void Button::placeContent(const gfx::Rect& content, gfx::Rect* imageRect, gfx::Rect* titleRect) const
{
    gfx::Size image = imageSize();
    gfx::Size title = titleSize();
    // The title gives way to the image when both do not fit.
    double availableForTitle
        = std::max(0.0, content.size.width - image.width - titleInsets_.left - titleInsets_.right);
    // With content 100 wide, an image of 50 and title insets of 5 on each side, the title gets at
    // most 40. An image wider than the content leaves it 0, never a negative width.
    title.width = std::min(title.width, availableForTitle);
    // The insets are left out of the total, so moving one part does not shift the other.
    double totalWidth = image.width + title.width;

    double x;
    switch (contentHorizontalAlignment()) {
    case ContentHorizontalAlignment::Left:
        x = content.minX();
        break;
    case ContentHorizontalAlignment::Right:
        x = content.maxX() - totalWidth;
        break;
    default:
        x = content.minX() + (content.size.width - totalWidth) / 2;
        break;
    }
    auto vertical = [&](double h, const gfx::EdgeInsets& insets) {
        // Centring happens in the space the insets leave. For a height of 50, a top inset of 10
        // and a part 20 high, the space is 40 and the part starts at 10 + 10 = 20, against 15
        // without the inset.
        double space = content.size.height - insets.top - insets.bottom;
        switch (contentVerticalAlignment()) {
        case ContentVerticalAlignment::Top:
            return content.minY() + insets.top;
        case ContentVerticalAlignment::Bottom:
            return content.maxY() - insets.bottom - h;
        default:
            return content.minY() + insets.top + (space - h) / 2;
        }
    };
    // Edge insets move each part: by the left inset for left alignment, the right one for right
    // alignment, half their difference when centred.
    auto shift = [&](const gfx::EdgeInsets& insets) {
        switch (contentHorizontalAlignment()) {
        case ContentHorizontalAlignment::Left:
            return insets.left;
        case ContentHorizontalAlignment::Right:
            return -insets.right;
        default:
            // Opposite insets move a part by their full amount: left 8 and right -8 give (8 + 8) /
            // 2 = 8, and their sum of 0 leaves the title's available width unchanged.
            return (insets.left - insets.right) / 2;
        }
    };
    // Either pointer may be null when the caller wants one rectangle only. The image keeps its
    // full size even if it is larger than the content.
    if (imageRect)
        *imageRect
            = { x + shift(imageInsets_), vertical(image.height, imageInsets_), image.width, image.height };
    if (titleRect) {
        // The title's height is capped at the content height, as its width was capped above.
        double h = std::min(title.height, content.size.height);
        *titleRect = { x + image.width + shift(titleInsets_), vertical(h, titleInsets_), title.width, h };
    }
}

gfx::Rect Button::titleRectForContentRect(const gfx::Rect& contentRect) const
{
    gfx::Rect r;
    placeContent(contentRect, nullptr, &r);
    return r;
}

gfx::Rect Button::imageRectForContentRect(const gfx::Rect& contentRect) const
{
    gfx::Rect r;
    placeContent(contentRect, &r, nullptr);
    return r;
}

void Button::layoutSubviews()
{
    // Insets act in two stages: the content insets shrink the bounds here, and the title and image
    // insets move the parts inside placeContent().
    gfx::Rect content = contentRectForBounds(bounds());
    gfx::Rect image;
    gfx::Rect title;
    placeContent(content, &image, &title);
    imageView_->setFrame(image);
    titleLabel_->setFrame(title);
}

// Ignores the proposed size. The title and image insets are left out because they only move the
// parts. A 20 by 20 image, a 60 by 18 title and content insets of 10 left and right give 100 by
// 20, raised to a height of 30 unless the type is custom.
gfx::Size Button::sizeThatFits(gfx::Size) const
{
    gfx::Size image = imageSize();
    gfx::Size title = titleSize();
    double w = image.width + title.width + contentInsets_.left + contentInsets_.right;
    double h = std::max(image.height, title.height) + contentInsets_.top + contentInsets_.bottom;
    if (type_ != ButtonType::Custom)
        h = std::max(h, 30.0);
    // The background image sets a minimum, so the button is not sized smaller than its artwork.
    if (auto background = currentBackgroundImage()) {
        w = std::max(w, background->size().width);
        h = std::max(h, background->size().height);
    }
    // Rounded up, so a fractional text width such as 60.3 gets 61 and the title is not squeezed.
    return { std::ceil(w), std::ceil(h) };
}

void Button::drawRect(gfx::DrawingContext& context, const gfx::Rect&)
{
    if (auto background = currentBackgroundImage()) {
        double alpha = 1.0;
        if (type_ == ButtonType::Custom && isHighlighted() && adjustsImageWhenHighlighted_
            && !backgroundImageForState(ControlStateHighlighted))
            alpha = 0.6;
        // The background fills the whole bounds; the content insets do not apply to it.
        context.drawImage(*background, bounds(), alpha);
    }
    if (showsTouch_ && isHighlighted()) {
        context.setFillColor(gfx::Color(1, 1, 1, 0.5));
        gfx::Point c = bounds().center();
        // The glow is a fixed 40 by 40 circle about the centre. In bounds of 100 by 44 at the
        // origin it starts at (30, 2), and on a smaller button it reaches past the edges.
        context.fillEllipseInRect({ c.x - 20, c.y - 20, 40, 40 });
    }
}

} // namespace platform::ui
