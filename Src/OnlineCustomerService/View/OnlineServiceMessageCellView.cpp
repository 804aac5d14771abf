/*
 * Creates a cell's views once and lays them out anew for every non-null message handed to it.
 * build sets up the time line, avatar and bubble button without frames; setMessageFrame then fills
 * them and computes their frames from the top down, ending with the cell's height. The time flag
 * is read during that pass, so it has to be set before the message, and cellHeight is meaningful
 * only after it.
 */
#include "Src/OnlineCustomerService/View/OnlineServiceMessageCellView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/OnlineCustomerService/Model/OnlineServiceIntelligentMessageDTO.h"

#include <algorithm>
#include <cmath>

using platform::gfx::Rect;

namespace {

// The bubble picture stretched from its middle column and from 70 % down its height.
std::shared_ptr<platform::gfx::Image> messageBubble(const char* name)
{
    auto image = platform::gfx::Image::imageNamed(name);
    if (!image)
        return nullptr;
    const auto size = image->size();
    // The casts cut off fractions: a picture of 50 by 45 gets caps of 25 and 31.
    return image->stretchableImageWithLeftCapWidth(
        static_cast<long>(size.width * 0.5), static_cast<long>(size.height * 0.7));
}

} // namespace

std::shared_ptr<OnlineServiceMessageCellView> OnlineServiceMessageCellView::initWithStyle(
    platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier)
{
    auto cell = std::shared_ptr<OnlineServiceMessageCellView>(
        new OnlineServiceMessageCellView(style, reuseIdentifier));
    cell->install();
    cell->build();
    return cell;
}

OnlineServiceMessageCellView::OnlineServiceMessageCellView(
    platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

void OnlineServiceMessageCellView::build()
{
    setBackgroundColor(platform::gfx::Color::clearColor());
    timeBtn_ = platform::ui::Button::create();
    timeBtn_->setTitleColor(platform::gfx::Color::blackColor());
    timeBtn_->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(12));
    // The time line is a button only for its title over a background picture; disabled, it takes
    // no taps.
    timeBtn_->setEnabled(false);
    timeBtn_->setBackgroundImage(platform::gfx::Image::imageNamed("chat_timeline_bg.png"));
    contentView()->addSubview(timeBtn_);
    iconView_ = platform::ui::ImageView::create();
    contentView()->addSubview(iconView_);
    contentBtn_ = platform::ui::Button::create();
    contentBtn_->setTitleColor(platform::gfx::Color::blackColor());
    // setMessageFrame measures the message in this same 16-point size, so the two must change
    // together.
    contentBtn_->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(16));
    // The message is measured wrapped at kContentWidth, so its title has to be free to run over
    // several lines.
    contentBtn_->titleLabel()->setNumberOfLines(0);
    contentView()->addSubview(contentBtn_);
}

void OnlineServiceMessageCellView::setMessageFrame(
    const std::shared_ptr<OnlineServiceIntelligentMessageDTO>& message)
{
    message_ = message;
    // A null message is stored, but the views, frames and height stay those of the message before.
    if (!message)
        return;
    const double screen = platform::ui::Screen::mainScreen().bounds().size.width;
    if (showTime_) {
        const auto time
            = platform::gfx::TextLayout::sizeOfLine(message->time, platform::gfx::Font::systemFontOfSize(12));
        timeF_ = Rect((screen - time.width) * 0.5, 10, time.width + 15, time.height + 10);
        timeBtn_->setTitle(message->time);
        timeBtn_->setFrame(timeF_);
    }
    // A cell laid out without its time line shows none, whatever it showed before.
    timeBtn_->setHidden(!showTime_);
    const bool robot = message->type != 0;
    // On a 320-point screen the avatar starts at 10 for the robot and at 270 for the user.
    iconF_ = Rect(robot ? 10 : screen - 10 - 40, timeF_.maxY() + 10, 40, 40);
    iconView_->setImage(platform::gfx::Image::imageNamed(message->icon));
    iconView_->setFrame(iconF_);

    const auto content = platform::gfx::TextLayout::boundingSize(
        platform::gfx::AttributedString(message->content,
            platform::gfx::TextAttributes { .font = platform::gfx::Font::systemFontOfSize(16) }),
        platform::gfx::Size(kContentWidth, 0));
    contentBtn_->setTitle(message->content);
    double x = 0;
    if (robot) {
        // The wider inset of 25 lies on the avatar's side, here the left and for own messages the
        // right. Either way the insets add up to 40 across and 25 down, the amounts contentF_ adds
        // to the measured text.
        contentBtn_->setContentEdgeInsets(platform::gfx::EdgeInsets(10, 25, 15, 15));
        x = iconF_.maxX() + 10;
    } else {
        contentBtn_->setContentEdgeInsets(platform::gfx::EdgeInsets(10, 15, 15, 25));
        // With the avatar at 270 and a text 100 wide, x is 120; the bubble is 140 wide and ends at
        // 260, 10 short of the avatar.
        x = iconF_.origin.x - 10 - content.width - 25 - 15;
    }
    contentF_ = Rect(x, timeF_.maxY() + 10, content.width + 40, content.height + 25);
    contentBtn_->setFrame(contentF_);
    // Both pictures are chosen again for each message, because a reused cell may have shown the
    // other side before.
    contentBtn_->setBackgroundImage(messageBubble(robot ? "chatfrom_bg_normal.png" : "chatto_bg_normal.png"));
    contentBtn_->setBackgroundImage(
        messageBubble(robot ? "chatfrom_bg_focused.png" : "chatto_bg_focused.png"),
        platform::ui::ControlStateHighlighted);
    // Bubble and avatar share their top edge, so the avatar's 40 points decide only when the text
    // is less than 15 high. The last 10 is the gap below the row.
    cellHeight_ = std::max(contentF_.maxY(), iconF_.maxY()) + 10;
}
