#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class Control;
class Label;
} // namespace platform::ui
class KVPasscodeDelegate;
class KVPasscodeField;

// The half-screen pay-password sheet: slides a 370-point panel up from the bottom over a dimmed
// screen and hands what is typed, as plain text, to its delegate, which verifies it and closes or
// clears the sheet. Type 0 takes six digits and reports them at the sixth; type 1 takes a free-length
// password and reports it on the return key when it has at least six characters. While a show or a
// dismiss animates, further show and dismiss calls are dropped. A dismissed sheet keeps its delegate
// and comes back empty. Main thread.
class KVPasscodeView : public platform::ui::View {
public:
    static constexpr double kPanelHeight = 370;
    static constexpr const char* kTitle = "请输入6位支付密码";
    static constexpr const char* kFindTitle = "忘记密码?";
    static constexpr const char* kShortPasswordTip = "请输入正确的密码";

    static std::shared_ptr<KVPasscodeView> simplePasscodeView();
    static std::shared_ptr<KVPasscodeView> complexPasscodeView();
    // 0 simple; any other value complex.
    static std::shared_ptr<KVPasscodeView> initWithPasscodeType(long type);

    std::shared_ptr<KVPasscodeDelegate> passcodeDelegate() const { return passcodeDelegate_.lock(); }
    void setPasscodeDelegate(std::weak_ptr<KVPasscodeDelegate> delegate)
    {
        passcodeDelegate_ = std::move(delegate);
    }

    // Over the view of the app's tab-bar controller, animated.
    void show();
    void showInView(const std::shared_ptr<platform::ui::View>& view, bool animated);
    // The completion (may be empty) gets whether the animation finished; it is not called when the
    // call is dropped during another animation.
    void dismissAnimated(bool animated, double duration, std::function<void(bool)> completion);
    void clearPasscodeTextFeild();

    long type() const { return type_; }
    bool isAnimatiing() const { return isAnimatiing_; }
    const std::shared_ptr<platform::ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::ui::Button>& findPwdButton() const { return findPwdButton_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<KVPasscodeField>& pcodeFeild() const { return pcodeFeild_; }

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
    void finishDismiss();

    long type_ = 1;
    bool isAnimatiing_ = false;
    std::weak_ptr<KVPasscodeDelegate> passcodeDelegate_;
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::View> titleView_;
    std::shared_ptr<platform::ui::Button> backButton_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Button> findPwdButton_;
    std::shared_ptr<KVPasscodeField> pcodeFeild_;
};
