#include "Src/More/BoundPhone/View/BoundPhoneGetCodeView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"

using namespace platform;

std::shared_ptr<BoundPhoneGetCodeView> BoundPhoneGetCodeView::create(double width)
{
    auto view
        = std::shared_ptr<BoundPhoneGetCodeView>(new BoundPhoneGetCodeView({ { 0, 0 }, { width, 200 } }));
    view->build();
    return view;
}

BoundPhoneGetCodeView::BoundPhoneGetCodeView(const gfx::Rect& frame)
    : View(frame)
{
}

void BoundPhoneGetCodeView::build()
{
    const double width = bounds().size.width;
    auto up = ui::ImageView::create({ { 0, 15 }, { width, 50 } });
    up->setImage(gfx::Image::imageNamed("bg_up.png"));
    up->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(up);
    auto success = ui::ImageView::create({ { 10, 30 }, { 20, 20 } });
    success->setImage(gfx::Image::imageNamed("sucess_icon.png"));
    addSubview(success);
    auto title = ui::Label::create({ { 36, 30 }, { 130, 20 } });
    title->setText("验证码已发送至手机:");
    title->setFont(gfx::Font::systemFontOfSize(14));
    addSubview(title);
    phoneNumberLbl_ = ui::Label::create({ { 166, 30 }, { width - 170, 20 } });
    phoneNumberLbl_->setFont(gfx::Font::systemFontOfSize(14));
    addSubview(phoneNumberLbl_);
    auto fieldBackground = ui::ImageView::create({ { 0, 75 }, { 170, 40 } });
    fieldBackground->setImage(gfx::Image::imageNamed("alert_textfeild_bg.png"));
    fieldBackground->setBackgroundColor(gfx::Color::whiteColor());
    fieldBackground->setUserInteractionEnabled(true);
    addSubview(fieldBackground);
    verifyCodeTextFld_ = ui::TextField::create({ { 8, 5 }, { 156, 30 } });
    verifyCodeTextFld_->setPlaceholder("请输入验证码");
    verifyCodeTextFld_->setFont(gfx::Font::systemFontOfSize(16));
    verifyCodeTextFld_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    verifyCodeTextFld_->setReturnKeyType(ui::ReturnKeyType::Done);
    verifyCodeTextFld_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    verifyCodeTextFld_->setAccessibilityIdentifier("bindPhone.code");
    fieldBackground->addSubview(verifyCodeTextFld_);
    getVerifyBtn_ = ui::Button::create({ { width - 100, 75 }, { 100, 40 } });
    getVerifyBtn_->setTag(0);
    getVerifyBtn_->setTitle(std::string("重新获取"));
    getVerifyBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    // The tree holds no pictures for this button: plain colours, the count-down in grey.
    getVerifyBtn_->setBackgroundColor(gfx::Color::whiteColor());
    getVerifyBtn_->setTitleColor(gfx::Color::fromHex(0x1F86ED), ui::ControlStateNormal);
    getVerifyBtn_->setTitleColor(gfx::Color::colorWithWhite(0.6), ui::ControlStateDisabled);
    getVerifyBtn_->setEnabled(false);
    addSubview(getVerifyBtn_);
    enterBtn_ = ui::Button::create({ { 0, 165 }, { width, 41 } });
    enterBtn_->setTag(1);
    BoundPhonePages::styleWideButton(*enterBtn_, "确定");
    enterBtn_->setEnabled(false);
    addSubview(enterBtn_);
    setFrame({ frame().origin, { width, 215 } });
}
