#include "Src/HomePage/Controller/KVAnnouncementDetailViewController.h"

#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextView.h"

#include <algorithm>
#include <cmath>

using namespace platform;

namespace {

constexpr double kCardMargin = 14;

} // namespace

std::shared_ptr<KVAnnouncementDetailViewController> KVAnnouncementDetailViewController::create()
{
    return std::shared_ptr<KVAnnouncementDetailViewController>(new KVAnnouncementDetailViewController());
}

const std::shared_ptr<ui::View>& KVAnnouncementDetailViewController::bgView()
{
    if (!bgView_) {
        bgView_ = ui::View::create();
        bgView_->setBackgroundColor(gfx::Color::whiteColor());
        bgView_->layer().setCornerRadius(2);
        bgView_->setClipsToBounds(true);
        bgView_->setAccessibilityIdentifier("announcement.card");
    }
    return bgView_;
}

const std::shared_ptr<ui::Label>& KVAnnouncementDetailViewController::titleLabel()
{
    if (!titleLabel_) {
        titleLabel_ = ui::Label::create();
        titleLabel_->setNumberOfLines(0);
        titleLabel_->setTextColor(gfx::Color::blackColor());
        titleLabel_->setFont(gfx::Font::systemFontOfSize(17));
        titleLabel_->setTextAlignment(gfx::TextAlignment::Left);
        titleLabel_->setBackgroundColor(gfx::Color::clearColor());
        titleLabel_->setAccessibilityIdentifier("announcement.title");
    }
    return titleLabel_;
}

const std::shared_ptr<ui::TextView>& KVAnnouncementDetailViewController::detailTextView()
{
    if (!detailTextView_) {
        detailTextView_ = ui::TextView::create();
        detailTextView_->setTextColor(gfx::Color::fromHex(0x666666));
        detailTextView_->setFont(gfx::Font::systemFontOfSize(15));
        detailTextView_->setTextAlignment(gfx::TextAlignment::Left);
        detailTextView_->setBackgroundColor(gfx::Color::clearColor());
        // 14 on every side; the platform keeps its line-fragment padding, so the sides take it off.
        const double side = kCardMargin - ui::TextView::lineFragmentPadding;
        detailTextView_->setTextContainerInset({ kCardMargin, side, kCardMargin, side });
        detailTextView_->setEditable(false);
        detailTextView_->setScrollEnabled(false);
        detailTextView_->setAccessibilityIdentifier("announcement.detail");
    }
    return detailTextView_;
}

const std::shared_ptr<ui::View>& KVAnnouncementDetailViewController::lineView()
{
    if (!lineView_) {
        lineView_ = ui::View::create();
        lineView_->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    }
    return lineView_;
}

void KVAnnouncementDetailViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("公告详情");
    setPageTitle("普路摩-首页-公告详情");
    setEdgesForExtendedLayout(ui::RectEdgeNone);
    // Below the navigation bar: the view's own height is the screen's less the bar's.
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double viewHeight = screen.height - 64;
    const double viewWidth = screen.width;
    bgWidth_ = viewWidth - 2 * kCardMargin;
    contentWidth_ = bgWidth_ - 2 * kCardMargin;
    if (titleText_.empty() || titleText_ == "null" || titleText_ == "(null)")
        titleText_ = kDefaultTitle;

    auto title = titleLabel();
    title->setText(titleText_);
    gfx::TextLayout measure(titleText_, title->font());
    measure.setMaxWidth(contentWidth_);
    measure.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    titleHeight_ = std::ceil(measure.size().height);
    title->setFrame({ { kCardMargin, kCardMargin }, { contentWidth_, titleHeight_ } });
    titleHeight_ += 2 * kCardMargin;

    double cardHeight = title->frame().origin.y + title->frame().size.height;
    if (!detailText_.empty()) {
        auto body = detailTextView();
        gfx::ParagraphStyle paragraph;
        paragraph.lineSpacing = 5;
        paragraph.lineBreakMode = gfx::LineBreakMode::WordWrap;
        gfx::TextAttributes attributes;
        attributes.font = gfx::Font::systemFontOfSize(15);
        attributes.foregroundColor = gfx::Color::fromHex(0x666666);
        attributes.paragraphStyle = paragraph;
        body->setAttributedText(gfx::AttributedString(detailText_, attributes));
        const double fitted = std::ceil(body->sizeThatFits({ bgWidth_, 0 }).height);
        body->setFrame({ { 0, titleHeight_ }, { bgWidth_, fitted } });
        lineView()->setFrame({ { 0, titleHeight_ }, { bgWidth_, 1 / ui::Screen::mainScreen().scale() } });
        cardHeight = std::max(cardHeight, titleHeight_ + fitted);
    }
    // A long body stops 14 points above the view's bottom.
    cardHeight = std::min(cardHeight, viewHeight - 2 * kCardMargin);
    auto card = bgView();
    card->setFrame({ { kCardMargin, kCardMargin }, { bgWidth_, cardHeight } });
    view()->addSubview(card);
    card->addSubview(title);
    if (detailTextView_) {
        card->addSubview(detailTextView_);
        card->addSubview(lineView_);
    }
}
