#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/UI/Label.h"

using namespace platform;

namespace {

const gfx::Color kWQFieldText(0.4, 0.4, 0.4, 1);

std::shared_ptr<WQRexTextField> wqPlainField(const gfx::Rect& frame)
{
    auto field = WQRexTextField::create(frame);
    field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setLeftView(ui::View::create(gfx::Rect(0, 0, 10, 10)));
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    field->setTextColor(kWQFieldText);
    field->setFont(gfx::Font::systemFontOfSize(15));
    return field;
}

} // namespace

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createTextFieldViewWithTitle(
    const std::optional<std::string>& title)
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto label = ui::Label::create(gfx::Rect(0, 0, 80, 40));
    label->setTextAlignment(gfx::TextAlignment::Center);
    label->setFont(gfx::Font::systemFontOfSize(15));
    label->setBackgroundColor(gfx::Color::clearColor());
    label->setTextColor(gfx::Color(63 / 255.0, 63 / 255.0, 63 / 255.0, 1));
    if (title)
        label->setText(*title);
    auto field = WQRexTextField::create(gfx::Rect(w * 0.046875, 10, w * 0.90625, 40));
    field->setLeftView(label);
    field->setLeftViewMode(ui::TextFieldViewMode::Always);
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    field->setFont(gfx::Font::systemFontOfSize(15));
    field->setTextColor(kWQFieldText);
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    field->setReturnKeyType(ui::ReturnKeyType::Done);
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::paymentPwdInputView()
{
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    auto field = wqPlainField(gfx::Rect(0, 0, w * 0.90625, 40));
    field->setPattern(std::string(kPayPasswordPattern));
    field->setPlaceholder("请输入普路摩支付密码");
    field->setKeyboardType(ui::KeyboardType::ASCIICapable);
    field->setSecureTextEntry(true);
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createHolderNameInputView()
{
    auto field = createTextFieldViewWithTitle(std::string("开户姓名 :"));
    field->setKeyboardType(ui::KeyboardType::Default);
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createCertificateNumInputView()
{
    auto field = createTextFieldViewWithTitle(std::string("身  份  证 :"));
    field->setPattern(std::string(kIdPattern));
    field->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createCertificateNumInputView4SDKV2()
{
    auto field = createTextFieldViewWithTitle(std::string("身  份  证 :"));
    field->setPattern(std::string(kIdPattern20));
    field->addIdentificationCardInputView();
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createBankCardNumberInputView()
{
    auto field = createTextFieldViewWithTitle(std::nullopt);
    field->setPlaceholder("请输入银行卡号");
    field->setPattern(std::string(kCardPattern));
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createPhoneNumberInputView()
{
    auto field = createTextFieldViewWithTitle(std::string("手  机  号 :"));
    field->setPlaceholder("请输入银行留存的手机号");
    field->setPattern(std::string(kPhonePattern));
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createPhoneNumberInputView2()
{
    auto field = createPhoneNumberInputView();
    field->setLeftView(ui::View::create(gfx::Rect(0, 0, 10, 0)));
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createCVV2InputView()
{
    auto field = createTextFieldViewWithTitle(std::string("C  V V  2 :"));
    field->setPlaceholder("卡片背面末三位数字");
    field->setPattern(std::string(kCVV2Pattern));
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createYearAndMonthInputView()
{
    auto field = createTextFieldViewWithTitle(std::string("卡有效期 :"));
    field->setPlaceholder("月份/年份");
    field->setPattern(std::string(kExpiryPattern));
    field->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    return field;
}

std::shared_ptr<WQRexTextField> WQCustomTextFieldFactory::createSMSVerificacionCodeInputWithFrame(
    const gfx::Rect& frame)
{
    auto field = wqPlainField(frame);
    field->setPlaceholder("输入付款校验码");
    field->setPattern(std::string(kSmsCodePattern));
    field->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    return field;
}
