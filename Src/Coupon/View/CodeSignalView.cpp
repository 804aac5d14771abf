/*
 * Lays out an invitation page as one fixed column of captions, a code badge, buttons and a note.
 * create runs build, which makes the views once; the code label and the buttons are not kept as
 * members but are found again by tag through codeLabel and button. setCode is the one entry for
 * changing the content: it stores the text and the badge width that layoutSubviews reads. Vertical
 * positions are constants, while the horizontal ones follow from the view's width, margin_ and
 * badgeWidth_.
 */
#include "Src/Coupon/View/CodeSignalView.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>

namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

// The badge picture and the code label share this band, which ends at 144 and leaves 24 points
// before the commission caption at 168.
constexpr double kBadgeTop = 96;
constexpr double kBadgeHeight = 48;

std::shared_ptr<ui::Label> csvLabel(
    const std::string& text, double size, gfx::Color colour, bool bold = false)
{
    auto label = ui::Label::create();
    label->setText(text);
    label->setFont(bold ? gfx::Font::boldSystemFontOfSize(size) : gfx::Font::systemFontOfSize(size));
    label->setTextColor(colour);
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clearColor());
    return label;
}

} // namespace

std::shared_ptr<CodeSignalView> CodeSignalView::create(const gfx::Rect& frame)
{
    std::shared_ptr<CodeSignalView> view(new CodeSignalView(frame));
    view->build();
    return view;
}

double CodeSignalView::sideMargin()
{
    // Compares pixels of the screen mode, not points: 640 x 960 and 640 x 1136 give 15, while 750
    // x 1334 gives 23.
    const auto mode = ui::Screen::mainScreen().currentModeSize();
    const bool narrow = mode.width == 640 && (mode.height == 960 || mode.height == 1136);
    return narrow ? 15 : 23;
}

void CodeSignalView::build()
{
    setBackgroundColor(gfx::Color::clearColor());
    // Read once here; layoutSubviews uses the stored value and does not ask the screen again.
    margin_ = sideMargin();
    const auto gold = gfx::Color::fromHex(0xFFD767);
    heading_ = csvLabel("邀请好友 赚现金", 26, gold, true);
    addSubview(heading_);
    codeCaption_ = csvLabel("我的邀请码", 14, gfx::Color::whiteColor());
    addSubview(codeCaption_);

    // Made stretchable because the badge's width changes with the code; without the picture the
    // image view is still created, so layoutSubviews can place it.
    auto badge = gfx::Image::imageNamed("signalCode_back");
    codeSignalImage_
        = ui::ImageView::create(badge ? badge->stretchableImageWithLeftCapWidth(35, 0) : nullptr);
    addSubview(codeSignalImage_);
    // Added after the badge picture, which has the same frame, so that the text is drawn over it.
    auto code = csvLabel("", 24, gfx::Color::fromHex(0xD6332B), true);
    code->setTag(kCodeTag);
    addSubview(code);

    chargeCaption_ = csvLabel("累计佣金(元)", 14, gfx::Color::whiteColor());
    addSubview(chargeCaption_);
    auto charge = ui::Button::create();
    charge->setTag(kChargeTag);
    charge->setTitle(std::string("0.00"));
    charge->setTitleColor(gold);
    charge->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(22));
    charge->setAccessibilityIdentifier("codeSignal.charge");
    addSubview(charge);

    auto share = ui::Button::create();
    share->setTag(kShareTag);
    share->setTitle(std::string("立即邀请"));
    share->setTitleColor(gfx::Color::fromHex(0xD6332B));
    share->setBackgroundColor(gold);
    share->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(17));
    // Half of the 44-point height given in layoutSubviews, which makes the ends semicircles;
    // change the two together.
    share->layer().setCornerRadius(22);
    addSubview(share);
    auto rules = ui::Button::create();
    rules->setTag(kRulesTag);
    rules->setTitle(std::string("活动规则"));
    rules->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    addSubview(rules);

    note_ = csvLabel("好友注册时输入你的邀请码，你即可获得现金佣金", 13, gfx::Color(1, 1, 1, 0.8));
    note_->setNumberOfLines(0);
    addSubview(note_);
    // Must stay last: setCode runs layoutSubviews at once, and that uses heading_, note_ and the
    // other members without a null check. The empty code gives a badge of 150 + 20 * (0 - 4) = 70
    // points.
    setCode({});
}

void CodeSignalView::setCode(const std::string& code)
{
    if (auto label = codeLabel())
        label->setText(code);
    // Six characters give 150 + 20 * 2 = 190 points, which layoutSubviews centres at x = 92.5 in a
    // view 375 wide.
    badgeWidth_ = std::max(0.0, badgeWidth(platform::Text::length(code)));
    setNeedsLayout();
    layoutSubviews();
}

// Null when no view has the tag or the view found is not a button, so callers test the result. The
// const_cast is there because the lookup is called on a non-const view.
std::shared_ptr<ui::Button> CodeSignalView::button(long tag) const
{
    return std::dynamic_pointer_cast<ui::Button>(const_cast<CodeSignalView*>(this)->viewWithTag(tag));
}

std::shared_ptr<ui::Label> CodeSignalView::codeLabel() const
{
    return std::dynamic_pointer_cast<ui::Label>(const_cast<CodeSignalView*>(this)->viewWithTag(kCodeTag));
}

void CodeSignalView::layoutSubviews()
{
    View::layoutSubviews();
    const double width = bounds().size.width;
    // For a width of 375 and a margin of 23 this is 329 points.
    const double inner = width - 2 * margin_;
    heading_->setFrame({ { margin_, 24 }, { inner, 36 } });
    codeCaption_->setFrame({ { margin_, 68 }, { inner, 20 } });
    const gfx::Rect badge { { (width - badgeWidth_) / 2, kBadgeTop }, { badgeWidth_, kBadgeHeight } };
    codeSignalImage_->setFrame(badge);
    if (auto label = codeLabel())
        label->setFrame(badge);
    chargeCaption_->setFrame({ { margin_, 168 }, { inner, 20 } });
    if (auto charge = button(kChargeTag))
        charge->setFrame({ { (width - 160) / 2, 190 }, { 160, 36 } });
    if (auto share = button(kShareTag))
        share->setFrame({ { margin_, 250 }, { inner, 44 } });
    if (auto rules = button(kRulesTag))
        rules->setFrame({ { (width - 100) / 2, 306 }, { 100, 30 } });
    note_->setFrame({ { margin_, 346 }, { inner, 40 } });
}
