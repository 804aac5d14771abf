/*
 * Builds the red packet button and the result card, and keeps the list of shared contents. The
 * card is driven by a two-character result code, which selects its message, whether a money line
 * appears and which button comes first. Taps go to the callbacks given at creation, and an unset
 * callback makes the tap do nothing.
 */
#include "Src/Balance/View/RedPacketViews.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<RedPacketConnectView> RedPacketConnectView::initWithFrame(
    const gfx::Rect& frame, std::function<void()> event, long redpacketType)
{
    auto view = std::shared_ptr<RedPacketConnectView>(new RedPacketConnectView());
    view->setFrame(frame);
    // Placed at the origin because the button lives in this view's own coordinates; using frame
    // itself would apply the offset twice.
    view->button_ = ui::Button::create({ { 0, 0 }, frame.size });
    view->button_->setTitle(std::string(redpacketType == 1 ? "立即去抢红包" : "充值抢红包啦"));
    view->button_->setTitleColor(gfx::Color::fromHex(0xE94B35));
    view->button_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    if (redpacketType == 1)
        view->button_->setImage(gfx::Image::imageNamed("redpacket_icon"));
    view->button_->setAccessibilityIdentifier("recharge.redpacket");
    view->button_->addAction(
        [event](ui::Control&) {
            if (event)
                event();
        },
        ui::ControlEventTouchUpInside);
    view->addSubview(view->button_);
    return view;
}

// Codes are compared as text, so "1" does not match "01". "07" has no branch of its own and gets
// the closing network message, as does any unlisted code.
std::string RedPacketContentView::messageForType(const std::string& type)
{
    if (type == "01")
        return "恭喜您获得充值红包";
    if (type == "02" || type == "09")
        return "很遗憾，您没有抢到红包";
    if (type == "03")
        return "您今天已经抢过红包了";
    if (type == "04")
        return "没有查到中奖信息";
    if (type == "05")
        return "您的红包已满";
    if (type == "06")
        return "今天的红包已经抢完了";
    if (type == "08")
        return "仅快捷支付充值可参加活动";
    return "网络异常，请刷新重试";
}

// Here frame is the area to centre in, not the card's own frame. An area of 320 by 480 gives x =
// (320 - 260) / 2 = 30 and y = 240 - 130 = 110, for a card of 260 by 240.
std::shared_ptr<RedPacketContentView> RedPacketContentView::initWithFrame(
    const gfx::Rect& frame, Actions actions, const std::string& redpacketType)
{
    auto view = std::shared_ptr<RedPacketContentView>(new RedPacketContentView());
    view->type_ = redpacketType;
    const double cardWidth = 260;
    const double x = (frame.size.width - cardWidth) / 2;
    view->setFrame({ { x, frame.size.height / 2 - 130 }, { cardWidth, 240 } });
    view->setBackgroundColor(gfx::Color::whiteColor());
    auto text = ui::Label::create({ { 10, 30 }, { cardWidth - 20, 22 } });
    text->setText(messageForType(redpacketType));
    text->setTextAlignment(gfx::TextAlignment::Center);
    view->addSubview(text);
    double y = 70;
    // The money label exists only for "01" and is created without text, so whoever fills it must
    // allow for the other codes.
    if (redpacketType == "01") {
        view->moneyLabel_ = ui::Label::create({ { 10, y }, { cardWidth - 20, 30 } });
        view->moneyLabel_->setFont(gfx::Font::boldSystemFontOfSize(24));
        view->moneyLabel_->setTextColor(gfx::Color::fromHex(0xE94B35));
        view->moneyLabel_->setTextAlignment(gfx::TextAlignment::Center);
        view->addSubview(view->moneyLabel_);
        y += 40;
    }
    // Each call places a button at the current y and moves y down by 46. For "01" the buttons
    // start at 110 and 156, otherwise at 70 and 116. The reference captures serve only during this
    // function, while the tap handler copies its action because it outlives the call.
    auto addButton = [&](const char* title, std::function<void()> action, const char* identifier) {
        auto button = ui::Button::create({ { 20, y }, { cardWidth - 40, 36 } });
        button->setTitle(std::string(title));
        button->setTitleColor(gfx::Color::whiteColor());
        button->setBackgroundColor(gfx::Color::fromHex(0xE94B35));
        button->setAccessibilityIdentifier(identifier);
        button->addAction(
            [action](ui::Control&) {
                if (action)
                    action();
            },
            ui::ControlEventTouchUpInside);
        view->addSubview(button);
        y += 46;
    };
    if (redpacketType == "07") {
        addButton("立即刷新", actions.refreshViewAction, "redpacket.refresh");
    } else {
        addButton("分享给好友", actions.shareToOthers, "redpacket.share");
    }
    addButton("完成", actions.finishAction, "redpacket.finish");
    return view;
}

// One list for the whole process, created on first use and returned by reference, so callers can
// change it as well as read it.
std::vector<Value>& ShareWayView::sharedContents()
{
    static std::vector<Value> contents;
    return contents;
}

// Appends this view's content to the shared list; calling it twice adds it twice.
void ShareWayView::showShareWayChooseView()
{
    sharedContents().push_back(content_);
}
