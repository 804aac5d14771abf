#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/More/BoundPhone/Model/SendSmsService.h"
#include "Src/More/BoundPhone/Model/SetBoundPhoneService.h"
#include "Src/RegisterAndRealName/Service/RegisterServices.h"

#include <memory>
#include <string>

class BoundPhoneGetCodeView;
class SmsCountDown;

// "绑定手机", the code page of binding a phone: validates the typed binding code for the number, then
// binds it; the signed-in record gets the number, and the flow goes back to the personal information
// (or the root) when the user information is complete, else on to completing it. "重新获取" waits 60
// seconds from each appearance. Main thread.
class BoundPhoneGetCodeViewController : public CommonViewController,
                                        public platform::ui::TextFieldDelegate,
                                        public SendSmsServiceDelegate,
                                        public checkValidateVerifyDelegete,
                                        public SetBoundPhoneServiceDelegate {
public:
    static constexpr const char* kClassName = "BoundPhoneGetCodeViewController";
    static std::shared_ptr<BoundPhoneGetCodeViewController> create();
    ~BoundPhoneGetCodeViewController() override;

    const std::string& phoneNumber() const { return phoneNumber_; }
    void setPhoneNumber(std::string number) { phoneNumber_ = std::move(number); }
    const std::shared_ptr<BoundPhoneGetCodeView>& boundPhoneGetCodeView() const { return view_; }

    void buttonPressed(long tag);
    void sendSmsWithResult(bool result, const std::optional<std::string>& message) override;
    void userCheckVerifyValidateWithResult(bool result, const std::optional<std::string>& code,
        const std::optional<std::string>& message) override;
    void setBoundPhoneWithResult(bool result, const std::optional<std::string>& message) override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

protected:
    BoundPhoneGetCodeViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<BoundPhoneGetCodeViewController> self();
    void countDown(int remaining);

    std::string phoneNumber_;
    std::shared_ptr<BoundPhoneGetCodeView> view_;
    std::unique_ptr<SmsCountDown> codeTimer_;
    std::shared_ptr<SendSmsService> getSmsService_;
    std::shared_ptr<ValidateVerifyService> verifyService_;
    std::shared_ptr<SetBoundPhoneService> setBoundPhoneService_;
};
