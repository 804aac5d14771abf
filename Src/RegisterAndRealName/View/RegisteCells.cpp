#include "Src/RegisterAndRealName/View/RegisteCells.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"

using namespace platform;

namespace {

double registeCellWidth()
{
    return ui::Screen::mainScreen().bounds().size.width;
}

std::shared_ptr<ui::TextField> registeCellField(
    ui::View& content, long tag, const std::string& title, const std::string& placeholder, double rightInset)
{
    auto label = ui::Label::create({ { 15, 16 }, { 80, 20 } });
    label->setText(title);
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setTextColor(gfx::Color::fromHex(0x353D44));
    content.addSubview(label);
    auto field = ui::TextField::create({ { 95, 6 }, { registeCellWidth() - 95 - rightInset, 40 } });
    field->setTag(tag);
    field->setPlaceholder(placeholder);
    field->setFont(gfx::Font::systemFontOfSize(15));
    content.addSubview(field);
    return field;
}

} // namespace

std::shared_ptr<RegisteHeadTableViewCell> RegisteHeadTableViewCell::create()
{
    auto cell = std::shared_ptr<RegisteHeadTableViewCell>(new RegisteHeadTableViewCell());
    cell->install();
    const double width = registeCellWidth();
    cell->setFrame({ { 0, 0 }, { width, 135 } });
    cell->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    auto back = ui::Button::create({ { 5, 25 }, { 44, 44 } });
    back->setTag(1000);
    back->setTitle(std::string("返回"));
    back->setTitleColor(gfx::Color::whiteColor());
    auto face = ui::Button::create({ { (width - 70) / 2, 40 }, { 70, 70 } });
    face->setTag(1001);
    face->setBackgroundColor(gfx::Color::fromHex(0xDDEEFF));
    face->setTitle(std::string("头像"));
    face->setTitleColor(gfx::Color::fromHex(0x3399FF));
    face->layer().setCornerRadius(35);
    std::weak_ptr<RegisteHeadTableViewCell> weak = cell;
    back->addAction(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->touchBtn(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    cell->contentView()->addSubview(back);
    cell->contentView()->addSubview(face);
    return cell;
}

void RegisteHeadTableViewCell::touchBtn(ui::Button& button)
{
    if (auto delegate = delegate_.lock())
        delegate->headAllBtnsInput(button);
}

std::shared_ptr<RegisteCellAccountNumber> RegisteCellAccountNumber::create()
{
    auto cell = std::shared_ptr<RegisteCellAccountNumber>(new RegisteCellAccountNumber());
    cell->install();
    cell->setFrame({ { 0, 0 }, { registeCellWidth(), 52 } });
    auto field = registeCellField(*cell->contentView(), 2000, "手机号", "请输入手机号", 15);
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    cell->accountNumberTF_ = field;
    return cell;
}

std::shared_ptr<RegisteCellVerificationCode> RegisteCellVerificationCode::create()
{
    auto cell = std::shared_ptr<RegisteCellVerificationCode>(new RegisteCellVerificationCode());
    cell->install();
    const double width = registeCellWidth();
    cell->setFrame({ { 0, 0 }, { width, 52 } });
    auto field = registeCellField(*cell->contentView(), 3000, "验证码", "请输入验证码", 130);
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    auto button = ui::Button::create({ { width - 125, 8 }, { 110, 36 } });
    button->setTag(3001);
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
    cell->contentView()->addSubview(button);
    return cell;
}

std::shared_ptr<RegisteCellLoginPassword> RegisteCellLoginPassword::create()
{
    auto cell = std::shared_ptr<RegisteCellLoginPassword>(new RegisteCellLoginPassword());
    cell->install();
    const double width = registeCellWidth();
    cell->setFrame({ { 0, 0 }, { width, 52 } });
    auto field = registeCellField(*cell->contentView(), 4000, "登录密码", "6-20位字母、数字或符号", 48);
    field->setSecureTextEntry(true);
    auto eye = ui::Button::create({ { width - 48, 8 }, { 40, 36 } });
    eye->setImage(gfx::Image::imageNamed("secureEye_close"));
    std::weak_ptr<RegisteCellLoginPassword> weak = cell;
    eye->addAction(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->eyeBtnTouch(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    cell->eyeBtn_ = eye;
    cell->contentView()->addSubview(eye);
    return cell;
}

void RegisteCellLoginPassword::eyeBtnTouch(ui::Button& button)
{
    button.setImage(gfx::Image::imageNamed(isButtonON_ ? "secureEye_close" : "secureEye"));
    isButtonON_ = !isButtonON_;
    if (auto delegate = delegate_.lock())
        delegate->eyeBtnTouchInput(button, isButtonON_);
}
