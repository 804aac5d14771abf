/*
 * Builds two full-screen overlays for sharing a bill: a bottom sheet that offers three ways to
 * share, and a box for editing the message. Both go into the key window and slide a panel in; on
 * closing they slide it out, leave the window and then tell their delegate. On the sheet,
 * `chooseShareWay` closes and reports the chosen tag, while `chooseShareWayWithIndex` hands the
 * prepared content to ShareKit. The delegates are held weakly, so one that is already gone is
 * skipped.
 */
#include "Src/Order/View/KVBillDetailShareViews.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/Foundation/SecureRandom.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextView.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"
#include "Platform/Foundation/ValueText.h"

using platform::gfx::Color;

namespace {

// The sheet's layout rests on this height: the share buttons take 10 to 100 and the cancel button
// the last 50, from 115 to 165.
constexpr double kPanelHeight = 165;
// Holds the title row down to 50, the text from 50 to 137 and the row of the slogan button below
// it.
constexpr double kMessageHeight = 187;

std::shared_ptr<platform::ui::ApplicationWindow> shareWindow()
{
    return platform::ui::Application::shared().keyWindow();
}

// Both share overlays slide their panel over a dimmed screen in 0.3 s. Showing darkens the screen to
// half black and lifts the panel to `top(overlay height)`; nothing happens once the overlay is gone.
void slidePanelIn(const std::shared_ptr<platform::ui::View>& overlay,
    const std::shared_ptr<platform::ui::View>& panel, std::function<double(double height)> top)
{
    // Weak references keep the animation from prolonging the life of an overlay that its owner has
    // dropped.
    std::weak_ptr<platform::ui::View> weak = overlay;
    std::weak_ptr<platform::ui::View> weakPanel = panel;
    platform::ui::View::animateWithDuration(0.3, [weak, weakPanel, top] {
        auto self = weak.lock();
        auto slid = weakPanel.lock();
        if (!self || !slid)
            return;
        self->setBackgroundColor(Color::blackColor().colorWithAlphaComponent(0.5));
        // `frame` is a copy, so the new position takes effect only through `setFrame`.
        auto frame = slid->frame();
        frame.origin.y = top(self->bounds().size.height);
        slid->setFrame(frame);
    });
}

// Closing clears the dimming and drops the panel below the screen; then the overlay leaves the window
// and `then` runs.
void slidePanelOut(const std::shared_ptr<platform::ui::View>& overlay,
    const std::shared_ptr<platform::ui::View>& panel, std::function<void()> then)
{
    std::weak_ptr<platform::ui::View> weak = overlay;
    std::weak_ptr<platform::ui::View> weakPanel = panel;
    platform::ui::View::animateWithDuration(
        0.3,
        [weak, weakPanel] {
            auto self = weak.lock();
            auto slid = weakPanel.lock();
            if (!self || !slid)
                return;
            self->setBackgroundColor(Color::clearColor());
            auto frame = slid->frame();
            frame.origin.y = self->bounds().size.height;
            slid->setFrame(frame);
        },
        [weak, then](bool) {
            // This strong reference keeps the overlay alive through its removal, even when the
            // window held the last other one.
            auto self = weak.lock();
            if (!self)
                return;
            self->removeFromSuperview();
            if (then)
                then();
        });
}

} // namespace

std::shared_ptr<KVBillDetailShareBottomView> KVBillDetailShareBottomView::create()
{
    using namespace platform;
    auto sheet = std::shared_ptr<KVBillDetailShareBottomView>(new KVBillDetailShareBottomView());
    const auto bounds = ui::Screen::mainScreen().bounds();
    sheet->setFrame(bounds);
    sheet->setBackgroundColor(Color::blackColor().colorWithAlphaComponent(0.5));
    sheet->setUserInteractionEnabled(true);
    // The button actions are stored inside the sheet, so a strong reference in them would form a
    // cycle and the sheet would never be freed.
    std::weak_ptr<KVBillDetailShareBottomView> weak = sheet;
    sheet->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->shareCancle();
        },
        ui::ControlEventTouchUpInside);
    // Starts just below the visible area. On a screen 667 high it waits at 667, and showing it
    // moves its top to 667 - 165 = 502.
    sheet->panel_ = ui::View::create({ 0, bounds.size.height, bounds.size.width, kPanelHeight });
    sheet->panel_->setBackgroundColor(Color::fromHex(0xE7E7E7));
    const char* titles[] = { "微信好友", "微信朋友圈", "新浪微博" };
    const char* images[] = { "weixin_icon", "weixin_friends", "sinaweibo_icon" };
    const double cell = bounds.size.width / 3;
    // The tag is at once the column, the index into both arrays and the number given to ShareKit,
    // so the three orders have to stay in step. On a width of 375 the columns begin at 0, 125 and
    // 250.
    for (long tag = 0; tag < 3; ++tag) {
        auto button = ui::Button::create({ cell * static_cast<double>(tag), 10, cell, 90 });
        button->setImage(gfx::Image::imageNamed(images[tag]));
        button->setTag(tag);
        button->setAccessibilityIdentifier(std::string("bill.share.way") + std::to_string(tag));
        auto label = ui::Label::create({ 0, 66, cell, 18 });
        label->setText(titles[tag]);
        label->setFont(gfx::Font::systemFontOfSize(13));
        label->setTextColor(Color::fromHex(0x333333));
        label->setTextAlignment(gfx::TextAlignment::Center);
        button->addSubview(label);
        button->addAction(
            [weak, tag](ui::Control&) {
                if (auto self = weak.lock())
                    self->chooseShareWay(tag);
            },
            ui::ControlEventTouchUpInside);
        sheet->panel_->addSubview(button);
    }
    auto cancel = ui::Button::create({ 0, kPanelHeight - 50, bounds.size.width, 50 });
    cancel->setBackgroundColor(Color::whiteColor());
    cancel->setTitle(std::string("取消"));
    cancel->setTitleColor(Color::fromHex(0x333333));
    cancel->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->shareCancle();
        },
        ui::ControlEventTouchUpInside);
    sheet->panel_->addSubview(cancel);
    sheet->addSubview(sheet->panel_);
    return sheet;
}

KVBillDetailShareBottomView::KVBillDetailShareBottomView()
    : Control({})
{
}

void KVBillDetailShareBottomView::showShareWayChooseView()
{
    auto window = shareWindow();
    // Without a key window there is nothing to show the sheet in, and the call ends without
    // telling the delegate.
    if (!window)
        return;
    window->addSubview(sharedView());
    slidePanelIn(sharedView(), panel_, [](double height) { return height - kPanelHeight; });
}

void KVBillDetailShareBottomView::close(std::function<void()> then)
{
    slidePanelOut(sharedView(), panel_, std::move(then));
}

void KVBillDetailShareBottomView::chooseShareWay(long tag)
{
    // The tag must be one of the three ways, 0 to 2; anything else is ignored and the sheet stays
    // open.
    if (tag < 0 || tag > 2)
        return;
    // When the app for this way is absent, an alert is shown and the sheet stays open for another
    // choice. Tags 0 and 1 share one message, tag 2 has its own.
    if (!ShareKit::sharedInstance().isInstalled(static_cast<int>(tag))) {
        BBAlertView::initWithStyle(2, std::nullopt, std::string(tag == 2 ? kNoMicroBlogApp : kNoChatApp),
            nullptr, {}, std::nullopt, std::string("确定"))
            ->show();
        return;
    }
    // The delegate is copied into the block, which therefore does not need the sheet itself. It is
    // told after the sheet has left the window, so what it shows next does not overlap the closing
    // panel.
    std::weak_ptr<KVBillDetailBottomViewDelegate> delegate = delegate_;
    close([delegate, tag] {
        if (auto target = delegate.lock())
            target->showShareViewWithIndex(tag);
    });
}

void KVBillDetailShareBottomView::chooseShareWayWithIndex(long index)
{
    auto text = [this](const char* key) { return platform::stringOnly(shareContentDict_, key); };
    auto& kit = ShareKit::sharedInstance();
    // Ways 0 and 1 take title, content, image and address as separate fields.
    if (index == 0 || index == 1) {
        kit.setTitle(text("shareTitleKey"));
        kit.setContent(text("shareContentKey"));
        kit.setImageName(text("shareImageKey"));
        kit.setUrl(text("shareURLKey"));
        kit.chooseShareWay(static_cast<int>(index));
    } else if (index == 2) {
        // ShareKit is a shared object that may still hold the title and address of an earlier
        // share, so both are overwritten with the empty text. The address is appended to the
        // content instead.
        kit.setTitle("");
        kit.setContent(text("shareContentKey") + text("shareURLKey"));
        kit.setImageName(text("shareImageKey"));
        kit.setUrl("");
        kit.chooseShareWay(2);
    }
    // Runs for every index, also one that shared nothing. After `chooseShareWay` the sheet is
    // already out of the window, so this merely reports the dismissal, with no second animation.
    shareCancle();
}

void KVBillDetailShareBottomView::shareCancle()
{
    std::weak_ptr<KVBillDetailBottomViewDelegate> delegate = delegate_;
    // A sheet that is in no window has nothing to slide out, so the delegate is told at once;
    // otherwise it is told when the closing animation ends.
    if (!superview()) {
        if (auto target = delegate.lock())
            target->shareBottomViewDissMissed();
        return;
    }
    close([delegate] {
        if (auto target = delegate.lock())
            target->shareBottomViewDissMissed();
    });
}

const std::vector<std::string>& KVBillDetailShareview::templateMsgArr()
{
    static const std::vector<std::string> slogans { "爱你等不了1秒，你支付你知道",
        "剁手只为你开心，急速支付保证品质生活", "不是炫耀，只是说我又花钱了，因为方便",
        "喜欢你真好，从此有我伴你身边为你守护" };
    return slogans;
}

std::shared_ptr<KVBillDetailShareview> KVBillDetailShareview::create()
{
    auto view = std::shared_ptr<KVBillDetailShareview>(new KVBillDetailShareview());
    // Building is kept out of the constructor because it needs a shared pointer to the view, which
    // exists only once the object has an owner.
    view->build();
    return view;
}

KVBillDetailShareview::KVBillDetailShareview()
    : Control({})
{
}

void KVBillDetailShareview::build()
{
    using namespace platform;
    const auto bounds = ui::Screen::mainScreen().bounds();
    setFrame(bounds);
    setBackgroundColor(Color::blackColor().colorWithAlphaComponent(0.7));
    setUserInteractionEnabled(true);
    std::weak_ptr<KVBillDetailShareview> weak = std::static_pointer_cast<KVBillDetailShareview>(sharedView());
    addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->backBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    // On a width of 375 this gives 357; with the left edge at 9 the box ends at 366, which leaves
    // 9 on both sides.
    const double width = bounds.size.width * 0.952;
    contentView_ = ui::View::create({ 9, bounds.size.height, width, kMessageHeight });
    contentView_->setBackgroundColor(Color::whiteColor());
    contentView_->layer().setCornerRadius(6);
    // The two lines frame the text field, which begins at 50 and is 87 high, so it ends at 137.
    for (double y : { 50.0, 137.0 }) {
        auto line = ui::View::create({ 0, y, width, 1 });
        line->setBackgroundColor(Color::fromHex(0xE5E5E5));
        contentView_->addSubview(line);
    }
    auto back = ui::Button::create({ 0, 10, 40, 30 });
    auto arrow = ui::ImageView::create({ 14, 7, 10, 16 });
    arrow->setImage(gfx::Image::imageNamed("common_back2"));
    back->addSubview(arrow);
    back->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->backBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    contentView_->addSubview(back);
    auto top = ui::Label::create({ 100, 15, width - 200, 20 });
    top->setText("您说两句吧");
    top->setFont(gfx::Font::boldSystemFontOfSize(17));
    top->setTextColor(Color::fromHex(0x353D44));
    top->setTextAlignment(gfx::TextAlignment::Center);
    contentView_->addSubview(top);
    // Placed from the right edge: 32 wide with a margin of 14, so in a box 357 wide it begins at
    // 311.
    auto send = ui::Button::create({ width - 14 - 32, 15, 32, 20 });
    send->setTitle(std::string("发送"));
    send->setTitleColor(Color::fromHex(0x1F86ED));
    send->setBackgroundColor(Color::clearColor());
    send->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(15));
    send->titleLabel()->setTextAlignment(gfx::TextAlignment::Right);
    send->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->sendBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    contentView_->addSubview(send);
    inputView_ = ui::TextView::create({ 0, 50, width, 87 });
    inputView_->setFont(gfx::Font::systemFontOfSize(13));
    inputView_->setBackgroundColor(Color::clearColor());
    inputView_->setTextContainerInset({ 14, 12, 0, 12 });
    inputView_->setText(templateMsgArr()[0]);
    contentView_->addSubview(inputView_);
    auto change = ui::Button::create({ width - 14 - 80, 152, 80, 20 });
    change->setTitle(std::string("换一拨分享语"));
    change->setTitleColor(Color::fromHex(0x1F86ED));
    change->setBackgroundColor(Color::clearColor());
    change->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(13));
    change->titleLabel()->setTextAlignment(gfx::TextAlignment::Right);
    change->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->changeTemplateBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    contentView_->addSubview(change);
    addSubview(contentView_);
}

void KVBillDetailShareview::showShareContentView()
{
    auto window = shareWindow();
    if (!window)
        return;
    window->addSubview(sharedView());
    // Each showing starts again from the first slogan, so text typed during an earlier showing is
    // discarded.
    inputView_->setText(templateMsgArr()[0]);
    // Centres the box vertically: on a height of 667 its top comes to (667 - 187) / 2 = 240.
    slidePanelIn(sharedView(), contentView_, [](double height) { return (height - kMessageHeight) / 2; });
}

void KVBillDetailShareview::changeTemplateBtnClicked()
{
    // The low two bits of a random number: any slogan, the one shown included.
    inputView_->setText(templateMsgArr()[platform::SecureRandom::uniform(4)]);
}

void KVBillDetailShareview::close(std::function<void()> then)
{
    // The keyboard is dismissed first, so it does not stay up while the box slides away.
    inputView_->resignFirstResponder();
    slidePanelOut(sharedView(), contentView_, std::move(then));
}

void KVBillDetailShareview::sendBtnClicked()
{
    inputView_->resignFirstResponder();
    // The message is handed over before the closing animation starts, while the text field still
    // holds it.
    if (auto target = delegate_.lock())
        target->shareMsgSend(inputView_->text());
    // Sending closes the box in the same way as going back, so the delegate gets `shareMsgSend`
    // first and `goBack` once the box has left the window.
    backBtnClicked();
}

void KVBillDetailShareview::backBtnClicked()
{
    std::weak_ptr<KVBillDetailShareMessageDelegate> delegate = delegate_;
    close([delegate] {
        if (auto target = delegate.lock())
            target->goBack();
    });
}
