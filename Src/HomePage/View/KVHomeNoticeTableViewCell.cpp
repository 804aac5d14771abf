/*
 * Builds the notice row and keeps it laid out: a scrolling label between a white cover on the left
 * and the close button on the right. create() completes awakeFromNib() before it returns the cell,
 * so setNoticeString() can rely on the label. Frames come first from the given width and later
 * from the content view's actual size.
 */
#include "Src/HomePage/View/KVHomeNoticeTableViewCell.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ScrollingLabel.h"

std::shared_ptr<KVHomeNoticeTableViewCell> KVHomeNoticeTableViewCell::create(double width)
{
    auto cell = std::shared_ptr<KVHomeNoticeTableViewCell>(new KVHomeNoticeTableViewCell());
    cell->install();
    cell->awakeFromNib(width);
    return cell;
}

KVHomeNoticeTableViewCell::KVHomeNoticeTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}

void KVHomeNoticeTableViewCell::awakeFromNib(double width)
{
    using namespace platform;
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setFrame({ { 0, 0 }, { width, kHeight } });
    contentView()->setBackgroundColor(gfx::Color::whiteColor());
    closeButton_ = ui::Button::create({ { width - 40, 0 }, { 40, kHeight } });
    closeButton_->setImage(gfx::Image::imageNamed("home_notice_close"), ui::ControlStateNormal);
    closeButton_->setAccessibilityIdentifier("home.notice.close");
    contentView()->addSubview(closeButton_);

    // The label ends 2 points before the button: at width 320 it spans 14 to 278 and the button
    // starts at 280.
    noticeLabel_ = ui::ScrollingLabel::create({ { 14, 0 }, { width - 56, kHeight } });
    noticeLabel_->setBackgroundColor(gfx::Color::clearColor());
    noticeLabel_->setGap(150);
    noticeLabel_->setTextColor(gfx::Color::fromHex(0x353D44));
    noticeLabel_->setFont(gfx::Font::systemFontOfSize(14));
    noticeLabel_->setTextAlignment(gfx::TextAlignment::Left);
    noticeLabel_->setPause(1);
    noticeLabel_->setAccessibilityIdentifier("home.notice.text");
    contentView()->addSubview(noticeLabel_);
    // The button was added before the label, so it has to be raised to stay above the text.
    contentView()->bringSubviewToFront(closeButton_);
    // Covers the text as it scrolls out on the left.
    leftCover_ = ui::View::create({ { 0, 0 }, { 14, 40 } });
    // Same white as the content view, so only its effect on the text shows. It is added last to
    // lie above the label, whose own background is clear.
    leftCover_->setBackgroundColor(gfx::Color::whiteColor());
    contentView()->addSubview(leftCover_);
}

void KVHomeNoticeTableViewCell::setNoticeString(std::string text)
{
    noticeString_ = std::move(text);
    // Once a text is set it scrolls without stopping between passes.
    noticeLabel_->setPause(0);
    // Reads the member, since the parameter has been moved from.
    noticeLabel_->setText(noticeString_);
}

void KVHomeNoticeTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    // The right edge may have moved since creation; the cover sits at the left edge and keeps its
    // frame.
    const auto size = contentView()->bounds().size;
    closeButton_->setFrame({ { size.width - 40, 0 }, { 40, size.height } });
    noticeLabel_->setFrame({ { 14, 0 }, { size.width - 56, size.height } });
}
