#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/AlertView.h"

#include <memory>

class KVTouchIDView;

// The fingerprint unlock page of the lock window. The prompt (fallback "验证登录密码") closes the
// window 1 s after a match, with a 1 s fade; the fallback signs out to the login page (the record
// kept); other failures leave the page waiting; no longer enrolled shows the change alert. Main thread.
class KVTouchIDCheckViewController : public CommonViewController, public platform::ui::AlertViewDelegate {
public:
    static std::shared_ptr<KVTouchIDCheckViewController> create();

    const std::shared_ptr<KVTouchIDView>& touchView();
    void startTouchID();
    void otherNumLogin();
    void loginByOtherId();
    void validateSuccess();
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;
    long promptsStarted() const { return promptsStarted_; }

    static constexpr const char* kFallbackTitle = "验证登录密码";
    static constexpr const char* kChangedMessage
        = "您的指纹信息发生变更，请在手机中重新添加指纹后返回解锁或直接使用密码登录";

protected:
    KVTouchIDCheckViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<KVTouchIDCheckViewController> self();

    std::shared_ptr<KVTouchIDView> touchView_;
    std::shared_ptr<platform::ui::AlertView> changedAlert_;
    long promptsStarted_ = 0;
};

// Registers the fingerprint page's class with the page registry and the fingerprint's answers to the
// login's lock step; idempotent.
void registerTouchIDPages();
