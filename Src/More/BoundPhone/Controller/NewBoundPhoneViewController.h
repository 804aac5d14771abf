#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/More/BoundPhone/Model/SendSmsService.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
}
class KVPatternTextField;
class SmsCountDown;

// "新绑定手机校验", the last step of the bound-phone change: the new number (refused when it is the
// current one, over the accounts-per-phone limit for an e-mail login name, or another account's login
// name for a phone login name), its binding code, then the update with the change key of the earlier
// check. A phone login name becomes the new number and the user signs in again; an e-mail login name
// returns to the login-security page. Without a change key, or when the server says it expired, the
// change starts again from its entry page. Main thread.
class NewBoundPhoneViewController : public CommonViewController,
                                    public platform::ui::TextFieldDelegate,
                                    public SendSmsServiceDelegate {
public:
    static constexpr const char* kClassName = "NewBoundPhoneViewController";
    static constexpr const char* kSamePhoneText = "输入手机号码与当前绑定的手机号码一致，请重新输入。";
    static constexpr const char* kPhoneChangedText = "绑定手机已更改成功，请重新登录";
    static constexpr const char* kEmailChangedText = "绑定手机已更改成功";
    static std::shared_ptr<NewBoundPhoneViewController> create();
    ~NewBoundPhoneViewController() override;

    const std::string& randomKeyStr() const { return randomKeyStr_; }
    void setRandomKeyStr(std::string key) { randomKeyStr_ = std::move(key); }
    const std::shared_ptr<KVPatternTextField>& phoneTextFld() const { return phoneTextFld_; }
    const std::shared_ptr<platform::ui::TextField>& verifyCodeTextFld() const { return verifyCodeTextFld_; }
    const std::shared_ptr<platform::ui::Button>& verifyBtn() const { return verifyBtn_; }
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }
    // The new phone: the field's text without blanks.
    std::string newPhone() const;

    void getVerifyBtnPressed();
    void verifyBtnPressed();
    void sendSmsWithResult(bool result, const std::optional<std::string>& message) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 288;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    NewBoundPhoneViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<NewBoundPhoneViewController> self();
    void buildCell();
    void phoneFldEditingChange();
    void codeFldEditingChange();
    void countDown(int remaining);
    void restartFromEntry();
    void onUpdated(bool phoneLogin);

    std::string randomKeyStr_;
    std::shared_ptr<platform::ui::TableViewCell> cell_;
    std::shared_ptr<KVPatternTextField> phoneTextFld_;
    std::shared_ptr<platform::ui::TextField> verifyCodeTextFld_;
    std::shared_ptr<platform::ui::Button> verifyBtn_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
    std::shared_ptr<SendSmsService> getSmsService_;
    std::unique_ptr<SmsCountDown> codeTimer_;
};
