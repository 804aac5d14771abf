#include "Src/Coupon/View/SignalCodeShareView.h"

#include "KVCommonLibs/KVShared/Share/ShareWayView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/Coupon/Model/CodeSignalPages.h"
#include "Src/Coupon/View/SignalCodeImageView.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using platform::Value;
namespace gfx = platform::gfx;
namespace ui = platform::ui;

namespace {

struct ScsWay {
    const char* icon;
    const char* title;
};

constexpr ScsWay kScsWays[] = {
    { "weixin_icon", "微信好友" },
    { "weixin_friends", "微信朋友圈" },
    { "sinaweibo_icon", "新浪微博" },
};

// The bundle's copy of an icon when the plain name is not among the app's pictures.
std::shared_ptr<gfx::Image> scsIcon(const std::string& name)
{
    if (auto image = gfx::Image::imageNamed(name))
        return image;
    return gfx::Image::imageNamed("KVCommonLibs.bundle/Images/" + name);
}

std::string scsUserCode()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    return record ? record->codeSignal() : std::string();
}

} // namespace

std::shared_ptr<SignalCodeShareView> SignalCodeShareView::initWithOwnerWithEvent(
    std::weak_ptr<CommonViewOwner> owner, std::string event)
{
    std::shared_ptr<SignalCodeShareView> sheet(new SignalCodeShareView(ui::Screen::mainScreen().bounds()));
    sheet->setOwner(std::move(owner));
    sheet->setPressEvent(std::move(event));
    sheet->build();
    return sheet;
}

SignalCodeShareView::SignalCodeShareView(const gfx::Rect& frame)
    : CommonView(frame)
{
}

Value SignalCodeShareView::weiboContent(const std::string& origin, const std::string& code)
{
    if (origin == kComeInvite)
        return Value::dictionary({ { "shareTitleKey", kTitle },
            { "shareContentKey", std::string(" 注册输入我的邀请码：") + code + "，" + kRedPacketGift },
            { "shareImageKey", kImage }, { "shareURLKey", CodeSignalPages::inviteDownloadURL() } });
    return Value::dictionary({ { "shareTitleKey", kTitle }, { "shareContentKey", kRedPacketText },
        { "shareImageKey", kImage }, { "shareURLKey", CodeSignalPages::redbagDownloadURL() } });
}

void SignalCodeShareView::build()
{
    const auto screen = bounds();
    const double width = screen.size.width;
    setBackgroundColor(gfx::Color(0, 0, 0, 0));
    setAccessibilityIdentifier("signalShare");
    contentView_ = ui::View::create({ { 0, screen.size.height }, { width, kPanelHeight } });
    contentView_->setBackgroundColor(gfx::Color::fromHex(0xE7E7E7));
    contentView_->setAccessibilityIdentifier("signalShare.panel");
    std::weak_ptr<SignalCodeShareView> weak
        = std::static_pointer_cast<SignalCodeShareView>(shared_from_this());
    for (int i = 0; i < 3; ++i) {
        const gfx::Rect frame { { (i % 3) * width / 3, (i / 3) * kTileHeight }, { width / 3, kTileHeight } };
        tiles_[i] = SignalCodeImageView::create(frame, "", kScsWays[i].title);
        tiles_[i]->iconView()->setImage(scsIcon(kScsWays[i].icon));
        tiles_[i]->shareWayBtn()->setTag(i);
        tiles_[i]->shareWayBtn()->setAccessibilityIdentifier("signalShare.way" + std::to_string(i));
        tiles_[i]->shareWayBtn()->addAction(
            [weak, i](ui::Control&) {
                if (auto self = weak.lock())
                    self->chooseShareWay(i);
            },
            ui::ControlEventTouchUpInside);
        contentView_->addSubview(tiles_[i]);
    }
    cancleButton_ = ui::Button::create({ { 0, kCancelTop }, { width, kCancelHeight } });
    if (auto background = gfx::Image::imageNamed("repayment_lijihuankuanbutton"))
        cancleButton_->setBackgroundImage(background);
    else
        cancleButton_->setBackgroundColor(gfx::Color::whiteColor());
    cancleButton_->setTitle(std::string("取消"));
    cancleButton_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    cancleButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    cancleButton_->setAccessibilityIdentifier("signalShare.cancel");
    cancleButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->shareCancle();
        },
        ui::ControlEventTouchUpInside);
    contentView_->addSubview(cancleButton_);
    addSubview(contentView_);
}

void SignalCodeShareView::showShareWayChooseView()
{
    auto window = ShareWayView::hostWindow();
    if (!window || superview())
        return;
    closing_ = false;
    window->addSubview(std::static_pointer_cast<ui::View>(shared_from_this()));
    auto self = std::static_pointer_cast<SignalCodeShareView>(shared_from_this());
    const double height = bounds().size.height;
    ui::View::animateWithDuration(kAnimation, [self, height] {
        self->setBackgroundColor(gfx::Color(0, 0, 0, 0.5));
        auto frame = self->contentView_->frame();
        frame.origin.y = height - kPanelHeight;
        self->contentView_->setFrame(frame);
    });
}

void SignalCodeShareView::shareCancle()
{
    if (closing_ || !superview())
        return;
    closing_ = true;
    // Held by the animation until the slide has ended, whoever else lets go of the sheet.
    auto self = std::static_pointer_cast<SignalCodeShareView>(shared_from_this());
    const double height = bounds().size.height;
    ui::View::animateWithDuration(
        kAnimation,
        [self, height] {
            self->setBackgroundColor(gfx::Color(0, 0, 0, 0));
            auto frame = self->contentView_->frame();
            frame.origin.y = height;
            self->contentView_->setFrame(frame);
        },
        [self](bool) {
            self->removeFromSuperview();
            self->closing_ = false;
        });
}

void SignalCodeShareView::chooseShareWay(int tag)
{
    if (closing_)
        return;
    if (tag == 0 || tag == 1) {
        ShareWayView::sendContent(shareContentDict_, tag);
    } else if (tag == 2) {
        shareContentDict_ = weiboContent(comeShare_, scsUserCode());
        ShareWayView::sendContent(shareContentDict_, 2);
    }
    shareCancle();
}

void SignalCodeShareView::touchesBegan(const ui::TouchSet&, const ui::Event&)
{
    shareCancle();
}
