#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TextField.h"
#include "Src/LoginAndUserInfo/Controller/KVDropDownMenuViewController.h"
#include "Src/LoginAndUserInfo/KVLoginPage.h"
#include "Src/LoginAndUserInfo/Model/UserNameMatcher.h"
#include "Src/LoginAndUserInfo/View/ChangeAccountCell.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class ActivityIndicatorView;
class Button;
class GestureRecognizer;
} // namespace platform::ui

class LoginView;
class VerifyCodeDTO;

// The password login page, presented modally on its own. It takes a name (the last one shown masked,
// stored ones picked from a filtered list or deleted) and a password, asks the passport whether the
// name needs an image code or a slide, and starts every login from a completed slide of the bar. Wrong
// input is named before anything is sent; the lock and change-password answers lead to the password
// reset. A successful login stores the name, sends a frozen account to the freeze flows, asks an
// e-mail account without a phone to bind one, else dismisses the page, runs the finish block and posts
// LOGIN_OK_MESSAGE {"LoginSuccessType": 6}. The password, the code and the slide record never reach a
// log. Main thread.
class LoginViewController : public KVLoginPage,
                            public platform::ui::TextFieldDelegate,
                            public KVDropDownMenuDelegate,
                            public deleteUserNameDelegate {
public:
    static std::shared_ptr<LoginViewController> create();
    ~LoginViewController() override;

    // The page's view and its pieces.
    const std::shared_ptr<LoginView>& loginView();
    const std::shared_ptr<platform::ui::TextField>& usernameTextField();
    const std::shared_ptr<platform::ui::TextField>& passwordTextField();

    // State, as the page holds it.
    bool isNeedVerifyCode() const { return isNeedVerifyCode_; }
    long currentKeyboardFocus() const { return currentKeyboardFocus_; }
    const std::string& previousName() const { return previousName_; }
    const std::string& LoginCheckIfNeedVerify() const { return LoginCheckIfNeedVerify_; }
    const VerifyCodeDTO& verifyCodeDTO() const { return *verifyCodeDTO_; }
    const std::vector<std::string>& userNames() const { return userNames_; }
    const std::vector<std::string>& matchArray() const { return matchArray_; }
    bool isDownBtnPressed() const { return isDownBtnPressed_; }
    // A need-verify check is waiting for its answer.
    bool isCheckingVerify() const { return pendingVerifyChecks_ > 0; }
    const std::shared_ptr<KVDropDownMenuViewController>& dropVirwCtl();

    // The login action (the slide bar's block calls it with the slide record, or the empty text).
    void loginBtnClicked(const std::string& sillerToken);
    void userLoginPassport(const std::string& name, const std::string& password,
        const std::string& verifyCode, const std::string& sillerToken, const std::string& verifyCodeUuid);
    void reloadForNewAccount() override;
    void resetKeyboardFocus();

    // Need-verify check, code image and slide bar.
    void checkIfNeedVerify();
    void getVerifyCodeImage();
    std::string verifyCodeImgURL() const;
    void isLoginButtonCanPressed();
    // A finger on the bar while it waits for the fields: the tip of the first empty one, and the
    // keyboard to it.
    void explainIdleSlideBar();
    void slideSDKBackF();

    // Completion of a successful login.
    void sendRandomResultWithState(const platform::Value& reply);
    void sendRandomWithResult(
        bool result, const std::string& errorCode, const std::optional<platform::Value>& moreInfo);
    void loginfinsh();
    void comeLogin();
    // The lock step of a first login: whether a gesture and a fingerprint are still to be set, the
    // fingerprint offer, and what follows either road (the bind prompt, or the finish).
    bool needToSetGesturePassword();
    bool needToSetTouchID();
    void isSetTouchID();
    void destoryGesturePasswordView();
    void showBindPromptAfterLock();
    // An e-mail logon id without a bound phone must bind one.
    bool needsBoundPhone();
    void logoutFromPassport();
    void unfreezeAccount(const platform::Value& unfreezeInfo) override;
    const std::optional<platform::Value>& unfreezeAppealData() const { return unfreezeAppealData_; }
    // Stores the signed-in name (Config username): a stored one gets the current time, a new one
    // takes the row of the current logon id.
    void storeUserNameToDB();

    // Links and the close button.
    void onbuttonClicked(platform::ui::Button& sender);
    void findPwdBtnClicked();
    void registerBtnClicked();
    void backBtnClicked();

    // Stored names.
    std::vector<std::string> getUserNames();
    std::vector<std::string> getMatchArray(const std::string& candidate) const;
    void deleteUserName(const std::string& name);
    void downBtnClicked();
    platform::gfx::Rect rectForDropView();
    void displayDropView();
    void dismissDropView();
    void redrawDropView();
    void startTransform();

    // Where the page's click events go instead of the monitoring façade (tests watch them); none
    // restores the façade.
    using EventRecorder = std::function<void(
        const std::string& eventID, const platform::Value& keys, const platform::Value& values)>;
    static void setEventRecorder(EventRecorder recorder);
    // What the registration link asks first, of the invitation programme above the login: whether
    // registration takes invitation codes now. A reply whose "usable" is "true" or "false" opens the
    // registration, a failure opens it after its sheet. The shell installs the programme's request at
    // launch; without one the registration opens at once.
    using InvitationCheck = std::function<void(std::function<void(const platform::Value& reply)> success,
        std::function<void(long code, const std::string& message)> failure)>;
    static void setInvitationCheck(InvitationCheck check);

    // The masked form of a name: the e-mail mask for an address, else the phone mask.
    static std::string maskedName(const std::string& name);

    // The form table.
    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView& tableView, long section) override;
    std::optional<double> heightForFooterInSection(platform::ui::TableView& tableView, long section) override;
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;

    // Text fields.
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void textFieldEditingChanged(platform::ui::TextField& field);

    // The stored-names list.
    std::optional<double> dropDownMenuHeghtForRowAtIndextPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override;
    std::shared_ptr<platform::ui::TableViewCell> dropDownMenuCellForRowAtIndextPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void dropDownMenuDidSelectRowAtIndextPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    void deleteUserNameIndex(ChangeAccountCell& cell) override;

    static constexpr const char* kLoginOKMessage = "LOGIN_OK_MESSAGE";
    static constexpr long kLoginSuccessTypePage = 6;
    static constexpr const char* kPageName = "普路摩-登录-登录首页";
    static constexpr const char* kLoggingInText = "玩命登录中...";
    static constexpr const char* kLockedMessage
        = "您已5次输错“登录密码”，账号已被锁定。如果急需解除锁定，请点击“立即找回”。";
    static constexpr const char* kChangePasswordMessage = "为了您的账户安全，请定期更换登录密码";
    static constexpr const char* kBindPhoneMessage = "您的账号暂未绑定手机号，为保证安全请绑定";
    static constexpr const char* kSlideAgainMessage = "登录异常，请重新滑动登录";
    static constexpr const char* kFindPasswordClosedMessage
        = "如果您忘记密码，请用电脑登录普路摩门户进行找回。";

protected:
    LoginViewController();
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<LoginViewController> self();
    std::string resolvedName(bool store);
    void inputFault(const std::string& message, double posY, long focus);
    void onLoginFailed(long code, const std::string& message, const std::optional<platform::Value>& reply);
    void openPasswordReset();
    void showSingleButtonAlert(
        const std::string& message, const std::string& button, std::function<void()> action);
    void showBindPrompt();
    // The bind prompt and, when the binding is left unfinished, the dismissal of what presents the
    // page (animated or not).
    void showBindPromptDismissing(bool animated);
    void handleTapGestureForVerifyCode(platform::ui::GestureRecognizer& recognizer);
    void onNeedVerifyAnswer(bool ok, const platform::Value& reply);
    void reloadForm();
    void reloadMatchList();
    static void recordClick(const char* code);

    std::shared_ptr<LoginView> loginView_;
    std::string previousName_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> indicator_;
    bool isNeedVerifyCode_ = false;
    long currentKeyboardFocus_ = 0;
    std::shared_ptr<VerifyCodeDTO> verifyCodeDTO_;
    std::shared_ptr<KVDropDownMenuViewController> dropVirwCtl_;
    std::vector<std::string> userNames_;
    std::vector<std::string> matchArray_;
    UserNameMatcher matcher_;
    bool isDownBtnPressed_ = false;
    std::string LoginCheckIfNeedVerify_;
    std::optional<platform::Value> unfreezeAppealData_;
    std::shared_ptr<platform::ui::GestureRecognizer> codeTap_;
    bool lockStepDone_ = false;
    double arrowTurn_ = 0;
    long pendingVerifyChecks_ = 0;
};

// The login page a controller presents: itself, or the visible page of a presented navigation
// controller; none otherwise.
std::shared_ptr<LoginViewController> presentedLoginPage(
    const std::shared_ptr<platform::ui::ViewController>& host);
