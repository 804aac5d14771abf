#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/KeyValueObserving.h"
#include "Platform/UI/TextField.h"
#include "Src/RegisterAndRealName/Service/RegisterServices.h"
#include "Src/RegisterAndRealName/View/RegisteCells.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Calculagraph;
class UserRegisterDTO;

// The one-screen registration: head icon, mobile number (grouped 3-4-4), SMS code with its 60-second
// countdown and login password; "同意协议并注册" registers, signs the new user in with the reply's
// one-time login key, stores the name and the chosen icon and pushes the success page. The login
// page presents it in a flow-result navigation controller. Main thread.
class RegisteViewController : public CommonViewController,
                              public platform::ui::TextFieldDelegate,
                              public UserNewRegisterServiceDelegate,
                              public checkValidateVerifyDelegete,
                              public RegisteHeadTableViewCellDelegate,
                              public RegisteCellLoginPasswordDelegate {
public:
    static constexpr const char* kClassName = "RegisteViewController";
    static constexpr const char* kRegisterScene = "FTIS-M-001";
    static constexpr const char* kBadNumberOnCode = "手机号码错误";
    static constexpr const char* kBadNumber = "请输入正确的手机号码";
    static constexpr const char* kBadPassword = "密码输入至少包括字母，数字或符号中的两种以上";
    static constexpr const char* kRegisteredMessage = "手机号已被注册！";
    static constexpr const char* kCodeFailedMessage = "短信或者邮件验证码校验失败";
    static constexpr const char* kWrongCodeText = "验证码不正确，请重新输入";
    static constexpr const char* kBusy = "抱歉，服务器忙，请稍后重试。";

    static std::shared_ptr<RegisteViewController> create();
    ~RegisteViewController() override;

    static bool validateMobileNo(const std::string& digits);
    static bool validateverify(const std::string& code);
    // The digits grouped 3-4-4 with single blanks.
    static std::string groupedNumber(const std::string& digits);

    std::shared_ptr<platform::ui::TextField> usernameTextField() const { return usernameTextField_; }
    std::shared_ptr<platform::ui::TextField> verifyTextField() const { return verifyTextField_; }
    std::shared_ptr<platform::ui::TextField> passwordTextField() const { return passwordTextField_; }
    std::shared_ptr<platform::ui::Button> getVerifyCodeBtn() const { return getVerifyCodeBtn_; }
    std::shared_ptr<platform::ui::Button> gotoNextActionBtn() const { return gotoNextActionBtn_; }
    std::shared_ptr<platform::ui::Button> faceBtn() const { return faceBtn_; }
    const std::vector<std::string>& faceUrlArray() const { return faceUrlArray_; }
    const std::string& registerBackqavAccoutNO() const { return registerBackqavAccoutNO_; }
    bool isCounting() const { return counting_; }

    void getVerifyCodeBtnClick();
    void lgotoNextActionBtnClick();
    void faceBtnClick();
    void protoBtnClick(long tag);
    void backNavItemTapped() override;

    // Table.
    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 4; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 0.01; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 0.01; }

    // Fields.
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    // Small screens (a 640 x 960 mode, or less than 568 points high) lift the form while the code
    // (to y -40) or the password (to y -90) is edited, so the keyboard leaves it visible.
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    static bool isSmallScreen();

    // Services and cells.
    void userRegisterCompletedWithResult(bool result, const std::optional<std::string>& message) override;
    void userRegisterSuccess(bool result, const platform::Value& reply,
        const std::optional<std::string>& code, const std::optional<std::string>& message) override;
    void headAllBtnsInput(platform::ui::Button& sender) override;
    void eyeBtnTouchInput(platform::ui::Button& sender, bool on) override;
    void alertViewDidDismissWithButtonIndex(BBAlertView& alertView, long buttonIndex) override;

protected:
    RegisteViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<RegisteViewController> self();
    void setVerifyCodeBtn(bool enabled);
    void setGtoNextActionBtn(bool enabled);
    void textFieldEditChanged(platform::ui::TextField& field);
    void hideKeybord();
    void moveFormTo(double y);
    void timeChanged(double time);
    void stopCountdown();
    void autoLoginSucceeded(const platform::Value& reply, const std::string& key);
    void autoLoginFailed(const std::string& message);
    void sendRandomWithResult();
    void pushSuccessPage();
    void setSysHeadImage();
    std::string digits() const;

    std::string registeredPhoneNumber_;
    std::shared_ptr<platform::ui::TextField> usernameTextField_;
    std::shared_ptr<platform::ui::TextField> verifyTextField_;
    std::shared_ptr<platform::ui::TextField> passwordTextField_;
    std::shared_ptr<platform::ui::Button> getVerifyCodeBtn_;
    std::shared_ptr<platform::ui::Button> faceBtn_;
    std::shared_ptr<platform::ui::Button> gotoNextActionBtn_;
    std::shared_ptr<platform::ui::View> footerView_;
    std::shared_ptr<platform::ui::Button> plumoraProtoBtn_;
    std::shared_ptr<platform::ui::Button> tessarobazaroProtoBtn_;
    std::shared_ptr<UserRegisterDTO> registerDto_;
    std::shared_ptr<UserNewRegisterService> service_;
    std::shared_ptr<Calculagraph> codeTimer_;
    platform::ObservationToken timeToken_ {};
    std::shared_ptr<ValidateVerifyService> verifyService_;
    std::string registerBackqavAccoutNO_;
    std::vector<std::string> faceUrlArray_;
    std::vector<std::shared_ptr<platform::ui::TableViewCell>> cells_;
    bool counting_ = false;
};
