#pragma once

#include "KVCommonLibs/KVShared/Passcode/KVPasscodePanel.h"

#include <memory>

namespace platform::ui {
class Button;
class Control;
} // namespace platform::ui

// The centred verify pop-up of the settings pages: a 300-point card over a dimmed screen with the
// pay-password field. Type 0 reports six digits at the sixth; type 1 has a "确认" button, enabled from
// six characters, that reports the text. It sends nothing itself and has no forgot button; the close
// button closes it and then tells the delegate. Show and dismiss calls during an animation are
// dropped; shown again it is empty with "确认" disabled. Main thread.
class KVPasscodeUtility : public KVPasscodePanel {
public:
    static constexpr double kContentViewWidth = 300;
    static constexpr const char* kSimpleTitle = "请验证六位数支付密码";
    static constexpr const char* kComplexTitle = "请验证支付密码";

    static std::shared_ptr<KVPasscodeUtility> simplePasscodeView();
    static std::shared_ptr<KVPasscodeUtility> complexPasscodeView();
    static std::shared_ptr<KVPasscodeUtility> initWithPasscodeType(long type);
    // The delegate, type, animation flag, content view, title label and field come from the panel.

    void show();
    void showInView(const std::shared_ptr<platform::ui::View>& view);
    void dismiss();

    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    // None in a simple pop-up.
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }

protected:
    explicit KVPasscodeUtility(long type);

private:
    void setsubViews();
    void passcodeFieldTextDidChanged(platform::ui::Control& sender);
    void onConfirmBtnClicked();
    void onCloseBtnClicked();

    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<platform::ui::View> lineView_;
    std::shared_ptr<platform::ui::Button> confirmButton_;
};
