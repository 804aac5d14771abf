#pragma once

#include "KVCommonLibs/KVShared/Passcode/KVPasscodePanel.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class Control;
} // namespace platform::ui

// The half-screen pay-password sheet: slides a 370-point panel up from the bottom over a dimmed
// screen and hands what is typed, as plain text, to its delegate, which verifies it and closes or
// clears the sheet. Type 0 takes six digits and reports them at the sixth; type 1 takes a free-length
// password and reports it on the return key when it has at least six characters. While a show or a
// dismiss animates, further show and dismiss calls are dropped. A dismissed sheet keeps its delegate
// and comes back empty. Main thread.
class KVPasscodeView : public KVPasscodePanel {
public:
    static constexpr double kPanelHeight = 370;
    static constexpr const char* kTitle = "请输入6位支付密码";
    static constexpr const char* kFindTitle = "忘记密码?";
    static constexpr const char* kShortPasswordTip = "请输入正确的密码";

    static std::shared_ptr<KVPasscodeView> simplePasscodeView();
    static std::shared_ptr<KVPasscodeView> complexPasscodeView();
    // 0 simple; any other value complex.
    static std::shared_ptr<KVPasscodeView> initWithPasscodeType(long type);
    // The delegate, type, animation flag, content view, title label and field come from the panel.

    // Over the view of the app's tab-bar controller, animated.
    void show();
    void showInView(const std::shared_ptr<platform::ui::View>& view, bool animated);
    // The completion (may be empty) gets whether the animation finished; it is not called when the
    // call is dropped during another animation.
    void dismissAnimated(bool animated, double duration, std::function<void(bool)> completion);
    void clearPasscodeTextFeild();

    const std::shared_ptr<platform::ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ui::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::ui::Button>& findPwdButton() const { return findPwdButton_; }

    // The view of the tab-bar controller at the root of one of the app's windows (the key window's
    // root view when none is a tab-bar controller): the host of the sheet and the pop-up.
    static std::shared_ptr<platform::ui::View> tabBarHostView();

protected:
    explicit KVPasscodeView(long type);

private:
    void setupsubViews();
    void passcodeFieldTextDidChanged(platform::ui::Control& sender);
    void passcodeFieldTextDidEndOnExit(platform::ui::Control& sender);
    void onBackBtnClicked();
    void onFindPwdBtnClicked();

    std::shared_ptr<platform::ui::View> titleView_;
    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::Button> findPwdButton_;
};
