#include "Src/TouchID/View/KVTouchIDView.h"

#include "KVCommonLibs/KVShared/ImageView/EGOImageViewEx.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

namespace ui = platform::ui;
namespace gfx = platform::gfx;

std::shared_ptr<KVTouchIDView> KVTouchIDView::initWithOwnerWithEvent(std::weak_ptr<CommonViewOwner> owner)
{
    std::shared_ptr<KVTouchIDView> view(new KVTouchIDView());
    view->setOwner(std::move(owner));
    view->build();
    return view;
}

KVTouchIDView::KVTouchIDView()
    : CommonView(ui::Screen::mainScreen().bounds())
{
}

void KVTouchIDView::build()
{
    setBackgroundColor(gfx::Color::whiteColor());
    const gfx::Rect scr = ui::Screen::mainScreen().bounds();
    const double w = scr.size.width;
    const double h = scr.size.height;
    btnMidFinger_ = ui::Button::create({ w / 2 - 35, h / 2 - 35, 70, 70 });
    btnMidFinger_->setImage(gfx::Image::imageNamed("touchID_midFinger"));
    btnMidFinger_->setAccessibilityIdentifier("touchID_midFinger");
    addSubview(btnMidFinger_);
    labMidFinger_ = ui::Label::create({ 0, h / 2 + 35 + 37, w, 30 });
    labMidFinger_->setFont(gfx::Font::systemFontOfSize(16));
    labMidFinger_->setText("点击唤醒指纹解锁");
    labMidFinger_->setTextColor(gfx::Color::fromHex(0x909090));
    labMidFinger_->setTextAlignment(gfx::TextAlignment::Center);
    addSubview(labMidFinger_);
    btnFoot_ = ui::Button::create({ w / 2 - 50, h - 25 - 30, 100, 30 });
    btnFoot_->setTitle("其他账号登录");
    btnFoot_->setTitleColor(gfx::Color::fromHex(0x1f86ed));
    btnFoot_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    addSubview(btnFoot_);
    imageHead_ = EGOImageViewEx::create({ w / 2 - 35, 93, 70, 70 });
    imageHead_->setImage(gfx::Image::imageNamed("assert_newguideFace"));
    imageHead_->layer().setCornerRadius(35);
    imageHead_->setClipsToBounds(true);
    addSubview(imageHead_);
}
