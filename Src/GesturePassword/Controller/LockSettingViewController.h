#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/GesturePassword/Model/GestureLockPages.h"
#include "Src/GesturePassword/Model/GesturePasswordDTO.h"
#include "Src/GesturePassword/View/SPLockScreen.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The page on which a gesture is drawn twice to set or change the lock: step 0 the first drawing
// (at least four cells), 1 the confirmation, 2 a mismatch shown once (then 1 with the reset button).
// Success stores the gesture (keeping the trace choice of a lock already on), calls the completion
// block with YES, returns to the security settings page when it is in the stack, and calls the
// result block. Main thread.
class LockSettingViewController : public CommonViewController,
                                  public LockScreenDelegate,
                                  public KVGestureSettingPage {
public:
    static std::shared_ptr<LockSettingViewController> create();

    long infoLabelStatus() const { return infoLabelStatus_; }
    void setInfoLabelStatus(long status) { infoLabelStatus_ = status; }
    const std::optional<long long>& currentNumber() const { return currentNumber_; }
    bool isFromChangeView() const { return isFromChangeView_; }
    void setIsFromChangeView(bool value) { isFromChangeView_ = value; }
    bool isFromRegisteView() const { return isFromRegisteView_; }
    void setIsFromRegisteView(bool value) override { isFromRegisteView_ = value; }
    void setPasswordCompletedBlock(std::function<void(bool success)> block) override
    {
        completedBlock_ = std::move(block);
    }
    void receiveObject(std::function<void(const void* object)> block) { resultBlock_ = std::move(block); }

    const std::shared_ptr<platform::ui::Label>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<platform::ui::Button>& reSetBtn() const { return reSetBtn_; }
    const std::shared_ptr<SPSmallLockScreen>& smallLockScreenView() const { return smallLockScreenView_; }
    const std::shared_ptr<SPLockScreen>& lockScreenView() const { return lockScreenView_; }

    void lockScreen(SPLockScreen& lockScreen, long long pattern) override;
    void resetButtonPressed();
    void backNavItemTapped() override;
    void updateOutlook();

    static constexpr const char* kFirstPrompt = "绘制解锁图案";
    static constexpr const char* kConfirmPrompt = "再次绘制解锁图案";
    static constexpr const char* kMismatchPrompt = "两次绘制的图案不一致，请重新绘制";
    static constexpr const char* kTooSimple = "您的手势密码过于简单，至少四位！";
    static constexpr const char* kResetTitle = "重新设置手势";

protected:
    LockSettingViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<LockSettingViewController> self();
    void buildOnce();
    void showWarning(const std::string& text);
    void finishSetting(long long pattern);

    long infoLabelStatus_ = 0;
    std::optional<long long> currentNumber_;
    GesturePasswordDTO dto_;
    bool isFromChangeView_ = false;
    bool isFromRegisteView_ = false;
    bool built_ = false;
    std::function<void(bool)> completedBlock_;
    std::function<void(const void*)> resultBlock_;
    std::shared_ptr<platform::ui::Label> infoLabel_;
    std::shared_ptr<platform::ui::Button> reSetBtn_;
    std::shared_ptr<SPSmallLockScreen> smallLockScreenView_;
    std::shared_ptr<SPLockScreen> lockScreenView_;
    std::shared_ptr<platform::ui::Button> backBtn_;
};

// Whether the signed-in name still needs a gesture: no record, the lock on without a pattern, or the
// lock off for a name this device has not stored (a first login here).
bool gesturePasswordNeeded();
// Registers the gesture pages' classes (set, unlock, change) with the page registry and answers the
// login's lock step; idempotent.
void registerGesturePasswordPages();
