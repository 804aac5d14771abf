#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class TextField;
} // namespace platform::ui

// The code page's form: where the code went, the code field, "重新获取" (tag 0) and "确定" (tag 1).
// It decides nothing itself. Main thread.
class BoundPhoneGetCodeView : public platform::ui::View {
public:
    static std::shared_ptr<BoundPhoneGetCodeView> create(double width);

    const std::shared_ptr<platform::ui::Label>& phoneNumberLbl() const { return phoneNumberLbl_; }
    const std::shared_ptr<platform::ui::TextField>& verifyCodeTextFld() const { return verifyCodeTextFld_; }
    const std::shared_ptr<platform::ui::Button>& getVerifyBtn() const { return getVerifyBtn_; }
    const std::shared_ptr<platform::ui::Button>& enterBtn() const { return enterBtn_; }

protected:
    explicit BoundPhoneGetCodeView(const platform::gfx::Rect& frame);

private:
    void build();

    std::shared_ptr<platform::ui::Label> phoneNumberLbl_;
    std::shared_ptr<platform::ui::TextField> verifyCodeTextFld_;
    std::shared_ptr<platform::ui::Button> getVerifyBtn_;
    std::shared_ptr<platform::ui::Button> enterBtn_;
};
