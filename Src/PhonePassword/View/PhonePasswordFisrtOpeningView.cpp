#include "Src/PhonePassword/View/PhonePasswordFisrtOpeningView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<PhonePasswordFisrtOpeningView> PhonePasswordFisrtOpeningView::create(const gfx::Rect& frame)
{
    std::shared_ptr<PhonePasswordFisrtOpeningView> view(new PhonePasswordFisrtOpeningView(frame));
    view->build();
    return view;
}

PhonePasswordFisrtOpeningView::PhonePasswordFisrtOpeningView(const gfx::Rect& frame)
    : CommonView(frame)
{
}

void PhonePasswordFisrtOpeningView::build()
{
    const double width = frame().size.width;
    auto image = gfx::Image::imageNamed("phonepayment_bg.png");
    const gfx::Size imageSize = image ? image->size() : gfx::Size { 120, 120 };
    bgImageView_ = ui::ImageView::create(image);
    bgImageView_->setFrame({ { (width - imageSize.width) / 2, 20 }, imageSize });
    addSubview(bgImageView_);
    const double h = imageSize.height;
    auto tip = [&](const char* text, double labelWidth, double y, double height, double size, double grey) {
        auto label = ui::Label::create({ { (width - labelWidth) / 2, y }, { labelWidth, height } });
        label->setText(text);
        label->setFont(gfx::Font::systemFontOfSize(size));
        label->setTextColor(gfx::Color::colorWithRed(grey, grey, grey));
        label->setTextAlignment(gfx::TextAlignment::Center);
        addSubview(label);
        return label;
    };
    tipOne_ = tip("仅限于手机的6位数字密码", 180, h + 40, 20, 15, 0.2);
    tipTwo_ = tip("新设备使用需要短信校验，保证账户安全。", 266, h + 60, 18, 14, 0.6);
    tipThree_ = tip("(不影响原支付密码的使用)", 168, h + 78, 18, 14, 0.6);
    openedImmediatelyBtn_ = ui::Button::create({ { 10, h + 126 }, { width - 20, 40 } });
    openedImmediatelyBtn_->setTitle(std::string("确认开通"));
    openedImmediatelyBtn_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(15));
    openedImmediatelyBtn_->setTitleColor(gfx::Color::whiteColor());
    auto normal = gfx::Image::imageNamed("KVnext_button.png");
    if (normal) {
        openedImmediatelyBtn_->setBackgroundImage(normal);
        openedImmediatelyBtn_->setBackgroundImage(
            gfx::Image::imageNamed("KVnext_button_pressed.png"), ui::ControlStateHighlighted);
    } else {
        openedImmediatelyBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    }
    openedImmediatelyBtn_->layer().setCornerRadius(4);
    addSubview(openedImmediatelyBtn_);
}
