/*
 * Builds a share sheet just below the screen's edge, slides it up over the key window and turns a
 * tapped item into one share action. The share version, read once while building, picks the item
 * list; an item's index becomes its button's tag, and chooseShareWay reads that tag against the
 * same version. Creation only lays out the views, so nothing is visible until
 * showShareWayChooseView runs. A choice and a tap outside both end in shareCancle, which slides
 * the sheet back and takes the view out of its window.
 */
#include "KVRedPaper/View/KVRedPaperDetailShareView.h"

#include "KVCommonLibs/KVFoundation/ShareKit/ShareKitContent.h"
#include "KVRedPaper/Controller/KVRedPaperShareSupport.h"
#include "KVRedPaper/Model/KVRedPaperShareVersionDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/View/DetailShareImageView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Pasteboard.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// One entry of the sheet: the picture's file name inside the common bundle and the caption under
// it.
struct DetailShareItem {
    const char* icon;
    const char* title;
};
// The position in these lists is the tag that chooseShareWay tests, so reordering an entry means
// changing the matching branch there.
constexpr DetailShareItem kDetailShareFirst[] = { { "weixin_icon", "微信好友" },
    { "weixin_friends", "微信朋友圈" }, { "sinaweibo_icon", "新浪微博" }, { "fuzhi_icon", "复制链接" } };
constexpr DetailShareItem kDetailShareSecond[]
    = { { "weixin_icon", "微信" }, { "sinaweibo_icon", "新浪微博" }, { "fuzhi_icon", "复制链接" } };

} // namespace

// The view must already belong to a shared_ptr when build runs, because build calls
// shared_from_this. The record and the block are stored first, so the sheet is ready to act once
// returned.
std::shared_ptr<KVRedPaperDetailShareView> KVRedPaperDetailShareView::initWithShareDTO(
    const KVRedPaperShareDTO& share, std::function<void()> block)
{
    std::shared_ptr<KVRedPaperDetailShareView> view(
        new KVRedPaperDetailShareView(platform::ui::Screen::mainScreen().bounds()));
    view->shareDTO_ = share;
    view->block_ = std::move(block);
    view->build();
    return view;
}

void KVRedPaperDetailShareView::build()
{
    const double W = frame().size.width;
    const double H = frame().size.height;
    // The actions hold a weak reference: the view owns its buttons and their actions, so a strong
    // one would keep it alive forever.
    std::weak_ptr<KVRedPaperDetailShareView> weak
        = std::static_pointer_cast<KVRedPaperDetailShareView>(shared_from_this());
    addAction(
        [weak](platform::ui::Control&) {
            if (auto view = weak.lock())
                view->shareCancle();
        },
        platform::ui::ControlEventTouchUpInside);
    // Starts directly under the visible area. On a screen 667 high it sits at y 667, and showing
    // it moves it to 667 - 165 = 502.
    contentView_ = platform::ui::View::create(Rect(0, H, W, 165));
    contentView_->setBackgroundColor(redPaperColor("e7e7e7"));
    addSubview(contentView_);
    auto title = platform::ui::Label::create(Rect(0, 0, W, 30));
    title->setText("分享给小伙伴，召唤大家一起拼手气");
    title->setTextColor(redPaperColor("666666"));
    title->setFont(Font::systemFontOfSize(14));
    title->setTextAlignment(platform::gfx::TextAlignment::Center);
    contentView_->addSubview(title);
    // Kept in a member so that a later change of the shared version cannot alter what the tags of
    // this sheet mean.
    versionOne_ = KVRedPaperShareVersionDTO::sharedInstance().shareVersion() == 1;
    const DetailShareItem* set = versionOne_ ? kDetailShareFirst : kDetailShareSecond;
    // These counts must equal the lengths of the two lists above, since the loop indexes through a
    // bare pointer.
    const long n = versionOne_ ? 4 : 3;
    for (long i = 0; i < n; ++i) {
        // The items share the width equally: at 375 points, four are 93.75 wide each and three are
        // 125.
        const double itemWidth = W / static_cast<double>(n);
        auto item = DetailShareImageView::initWithFrame(
            Rect(static_cast<double>(i) * itemWidth, 30, itemWidth, 115));
        const auto& button = item->shareWayBtn();
        button->setBackgroundImage(
            platform::gfx::Image::imageNamed(std::string("KVCommonLibs.bundle/Images/") + set[i].icon));
        button->setTag(i);
        button->setAccessibilityIdentifier("redpaper.detail.share." + std::to_string(i));
        button->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto view = weak.lock())
                    view->chooseShareWay(sender.tag());
            },
            platform::ui::ControlEventTouchUpInside);
        item->shareWayLabel()->setText(set[i].title);
        contentView_->addSubview(item);
        // Both vectors grow together, so one index finds the button and its surrounding item view.
        items_.push_back(button);
        itemViews_.push_back(item);
    }
}

void KVRedPaperDetailShareView::showShareWayChooseView()
{
    auto window = platform::ui::Application::shared().keyWindow();
    // Without a key window there is nowhere to show the sheet, and the call ends without effect.
    if (!window)
        return;
    window->addSubview(sharedView());
    const double W = frame().size.width;
    const double H = frame().size.height;
    std::weak_ptr<KVRedPaperDetailShareView> weak
        = std::static_pointer_cast<KVRedPaperDetailShareView>(shared_from_this());
    platform::ui::View::animateWithDuration(0.3, [weak, W, H] {
        if (auto view = weak.lock()) {
            view->setBackgroundColor(Color::blackColor().colorWithAlphaComponent(0.5));
            view->contentView_->setFrame(Rect(0, H - 165, W, 165));
        }
    });
}

void KVRedPaperDetailShareView::shareCancle()
{
    const double W = frame().size.width;
    const double H = frame().size.height;
    // Held strongly, unlike in the opening animation, so the view lives until the completion has
    // removed it, even if its creator has let go.
    auto self = std::static_pointer_cast<KVRedPaperDetailShareView>(shared_from_this());
    platform::ui::View::animateWithDuration(
        0.3,
        [self, W, H] {
            self->setBackgroundColor(Color::clearColor());
            self->contentView_->setFrame(Rect(0, H, W, 165));
        },
        [self](bool) { self->removeFromSuperview(); });
}

// Runs the action for a tag under the version chosen in build. The helpers capture by reference,
// which holds because they are called before this method returns.
void KVRedPaperDetailShareView::chooseShareWay(long tag)
{
    auto weixin = [&](int way) {
        KVRedPaperShareSupport::weixinShare(
            shareDTO_, way == 0 ? ShareKitContent::kSessionScene : ShareKitContent::kTimelineScene);
    };
    auto weibo = [&] { KVRedPaperShareSupport::sinaWeiboShare(shareDTO_); };
    auto copy = [&] {
        // Both versions share this helper, so the click code has to be picked here; the other
        // codes are passed in the branches below.
        redPaperClick(versionOne_ ? "050507" : "050904");
        platform::ui::Pasteboard::generalPasteboard().setString(shareDTO_.shareURL);
        platform::ui::AlertView::create(
            "复制链接成功", "您可以将链接发送给好友，Ta通过点击此链接参与任务", {}, std::string("好"))
            ->show();
    };
    if (versionOne_) {
        if (tag == 0) {
            redPaperClick("050504");
            weixin(0);
        } else if (tag == 1) {
            redPaperClick("050505");
            weixin(1);
        } else if (tag == 2) {
            redPaperClick("050506");
            weibo();
        } else if (tag == 3) {
            copy();
        }
    } else {
        // Here the work is left to the caller's block; when it is empty, the tap merely closes the
        // sheet.
        if (tag == 0) {
            if (block_)
                block_();
        } else if (tag == 1) {
            redPaperClick("050903");
            weibo();
        } else if (tag == 2) {
            copy();
        }
    }
    // Reached after each branch, and also for a tag that matches none of them.
    shareCancle();
}
