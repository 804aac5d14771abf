#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"

#include <memory>

class ReverseRegisterService;

namespace platform::ui {
class Label;
}

// "绑定巴扎罗账号": binds the shopping-site e-mail to the signed-in wallet account. The web container
// presents it in a flow navigation controller whose trust-login delegate hears YES after a binding
// (the page then reloads, now bound) or NO after the back button. Main thread.
class BindingBazaroAccountViewController : public CommonViewController,
                                           public platform::ui::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "BindingBazaroAccountViewController";
    static constexpr const char* kTooLong = "最多输入100位";
    static constexpr const char* kBadEmail = "输入邮箱格式不正确，请重新输入。";
    static std::shared_ptr<BindingBazaroAccountViewController> create();
    // The web container opens the page by its class name when a trust login finds no bound account:
    // registered at launch, over the named stand-in.
    static void registerClass();

    const std::shared_ptr<platform::ui::TextField>& emailTextField() const { return emailTextField_; }
    const std::shared_ptr<platform::ui::Button>& submitButton() const { return submitButton_; }
    const std::shared_ptr<ReverseRegisterService>& reverseService();

    void submitButtonPressed();
    void testEditingChanged();
    void autoLoginToGetQavAccount();
    void backNavItemTapped() override;
    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

protected:
    BindingBazaroAccountViewController();
    void viewDidLoad() override;

private:
    void finish(bool result);

    std::shared_ptr<platform::ui::TextField> emailTextField_;
    std::shared_ptr<platform::ui::Button> submitButton_;
    std::shared_ptr<platform::ui::Label> promptLabel_;
    std::shared_ptr<ReverseRegisterService> reverseService_;
};
