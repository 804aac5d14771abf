#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"

#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeField.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/ViewController.h"

using namespace platform;

std::shared_ptr<KVPasscodeView> KVPasscodeView::simplePasscodeView()
{
    return initWithPasscodeType(0);
}

std::shared_ptr<KVPasscodeView> KVPasscodeView::complexPasscodeView()
{
    return initWithPasscodeType(1);
}

std::shared_ptr<KVPasscodeView> KVPasscodeView::initWithPasscodeType(long type)
{
    std::shared_ptr<KVPasscodeView> sheet(new KVPasscodeView(type == 0 ? 0 : 1));
    sheet->setupsubViews();
    return sheet;
}

KVPasscodeView::KVPasscodeView(long type)
    : KVPasscodePanel(type)
{
}

std::shared_ptr<ui::View> KVPasscodeView::tabBarHostView()
{
    auto& application = ui::Application::shared();
    for (const auto& window : application.windows()) {
        auto root = window ? window->rootViewController() : nullptr;
        if (std::dynamic_pointer_cast<ui::TabBarController>(root))
            return root->view();
    }
    auto key = application.keyWindow();
    if (key && key->rootViewController())
        return key->rootViewController()->view();
    return nullptr;
}

void KVPasscodeView::setupsubViews()
{
    const auto screen = bounds();
    std::weak_ptr<KVPasscodeView> weak = std::static_pointer_cast<KVPasscodeView>(shared_from_this());

    addDimmedBackground();

    contentView_
        = ui::View::create({ { 0, screen.size.height - kPanelHeight }, { screen.size.width, kPanelHeight } });
    contentView_->setBackgroundColor(gfx::Color::fromHex(0xF8F8F8));
    addSubview(contentView_);

    titleView_ = ui::View::create({ { 0, 0 }, { screen.size.width, 50 } });
    titleView_->setBackgroundColor(gfx::Color::whiteColor());
    titleView_->layer().setBorderWidth(1);
    titleView_->layer().setBorderColor(gfx::Color::fromHex(0xDDDDDD));
    contentView_->addSubview(titleView_);

    backButton_ = makeCloseButton([weak] {
        if (auto self = weak.lock())
            self->onBackBtnClicked();
    });
    titleView_->addSubview(backButton_);

    titleLabel_ = ui::Label::create({ { screen.size.width / 2 - 100, 0 }, { 200, 50 } });
    titleLabel_->setText(kTitle);
    titleLabel_->setFont(gfx::Font::systemFontOfSize(17));
    titleLabel_->setTextColor(gfx::Color::fromHex(0x353D44));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    titleView_->addSubview(titleLabel_);

    findPwdButton_ = ui::Button::create();
    findPwdButton_->setTitle(std::string(kFindTitle));
    findPwdButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    findPwdButton_->setTitleColor(gfx::Color::fromHex(0x666666));
    const double findWidth = findPwdButton_->titleLabel()->sizeThatFits({ 200, 50 }).width;
    findPwdButton_->setFrame({ { screen.size.width - 14 - findWidth, 0 }, { findWidth, 50 } });
    findPwdButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->onFindPwdBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    titleView_->addSubview(findPwdButton_);

    pcodeFeild_ = KVPasscodeField::initWithType(type_);
    pcodeFeild_->setFrame({ { (screen.size.width - KVPasscodeField::kWidth) / 2, 50 + 30 },
        { KVPasscodeField::kWidth, KVPasscodeField::kHeight } });
    pcodeFeild_->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->passcodeFieldTextDidChanged(sender);
        },
        ui::ControlEventEditingChanged);
    pcodeFeild_->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->passcodeFieldTextDidEndOnExit(sender);
        },
        ui::ControlEventEditingDidEndOnExit);
    contentView_->addSubview(pcodeFeild_);
    setHidden(true);
}

void KVPasscodeView::passcodeFieldTextDidChanged(ui::Control& sender)
{
    auto* field = dynamic_cast<ui::TextField*>(&sender);
    if (!field || type_ != 0)
        return;
    if (Text::length(field->text()) != static_cast<long>(KVPasscodeField::kMaximumLength))
        return;
    reportSimplePasscode();
}

void KVPasscodeView::passcodeFieldTextDidEndOnExit(ui::Control& sender)
{
    auto* field = dynamic_cast<ui::TextField*>(&sender);
    if (!field || type_ != 1)
        return;
    if (Text::length(field->text()) < static_cast<long>(KVPasscodeField::kMaximumLength)) {
        presentSheet(sharedView(), kShortPasswordTip);
        return;
    }
    reportComplexPasscode();
}

void KVPasscodeView::onBackBtnClicked()
{
    auto delegate = passcodeDelegate();
    if (delegate && delegate->respondsToCloseBtnClicked()) {
        delegate->closeBtnClicked(*backButton_);
        return;
    }
    dismissAnimated(true, 0.2, nullptr);
}

void KVPasscodeView::onFindPwdBtnClicked()
{
    auto delegate = passcodeDelegate();
    if (delegate && delegate->respondsToFindPwdBtnClicked())
        delegate->findPwdBtnClicked(*findPwdButton_);
}

void KVPasscodeView::show()
{
    showInView(tabBarHostView(), true);
}

void KVPasscodeView::showInView(const std::shared_ptr<ui::View>& view, bool animated)
{
    if (!attachTo(view))
        return;
    if (animated) {
        slideIn();
        return;
    }
    bgView_->setAlpha(0.8);
    setHidden(false);
    pcodeFeild_->passcodeFieldWillShow();
    isAnimatiing_ = false;
}

void KVPasscodeView::dismissAnimated(bool animated, double duration, std::function<void(bool)> completion)
{
    if (isAnimatiing_)
        return;
    if (animated) {
        slideOut(duration, std::move(completion));
        return;
    }
    pcodeFeild_->passcodeFieldWillDismiss();
    auto keep = sharedView();
    finishDismiss();
    if (completion)
        completion(true);
}

void KVPasscodeView::clearPasscodeTextFeild()
{
    pcodeFeild_->clearPasscode();
}
