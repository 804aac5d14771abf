/*
 * Builds the chat row for one emoji and the table cell that holds it. initWithBubbleView lays the
 * row out for the other side at first. Each updateViewFrameWithFrom call then discards the old
 * parts and builds new ones, and updateView fills in a message's emoji and status marks. The
 * picture and the code label share one place in the bubble, and startGifAnimate decides which of
 * them has content.
 */
#include "Src/OnlineCustomerService/View/KVEmojiBubbleView.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/OnlineCustomerService/Model/KVOnlineMessageDTO.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceEmojiTable.h"
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"

using platform::gfx::Rect;

namespace {

constexpr double kEmojiBubbleWidth = 90;
constexpr double kEmojiBubbleHeight = 84;
constexpr double kEmojiSide = 64;

} // namespace

std::shared_ptr<KVEmojiBubbleView> KVEmojiBubbleView::initWithBubbleView()
{
    std::shared_ptr<KVEmojiBubbleView> view(
        new KVEmojiBubbleView(Rect(0, 0, KVChatBubbleParts::screenWidth(), kHeight)));
    view->setBackgroundColor(platform::gfx::Color::clearColor());
    view->updateViewFrameWithFrom(false);
    return view;
}

void KVEmojiBubbleView::updateViewFrameWithFrom(bool isFromSelf)
{
    isFromSelf_ = isFromSelf;
    // The casts give all four pointers one type, which the braced list needs. On the first call
    // they are all null, hence the check. The old picture and label leave with the old bubble,
    // their superview.
    for (const auto& part : { std::static_pointer_cast<platform::ui::View>(headBtn_), bubbleImageView_,
             failImageView_, std::static_pointer_cast<platform::ui::View>(indicatorView_) })
        if (part)
            part->removeFromSuperview();
    bubbleImageView_ = KVChatBubbleParts::build(*this, isFromSelf, 1,
        platform::gfx::Size(kEmojiBubbleWidth, kEmojiBubbleHeight), indicatorView_, failImageView_, headBtn_);
    // Centres the 64-point square in the 90 x 84 bubble: (90 - 64) / 2 = 13 from the left, (84 -
    // 64) / 2 = 10 from the top.
    const Rect inner(
        (kEmojiBubbleWidth - kEmojiSide) / 2, (kEmojiBubbleHeight - kEmojiSide) / 2, kEmojiSide, kEmojiSide);
    gifImageView_ = platform::ui::ImageView::create(inner);
    bubbleImageView_->addSubview(gifImageView_);
    codeLabel_ = platform::ui::Label::create(inner);
    codeLabel_->setTextAlignment(platform::gfx::TextAlignment::Center);
    codeLabel_->setFont(platform::gfx::Font::systemFontOfSize(15));
    bubbleImageView_->addSubview(codeLabel_);
    // The new picture view is blank, so an emoji already shown is set again. On the very first
    // layout the name is still empty.
    if (!emojiName_.empty())
        startGifAnimate(emojiName_);
}

void KVEmojiBubbleView::startGifAnimate(const std::string& emojiName)
{
    // May be a self-assignment, when updateViewFrameWithFrom passes emojiName_ itself; std::string
    // allows that.
    emojiName_ = emojiName;
    auto picture = platform::gfx::Image::imageNamed(emojiName + ".gif");
    gifImageView_->setImage(picture);
    // The label is written in both cases, so a code left from an earlier emoji is cleared once a
    // picture is found.
    codeLabel_->setText(picture ? std::string() : OnlineServiceEmojiTable::codeForName(emojiName));
}

void KVEmojiBubbleView::updateView(const KVOnlineMessageDTO& record)
{
    startGifAnimate(record.messageEmojiName);
    KVChatBubbleParts::applyStatus(record, indicatorView_.get(), failImageView_.get());
}

std::shared_ptr<KVEmojiBubbleTableViewCell> KVEmojiBubbleTableViewCell::create()
{
    std::shared_ptr<KVEmojiBubbleTableViewCell> cell(new KVEmojiBubbleTableViewCell());
    cell->install();
    cell->emojiBubbleView_ = KVEmojiBubbleView::initWithBubbleView();
    cell->addSubview(cell->emojiBubbleView_);
    return cell;
}

KVEmojiBubbleTableViewCell::KVEmojiBubbleTableViewCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}
