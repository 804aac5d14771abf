/*
 * Sizes and builds a chat row whose frames all follow from one measured text size. The static size
 * functions and build take the styled text from the same one-entry cache and use the same width
 * limit and the same 46 extra points, so a height asked for earlier matches the row built
 * afterwards. build places the avatar first, the bubble beside it and the text over the bubble,
 * mirrored for the user's own rows.
 */
#include "Src/OnlineCustomerService/View/OnlineServiceCellView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Src/OnlineCustomerService/View/OnlineServiceAttributedTextView.h"

#include <limits>

using platform::gfx::Rect;
using platform::gfx::Size;

namespace {

double cellScreenWidth()
{
    return platform::ui::Screen::mainScreen().bounds().size.width;
}

// The last text styled for a row: a row's height is asked just before its cell is built, and both
// style the same text.
const std::optional<OnlineServiceAttributedString>& styledForRow(const std::string& text, bool isFromSelf)
{
    struct Last {
        std::string text;
        bool isFromSelf = false;
        std::optional<OnlineServiceAttributedString> styled;
        bool set = false;
    };
    // One entry per thread, so no lock is needed. The returned reference shows the next text as
    // soon as another one is styled on that thread, which is why build keeps a copy in the row.
    thread_local Last last;
    // Without the set flag, a first call with an empty text that is not the user's would match the
    // blank entry and return no styled text at all.
    if (!last.set || last.isFromSelf != isFromSelf || last.text != text) {
        last.styled = isFromSelf ? simpleStyle(text) : onlineServiceStyle(text);
        last.text = text;
        last.isFromSelf = isFromSelf;
        last.set = true;
    }
    return last.styled;
}

} // namespace

Size OnlineServiceCellView::textViewSizeWithString(const std::string& text, bool isFromSelf)
{
    return sizeThatFitsStyledString(styledForRow(text, isFromSelf),
        Size(cellScreenWidth() - kTextWidthInset, std::numeric_limits<double>::max()), 0);
}

Size OnlineServiceCellView::cellViewSizeWithString(const std::string& text, bool isFromSelf)
{
    // The 46 is made up of 25 above the bubble, 16 of padding inside it and 5 below: a text 40
    // high gives a row of 86 with the bubble from 25 to 81.
    return Size(cellScreenWidth(), textViewSizeWithString(text, isFromSelf).height + 46);
}

std::shared_ptr<OnlineServiceCellView> OnlineServiceCellView::initWithString(
    const std::string& text, std::int32_t messageType)
{
    auto row = std::shared_ptr<OnlineServiceCellView>(new OnlineServiceCellView());
    row->build(text, messageType);
    return row;
}

void OnlineServiceCellView::build(const std::string& text, std::int32_t messageType)
{
    setBackgroundColor(platform::gfx::Color::clearColor());
    // Every type other than 0 is laid out as the robot's.
    isFromSelf_ = messageType == 0;
    messageAttributeStr_ = styledForRow(text, isFromSelf_);
    // Measured from the styled text the row shows, as textViewSizeWithString and
    // cellViewSizeWithString would measure it, without styling it twice more.
    const double width = cellScreenWidth();
    textView_size_ = sizeThatFitsStyledString(
        messageAttributeStr_, Size(width - kTextWidthInset, std::numeric_limits<double>::max()), 0);
    setFrame(Rect(0, 0, width, textView_size_.height + 46));

    headBtn_ = platform::ui::Button::create();
    headBtn_->setImage(platform::gfx::Image::imageNamed("online_icon_intelligent"));
    auto bubble
        = platform::gfx::Image::imageNamed(isFromSelf_ ? "online_dialogbox_self" : "online_dialogbox");
    bubbleImageView_ = platform::ui::ImageView::create(
        bubble ? bubble->stretchableImageWithLeftCapWidth(18, 18) : nullptr);
    textView_ = OnlineServiceAttributedTextView::initWithMutableAttributedString(messageAttributeStr_);
    textView_->setAccessibilityIdentifier("robot.text");

    const double w = textView_size_.width;
    const double h = textView_size_.height;
    Rect avatar(isFromSelf_ ? width - kEdgeGap - kAvatarSide : kEdgeGap, 5, kAvatarSide, kAvatarSide);
    // The 34 is 20 on the avatar's side of the text plus 14 on the far side.
    const double bubbleWidth = w + 34;
    // On a 375-point screen with w = 100, an own row has its avatar at 316, the bubble from 171 to
    // 305 and the text at 185. The robot's has the avatar at 14, the bubble from 70 to 204 and the
    // text at 90.
    const double bubbleX = isFromSelf_ ? avatar.origin.x - 11 - bubbleWidth : avatar.maxX() + 11;
    const Rect bubbleFrame(bubbleX, kBubbleTop, bubbleWidth, h + 16);
    const double textX = isFromSelf_ ? bubbleFrame.maxX() - 20 - w : bubbleFrame.origin.x + 20;
    headBtn_->setFrame(avatar);
    bubbleImageView_->setFrame(bubbleFrame);
    textView_->setFrame(Rect(textX, bubbleFrame.origin.y + 8, w, h));
    addSubview(headBtn_);
    addSubview(bubbleImageView_);
    // The text is the bubble's sibling, so its frame is in the row's coordinates, and it is added
    // after the bubble to lie on top of it.
    addSubview(textView_);
}
