#include "Src/Coupon/Controller/DownCodeViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

using namespace platform;

std::shared_ptr<DownCodeViewController> DownCodeViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<DownCodeViewController>(
            kClassName, "CommonViewController", [] { return DownCodeViewController::create(); });
    });
    return std::shared_ptr<DownCodeViewController>(new DownCodeViewController());
}

DownCodeViewController::DownCodeViewController()
{
    setTitle("普路摩钱包");
}

std::string DownCodeViewController::pictureName() const
{
    return comeShareUrl_ == kInviteOrigin ? "downinvite" : "downredbag";
}

void DownCodeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto bounds = view()->bounds();
    scrollView_ = ui::ScrollView::create(bounds);
    scrollView_->setBackgroundColor(gfx::Color::clearColor());
    scrollView_->setAlwaysBounceVertical(true);
    scrollView_->setContentOffset({ 0, 0 });
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);

    const double top = 64;
    const double width = bounds.size.width;
    downView_ = ui::View::create({ { 0, top }, { width, bounds.size.height - top } });
    downView_->setBackgroundColor(gfx::Color::whiteColor());
    auto picture = gfx::Image::imageNamed(pictureName());
    auto image = ui::ImageView::create(picture);
    image->setTag(100);
    const double side = std::min(width - 40, 280.0);
    const double height
        = picture && picture->size().width > 0 ? side * picture->size().height / picture->size().width : side;
    image->setFrame({ { (width - side) / 2, 24 }, { side, height } });
    downView_->addSubview(image);
    auto headline = ui::Label::create({ { (width - side) / 2, 24 + height * 0.1 }, { side, 30 } });
    headline->setText(comeShareUrl_ == kInviteOrigin ? "注册输入邀请码 领10元新人红包" : "新人红包 等你来领");
    headline->setFont(gfx::Font::boldSystemFontOfSize(18));
    headline->setTextColor(gfx::Color::whiteColor());
    headline->setTextAlignment(gfx::TextAlignment::Center);
    downView_->addSubview(headline);
    auto note = ui::Label::create({ { (width - 220) / 2, 24 + height + 20 }, { 220, 30 } });
    note->setTag(200);
    note->setText("扫描二维码，下载普路摩钱包");
    note->setFont(gfx::Font::systemFontOfSize(13));
    note->setTextAlignment(gfx::TextAlignment::Center);
    note->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    note->setTextColor(gfx::Color::fromHex(0x666666));
    note->layer().setCornerRadius(15);
    note->layer().setMasksToBounds(true);
    downView_->addSubview(note);
    scrollView_->addSubview(downView_);
    scrollView_->setContentSize({ width, std::max(bounds.size.height, top + 24 + height + 70) });
    view()->addSubview(scrollView_);
}
