#pragma once

#include "Platform/Graphics/Geometry.h"

#include <memory>
#include <optional>
#include <string>

class WQRexTextField;

// The ready-made fields of the component's forms: the pattern, keyboard, title and placeholder of
// each; the width follows the device.
class WQCustomTextFieldFactory {
public:
    static constexpr const char* kCardPattern = R"(^(\d{4}(?: )){4}\d{3}$)";
    static constexpr const char* kPhonePattern = R"(^(\d{3}(?: ))(\d{4}(?: )){1}\d{4}$)";
    static constexpr const char* kExpiryPattern = R"(^(1[0-2]|(?:0)[1-9])(?:/)\d{2}$)";
    static constexpr const char* kCVV2Pattern = R"(^\d{3}$)";
    static constexpr const char* kIdPattern = R"(^(\d{1,17})(\d|[wWxX])$)";
    static constexpr const char* kIdPattern20 = R"(^(\d{14}|\d{17})(\d|[xX])$)";
    static constexpr const char* kPayPasswordPattern = R"(^.{6,20}$)";
    static constexpr const char* kSmsCodePattern = R"(^[a-zA-Z0-9]{10}$)";

    static std::shared_ptr<WQRexTextField> createTextFieldViewWithTitle(
        const std::optional<std::string>& title);
    static std::shared_ptr<WQRexTextField> paymentPwdInputView();
    static std::shared_ptr<WQRexTextField> createHolderNameInputView();
    static std::shared_ptr<WQRexTextField> createCertificateNumInputView();
    static std::shared_ptr<WQRexTextField> createCertificateNumInputView4SDKV2();
    static std::shared_ptr<WQRexTextField> createBankCardNumberInputView();
    static std::shared_ptr<WQRexTextField> createPhoneNumberInputView();
    static std::shared_ptr<WQRexTextField> createPhoneNumberInputView2();
    static std::shared_ptr<WQRexTextField> createCVV2InputView();
    static std::shared_ptr<WQRexTextField> createYearAndMonthInputView();
    static std::shared_ptr<WQRexTextField> createSMSVerificacionCodeInputWithFrame(
        const platform::gfx::Rect& frame);
};
