#pragma once

#include "KVCommonLibs/KVBase/View/CommonView.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class EGOImageViewEx;
class LockScreenDelegate;
class SPLockScreen;

// The head of the unlock page: the avatar "userDefaultAvatar.png" and the masked stored login name
// ("- -" without one).
class GestureCheckTopView : public CommonView {
public:
    static std::shared_ptr<GestureCheckTopView> initWithFrame(const platform::gfx::Rect& frame);
    const std::shared_ptr<EGOImageViewEx>& userIconView() const { return userIconView_; }
    const std::shared_ptr<platform::ui::Label>& userIdLbl() const { return userIdLbl_; }
    // The name as the head shows it.
    static std::string maskedLoginName(const std::string& name);

protected:
    explicit GestureCheckTopView(const platform::gfx::Rect& frame);
    void build();

private:
    std::shared_ptr<EGOImageViewEx> userIconView_;
    std::shared_ptr<platform::ui::Label> userIdLbl_;
};

// The face of the unlock page: head, message line, pad, "忘记手势密码？" (1001) and "用其他账户登录"
// (1002). It decides nothing: the owner is the pad's delegate and hears both buttons.
class GestureCheckView : public CommonView {
public:
    using Touch = std::function<void(platform::ui::Button& sender)>;
    static std::shared_ptr<GestureCheckView> initWithOwnerWithEvent(
        std::weak_ptr<LockScreenDelegate> owner, Touch touch);

    const std::shared_ptr<GestureCheckTopView>& topView() const { return topView_; }
    const std::shared_ptr<platform::ui::Label>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<SPLockScreen>& lockScreenView() const { return lockScreenView_; }
    const std::shared_ptr<platform::ui::Button>& forgotBtn() const { return forgotBtn_; }
    const std::shared_ptr<platform::ui::Button>& otherLoginBtn() const { return otherLoginBtn_; }

    static constexpr long kForgotTag = 1001;
    static constexpr long kOtherLoginTag = 1002;

protected:
    GestureCheckView();

private:
    void build(std::weak_ptr<LockScreenDelegate> owner);

    Touch touch_;
    std::shared_ptr<GestureCheckTopView> topView_;
    std::shared_ptr<platform::ui::Label> infoLabel_;
    std::shared_ptr<SPLockScreen> lockScreenView_;
    std::shared_ptr<platform::ui::Button> forgotBtn_;
    std::shared_ptr<platform::ui::Button> otherLoginBtn_;
};

// The content of the old-gesture check page: "输入原密码" and a pad with the trace shown.
class ChangeGustureView : public CommonView {
public:
    static std::shared_ptr<ChangeGustureView> initWithFrame(
        const platform::gfx::Rect& frame, std::weak_ptr<LockScreenDelegate> owner);
    const std::shared_ptr<platform::ui::Label>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<SPLockScreen>& lockScreenView() const { return lockScreenView_; }

protected:
    explicit ChangeGustureView(const platform::gfx::Rect& frame);
    void build();

private:
    std::shared_ptr<platform::ui::Label> infoLabel_;
    std::shared_ptr<SPLockScreen> lockScreenView_;
};

// The sideways shake of a message line: moved aside, springing back within 0.3 s.
void gestureShakeView(const std::shared_ptr<platform::ui::View>& view);
