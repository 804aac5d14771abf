#include "Src/CardManagement/View/PasswordAlertView.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

namespace {

// One overlay window serves every alert of the process, with the window that was key before it.
struct PasswordAlertWindows {
    std::shared_ptr<ui::ApplicationWindow> overlay;
    std::weak_ptr<ui::ApplicationWindow> previous;
};

PasswordAlertWindows& passwordAlertWindows()
{
    static PasswordAlertWindows windows;
    return windows;
}

constexpr unsigned kPasswordAlertBlue = 0x228FFF;
constexpr unsigned kPasswordAlertGrey = 0xCACACA;

} // namespace

std::shared_ptr<PasswordAlertView> PasswordAlertView::initWithFrame(const gfx::Rect& frame)
{
    auto alert = std::shared_ptr<PasswordAlertView>(new PasswordAlertView(frame));
    alert->build();
    alert->setType(1);
    return alert;
}

PasswordAlertView::PasswordAlertView(const gfx::Rect& frame)
    : View(frame)
{
}

PasswordAlertView::~PasswordAlertView() = default;

void PasswordAlertView::build()
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    auto dim = ui::View::create({ { 0, 0 }, screen });
    dim->setBackgroundColor(gfx::Color::colorWithWhite(0, 0.6));
    addSubview(dim);
    alertView_ = ui::View::create(
        { { (screen.width - 300) / 2, screen.height <= 480 ? 110.0 : 200.0 }, { 300, 145 } });
    alertView_->setBackgroundColor(gfx::Color::whiteColor());
    alertView_->layer().setCornerRadius(6);
    backImageView_ = ui::ImageView::create({ { 0, 0 }, { 300, 145 } });
    backImageView_->setImage(gfx::Image::imageNamed("dialog_bg"));
    alertView_->addSubview(backImageView_);
    myTitleLabel_ = ui::Label::create({ { 0, 10 }, { 300, 30 } });
    myTitleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    myTitleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    myTitleLabel_->setTextColor(gfx::Color::blackColor());
    myTitleLabel_->setText(std::string(kPasswordTitle));
    alertView_->addSubview(myTitleLabel_);
    messageLabel_ = ui::Label::create({ { 0, 35 }, { 300, 25 } });
    messageLabel_->setTextAlignment(gfx::TextAlignment::Center);
    messageLabel_->setFont(gfx::Font::systemFontOfSize(14));
    messageLabel_->setTextColor(gfx::Color::lightGrayColor());
    messageLabel_->setText(std::string(kHint));
    alertView_->addSubview(messageLabel_);
    textField1_ = ui::TextField::create({ { 30, 65 }, { 240, 30 } });
    textField1_->setSecureTextEntry(true);
    textField1_->setFont(gfx::Font::systemFontOfSize(14));
    textField1_->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    textField1_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    textField1_->setKeyboardType(ui::KeyboardType::ASCIICapable);
    textField1_->setAccessibilityIdentifier("unbind.password");
    textField1_->setHidden(true);
    alertView_->addSubview(textField1_);
    std::weak_ptr<PasswordAlertView> weak = std::static_pointer_cast<PasswordAlertView>(sharedView());
    textField1_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(
        std::static_pointer_cast<PasswordAlertView>(sharedView())));
    auto button = [&](double x, const char* title, const char* normal, const char* pressed) {
        auto made = ui::Button::create({ { x, 100 }, { 150, 45 } }, ui::ButtonType::Custom);
        made->setTitle(std::string(title));
        made->titleLabel()->setFont(gfx::Font::systemFontOfSize(18));
        made->setTitleColor(gfx::Color::fromHex(kPasswordAlertBlue));
        made->setBackgroundImage(gfx::Image::imageNamed(normal));
        made->setBackgroundImage(gfx::Image::imageNamed(pressed), ui::ControlStateHighlighted);
        made->setTitleEdgeInsets({ 3, 0, 0, 0 });
        alertView_->addSubview(made);
        return made;
    };
    myCancelButton_ = button(0, "取 消", "dialog_button_left", "dialog_button_pressed_left");
    myCancelButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->cancelButtonClick();
        },
        ui::ControlEventTouchUpInside);
    unbindButton_ = button(150, "确 定", "dialog_button_right", "dialog_button_pressed_right");
    unbindButton_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->unbindButtonClick();
        },
        ui::ControlEventTouchUpInside);
    // A hairline between the panel's text and its buttons, and between the buttons.
    auto line = ui::View::create({ { 0, 100 }, { 300, 0.5 } });
    line->setBackgroundColor(gfx::Color::fromHex(0xDDDDDD));
    alertView_->addSubview(line);
    auto split = ui::View::create({ { 150, 100 }, { 0.5, 45 } });
    split->setBackgroundColor(gfx::Color::fromHex(0xDDDDDD));
    alertView_->addSubview(split);
    setConfirmEnabled(false);
    addSubview(alertView_);
}

void PasswordAlertView::setConfirmEnabled(bool enabled)
{
    unbindButton_->setEnabled(enabled);
    unbindButton_->setTitleColor(gfx::Color::fromHex(enabled ? kPasswordAlertBlue : kPasswordAlertGrey));
    unbindButton_->setTitleColor(gfx::Color::fromHex(kPasswordAlertGrey), ui::ControlStateDisabled);
}

void PasswordAlertView::setType(unsigned long type)
{
    type_ = type;
    if (type == 0) {
        textField1_->setHidden(false);
        messageLabel_->setHidden(false);
        myTitleLabel_->setText(std::string(kPasswordTitle));
        setConfirmEnabled(false);
    } else if (type == 1) {
        textField1_->setHidden(true);
        messageLabel_->setHidden(true);
        myTitleLabel_->setText(std::string(kConfirmTitle));
        setConfirmEnabled(true);
    } else {
        textField1_->setHidden(true);
        unbindButton_->setTitleColor(gfx::Color::fromHex(kPasswordAlertBlue));
    }
    resizeSubviews();
}

void PasswordAlertView::resizeSubviews()
{
    auto frame = myTitleLabel_->frame();
    frame.origin.y = messageLabel_->isHidden() ? 30 : 10;
    myTitleLabel_->setFrame(frame);
}

bool PasswordAlertView::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const long length = Text::length(Text::replacingCharacters(field.text(), range, replacement));
    if (length > 20)
        return false;
    setConfirmEnabled(length >= 6);
    return true;
}

bool PasswordAlertView::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void PasswordAlertView::clearPassword()
{
    textField1_->setText(std::string());
    if (type_ == 0)
        setConfirmEnabled(false);
}

bool PasswordAlertView::isShown() const
{
    auto& windows = passwordAlertWindows();
    return windows.overlay && superview().get() == windows.overlay.get();
}

void PasswordAlertView::showInScreen()
{
    auto& windows = passwordAlertWindows();
    if (!windows.overlay) {
        auto& application = ui::Application::shared();
        const auto all = application.windows();
        windows.previous = all.empty() ? application.keyWindow() : all.front();
        windows.overlay = ui::ApplicationWindow::create(ui::Screen::mainScreen().bounds());
        windows.overlay->setWindowLevel(ui::WindowLevelStatusBar + 1);
        windows.overlay->setBackgroundColor(gfx::Color::clearColor());
        windows.overlay->makeKeyAndVisible();
    }
    clearPassword();
    alertView_->setAlpha(0);
    auto panel = alertView_;
    ui::View::animateWithDuration(1.0, 0, ui::AnimationOptionCurveEaseOut, [panel] { panel->setAlpha(1); });
    windows.overlay->addSubview(std::static_pointer_cast<PasswordAlertView>(sharedView()));
}

void PasswordAlertView::dismissInScreen()
{
    if (textField1_->isFirstResponder())
        textField1_->resignFirstResponder();
    auto& windows = passwordAlertWindows();
    if (auto previous = windows.previous.lock())
        previous->makeKeyAndVisible();
    removeFromSuperview();
    if (windows.overlay) {
        windows.overlay->setHidden(true);
        windows.overlay.reset();
    }
    alertView_->setAlpha(1);
}

void PasswordAlertView::cancelButtonClick()
{
    auto keep = std::static_pointer_cast<PasswordAlertView>(sharedView());
    if (auto target = alertDelegate.lock())
        target->cancelButtonDelegateMethod(*this);
    dismissInScreen();
}

void PasswordAlertView::unbindButtonClick()
{
    auto keep = std::static_pointer_cast<PasswordAlertView>(sharedView());
    if (auto target = alertDelegate.lock())
        target->okButtonDelegateMethod(*this);
    dismissInScreen();
}
