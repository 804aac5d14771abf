#include "Src/More/BoundPhone/View/SetBoundPhoneView.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"

using namespace platform;

std::shared_ptr<SetBoundPhoneView> SetBoundPhoneView::create(double width, const std::string& logonId)
{
    auto view = std::shared_ptr<SetBoundPhoneView>(new SetBoundPhoneView({ { 0, 0 }, { width, 200 } }));
    view->build(logonId);
    return view;
}

SetBoundPhoneView::SetBoundPhoneView(const gfx::Rect& frame)
    : View(frame)
{
}

void SetBoundPhoneView::build(const std::string& logonId)
{
    const double width = bounds().size.width;
    auto up = ui::ImageView::create({ { 0, 15 }, { width, 50 } });
    up->setImage(gfx::Image::imageNamed("bg_up.png"));
    up->setBackgroundColor(gfx::Color::whiteColor());
    addSubview(up);
    auto accountTitle = ui::Label::create({ { 10, 30 }, { 90, 20 } });
    accountTitle->setText("普路摩账户:");
    accountTitle->setFont(gfx::Font::systemFontOfSize(16));
    accountTitle->setTextColor(gfx::Color::colorWithRed(51 / 255.0, 51 / 255.0, 51 / 255.0));
    addSubview(accountTitle);
    acountLbl_ = ui::Label::create({ { 100, 30 }, { width - 110, 20 } });
    acountLbl_->setText(logonId);
    acountLbl_->setFont(gfx::Font::systemFontOfSize(14));
    acountLbl_->setTextColor(gfx::Color::colorWithRed(102 / 255.0, 102 / 255.0, 102 / 255.0));
    addSubview(acountLbl_);
    auto fieldBackground = ui::ImageView::create({ { 0, 65 }, { width, 40 } });
    fieldBackground->setImage(gfx::Image::imageNamed("alert_textfeild_bg.png"));
    fieldBackground->setBackgroundColor(gfx::Color::whiteColor());
    fieldBackground->setUserInteractionEnabled(true);
    addSubview(fieldBackground);
    auto phoneTitle = ui::Label::create({ { 10, 10 }, { 80, 20 } });
    phoneTitle->setText("绑定手机号:");
    phoneTitle->setFont(gfx::Font::systemFontOfSize(14));
    fieldBackground->addSubview(phoneTitle);
    phoneTextfld_ = KVPatternTextField::create({ { 92, 5 }, { width - 100, 30 } });
    phoneTextfld_->setPattern(kPhonePattern);
    phoneTextfld_->setKeyboardType(ui::KeyboardType::NumberPad);
    phoneTextfld_->setReturnKeyType(ui::ReturnKeyType::Done);
    phoneTextfld_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    phoneTextfld_->setFont(gfx::Font::boldSystemFontOfSize(14));
    phoneTextfld_->setTextColor(gfx::Color::colorWithRed(51 / 255.0, 51 / 255.0, 51 / 255.0));
    phoneTextfld_->setPlaceholder("请输入要绑定的手机号");
    phoneTextfld_->setAccessibilityIdentifier("bindPhone.number");
    fieldBackground->addSubview(phoneTextfld_);
    getVerifyBtn_ = ui::Button::create({ { 0, 155 }, { width, 41 } });
    BoundPhonePages::styleWideButton(*getVerifyBtn_, "获取验证码");
    getVerifyBtn_->setEnabled(false);
    addSubview(getVerifyBtn_);
}
