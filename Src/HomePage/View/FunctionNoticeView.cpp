/*
 * Builds a notice bar in one of two looks and places its icon, text and close button. The
 * factories run the constructor and then install(), which creates the three subviews, so the other
 * methods use them without null checks. isBankCard() picks the colours and pictures in install()
 * and the margins in layoutSubviews(), so both must treat the type alike. The close button gets no
 * action here; whoever uses the bar attaches one through closeBtn().
 */
#include "Src/HomePage/View/FunctionNoticeView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollingLabel.h"

std::shared_ptr<FunctionNoticeView> FunctionNoticeView::initWithFrame(const platform::gfx::Rect& frame)
{
    return initWithFrame(frame, "");
}

std::shared_ptr<FunctionNoticeView> FunctionNoticeView::initWithFrame(
    const platform::gfx::Rect& frame, const std::string& noticeType)
{
    auto view = std::shared_ptr<FunctionNoticeView>(new FunctionNoticeView(frame, noticeType));
    view->install();
    return view;
}

FunctionNoticeView::FunctionNoticeView(const platform::gfx::Rect& frame, std::string noticeType)
    : View(frame)
    , noticeType_(std::move(noticeType))
{
}

// Must run once, before the text is set or the bar is laid out. Frames are left to
// layoutSubviews(), which the final setNeedsLayout() asks for.
void FunctionNoticeView::install()
{
    using namespace platform;
    const bool bankCard = isBankCard();
    const gfx::Color background = bankCard ? gfx::Color::fromHex(0xFFF2D0) : gfx::Color::fromHex(0x46505A);
    setBackgroundColor(background);
    setAccessibilityIdentifier("functionNotice.bar");

    noticeLabel_ = ui::ScrollingLabel::create();
    noticeLabel_->setBackgroundColor(bankCard ? background : gfx::Color::clearColor());
    noticeLabel_->setTextColor(bankCard ? gfx::Color::fromHex(0xFD743E) : gfx::Color::whiteColor());
    noticeLabel_->setFont(gfx::Font::systemFontOfSize(12));
    noticeLabel_->setTextAlignment(gfx::TextAlignment::Center);
    noticeLabel_->setGap(100);
    noticeLabel_->setAccessibilityIdentifier("functionNotice.text");
    addSubview(noticeLabel_);

    noticeIcon_ = ui::ImageView::create();
    noticeIcon_->setImage(gfx::Image::imageNamed(bankCard ? "bkList_notify" : "horn_icon"));
    addSubview(noticeIcon_);

    closeBtn_ = ui::Button::create();
    closeBtn_->setImage(
        gfx::Image::imageNamed(bankCard ? "bkList_notifyClose" : "close_notice"), ui::ControlStateNormal);
    closeBtn_->setAccessibilityIdentifier("functionNotice.close");
    addSubview(closeBtn_);
    setNeedsLayout();
}

void FunctionNoticeView::setNoticeString(const std::string& text)
{
    noticeLabel_->setText(text);
}

const std::string& FunctionNoticeView::noticeString() const
{
    return noticeLabel_->text();
}

void FunctionNoticeView::layoutSubviews()
{
    View::layoutSubviews();
    const auto size = bounds().size;
    const bool bankCard = isBankCard();
    const auto picture = noticeIcon_->image();
    // Without a picture the icon takes no room, and the text moves left by its width.
    const platform::gfx::Size iconSize = picture ? picture->size() : platform::gfx::Size {};
    noticeIcon_->setFrame({ { bankCard ? 15.0 : 5.0, (size.height - iconSize.height) / 2 }, iconSize });
    closeBtn_->setFrame({ { size.width - 25 - (bankCard ? 14 : 0), 0 }, { 25, size.height } });
    // With a bar 320 wide and an icon 20 wide, the bank-card text runs from 45 to 280 and the
    // button from 281 to 306; in the dark bar the text runs from 30 to 295 and the button from
    // there to 320.
    const double textX = iconSize.width + (bankCard ? 25 : 10);
    const double textWidth = size.width - iconSize.width - 25 - (bankCard ? 40 : 10);
    // In a bar too narrow for its margins the width would be negative, so it stops at zero.
    noticeLabel_->setFrame({ { textX, 0 }, { textWidth > 0 ? textWidth : 0, size.height } });
}
