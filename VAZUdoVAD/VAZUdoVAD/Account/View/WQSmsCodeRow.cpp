#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQSmsCodeRow.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Sms/WQSmsResendCountdown.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQCustomTextFieldFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Widgets/WQRexTextField.h"

#include "Platform/UI/Button.h"

using namespace platform;

std::shared_ptr<ui::View> wqMakeSmsCodeRow(const WQSmsCodeRowSpec& spec, std::function<void()> changed,
    std::function<void()> done, std::function<void()> fetch)
{
    auto row = ui::View::create(spec.frame);
    const double rowWidth = spec.frame.size.width;
    auto field = WQCustomTextFieldFactory::createSMSVerificacionCodeInputWithFrame(
        gfx::Rect(0, 0, rowWidth / 2, 40));
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    field->setBorderStyle(ui::TextBorderStyle::None);
    field->setTag(spec.fieldTag);
    field->setPlaceholder(spec.placeholder);
    field->setAccessibilityIdentifier(spec.fieldId);
    field->displayDoneItem("完成", std::move(done));
    field->addAction(
        [changed = std::move(changed)](ui::Control&) {
            if (changed)
                changed();
        },
        ui::ControlEventEditingChanged);
    row->addSubview(field);

    const double buttonWidth = rowWidth * spec.buttonShare;
    auto button = WQSmsResendCountdown::makeButton(gfx::Rect(rowWidth - buttonWidth, 0, buttonWidth, 40),
        spec.buttonTag, spec.titleColor,
        spec.idleTitle.empty() ? std::string(WQSmsResendCountdown::kIdleTitle) : spec.idleTitle);
    button->setAccessibilityIdentifier(spec.buttonId);
    button->addAction(
        [fetch = std::move(fetch)](ui::Control&) {
            if (fetch)
                fetch();
        },
        ui::ControlEventTouchUpInside);
    row->addSubview(button);
    return row;
}
