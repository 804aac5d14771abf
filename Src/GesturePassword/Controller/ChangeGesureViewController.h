#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/GesturePassword/View/SPLockScreen.h"

#include <memory>

class ChangeGustureView;

// The first step of changing the gesture: the current pattern drawn right opens the set page in its
// modify flow (an older raw record is rewritten as its digest); a wrong one shows a tip, no limit.
class ChangeGesureViewController : public CommonViewController, public LockScreenDelegate {
public:
    static std::shared_ptr<ChangeGesureViewController> create();
    const std::shared_ptr<ChangeGustureView>& contentView() const { return contentView_; }
    void lockScreen(SPLockScreen& lockScreen, long long pattern) override;

    static constexpr const char* kWrongTip = "手势密码错误，请核对后重新绘制";

protected:
    ChangeGesureViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<ChangeGustureView> contentView_;
};
