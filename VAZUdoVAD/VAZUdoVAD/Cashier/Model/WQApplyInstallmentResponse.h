#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The reply of the apply-instalment operation: each field only when the reply carried it as a text.
class WQApplyInstallmentResponse {
public:
    WQApplyInstallmentResponse() = default;
    explicit WQApplyInstallmentResponse(const platform::Value& dictionary);

    std::optional<std::string> authCode;
    std::optional<std::string> rate;
};
