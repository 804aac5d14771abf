#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/GesturePassword/View/SPLockScreen.h"

#include <memory>

namespace platform::ui {
class Button;
}
class GestureCheckView;

// The unlock page of the lock window: the right drawing closes the window; wrong drawings are
// counted in `Config` gestureCheckIndex (across restarts), the fifth in a row removes the digest and
// signs out; "忘记手势密码？" and "用其他账户登录" sign out to the login page. Main thread.
class GesturePasswordCheckViewController : public CommonViewController, public LockScreenDelegate {
public:
    static std::shared_ptr<GesturePasswordCheckViewController> create();

    const std::shared_ptr<GestureCheckView>& checkView();
    void lockScreen(SPLockScreen& lockScreen, long long pattern) override;
    void buttonPressed(platform::ui::Button& button);
    void forgotPassword();
    void loginByOtherId();
    void switchLoginCtr();

    static constexpr const char* kWrongFormat = "密码错误，您还可以再输入%d次";
    static constexpr const char* kLockedOut = "您已连续5次输错“手势密码”，请重新登录";
    static constexpr const char* kForgotMessage = "忘记手势密码，需重新登录";

protected:
    GesturePasswordCheckViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<GesturePasswordCheckViewController> self();
    void signOutSession();

    std::shared_ptr<GestureCheckView> checkView_;
};
