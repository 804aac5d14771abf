#pragma once

#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

// The bordered secure field of a complex pay password (recovery, activation, the wallet login's
// password page): 15-point text, ASCII keyboard, no capitalisation, clipped inside a grey frame.
class WQFindComplexPwdInputView : public platform::ui::View {
public:
    static std::shared_ptr<WQFindComplexPwdInputView> create(const platform::gfx::Rect& frame = {});
    ~WQFindComplexPwdInputView() override;

    const std::shared_ptr<platform::ui::TextField>& passcodeTextField() const { return passcodeTextField_; }
    void clearTextfieldText();
    // Shows or hides the password and takes the keyboard again, in the ASCII layout.
    void showsPassword(bool shown);
    // A return is refused, and so is any change that leaves more than 20 characters.
    static bool allowsChange(const std::string& text, platform::Range range, const std::string& replacement);
    static constexpr long kMaxLength = 20;
    static constexpr long kMinLength = 6;
    void layoutSubviews() override;

protected:
    explicit WQFindComplexPwdInputView(const platform::gfx::Rect& frame);

private:
    std::shared_ptr<platform::ui::TextField> passcodeTextField_;
};
