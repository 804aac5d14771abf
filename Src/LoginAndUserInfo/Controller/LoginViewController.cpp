#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVCookiesManager.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"

namespace ui = platform::ui;
namespace gfx = platform::gfx;
using platform::NotificationCenter;
using platform::Value;

std::shared_ptr<LoginViewController> LoginViewController::create()
{
    return std::shared_ptr<LoginViewController>(new LoginViewController());
}

LoginViewController::LoginViewController()
{
    setPageTitle("登录");
}

void LoginViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto root = view();
    const double width = root->bounds().size.width;

    auto title = ui::Label::create({ { 20, 80 }, { width - 40, 30 } });
    title->setText("登录");
    title->setFont(gfx::Font::boldSystemFontOfSize(20));
    title->setTextAlignment(gfx::TextAlignment::Center);
    root->addSubview(title);

    usernameTextField_ = ui::TextField::create({ { 20, 140 }, { width - 40, 44 } });
    usernameTextField_->setPlaceholder("手机号/邮箱");
    usernameTextField_->setAccessibilityIdentifier("login.username");
    usernameTextField_->setBackgroundColor(gfx::Color::whiteColor());
    root->addSubview(usernameTextField_);

    passwordTextField_ = ui::TextField::create({ { 20, 194 }, { width - 40, 44 } });
    passwordTextField_->setPlaceholder("登录密码");
    passwordTextField_->setSecureTextEntry(true);
    passwordTextField_->setAccessibilityIdentifier("login.password");
    passwordTextField_->setBackgroundColor(gfx::Color::whiteColor());
    root->addSubview(passwordTextField_);

    messageLabel_ = ui::Label::create({ { 20, 244 }, { width - 40, 36 } });
    messageLabel_->setFont(gfx::Font::systemFontOfSize(13));
    messageLabel_->setTextColor(gfx::Color::fromHex(0xE8541E));
    messageLabel_->setNumberOfLines(2);
    messageLabel_->setAccessibilityIdentifier("login.message");
    root->addSubview(messageLabel_);

    std::weak_ptr<LoginViewController> weak
        = std::static_pointer_cast<LoginViewController>(sharedController());
    loginButton_ = ui::Button::create({ { 20, 290 }, { width - 40, 44 } });
    loginButton_->setTitle(std::string(kLoginButtonTitle));
    loginButton_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    loginButton_->setAccessibilityIdentifier("login.submit");
    loginButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->login();
        },
        ui::ControlEventTouchUpInside);
    root->addSubview(loginButton_);

    closeButton_ = ui::Button::create({ { width - 64, 24 }, { 54, 36 } });
    closeButton_->setTitle(std::string("关闭"));
    closeButton_->setTitleColor(gfx::Color::darkGrayColor());
    closeButton_->setAccessibilityIdentifier("login.close");
    closeButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->close();
        },
        ui::ControlEventTouchUpInside);
    root->addSubview(closeButton_);
}

std::string LoginViewController::errorMessage() const
{
    return messageLabel_ ? messageLabel_->text() : std::string();
}

void LoginViewController::unfreezeAccount(const Value& appealData)
{
    unfreezeAppealData_ = appealData;
}

void LoginViewController::login()
{
    if (loggingIn_)
        return;
    (void)view();
    const std::string name = usernameTextField_->text();
    const std::string password = passwordTextField_->text();
    if (name.empty() || password.empty()) {
        onLoginFailed(name.empty() ? "请输入登录名" : "请输入登录密码");
        return;
    }
    // A new sign-in starts from no cookies and no remembered token.
    KVCookiesManager::clearAppCookies();
    Config::currentConfig().setHasAutoLoginToken(false);
    loggingIn_ = true;
    auto self = std::static_pointer_cast<LoginViewController>(sharedController());
    displayOverFlowActivityView(self);
    std::weak_ptr<LoginViewController> weak = self;
    KVPassportLoginService::beginPassportLoginWithUsername(
        name, password, std::nullopt, "", "",
        [weak](const Value&) {
            if (auto page = weak.lock())
                page->onLoginSucceeded();
        },
        [weak](long, const std::string& message, const std::optional<Value>&) {
            if (auto page = weak.lock())
                page->onLoginFailed(message);
        });
}

void LoginViewController::onLoginSucceeded()
{
    loggingIn_ = false;
    auto self = std::static_pointer_cast<LoginViewController>(sharedController());
    removeOverFlowActivityView(self);
    if (passwordTextField_)
        passwordTextField_->setText("");
    auto finish = loginFinshedBlock_;
    dismissViewControllerAnimated(true, [finish] {
        if (finish)
            finish(true);
        NotificationCenter::defaultCenter().post(
            kLoginOKMessage, nullptr, Value::dictionary({ { "LoginSuccessType", kLoginSuccessTypePage } }));
    });
}

void LoginViewController::onLoginFailed(const std::string& message)
{
    loggingIn_ = false;
    removeOverFlowActivityView(std::static_pointer_cast<LoginViewController>(sharedController()));
    if (messageLabel_)
        messageLabel_->setText(message);
}

void LoginViewController::close()
{
    auto cancel = loginCancelBlock_;
    dismissViewControllerAnimated(true, [cancel] {
        if (cancel)
            cancel();
    });
}
