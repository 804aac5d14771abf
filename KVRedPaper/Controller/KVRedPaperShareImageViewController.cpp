/*
 * Turns a task's code into a picture, saves it to the album and hands it to the sharing kit. The
 * work starts in viewDidLoad, which composes the picture first because the layout below is
 * measured from its size. The caller must set sercetCode before the view loads; shareDTO and
 * fromWhereType are not read until a button is tapped. Both share buttons report a click and then
 * meet in weixinShare, where the text names the target. The hall button leaves the page through
 * the navigation stack.
 */
#include "KVRedPaper/Controller/KVRedPaperShareImageViewController.h"

#include "KVRedPaper/Controller/KVAssignmentHallViewController.h"
#include "KVRedPaper/Controller/KVRedPaperShareSupport.h"
#include "KVRedPaper/Model/KVRedPaperShareImageDTO.h"
#include "KVRedPaper/Model/KVRedPaperShareVersionDTO.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "KVRedPaper/Module/KVRedPaperSettings.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "KVCommonLibs/KVFoundation/ShareKit/ShareKit.h"

#include <cmath>

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

std::shared_ptr<KVRedPaperShareImageViewController> KVRedPaperShareImageViewController::create()
{
    return std::shared_ptr<KVRedPaperShareImageViewController>(new KVRedPaperShareImageViewController());
}

void KVRedPaperShareImageViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("拼手气红包");
    shareImage_
        = KVRedPaperShareImageDTO::composeImageByImage(redPaperImage("redpapersharebg.jpg"), sercetCode);
    // Shared by the album callback and the button actions. The save may answer after the page is
    // gone, and the page itself holds the two share buttons, so a strong pointer there would keep
    // it alive.
    std::weak_ptr<KVRedPaperShareImageViewController> weak
        = std::static_pointer_cast<KVRedPaperShareImageViewController>(sharedController());
    // A new copy at every load. The page says the picture was saved, so a failure gets a tip of its own.
    KVRedPaperShareImageDTO::savePhotosAlbum(shareImage_, [weak](const std::optional<std::string>& asset) {
        auto page = weak.lock();
        if (!page)
            return;
        // Overwritten in both cases, so a failed save leaves savedAsset_ empty. The tip is placed
        // at half the screen height.
        page->savedAsset_ = asset;
        if (!asset)
            presentWindowSheet(KVRedPaperSettings::albumSaveFailedMessage(),
                platform::ui::Screen::mainScreen().bounds().size.height / 2);
    });
    const unsigned tap = platform::ui::ControlEventTouchUpInside;
    const double W = platform::ui::Screen::mainScreen().bounds().size.width;
    auto hall = platform::ui::Button::create(Rect(W - 75, 15, 60, 25));
    hall->setTitle("任务大厅");
    hall->setTitleColor(Color::whiteColor());
    hall->titleLabel()->setFont(Font::systemFontOfSize(14));
    hall->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->redPaperHall();
        },
        tap);
    navigationItem()->setRightBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(hall));

    // The picture over a white panel with the two share buttons.
    const double s = redPaperIsSmallScreen() ? 0.7 : 1;
    const auto bounds = view()->bounds().size;
    const double V = bounds.width;
    auto back = platform::ui::View::create(Rect(0, 0, V, bounds.height));
    back->setBackgroundColor(Color::blackColor());
    view()->addSubview(back);
    // Stands in when no picture could be composed: a size of 1 x 1 keeps the ratio below defined
    // and leaves an empty square.
    const auto P = shareImage_ ? shareImage_->size() : platform::gfx::Size(1, 1);
    // The width is the view less 150, and the height follows the picture's own ratio. With V = 375
    // and s = 1, a picture of 600 x 900 becomes 225 wide and 900 * 225 / 600 = 337.5 high. The max
    // with 1.0 prevents a division by zero.
    auto picture = platform::ui::ImageView::create(
        Rect(75, 20 * s, s * (V - 150), s * P.height * (V - 150) / std::max(P.width, 1.0)));
    picture->setImage(shareImage_);
    back->addSubview(picture);
    // The panel takes what is left under the picture. In the same example the picture ends at 20 +
    // 337.5 = 357.5, so the panel starts at 377.5.
    const double panelTop = picture->frame().maxY() + 20 * s;
    auto panel = platform::ui::View::create(Rect(0, panelTop, V, bounds.height - panelTop));
    panel->setBackgroundColor(Color::whiteColor());
    back->addSubview(panel);
    auto saved = platform::ui::Label::create(Rect(0, 25 * s, W, 21));
    saved->setText("任务暗号图片已保存到相册，分享到");
    saved->setTextColor(redPaperColor("666666"));
    saved->setFont(Font::systemFontOfSize(14));
    saved->setTextAlignment(platform::gfx::TextAlignment::Center);
    panel->addSubview(saved);
    // 42 is three gaps of 14: left, middle and right. With V = 375 each button is 166.5 wide, the
    // second starts at 194.5 and ends at 361, again 14 from the edge.
    const double buttonWidth = (V - 42) / 2;
    contactBtn_ = platform::ui::Button::create(Rect(14, saved->frame().maxY() + 22 * s, buttonWidth, 44));
    friendBtn_ = platform::ui::Button::create(
        Rect(28 + buttonWidth, saved->frame().maxY() + 22 * s, buttonWidth, 44));
    // Takes the addresses of the members, so both buttons must have been created above. What
    // differs between them, title, picture and action, follows after the loop.
    for (auto* button : { &contactBtn_, &friendBtn_ }) {
        (*button)->setBackgroundColor(redPaperColor("43ba54"));
        (*button)->layer().setCornerRadius(8);
        (*button)->setTitleColor(Color::whiteColor());
        (*button)->titleLabel()->setFont(Font::systemFontOfSize(17));
        panel->addSubview(*button);
    }
    contactBtn_->setTitle("微信好友");
    contactBtn_->setImage(redPaperImage("redpaper_shareversion2_weixin"));
    friendBtn_->setTitle("微信朋友圈");
    friendBtn_->setImage(redPaperImage("redpaper_shareversion2_weixinfriend"));
    contactBtn_->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->contactBtnAction();
        },
        tap);
    friendBtn_->addAction(
        [weak](platform::ui::Control&) {
            if (auto page = weak.lock())
                page->friendBtnAction();
        },
        tap);
}

void KVRedPaperShareImageViewController::redPaperHall()
{
    // The click code depends on the share version first and on the page of origin second. In
    // version one an origin other than 0 or 1 reports no click; in other versions the origin is
    // not looked at. The navigation below happens in each case.
    if (KVRedPaperShareVersionDTO::sharedInstance().shareVersion() == 1) {
        if (fromWhereType == 1)
            redPaperClick("050601");
        else if (fromWhereType == 0)
            redPaperClick("050307");
    } else {
        redPaperClick("050905");
    }
    KVRedPaperShareSupport::popToOrPush(
        navigationController(),
        [](const platform::ui::ViewController& page) {
            // Matches by type, so a hall already in the stack is reused whatever it shows; a new
            // one is made only when there is none below this page.
            return dynamic_cast<const KVAssignmentHallViewController*>(&page) != nullptr;
        },
        [] { return KVAssignmentHallViewController::create(); });
}

void KVRedPaperShareImageViewController::contactBtnAction()
{
    redPaperClick("051001");
    weixinShare("WXShareSession");
}

void KVRedPaperShareImageViewController::friendBtnAction()
{
    redPaperClick("051002");
    weixinShare("WXShareTimeline");
}

void KVRedPaperShareImageViewController::weixinShare(const std::string& way)
{
    // The kit is one shared instance, so title, text and picture values are set on it before a way
    // is chosen.
    auto& kit = ShareKit::sharedInstance();
    kit.setTitle(shareDTO.shareTitle);
    kit.setContent(shareDTO.shareContent);
    if (shareImage_) {
        // The thumbnail at 100 x 100 in a context of scale 1; the full picture as JPEG at 1.0.
        const auto thumb = shareImage_->scaledToSize({ 100, 100 }, 1.0);
        // If scaling fails, the thumbnail is reported as 0 x 0 and the share still goes on.
        kit.setThumb(thumb ? thumb->pixelWidth() : 0, thumb ? thumb->pixelHeight() : 0);
        // The picture is encoded on the spot, and what the kit receives is the number of bytes.
        kit.setImageDataSize(shareImage_->jpegData(1.0).size());
    }
    // The two texts must match those passed by the button actions exactly; with another text the
    // fields are set but no way is chosen.
    if (way == "WXShareSession")
        kit.chooseShareImageWay(0);
    else if (way == "WXShareTimeline")
        kit.chooseShareImageWay(1);
}
