#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/KeyValueObserving.h"
#include "Platform/UI/TextField.h"
#include "Src/LoginAndUserInfo/View/ResetLoginPasswordCell.h"

#include <memory>
#include <string>

class Calculagraph;
class KVIdentificationCardInputView;

// The steps of a forgotten (or, signed in, a changed-by-SMS) login password: account name, SMS code,
// identity (activated accounts only) and the new password. Each is a grouped table of one row with its
// button in the footer; all server work goes through ResetPasswordService. Main thread.
class ResetLoginPasswordStepPage : public CommonViewController, public platform::ui::TextFieldDelegate {
public:
    const std::shared_ptr<ResetLoginPasswordCell>& inputCell();
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }
    const std::string& userName() const { return userName_; }
    void setUserName(std::string name) { userName_ = std::move(name); }
    virtual void nextBtnPressed() = 0;
    virtual void isButtonCanPressed();

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 50;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    static void recordClick(const char* code);
    // The server's text, or "未知错误" for none or a null-like one.
    static std::string messageOrUnknown(const std::string& message);

protected:
    ResetLoginPasswordStepPage(std::string title, std::string buttonTitle, bool buttonEnabled);
    void viewDidLoad() override;
    virtual void configureCell(ResetLoginPasswordCell& cell) = 0;
    virtual size_t minimumLength() const { return 1; }
    std::shared_ptr<platform::ui::TableView> table_;
    std::string userName_;

private:
    std::string buttonTitle_;
    bool buttonEnabled_;
    std::shared_ptr<ResetLoginPasswordCell> cell_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
};

// Step 1: the account name (handed in by the login page); checks the name, then the bound mobile,
// then the activation, strictly in turn.
class ResetLoginPasswordAccountViewController : public ResetLoginPasswordStepPage {
public:
    static constexpr const char* kClassName = "ResetLoginPasswordAccountViewController";
    static std::shared_ptr<ResetLoginPasswordAccountViewController> create();
    const std::string& bindMobile() const { return bindMobile_; }
    void nextBtnPressed() override;
    void backNavItemTapped() override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 8; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 10; }

protected:
    ResetLoginPasswordAccountViewController();
    void viewDidAppear(bool animated) override;
    void configureCell(ResetLoginPasswordCell& cell) override;

private:
    std::string bindMobile_;
};

// Step 2: the code sent to the bound mobile, with a 60-second resend wait; a good code's one-time
// `randomKey` stays here for step 4.
class ResetLoginPasswordSendMessageViewController : public ResetLoginPasswordStepPage {
public:
    static constexpr const char* kClassName = "ResetLoginPasswordSendMessageViewController";
    static std::shared_ptr<ResetLoginPasswordSendMessageViewController> create();
    ~ResetLoginPasswordSendMessageViewController() override;

    const std::string& mobileNo() const { return mobileNo_; }
    void setMobileNo(std::string mobile) { mobileNo_ = std::move(mobile); }
    bool isactive() const { return isactive_; }
    void setIsactive(bool active) { isactive_ = active; }
    const std::string& randomKey() const { return randomKey_; }
    // "已向<masked>发送短信验证码".
    std::string headerText() const;

    void sendSmsRequestFirst();
    void sendSmsRequest();
    void nextBtnPressed() override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 40; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 10; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;

protected:
    ResetLoginPasswordSendMessageViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void configureCell(ResetLoginPasswordCell& cell) override;
    size_t minimumLength() const override { return 4; }

private:
    void startCountdown();
    void timeChanged(double time);

    std::string mobileNo_;
    bool isactive_ = false;
    std::string randomKey_;
    std::shared_ptr<Calculagraph> codeTimer_;
    platform::ObservationToken timeToken_ {};
};

// Step 3: the holder's ID number, shown 6-8-4, typed on the ID keypad or read by the card camera.
class ResetLoginPasswordIdentityVerificationViewController : public ResetLoginPasswordStepPage {
public:
    static constexpr const char* kClassName = "ResetLoginPasswordIdentityVerificationViewController";
    static std::shared_ptr<ResetLoginPasswordIdentityVerificationViewController> create();
    bool cameraCanClick() const { return cameraCanClick_; }
    void idNoOCR();
    void nextBtnPressed() override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 8; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 10; }
    // An ID number grouped six, eight and four with single blanks.
    static std::string groupedIdNumber(const std::string& text);

protected:
    ResetLoginPasswordIdentityVerificationViewController();
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void configureCell(ResetLoginPasswordCell& cell) override;

private:
    bool cameraCanClick_ = true;
    std::shared_ptr<KVIdentificationCardInputView> keypad_;
};

// Step 4: the new password; on success the account's other sessions end, "新密码设置成功" shows and
// 3 s later the flow returns to the login page (signed out) or the password hub (signed in).
class ResetLoginPasswordViewController : public ResetLoginPasswordStepPage {
public:
    static constexpr const char* kClassName = "ResetLoginPasswordViewController";
    static constexpr const char* kRuleMessage = "新密码为6-20位字母＋数字或符号";
    static constexpr const char* kDoneMessage = "新密码设置成功";
    static std::shared_ptr<ResetLoginPasswordViewController> create();

    const std::string& idNo() const { return idNo_; }
    void setIdNo(std::string idNo) { idNo_ = std::move(idNo); }
    void nextBtnPressed() override;
    void passwordIsDisplayBtnPressed();
    std::string getRandomKey() const;
    void gotoLoginCtr();
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    std::optional<double> heightForHeaderInSection(platform::ui::TableView&, long) override { return 40; }
    std::optional<double> heightForFooterInSection(platform::ui::TableView&, long) override { return 40; }
    std::shared_ptr<platform::ui::View> viewForHeaderInSection(platform::ui::TableView&, long) override;
    std::shared_ptr<platform::ui::View> viewForFooterInSection(platform::ui::TableView&, long) override;

protected:
    ResetLoginPasswordViewController();
    void viewDidAppear(bool animated) override;
    void configureCell(ResetLoginPasswordCell& cell) override;
    size_t minimumLength() const override { return 6; }

private:
    std::string idNo_;
};
