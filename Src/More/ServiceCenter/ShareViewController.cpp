/*
 * Shows a QR code of the download address above a three-button share panel, and hands the chosen
 * share to the shared ShareKit instance. A tap carries the button's index to chooseShareWay, which
 * loads the kit with the text, picture name and sizes before starting it. The outcome comes back
 * through shareKitResponseMessage, for which the page makes itself the kit's delegate when it is
 * about to appear.
 */
#include "Src/More/ServiceCenter/ShareViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"
#include "Src/More/ServiceCenter/ServiceCenterSettings.h"

#include <cmath>

using namespace platform;

namespace {

struct ShareTarget {
    const char* icon;
    const char* caption;
    const char* clickCode;
};

// A row's position is the button's tag, the index chooseShareWay looks up and the number passed to
// the kit, so reordering rows changes which channel a button starts. The panel's loop and the tag
// check both assume three rows.
constexpr ShareTarget kShareTargets[] = {
    { "KVCommonLibs.bundle/Images/weixin_icon", "微信好友", "100901" },
    { "KVCommonLibs.bundle/Images/weixin_friends", "朋友圈", "100902" },
    { "KVCommonLibs.bundle/Images/sinaweibo_icon", "新浪微博", "100903" },
};

// Tries the full path, then the bare file name: KVCommonLibs.bundle/Images/weixin_icon is looked
// up again as weixin_icon. A name without a slash has no second form and gives null.
std::shared_ptr<gfx::Image> svImage(const std::string& name)
{
    if (auto image = gfx::Image::imageNamed(name))
        return image;
    // The common library's pictures may also sit at the top of the bundle.
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? nullptr : gfx::Image::imageNamed(name.substr(slash + 1));
}

} // namespace

std::shared_ptr<ShareViewController> ShareViewController::create()
{
    return std::shared_ptr<ShareViewController>(new ShareViewController());
}

void ShareViewController::registerClass()
{
    KVPageClassRegistry::registerType<ShareViewController>(kClassName, "", [] { return create(); });
}

ShareViewController::ShareViewController()
{
    setTitle("分享");
}

double ShareViewController::shareButtonX(double screenWidth, int index)
{
    // 203 is three 49-point buttons plus a 28-point margin on both sides; half of what is left is
    // one gap. At width 320 the gap is floor(58.5) = 58 and the step 107, so the buttons start at
    // 28, 135 and 242.
    const double step = std::floor((screenWidth - 203) / 2) + 49;
    return step * index + 28;
}

std::shared_ptr<gfx::Image> ShareViewController::imageWithImageSimple(
    const std::shared_ptr<gfx::Image>& image, gfx::Size size)
{
    return image ? image->scaledToSize(size, 1.0) : nullptr;
}

std::shared_ptr<gfx::Image> ShareViewController::thumbnailFor(const std::shared_ptr<gfx::Image>& image)
{
    if (!image)
        return nullptr;
    // The PNG is encoded here just to measure it. The test is strict: 32767 bytes keep the image,
    // 32768 scale it.
    if (image->pngData().size() < kThumbnailBytesLimit)
        return image;
    return imageWithImageSimple(image, { 150, 150 });
}

void ShareViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds().size;
    // Must come before shareImageView(), which places the panel from this frame's bottom edge.
    view()->setFrame({ { 0, 0 }, screen });
    auto background = ui::ImageView::create(gfx::Rect { { 0, 64 }, { screen.width, screen.height - 64 } });
    background->setImage(gfx::Image::imageNamed("tableview_background.png"));
    view()->addSubview(background);

    qrCodeView_ = ui::ImageView::create(
        gfx::Rect { { (screen.width - kQRCodeSide) / 2, 138 }, { kQRCodeSide, kQRCodeSide } });
    qrCodeView_->setBackgroundColor(gfx::Color::clearColor());
    qrCodeView_->setImage(BarCodeCreate::createQRCodeImageWithString(
        ServiceCenterSettings::downloadPageURL(), { kQRCodeSide, kQRCodeSide }));
    qrCodeView_->setAccessibilityIdentifier("share.qrcode");
    view()->addSubview(qrCodeView_);

    auto hint = ui::Label::create({ { 0, 90 }, { screen.width, 16 } });
    hint->setFont(gfx::Font::systemFontOfSize(15));
    hint->setTextAlignment(gfx::TextAlignment::Center);
    hint->setTextColor(gfx::Color::fromHex(0x353D44));
    hint->setText("让好友扫描下面的二维码即可安装：");
    view()->addSubview(hint);
    view()->addSubview(shareImageView());
}

const std::shared_ptr<ui::View>& ShareViewController::shareImageView()
{
    // Built once, so the panel keeps the position worked out on the first call. With a view 568
    // points high at y 0, it starts at 407.
    if (shareImageView_)
        return shareImageView_;
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double bottom = view()->frame().origin.y + view()->frame().size.height;
    shareImageView_ = ui::View::create({ { 0, bottom - 161 }, { screen.width, 161 } });
    shareImageView_->setBackgroundColor(gfx::Color::clearColor());
    shareImageView_->setUserInteractionEnabled(true);
    auto band = ui::View::create({ { 0, 0 }, { screen.width, 8 } });
    band->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    shareImageView_->addSubview(band);
    auto topLine = ui::View::create({ { 0, 0 }, { screen.width, 0.5 } });
    topLine->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    shareImageView_->addSubview(topLine);
    auto title = ui::Label::create({ { 10, 8 }, { screen.width - 20, 34 } });
    title->setFont(gfx::Font::systemFontOfSize(15));
    title->setTextColor(gfx::Color::fromHex(0x909090));
    title->setText("您可以通过以下方式分享");
    shareImageView_->addSubview(title);
    auto line = ui::View::create({ { 0, 42 }, { screen.width, 0.5 } });
    line->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    shareImageView_->addSubview(line);
    // The page holds the panel and the panel its buttons, so a strong pointer in their actions
    // would keep the page alive in a cycle. Once the page is gone, the lock fails and a tap does
    // nothing.
    std::weak_ptr<ShareViewController> weak
        = std::static_pointer_cast<ShareViewController>(sharedController());
    for (int i = 0; i < 3; ++i) {
        const double x = shareButtonX(screen.width, i);
        auto button = ui::Button::create({ { x, 61 }, { 49, 49 } });
        button->setTag(i);
        button->setBackgroundImage(svImage(kShareTargets[i].icon));
        button->setAccessibilityIdentifier("share.way" + std::to_string(i));
        button->addAction(
            [weak, i](ui::Control&) {
                if (auto page = weak.lock())
                    page->chooseShareWay(i);
            },
            ui::ControlEventTouchUpInside);
        shareImageView_->addSubview(button);
        auto caption = ui::Label::create({ { x - 10, 126 }, { 69, 14 } });
        caption->setTextAlignment(gfx::TextAlignment::Center);
        caption->setTextColor(gfx::Color::fromHex(0x353D44));
        caption->setFont(gfx::Font::systemFontOfSize(14));
        caption->setText(kShareTargets[i].caption);
        shareImageView_->addSubview(caption);
    }
    return shareImageView_;
}

void ShareViewController::viewWillAppear(bool animated)
{
    setPageTitle("账户-服务中心-分享页");
    CommonViewController::viewWillAppear(animated);
    // The kit is a shared instance, so the page claims its messages again on each appearance, not
    // just on load.
    ShareKit::sharedInstance().setDelegate(std::static_pointer_cast<ShareViewController>(sharedController()));
}

void ShareViewController::chooseShareWay(int tag)
{
    // Keeps the table lookups below in bounds; other tags neither report a click nor touch the
    // kit.
    if (tag < 0 || tag > 2)
        return;
    const std::string link = ServiceCenterSettings::downloadPageURL();
    // Sent before the share starts, so it counts taps, whatever the outcome.
    ServiceCenterSettings::reportClick(kShareTargets[tag].clickCode);
    auto& kit = ShareKit::sharedInstance();
    auto image = gfx::Image::imageNamed(kShareImageName);
    kit.setImageName(kShareImageName);
    if (tag == 2) {
        // The micro-blog carries one text: the invitation and the link with nothing between them.
        kit.setContent(std::string(kShareContent) + link);
        kit.setLinkThumb(image ? image->pixelWidth() : 0, image ? image->pixelHeight() : 0);
        kit.chooseShareWay(2);
        return;
    }
    kit.setTitle(kShareTitle);
    kit.setContent(kShareContent);
    // Chat and timeline report the thumbnail's pixel size, while the micro-blog branch above
    // reports the full image's. A missing image gives 0 by 0 in both.
    auto thumbnail = thumbnailFor(image);
    kit.setLinkThumb(thumbnail ? thumbnail->pixelWidth() : 0, thumbnail ? thumbnail->pixelHeight() : 0);
    kit.setUrl(link);
    kit.chooseShareWay(tag);
}

void ShareViewController::shareKitResponseMessage(const std::string& message)
{
    presentSheet(sharedController(), message);
}
