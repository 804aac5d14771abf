#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/Global/PageClass/KVNamedPage.h"

#include <functional>
#include <memory>
#include <string>

// The pages the login page opens whose features are not built yet, each a titled named page with the
// operations the login page calls. registerLoginPages() registers their classes; it is idempotent.
void registerLoginNeighbourPages();

// The first step of the login-password reset: it is told the login name to reset.
class ResetLoginPasswordAccountViewController : public KVNamedPage {
public:
    static std::shared_ptr<ResetLoginPasswordAccountViewController> create();
    const std::string& userName() const { return userName_; }
    void setUserName(std::string name) { userName_ = std::move(name); }

protected:
    ResetLoginPasswordAccountViewController();
    void viewDidLoad() override;

private:
    std::string userName_;
};

// The registration page. Its result block receives the registered name when it finishes (a later
// feature calls it).
class RegisteViewController : public KVNamedPage {
public:
    using Result = std::function<void(const std::string& result)>;
    static std::shared_ptr<RegisteViewController> create();
    void receiveObject(Result block) { result_ = std::move(block); }
    void finishWithResult(const std::string& result);

protected:
    RegisteViewController();

private:
    Result result_;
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
