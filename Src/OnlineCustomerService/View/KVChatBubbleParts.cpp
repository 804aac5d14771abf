/*
 * Builds the common parts of a chat row and later switches its sending and failure marks.
 * Positions are computed once, from the screen's width and the bubble's size, and mirrored for own
 * rows. The caller keeps the marks that build hands back and passes them to applyStatus whenever
 * the record's state should be shown. No state is held here between calls.
 */
#include "Src/OnlineCustomerService/View/KVChatBubbleParts.h"

#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/OnlineCustomerService/Model/KVOnlineMessageDTO.h"

using platform::gfx::Rect;

platform::gfx::Color KVChatBubbleParts::rgb(int red, int green, int blue)
{
    return platform::gfx::Color(red / 255.0, green / 255.0, blue / 255.0);
}

double KVChatBubbleParts::screenWidth()
{
    return platform::ui::Screen::mainScreen().bounds().size.width;
}

// The three reference parameters are overwritten with the new views. Nothing is removed from the
// row, so a second call on the same row adds a second set on top of the first.
std::shared_ptr<platform::ui::View> KVChatBubbleParts::build(platform::ui::View& row, bool isFromSelf,
    int serviceType, const platform::gfx::Size& bubbleSize,
    std::shared_ptr<platform::ui::ActivityIndicatorView>& indicator,
    std::shared_ptr<platform::ui::View>& failMark, std::shared_ptr<platform::ui::Button>& headButton)
{
    const double width = screenWidth();
    // On a screen 375 wide an own avatar starts at 325 and another's at 10.
    const double avatarX = isFromSelf ? width - kEdge - kAvatarSize : kEdge;
    headButton = platform::ui::Button::create(Rect(avatarX, kTop, kAvatarSize, kAvatarSize));
    // Our own round avatars: the user in blue, the agent in orange, the robot in green.
    headButton->setBackgroundColor(
        isFromSelf ? rgb(46, 143, 253) : (serviceType == 0 ? rgb(60, 179, 113) : rgb(242, 148, 0)));
    headButton->layer().setCornerRadius(kAvatarSize / 2);
    headButton->layer().setMasksToBounds(true);
    headButton->setTitle(isFromSelf ? std::string("我") : std::string(serviceType == 0 ? "澈" : "客"));
    headButton->setTitleColor(platform::gfx::Color::whiteColor());
    row.addSubview(headButton);

    // An own bubble keeps its right edge fixed and grows to the left. With width 375 and a bubble
    // 200 wide it runs from 120 to 320, 5 points short of the avatar.
    const double bubbleX = isFromSelf ? width - kBubbleInset - bubbleSize.width : kBubbleInset;
    auto bubble = platform::ui::View::create(Rect(bubbleX, kTop, bubbleSize.width, bubbleSize.height));
    bubble->setBackgroundColor(isFromSelf ? rgb(166, 214, 255) : platform::gfx::Color::whiteColor());
    bubble->layer().setCornerRadius(8);
    bubble->layer().setMasksToBounds(true);
    row.addSubview(bubble);

    // Both marks share one square, centred on the bubble's height, since at most one shows at a
    // time. For the own bubble at 120 it starts at 95.
    const double markX = isFromSelf ? bubbleX - 5 - kMarkSize : bubbleX + bubbleSize.width + 5;
    const double markY = kTop + (bubbleSize.height - kMarkSize) / 2;
    indicator = platform::ui::ActivityIndicatorView::create(Rect(markX, markY, kMarkSize, kMarkSize));
    indicator->setActivityIndicatorViewStyle(platform::ui::ActivityIndicatorViewStyle::Gray);
    indicator->setHidesWhenStopped(true);
    indicator->setAccessibilityIdentifier("chat.row.sending");
    row.addSubview(indicator);
    auto mark = platform::ui::Label::create(Rect(markX, markY, kMarkSize, kMarkSize));
    mark->setText("!");
    mark->setTextAlignment(platform::gfx::TextAlignment::Center);
    mark->setTextColor(platform::gfx::Color::whiteColor());
    mark->setBackgroundColor(rgb(232, 80, 60));
    mark->layer().setCornerRadius(kMarkSize / 2);
    mark->layer().setMasksToBounds(true);
    mark->setAccessibilityIdentifier("chat.row.failed");
    // Starts hidden, and the indicator is not started here, so a new row shows neither mark until
    // applyStatus runs.
    mark->setHidden(true);
    failMark = mark;
    row.addSubview(mark);
    return bubble;
}

void KVChatBubbleParts::applyStatus(const KVOnlineMessageDTO& record,
    platform::ui::ActivityIndicatorView* indicator, platform::ui::View* failMark)
{
    // Status 0 is sending and 2 is failed; any other value, or a received record, hides both
    // marks. Going from 2 back to 0 hides the failure mark and restarts the indicator.
    const bool sending = record.isFromMe && record.messageStatus == 0;
    const bool failed = record.isFromMe && record.messageStatus == 2;
    // Either pointer may be null, and that mark is then skipped.
    if (indicator) {
        if (sending)
            indicator->startAnimating();
        else
            indicator->stopAnimating();
        indicator->setHidden(!sending);
    }
    if (failMark)
        failMark->setHidden(!failed);
}
