#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/More/BoundPhone/Model/SendSmsService.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui
class SmsCountDown;

// The SMS check before the bound phone changes, of a phone the user controls: titled
// "当前绑定手机校验" it checks the bound phone, titled "银行卡验证" the phone reserved at the bank
// (`mobileNo`). A code goes out as the page loads; the validated code's change key goes to the
// new-phone page and nowhere else. Main thread.
class CurrentBoundPhoneViewController : public CommonViewController,
                                        public platform::ui::TextFieldDelegate,
                                        public SendSmsServiceDelegate {
public:
    static constexpr const char* kClassName = "CurrentBoundPhoneViewController";
    static std::shared_ptr<CurrentBoundPhoneViewController> create();
    ~CurrentBoundPhoneViewController() override;

    const std::string& mobileNo() const { return mobileNo_; }
    void setMobileNo(std::string mobile) { mobileNo_ = std::move(mobile); }
    // The phone the code goes to.
    std::string targetPhone() const;

    const std::shared_ptr<platform::ui::TextField>& verifyCodeTextFld() const { return verifyCodeTextFld_; }
    const std::shared_ptr<platform::ui::Button>& verifyBtn() const { return verifyBtn_; }
    const std::shared_ptr<platform::ui::Button>& nextBtn() const { return nextBtn_; }
    const std::shared_ptr<platform::ui::Label>& hintLabel() const { return hintLabel_; }

    void getVerifyBtnPressed();
    void verifyBtnPressed();
    void sendSmsWithResult(bool result, const std::optional<std::string>& message) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    long numberOfSectionsInTableView(platform::ui::TableView&) override { return 1; }
    long numberOfRowsInSection(platform::ui::TableView&, long) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 258;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    CurrentBoundPhoneViewController() = default;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    std::shared_ptr<CurrentBoundPhoneViewController> self();
    void buildCell();
    void sendCode();
    void countDown(int remaining);

    std::string mobileNo_;
    std::shared_ptr<platform::ui::TableViewCell> cell_;
    std::shared_ptr<platform::ui::TextField> verifyCodeTextFld_;
    std::shared_ptr<platform::ui::Button> verifyBtn_;
    std::shared_ptr<platform::ui::Button> nextBtn_;
    std::shared_ptr<platform::ui::Label> hintLabel_;
    std::shared_ptr<SendSmsService> getSmsService_;
    std::unique_ptr<SmsCountDown> codeTimer_;
};
