#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

// What the signed-in session needs of the login page: the blocks it runs when the user signs in or
// closes it, the account name it opens with, and the two steps the session's flows start on it. The
// session presents and finds the page through this base, so it does not depend on the login feature;
// the login page installs its maker when its code is linked in. Main thread.
class KVLoginPage : public CommonViewController {
public:
    using FinishBlock = std::function<void(bool signedIn)>;
    using CancelBlock = std::function<void()>;
    using Maker = std::function<std::shared_ptr<KVLoginPage>()>;

    void setLoginFinshedBlock(FinishBlock block) { loginFinshedBlock_ = std::move(block); }
    const FinishBlock& loginFinshedBlock() const { return loginFinshedBlock_; }
    void setLoginCancelBlock(CancelBlock block) { loginCancelBlock_ = std::move(block); }
    const CancelBlock& loginCancelBlock() const { return loginCancelBlock_; }
    const std::string& userNameStr() const { return userNameStr_; }
    void setUserNameStr(std::string name) { userNameStr_ = std::move(name); }

    // The page ready for another account: password emptied, the code row gone, the masked name shown.
    virtual void reloadForNewAccount() = 0;
    // The appeal page of a frozen account, presented over this page.
    virtual void unfreezeAccount(const platform::Value& unfreezeInfo) = 0;

    // A new login page, or none where the login page is not linked in.
    static std::shared_ptr<KVLoginPage> create();
    static void setMaker(Maker maker);

protected:
    KVLoginPage() = default;

    std::string userNameStr_;
    FinishBlock loginFinshedBlock_;
    CancelBlock loginCancelBlock_;
};
