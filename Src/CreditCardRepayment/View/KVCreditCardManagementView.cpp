/*
 * Lays out the card detail page at fixed positions and slides the repay button when the
 * reminder-day row comes or goes. create builds the rows, showCard fills in the card's texts and
 * icon, and showDayRow switches between the two layouts. dayRowShown_ holds the wanted state; the
 * row's alpha and hidden flag follow it, later when animated. No tap handler is attached here;
 * owners reach the controls through the accessors.
 */
#include "Src/CreditCardRepayment/View/KVCreditCardManagementView.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/Switch.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"

using platform::gfx::Color;

namespace {

// The rows start at 100, 145 and 190, each 44 high with a gap of 1. showDayRow uses these two
// values as well, so the repay button returns to the place create gave it.
constexpr double kManagementDayRowY = 190;
constexpr double kManagementRowHeight = 44;

std::shared_ptr<platform::ui::Label> managementLabel(
    const platform::gfx::Rect& frame, const std::string& text, double size)
{
    auto label = platform::ui::Label::create(frame);
    label->setText(text);
    label->setFont(platform::gfx::Font::systemFontOfSize(size));
    return label;
}

} // namespace

std::shared_ptr<KVCreditCardManagementView> KVCreditCardManagementView::create(double width)
{
    using namespace platform;
    auto view = std::shared_ptr<KVCreditCardManagementView>(
        new KVCreditCardManagementView(gfx::Rect { 0, 0, width, 320 }));
    auto head = ui::ImageView::create({ 0, 10, width, 80 });
    head->setImage(gfx::Image::imageNamed("repayment_cardbackground.png"));
    head->setBackgroundColor(Color::whiteColor());
    view->addSubview(head);
    view->icon_ = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    view->icon_->setFrame({ 15, 25, 30, 30 });
    head->addSubview(view->icon_);
    view->bankLabel_ = managementLabel({ 55, 12, width - 70, 30 }, "", 16);
    head->addSubview(view->bankLabel_);
    view->holderLabel_ = managementLabel({ 55, 42, width - 70, 26 }, "", 14);
    view->holderLabel_->setTextColor(Color::fromHex(0x666666));
    head->addSubview(view->holderLabel_);

    auto row = [&](double y) {
        auto background = ui::View::create({ 0, y, width, kManagementRowHeight });
        background->setBackgroundColor(Color::whiteColor());
        view->addSubview(background);
        return background;
    };
    auto arrow = [&](const std::shared_ptr<ui::View>& in) {
        auto image = ui::ImageView::create({ width - 25, 14, 8, 16 });
        image->setImage(gfx::Image::imageNamed("repayment_detailsjiantou.png"));
        in->addSubview(image);
    };
    auto records = row(100);
    records->addSubview(managementLabel({ 15, 0, 120, kManagementRowHeight }, "还款记录", 15));
    arrow(records);
    // Added last and as large as the row, the button lies over the text and the arrow, so the
    // whole row takes the tap.
    view->recordBtn_ = ui::Button::create(records->bounds());
    records->addSubview(view->recordBtn_);

    auto reminder = row(145);
    reminder->addSubview(managementLabel({ 15, 0, 120, kManagementRowHeight }, "还款提醒", 15));
    view->switchBtn_ = ui::Switch::create({ width - 66, 7, 51, 31 });
    // Starts on to match dayRowShown_, which starts true with the day row visible.
    view->switchBtn_->setOn(true);
    reminder->addSubview(view->switchBtn_);

    auto day = row(kManagementDayRowY);
    day->setTag(1);
    day->addSubview(managementLabel({ 15, 0, 120, kManagementRowHeight }, "提醒日期", 15));
    view->dayLabel_ = managementLabel({ width - 160, 0, 125, kManagementRowHeight }, "", 15);
    view->dayLabel_->setTextAlignment(gfx::TextAlignment::Right);
    day->addSubview(view->dayLabel_);
    arrow(day);
    // showDayRow finds the day row as the superview of this button, so the button must stay a
    // direct child of the row.
    view->alertBtn_ = ui::Button::create(day->bounds());
    view->alertBtn_->setAccessibilityIdentifier("ccrmanage.day");
    day->addSubview(view->alertBtn_);

    view->repaymentBtn_
        = ui::Button::create({ 15, kManagementDayRowY + kManagementRowHeight + 20, width - 30, 44 });
    view->repaymentBtn_->setTitle(std::string("立即还款"));
    view->repaymentBtn_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(17));
    view->repaymentBtn_->setBackgroundImage(gfx::Image::imageNamed("KVnext_button.png"));
    view->repaymentBtn_->setBackgroundColor(Color::fromHex(0xff5a00));
    view->repaymentBtn_->setTitleColor(Color::whiteColor());
    view->repaymentBtn_->layer().setCornerRadius(5);
    view->addSubview(view->repaymentBtn_);
    return view;
}

void KVCreditCardManagementView::showCard(const KVMyCreditCardQueryDTO& card)
{
    bankLabel_->setText(card.bankName + "  尾号" + card.cardTail());
    holderLabel_->setText(card.cardHolderName);
    icon_->setImageURL(platform::Text::hasPrefix(card.iconUrl, "https://")
            ? std::optional<std::string>(card.iconUrl)
            : std::nullopt);
    setDayText(card.remindDay);
}

void KVCreditCardManagementView::setDayText(const std::string& day)
{
    // The text goes in unchecked: "5" gives "每月5号".
    dayLabel_->setText("每月" + day + "号");
}

void KVCreditCardManagementView::showDayRow(bool show, bool animated)
{
    // Set before anything moves, so isDayRowShown tells the wanted state during the slide and the
    // completion below can check it.
    dayRowShown_ = show;
    auto dayRow = alertBtn_->superview();
    auto button = repaymentBtn_;
    auto change = [dayRow, button, show] {
        if (dayRow)
            dayRow->setAlpha(show ? 1 : 0);
        auto frame = button->frame();
        // Shown: 190 + 44 + 20 = 254. Hidden: 190 + 20 = 210, so the button moves up by the height
        // of the row.
        frame.origin.y = (show ? kManagementDayRowY + kManagementRowHeight : kManagementDayRowY) + 20;
        button->setFrame(frame);
    };
    if (!animated) {
        change();
        if (dayRow)
            dayRow->setHidden(!show);
        return;
    }
    // A hidden view would not show its fade-in, so the row is unhidden first; on the way out it is
    // hidden only in the completion.
    if (show && dayRow)
        dayRow->setHidden(false);
    std::weak_ptr<KVCreditCardManagementView> weak
        = std::static_pointer_cast<KVCreditCardManagementView>(sharedView());
    View::animateWithDuration(kSlideDuration, change, [weak, dayRow](bool) {
        auto self = weak.lock();
        // Reads the flag as it is now, not the value this call was given: if the row was asked
        // back during the fade-out, it stays visible.
        if (self && dayRow && !self->dayRowShown_)
            dayRow->setHidden(true);
    });
}
