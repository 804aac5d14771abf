#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class Label;
class TextField;
} // namespace platform::ui

// The login page in its least form: a name field, a password field, "登录" and a close button. "登录"
// clears the cookies and the remember-me flag and sends the password login; on success the page
// dismisses itself, then runs the finish block with true and posts LOGIN_OK_MESSAGE
// {"LoginSuccessType": 6}; a refusal shows its message on the page. Closing runs the cancel block after
// the dismissal. Main thread.
class LoginViewController : public CommonViewController {
public:
    using FinishBlock = std::function<void(bool signedIn)>;
    using CancelBlock = std::function<void()>;

    static std::shared_ptr<LoginViewController> create();

    void setLoginFinshedBlock(FinishBlock block) { loginFinshedBlock_ = std::move(block); }
    const FinishBlock& loginFinshedBlock() const { return loginFinshedBlock_; }
    void setLoginCancelBlock(CancelBlock block) { loginCancelBlock_ = std::move(block); }
    const CancelBlock& loginCancelBlock() const { return loginCancelBlock_; }
    // Keeps the appeal data for the unfreeze appeal page (which later work presents).
    void unfreezeAccount(const platform::Value& appealData);
    const std::optional<platform::Value>& unfreezeAppealData() const { return unfreezeAppealData_; }

    const std::shared_ptr<platform::ui::TextField>& usernameTextField() const { return usernameTextField_; }
    const std::shared_ptr<platform::ui::TextField>& passwordTextField() const { return passwordTextField_; }
    const std::shared_ptr<platform::ui::Button>& loginButton() const { return loginButton_; }
    // The last refusal message shown, empty while none.
    std::string errorMessage() const;

    // Sends the login with the typed name and password (what "登录" does).
    void login();
    // Closes the page without signing in (what the close button does).
    void close();

    static constexpr const char* kLoginButtonTitle = "登录";
    static constexpr const char* kLoginOKMessage = "LOGIN_OK_MESSAGE";
    static constexpr long kLoginSuccessTypePage = 6;

protected:
    LoginViewController();
    void viewDidLoad() override;

private:
    void onLoginSucceeded();
    void onLoginFailed(const std::string& message);

    FinishBlock loginFinshedBlock_;
    CancelBlock loginCancelBlock_;
    std::optional<platform::Value> unfreezeAppealData_;
    std::shared_ptr<platform::ui::TextField> usernameTextField_;
    std::shared_ptr<platform::ui::TextField> passwordTextField_;
    std::shared_ptr<platform::ui::Button> loginButton_;
    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<platform::ui::Label> messageLabel_;
    bool loggingIn_ = false;
};
