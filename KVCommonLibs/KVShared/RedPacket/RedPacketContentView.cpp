/*
 * Builds the result card of a reward draw, its layout chosen by a two-digit type code. One factory
 * serves "01" to "09" and ends the card with recharge buttons, the other serves "10" to "14" and
 * ends it with order buttons; a code that the chosen factory does not know leaves a clear, empty
 * card. Labels are stacked downwards, mostly from the lower edge of the one above, so the order of
 * the build steps matters. On a winning card, setMoneyValue() later replaces the sum.
 */
#include "KVCommonLibs/KVShared/RedPacket/RedPacketContentView.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace platform;

namespace {

constexpr const char* kHint = "请到特萨罗巴扎罗-我的巴扎罗券查询";

double screenWidth()
{
    return ui::Screen::mainScreen().bounds().size.width;
}

double screenHeight()
{
    return ui::Screen::mainScreen().bounds().size.height;
}

std::shared_ptr<ui::Label> rpLabel(
    const gfx::Rect& frame, const std::string& text, std::uint32_t colour, double size)
{
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setTextColor(gfx::Color::fromHex(colour));
    label->setFont(gfx::Font::boldSystemFontOfSize(size));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setBackgroundColor(gfx::Color::clearColor());
    return label;
}

// The lower edge is in the superview's coordinates, so it serves directly as the y of a sibling
// placed below.
double bottom(const std::shared_ptr<ui::View>& view)
{
    return view->frame().origin.y + view->frame().size.height;
}

} // namespace

// Converts a length designed for a 320-point-wide screen to the current one: on a screen 375 wide,
// scaled(84) is 98.4375. The result is rounded to float precision.
double RedPacketContentView::scaled(double x)
{
    return static_cast<double>(static_cast<float>(screenWidth() * x / 320.0));
}

RedPacketContentView::RedPacketContentView(const gfx::Rect& frame)
    : CommonView(frame)
{
    // The card's top follows the screen's height, not the frame's, and is cut to whole points: a
    // height of 667 gives 69.48, stored as 69.
    top_ = static_cast<int>(screenHeight() * 50 / 480);
    setBackgroundColor(gfx::Color::clearColor());
}

std::shared_ptr<RedPacketContentView> RedPacketContentView::initWithFrame(
    const gfx::Rect& frame, Actions actions, const std::string& type)
{
    auto view = std::shared_ptr<RedPacketContentView>(new RedPacketContentView(frame));
    // Type and actions must be stored before any build step runs, because the button code reads
    // both.
    view->type_ = type;
    view->actions_ = std::move(actions);
    if (type == "01")
        view->initWinRP(false);
    else if (type == "07")
        view->initNetworkError();
    else if (type == "02" || type == "03" || type == "04" || type == "05" || type == "06" || type == "08"
        || type == "09")
        view->initWithFailedType(type);
    return view;
}

std::shared_ptr<RedPacketContentView> RedPacketContentView::initWithFrame(
    const gfx::Rect& frame, Actions actions, const std::string& type, bool withShareBtn)
{
    auto view = std::shared_ptr<RedPacketContentView>(new RedPacketContentView(frame));
    view->type_ = type;
    view->actions_ = std::move(actions);
    // Set before the build, since placeOrderButtons() reads it to decide on the layout.
    view->isShowShareBtn_ = withShareBtn;
    view->initSelfWhenQRScanByRPType(type);
    return view;
}

void RedPacketContentView::initSelfWhenQRScanByRPType(const std::string& type)
{
    if (type == "14")
        initWinRP(true);
    else if (type == "10" || type == "11" || type == "12" || type == "13")
        initWithFailedType(type);
}

// Creates the button, wires its action and adds it to this view, so callers only keep the pointer.
// With a null image the caller must set the title and its colour itself. The action is held by the
// button, so changing actions_ later does not affect buttons already made; an empty action makes a
// tap do nothing.
std::shared_ptr<ui::Button> RedPacketContentView::makeButton(
    const gfx::Rect& frame, const char* image, const char* identifier, std::function<void()> action)
{
    auto button = ui::Button::create(frame);
    if (image) {
        button->setBackgroundImage(gfx::Image::imageNamed(image));
        // Our artwork carries no lettering: the button says what it does.
        const std::string name = image;
        // Any picture other than the first two gets the order title, so a new image name needs a
        // branch of its own here.
        button->setTitle(std::string(name == "recharge_onemore" ? "再充一笔"
                : name == "share_Friend"                        ? "分享好友"
                                                                : "查看订单"));
        button->setTitleColor(gfx::Color::fromHex(0xC41E1E));
        button->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(13));
    }
    button->setAccessibilityIdentifier(identifier);
    button->addAction(
        [action = std::move(action)](ui::Control&) {
            if (action)
                action();
        },
        ui::ControlEventTouchUpInside);
    addSubview(button);
    return button;
}

// "完成", recharge again and share: the buttons of the recharge and fund cards.
void RedPacketContentView::addRechargeButtons()
{
    const double v = frame().size.width;
    // The finish button hangs at the top right of the view, 20 points from the edge. Its y follows
    // the screen's height: 667 gives 27.
    finishedBtn_ = makeButton({ { v - 60, std::floor(screenHeight() * 20 / 480) }, { 40, 30 } }, nullptr,
        "redpacket.finish", actions_.finishAction);
    finishedBtn_->setTitle(std::string("完成"));
    finishedBtn_->setTitleColor(gfx::Color::whiteColor());
    finishedBtn_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(18));
    // The network error card has its own refresh button and takes just the finish button from
    // here.
    if (type_ == "07")
        return;
    // The row starts 80 design units above the foot of the 394-unit card picture.
    const double y = top_ + scaled(394) - scaled(80);
    // The two buttons and the 10-point gap are centred as one group: with a view and screen 320
    // wide, the left one starts at 71 and the right one at 165, leaving 71 on the far side. The
    // left one runs the same action as the finish button.
    rechargeBtn_ = makeButton({ { (v - 2 * scaled(84) - 10) / 2, y }, { scaled(84), scaled(30) } },
        "recharge_onemore", "redpacket.recharge", actions_.finishAction);
    shareBtn_
        = makeButton({ { rechargeBtn_->frame().origin.x + scaled(84) + 10, y }, { scaled(84), scaled(30) } },
            "share_Friend", "redpacket.share", actions_.shareToOthers);
}

void RedPacketContentView::initWinRP(bool qrScan)
{
    const double v = frame().size.width;
    // The three-frame glow behind everything else.
    animatedBackground_ = ui::ImageView::create(gfx::Rect { { 0, 0 }, frame().size });
    std::vector<std::shared_ptr<gfx::Image>> frames;
    for (int i = 1; i <= 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "redpacket_00%d", i);
        // A frame whose image cannot be loaded is skipped, and the glow runs with the rest. With
        // all three, each shows for half a second.
        if (auto image = gfx::Image::imageNamed(name))
            frames.push_back(image);
    }
    animatedBackground_->setAnimationImages(frames);
    animatedBackground_->setAnimationDuration(1.5);
    addSubview(animatedBackground_);
    animatedBackground_->startAnimating();

    winRedPacketImageView_ = ui::ImageView::create(
        gfx::Rect { { (v - scaled(286.5)) / 2, static_cast<double>(top_) }, { scaled(286.5), scaled(394) } });
    winRedPacketImageView_->setImage(gfx::Image::imageNamed("get_redPacket_success"));
    addSubview(winRedPacketImageView_);
    noticeLabel_
        = rpLabel({ { (v - 200) / 2, top_ + scaled(120) }, { 200, 30 } }, "恭喜您获得了:", 0xFFC9CC, 15);
    addSubview(noticeLabel_);
    // The sum is a placeholder until setMoneyValue() is called.
    moneyLabel_
        = rpLabel({ { (v - 200) / 2, bottom(noticeLabel_) + 15 }, { 200, 60 } }, "100元", 0xFFD97D, 53);
    moneyLabel_->setAccessibilityIdentifier("redpacket.money");
    addSubview(moneyLabel_);
    redpacketLabel_ = rpLabel({ { (v - 60) / 2, bottom(moneyLabel_) }, { 60, 30 } }, "红包", 0xFEBD82, 24);
    addSubview(redpacketLabel_);
    // The two lines flank the label evenly. Each is 33 wide with a gap of 7, so the left one
    // starts 40 before the label, and 15 is half the label's height.
    const auto label = redpacketLabel_->frame();
    redpacketLeftLineImageView_
        = ui::ImageView::create(gfx::Rect { { label.origin.x - 40, label.origin.y + 15 }, { 33, 1 } });
    redpacketLeftLineImageView_->setImage(gfx::Image::imageNamed("redpacket_leftLine.png"));
    addSubview(redpacketLeftLineImageView_);
    redpacketRightLineImageView_ = ui::ImageView::create(
        gfx::Rect { { label.origin.x + label.size.width + 7, label.origin.y + 15 }, { 33, 1 } });
    redpacketRightLineImageView_->setImage(gfx::Image::imageNamed("redpacket_rightLine.png"));
    addSubview(redpacketRightLineImageView_);
    useLabel_ = rpLabel(
        { { (v - 220) / 2, bottom(redpacketLabel_) + scaled(20) }, { 220, 20 } }, kHint, 0xFFACAA, 12);
    addSubview(useLabel_);
    // Both button rows come last because the order row takes its y from the hint label just
    // placed.
    if (qrScan)
        placeOrderButtons(true);
    else
        addRechargeButtons();
}

void RedPacketContentView::initWithFailedType(const std::string& type)
{
    const double v = frame().size.width;
    winRedPacketImageView_ = ui::ImageView::create(
        gfx::Rect { { (v - scaled(286.5)) / 2, static_cast<double>(top_) }, { scaled(286.5), scaled(394) } });
    winRedPacketImageView_->setImage(gfx::Image::imageNamed("get_redPacket_fail"));
    addSubview(winRedPacketImageView_);
    // Comparing as text works because the codes are two digits with a leading zero: "09" sorts
    // before "10".
    const bool qrScan = type >= "10";
    const bool withNotice = !qrScan || type == "10";
    // The notice is created even when it is not shown, because the message's position is worked
    // out from its lower edge. Leaving it null would break the next step.
    failNoticeLabel_
        = rpLabel({ { (v - 200) / 2, top_ + scaled(120) }, { 200, 30 } }, "真遗憾:", 0xFFC9CC, 17);
    if (withNotice)
        addSubview(failNoticeLabel_);
    failRedPacketLabel_ = rpLabel({ { (v - 200) / 2, bottom(failNoticeLabel_) + scaled(10) }, { 200, 60 } },
        "您未抽中红包", 0xFFD97D, 30);
    failRedPacketLabel_->setNumberOfLines(0);
    failRedPacketLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    failRedPacketLabel_->setAccessibilityIdentifier("redpacket.message");
    addSubview(failRedPacketLabel_);
    // The hint is likewise always created: setInfomationForView() moves it and placeOrderButtons()
    // measures from it, whether or not it is added to the view.
    useLabel_ = rpLabel(
        { { (v - 220) / 2, bottom(failRedPacketLabel_) + scaled(20) }, { 220, 20 } }, kHint, 0xFFACAA, 12);
    // These two short messages keep the 30-point font and the fixed 200 by 60 frame; the longer
    // ones below are measured and resized.
    if (type == "02" || type == "09") {
        failRedPacketLabel_->setText(std::string(type == "02" ? "您未抽中" : "您未抽中哦"));
    } else {
        static const std::pair<const char*, const char*> messages[] = {
            { "03", "您今日已经领过红包了，明天再来吧" },
            { "04", "未查到中奖信息" },
            { "05", "您的红包已经塞满了，用红包购物吧！" },
            { "06", "今日红包已经抢空，明天再来吧" },
            { "08", "只有快捷支付才能参与抽奖活动" },
            { "10", "您未抽中\n下次再来试一试" },
            { "11", "您的红包已塞满\n快去购物吧" },
            { "12", "今日红包已抢光\n请明日再来吧~" },
            { "13", "未查询到中奖信息\n请到巴扎罗券中查询" },
        };
        // The codes in the table are unique, so at most one row applies. A code missing from it
        // would keep the default text set above.
        for (const auto& [code, message] : messages)
            if (type == code)
                setInfomationForView(type, message);
    }
    // The hint shows for the recharge and fund messages that point to the coupons, not for "08".
    if (type == "03" || type == "04" || type == "05" || type == "06")
        addSubview(useLabel_);
    if (qrScan)
        placeOrderButtons(false);
    else
        addRechargeButtons();
}

// Fits the message label to its text and moves the hint below it. The notice, message and hint
// labels and the card picture must exist already, so this runs after they are created.
void RedPacketContentView::setInfomationForView(const std::string& type, const std::string& message)
{
    const double v = frame().size.width;
    // The defaults serve "06" and "10"; the branches below change the wrapping width, the sideways
    // shift or the top for other codes.
    double box = 180;
    double shift = 8;
    double y = bottom(failNoticeLabel_) + 10;
    if (type == "03" || type == "04") {
        box = 210;
        shift = 0;
    } else if (type == "05") {
        box = 210;
    } else if (type == "08") {
        shift = 4;
    } else if (type == "11" || type == "12" || type == "13") {
        // These cards show no notice, so the message starts at a fixed distance from the card's
        // top instead.
        y = top_ + 160;
    }
    const auto font = gfx::Font::boldSystemFontOfSize(20);
    gfx::TextLayout layout(message, font);
    layout.setMaxWidth(box);
    layout.setMaxHeight(200);
    layout.setLineBreakMode(gfx::LineBreakMode::WordWrap);
    const auto size = layout.size();
    failRedPacketLabel_->setFont(font);
    failRedPacketLabel_->setText(message);
    // The label takes the measured size, is centred and then shifted: a text 180 wide in a view
    // 320 wide starts at 70, or at 78 with the default shift of 8.
    failRedPacketLabel_->setFrame({ { (v - size.width) / 2 + shift, y }, size });
    winRedPacketImageView_->setImage(gfx::Image::imageNamed("get_redPacket_fail"));
    // The message's height has changed, so the hint is placed anew; an order button placed under
    // the hint follows it.
    useLabel_->setFrame({ { (v - 220) / 2, bottom(failRedPacketLabel_) + 40 }, { 220, 20 } });
}

void RedPacketContentView::initNetworkError()
{
    const double v = frame().size.width;
    winRedPacketImageView_ = ui::ImageView::create(
        gfx::Rect { { (v - scaled(286.5)) / 2, static_cast<double>(top_) }, { scaled(286.5), scaled(394) } });
    winRedPacketImageView_->setImage(gfx::Image::imageNamed("get_redPacket_fail"));
    addSubview(winRedPacketImageView_);
    // The fail picture's place anchors the error icon; the picture itself is not shown.
    const double anchorY = scaled(100);
    // Icon, text and refresh button form a column that depends on the screen's width, not on top_.
    // At 320 wide their tops are at 210, 278 and 358.
    internetErrorImageView_
        = ui::ImageView::create(gfx::Rect { { (v - 38) / 2, anchorY + 110 }, { 38, 58 } });
    internetErrorImageView_->setImage(gfx::Image::imageNamed("internet_error.png"));
    addSubview(internetErrorImageView_);
    internetErrorLabel_ = rpLabel({ { (v - 200) / 2, bottom(internetErrorImageView_) + 10 }, { 200, 30 } },
        "哦卖糕~网络异常了", 0xFFD97D, 20);
    addSubview(internetErrorLabel_);
    refreshBtn_ = makeButton(
        { { (v - scaled(84)) / 2, bottom(internetErrorLabel_) + 50 }, { scaled(84), scaled(30) } }, nullptr,
        "redpacket.refresh", actions_.refreshViewAction);
    refreshBtn_->setTitle(std::string("立即刷新"));
    refreshBtn_->setTitleColor(gfx::Color::whiteColor());
    refreshBtn_->setBackgroundColor(gfx::Color::clearColor());
    // As the type is "07", this adds the finish button alone.
    addRechargeButtons();
}

// The order button, and the share button beside it when switched on.
void RedPacketContentView::placeOrderButtons(bool won)
{
    const double v = frame().size.width;
    const double w = scaled(84);
    const double h = scaled(30);
    const double hintBottom = bottom(useLabel_);
    double y = hintBottom + scaled(30);
    // A losing card with a share button uses a fixed row 260 design units below the card's top,
    // whatever the length of the message. In the other cases the row follows the hint's lower
    // edge.
    if (!won && isShowShareBtn_)
        y = top_ + scaled(260);
    // With a view and screen 320 wide, a lone order button starts at 118; with the share button
    // the pair starts at 71 and 165.
    const double x = isShowShareBtn_ ? (v - 2 * w - 10) / 2 : (v - w) / 2;
    showOrderBtn_
        = makeButton({ { x, y }, { w, h } }, "showOrder", "redpacket.order", actions_.showOrderAction);
    if (isShowShareBtn_)
        shareBtn_ = makeButton(
            { { x + w + 10, y }, { w, h } }, "share_Friend", "redpacket.share", actions_.shareToOthers);
}

// Accepts a number or a text holding one. Text is read up to the first character that does not
// fit, so text without a leading number counts as 0, as does a value of another kind, and gives
// "0元".
std::string RedPacketContentView::moneyValueText(const Value& yuan)
{
    double value = 0;
    if (yuan.isString())
        value = std::strtod(yuan.string().c_str(), nullptr);
    else if (yuan.isNumber())
        value = yuan.doubleValue();
    char buffer[64];
    const double whole = std::floor(value);
    // Whole sums drop the decimals: 12 gives "12元" and 12.5 gives "12.50元". The small tolerance
    // absorbs rounding noise just above a whole number.
    if (std::fabs(value - whole) < 1e-9)
        std::snprintf(buffer, sizeof buffer, "%d元", static_cast<int>(whole));
    else
        std::snprintf(buffer, sizeof buffer, "%.2f元", value);
    return buffer;
}

void RedPacketContentView::setMoneyValue(const Value& yuan)
{
    // Only winning cards have a sum label; on the others the call has no effect.
    if (moneyLabel_)
        moneyLabel_->setText(moneyValueText(yuan));
}

void RedPacketContentView::shareRechargeDraw()
{
    std::string staticPage = KVNetworkSettings::staticBaseURL();
    // The path appended below begins with a slash, so all trailing slashes of the base are dropped
    // to avoid a doubled one. The check for empty comes first because back() must not be called on
    // an empty string.
    while (!staticPage.empty() && staticPage.back() == '/')
        staticPage.pop_back();
    auto share = ShareWayView::create();
    share->setShareContentDict(Value::dictionary({ { "shareTitleKey", "折扣已很高,充值赚红包" },
        { "shareContentKey",
            "活动期间，充值普路摩余额或澄苑，充10元抢10元红包券，充50元抢50元红包券，充100元抢100元红包。" },
        { "shareImageKey", "redpacket_share" },
        { "shareURLKey", staticPage + "/qavClientApp/html/coupsshare/index.html" } }));
    share->showShareWayChooseView();
}
