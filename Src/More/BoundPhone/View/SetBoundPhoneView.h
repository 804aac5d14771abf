#pragma once

#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class KVPatternTextField;

// The number page's form: the account's login name, the number field (digits grouped 3-4-4) and
// "获取验证码". It decides nothing itself. Main thread.
class SetBoundPhoneView : public platform::ui::View {
public:
    static constexpr const char* kPhonePattern = "^(\\d{3}(?: )){1}(\\d{4}(?: )){2}$";
    static std::shared_ptr<SetBoundPhoneView> create(double width, const std::string& logonId);

    const std::shared_ptr<platform::ui::Label>& acountLbl() const { return acountLbl_; }
    const std::shared_ptr<KVPatternTextField>& phoneTextfld() const { return phoneTextfld_; }
    const std::shared_ptr<platform::ui::Button>& getVerifyBtn() const { return getVerifyBtn_; }

protected:
    explicit SetBoundPhoneView(const platform::gfx::Rect& frame);

private:
    void build(const std::string& logonId);

    std::shared_ptr<platform::ui::Label> acountLbl_;
    std::shared_ptr<KVPatternTextField> phoneTextfld_;
    std::shared_ptr<platform::ui::Button> getVerifyBtn_;
};
