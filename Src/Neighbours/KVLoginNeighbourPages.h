#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/Global/PageClass/KVNamedPage.h"

#include <functional>
#include <memory>
#include <string>

// The pages the login page opens whose features are not built yet, each a titled named page with the
// operations the login page calls. registerLoginPages() registers their classes; it is idempotent.
void registerLoginNeighbourPages();

// The gesture-lock setting page: the registration success page opens it and goes on once a gesture
// was set (the completion block with YES). finishWithResult() stands for the user's setting.
class LockSettingViewController : public KVNamedPage {
public:
    using Completion = std::function<void(bool set)>;
    static std::shared_ptr<LockSettingViewController> create();
    void setPasswordCompletedBlock(Completion block) { completion_ = std::move(block); }
    bool isFromRegisteView() const { return isFromRegisteView_; }
    void setIsFromRegisteView(bool fromRegistration) { isFromRegisteView_ = fromRegistration; }
    void finishWithResult(bool set);

protected:
    LockSettingViewController();

private:
    Completion completion_;
    bool isFromRegisteView_ = false;
};

// The appeal page of a frozen account, made with the analysed unfreeze information.
class UnfreezeViewController : public KVNamedPage {
public:
    static std::shared_ptr<UnfreezeViewController> create();
    static std::shared_ptr<UnfreezeViewController> initWithUnfreezeInfo(const platform::Value& info);
    const platform::Value& unfreezeInfoDic() const { return unfreezeInfoDic_; }
    void setUnfreezeInfoDic(platform::Value info) { unfreezeInfoDic_ = std::move(info); }

protected:
    UnfreezeViewController();

private:
    platform::Value unfreezeInfoDic_ = platform::Value::dictionary();
};
