/*
 * Builds a share overlay: a dimmed background, a picture card, a close button, two texts and four
 * share buttons. Positions come from the screen and the card picture's size; only the dimming
 * follows the view's own frame. A share tap travels as a button tag to shareClick(), which passes
 * a type from 0 to 3 to the delegate and leaves the overlay open. Closing only hides it.
 */
#include "KVRedPaper/View/KVRedPaperShareView.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// Paired by index with kItemTitles; the same index becomes the type reported to the delegate, so
// reordering has to cover all three.
constexpr const char* kShareViewIcons[4]
    = { "weixin_icon", "weixin_friends", "sinaweibo_icon", "fuzhi_icon" };

} // namespace

std::shared_ptr<KVRedPaperShareView> KVRedPaperShareView::initWithFrame(const Rect& frame)
{
    std::shared_ptr<KVRedPaperShareView> view(new KVRedPaperShareView(frame));
    view->build();
    return view;
}

// Gives null for a way outside 0 to 3 instead of reading past the array.
std::shared_ptr<platform::ui::Button> KVRedPaperShareView::itemButton(long way) const
{
    return way >= 0 && way < 4 ? items_[way] : nullptr;
}

void KVRedPaperShareView::build()
{
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    const double H = screen.height;
    std::weak_ptr<KVRedPaperShareView> weak
        = std::static_pointer_cast<KVRedPaperShareView>(shared_from_this());
    const unsigned tap = platform::ui::ControlEventTouchUpInside;
    setBackgroundColor(Color::clearColor());
    // The view is itself a control, so a tap that no subview takes closes the overlay.
    addAction(
        [weak](platform::ui::Control&) {
            if (auto view = weak.lock())
                view->closeAction();
        },
        tap);
    auto dimming = platform::ui::View::create(Rect(0, 0, frame().size.width, frame().size.height));
    dimming->setBackgroundColor(Color::blackColor());
    dimming->setAlpha(0.5);
    // Without this the full-size layer would take the background taps meant for the view; the card
    // picture is made non-interactive for the same reason.
    dimming->setUserInteractionEnabled(false);
    addSubview(dimming);

    auto card = redPaperImage("share_back");
    // The layout below depends on the card's size, so a missing picture falls back to a width of W
    // - 40 and a height of 300.
    const auto cardSize = card ? card->size() : platform::gfx::Size(W - 40, 300);
    const double w = cardSize.width;
    const double h = cardSize.height;
    const double T = kRedPaperContentTop;
    imageshareback_ = platform::ui::ImageView::create(Rect(20, T, W - 40, H - T - 40));
    imageshareback_->setImage(card);
    // Draws the picture at its own size in the middle of a larger view, which is why later
    // positions use w and h rather than this view's frame.
    imageshareback_->setContentMode(platform::ui::ContentMode::Center);
    imageshareback_->setUserInteractionEnabled(false);
    addSubview(imageshareback_);

    // Puts the button at the right edge of a card centred on the screen, 10 below its top. With W
    // = 375, H = 667 and the fallback size 335 by 300, x is 187.5 + 167.5 - 40 = 315 and y is
    // 183.5 + 10 = 193.5.
    quxiaoBtn_ = platform::ui::Button::create(Rect(W / 2 + w / 2 - 40, (H - h) / 2 + 10, 40, 40));
    quxiaoBtn_->setImage(redPaperImage("repaper_close"));
    quxiaoBtn_->setAccessibilityIdentifier("redpaper.share.close");
    quxiaoBtn_->addAction(
        [weak](platform::ui::Control&) {
            if (auto view = weak.lock())
                view->closeAction();
        },
        tap);
    addSubview(quxiaoBtn_);

    labsucess_ = platform::ui::Label::create(Rect(0, H / 2 - 20, W, 30));
    labsucess_->setText("发起成功");
    labsucess_->setTextColor(Color::whiteColor());
    labsucess_->setFont(Font::systemFontOfSize(20));
    labsucess_->setTextAlignment(platform::gfx::TextAlignment::Center);
    addSubview(labsucess_);
    labshare_ = platform::ui::Label::create(Rect(0, H / 2 + 25, W, 30));
    labshare_->setText("分享给越多小伙伴，任务越容易完成哦");
    labshare_->setTextColor(redPaperColor("333333"));
    labshare_->setFont(Font::systemFontOfSize(14));
    labshare_->setTextAlignment(platform::gfx::TextAlignment::Center);
    addSubview(labshare_);

    // Four columns of w / 4 share the card's width. With W = 375 and w = 335 each is 83.75 wide;
    // the first starts at 20 and the last ends at 355.
    for (long i = 0; i < 4; ++i) {
        auto item = platform::ui::View::create(
            Rect(0.5 * (W - w) + static_cast<double>(i) * w / 4, H / 2 + 55, w / 4, 100));
        auto button = platform::ui::Button::create(Rect(0, 0, w / 4, w / 4));
        button->setImage(platform::gfx::Image::imageNamed(
            std::string("KVCommonLibs.bundle/Images/") + kShareViewIcons[i]));
        // shareClick() subtracts the same 100, so the two places must change together: tag 102
        // reports type 2.
        button->setTag(100 + i);
        button->setAccessibilityIdentifier("redpaper.share." + std::to_string(i));
        button->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto view = weak.lock())
                    view->shareClick(sender.tag());
            },
            tap);
        item->addSubview(button);
        auto label = platform::ui::Label::create(Rect(0, w / 4, w / 4, 30));
        label->setText(kItemTitles[i]);
        label->setTextColor(redPaperColor("999999"));
        label->setFont(Font::systemFontOfSize(14));
        label->setTextAlignment(platform::gfx::TextAlignment::Center);
        item->addSubview(label);
        addSubview(item);
        items_[i] = button;
    }
}

void KVRedPaperShareView::shareClick(long tag)
{
    // The delegate is held weakly; once it is gone, a tap has no effect.
    if (auto delegate = delegate_.lock())
        delegate->shareActionWithType(tag - 100);
}

void KVRedPaperShareView::closeAction()
{
    // The view stays in its parent with its subviews and delegate intact, so setHidden(false) can
    // show it again.
    setHidden(true);
}
