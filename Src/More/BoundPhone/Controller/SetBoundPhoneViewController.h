#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/More/BoundPhone/Model/SendSmsService.h"

#include <memory>
#include <string>

class SetBoundPhoneView;

// "绑定手机", the number page of binding a phone to an account without one: the eleventh digit (13
// characters with the blanks) enables "获取验证码", which sends a binding code to the number and
// opens the code page. As the first page of a flow presented modally, Back closes the flow. Main
// thread.
class SetBoundPhoneViewController : public CommonViewController,
                                    public platform::ui::TextFieldDelegate,
                                    public SendSmsServiceDelegate {
public:
    static constexpr const char* kClassName = "SetBoundPhoneViewController";
    static std::shared_ptr<SetBoundPhoneViewController> create();

    const std::shared_ptr<SetBoundPhoneView>& setBoundPhoneView() const { return view_; }
    void getVerifyCode();
    void sendSmsWithResult(bool result, const std::optional<std::string>& message) override;
    void backNavItemTapped() override;

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldClear(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

protected:
    SetBoundPhoneViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<SetBoundPhoneViewController> self();
    const std::shared_ptr<SendSmsService>& sendSmsService();

    std::shared_ptr<SetBoundPhoneView> view_;
    std::shared_ptr<SendSmsService> sendSmsService_;
};
