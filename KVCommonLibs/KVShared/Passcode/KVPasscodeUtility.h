#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class Button;
class Control;
class Label;
} // namespace platform::ui
class KVPasscodeDelegate;
class KVPasscodeField;

// The centred verify pop-up of the settings pages: a 300-point card over a dimmed screen with the
// pay-password field. Type 0 reports six digits at the sixth; type 1 has a "确认" button, enabled from
// six characters, that reports the text. It sends nothing itself and has no forgot button; the close
// button closes it and then tells the delegate. Show and dismiss calls during an animation are
// dropped; shown again it is empty with "确认" disabled. Main thread.
class KVPasscodeUtility : public platform::ui::View {
public:
    static constexpr double kContentViewWidth = 300;
    static constexpr const char* kSimpleTitle = "请验证六位数支付密码";
    static constexpr const char* kComplexTitle = "请验证支付密码";

    static std::shared_ptr<KVPasscodeUtility> simplePasscodeView();
    static std::shared_ptr<KVPasscodeUtility> complexPasscodeView();
    static std::shared_ptr<KVPasscodeUtility> initWithPasscodeType(long type);

    std::shared_ptr<KVPasscodeDelegate> passcodeDelegate() const { return passcodeDelegate_.lock(); }
    void setPasscodeDelegate(std::weak_ptr<KVPasscodeDelegate> delegate)
    {
        passcodeDelegate_ = std::move(delegate);
    }

    void show();
    void showInView(const std::shared_ptr<platform::ui::View>& view);
    void dismiss();

    long type() const { return type_; }
    bool isAnimatiing() const { return isAnimatiing_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    // None in a simple pop-up.
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<KVPasscodeField>& pcodeFeild() const { return pcodeFeild_; }

protected:
    explicit KVPasscodeUtility(long type);

private:
    void setsubViews();
    void passcodeFieldTextDidChanged(platform::ui::Control& sender);
    void onConfirmBtnClicked();
    void onCloseBtnClicked();

    long type_ = 1;
    bool isAnimatiing_ = false;
    std::weak_ptr<KVPasscodeDelegate> passcodeDelegate_;
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::View> lineView_;
    std::shared_ptr<KVPasscodeField> pcodeFeild_;
    std::shared_ptr<platform::ui::Button> confirmButton_;
};
