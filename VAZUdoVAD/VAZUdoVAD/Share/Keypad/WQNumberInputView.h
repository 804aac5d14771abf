#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Keypad/WQIdentificationCardInputView.h"

#include <memory>

// The digit keypad of the six-digit pay-password field on an iPad: the ID-card keypad with its "X"
// key left blank and disabled.
class WQNumberInputView : public WQIdentificationCardInputView {
public:
    static std::shared_ptr<WQNumberInputView> create();

protected:
    WQNumberInputView() = default;
    void setupKeyButtons() override;
};
