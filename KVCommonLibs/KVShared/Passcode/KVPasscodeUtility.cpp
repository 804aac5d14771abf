#include "KVCommonLibs/KVShared/Passcode/KVPasscodeUtility.h"

#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeField.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"

using namespace platform;

std::shared_ptr<KVPasscodeUtility> KVPasscodeUtility::simplePasscodeView()
{
    return initWithPasscodeType(0);
}

std::shared_ptr<KVPasscodeUtility> KVPasscodeUtility::complexPasscodeView()
{
    return initWithPasscodeType(1);
}

std::shared_ptr<KVPasscodeUtility> KVPasscodeUtility::initWithPasscodeType(long type)
{
    std::shared_ptr<KVPasscodeUtility> popup(new KVPasscodeUtility(type == 0 ? 0 : 1));
    popup->setsubViews();
    return popup;
}

KVPasscodeUtility::KVPasscodeUtility(long type)
    : View(ui::Screen::mainScreen().bounds())
    , type_(type)
{
}

void KVPasscodeUtility::setsubViews()
{
    const auto screen = bounds();
    std::weak_ptr<KVPasscodeUtility> weak = std::static_pointer_cast<KVPasscodeUtility>(shared_from_this());
    bgView_ = ui::View::create(screen);
    bgView_->setBackgroundColor(gfx::Color::blackColor());
    bgView_->setAlpha(0.8);
    addSubview(bgView_);

    const double height = type_ == 0 ? 145 : 189;
    contentView_ = ui::View::create(
        { { (screen.size.width - kContentViewWidth) / 2, (screen.size.height - 200) / 2 - 80 },
            { kContentViewWidth, height } });
    contentView_->setBackgroundColor(gfx::Color::fromHex(0xF8F8F8));
    contentView_->layer().setCornerRadius(8);
    addSubview(contentView_);

    closeButton_ = ui::Button::create({ { 0, 0 }, { 50, 50 } });
    if (auto image = gfx::Image::imageNamed("passcode_close"))
        closeButton_->setImage(image);
    else {
        closeButton_->setTitle(std::string("×"));
        closeButton_->setTitleColor(gfx::Color::fromHex(0x666666));
    }
    closeButton_->setAccessibilityIdentifier("passcode_close");
    closeButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->onCloseBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    contentView_->addSubview(closeButton_);

    titleLabel_ = ui::Label::create({ { 50, 0 }, { kContentViewWidth - 100, 50 } });
    titleLabel_->setText(type_ == 0 ? kSimpleTitle : kComplexTitle);
    titleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    titleLabel_->setTextColor(gfx::Color::fromHex(0x999999));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    contentView_->addSubview(titleLabel_);

    lineView_ = ui::View::create({ { 15, 50 }, { kContentViewWidth - 30, 1 } });
    lineView_->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    contentView_->addSubview(lineView_);

    pcodeFeild_ = KVPasscodeField::initWithType(type_);
    pcodeFeild_->setFrame({ { (kContentViewWidth - KVPasscodeField::kWidth) / 2, 51 + 25 },
        { KVPasscodeField::kWidth, KVPasscodeField::kHeight } });
    pcodeFeild_->addTarget(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->passcodeFieldTextDidChanged(sender);
        },
        ui::ControlEventEditingChanged);
    contentView_->addSubview(pcodeFeild_);

    if (type_ != 0) {
        confirmButton_ = ui::Button::create({ { 0, 145 }, { kContentViewWidth, 44 } });
        confirmButton_->setBackgroundColor(gfx::Color::whiteColor());
        confirmButton_->setTitle(std::string("确认"));
        confirmButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
        confirmButton_->setTitleColor(gfx::Color::fromHex(0x228FFF));
        confirmButton_->setTitleColor(gfx::Color::fromHex(0xCCCCCC), ui::ControlStateHighlighted);
        confirmButton_->setTitleColor(gfx::Color::fromHex(0xCCCCCC), ui::ControlStateDisabled);
        confirmButton_->setEnabled(false);
        confirmButton_->addAction(
            [weak](ui::Control&) {
                if (auto self = weak.lock())
                    self->onConfirmBtnClicked();
            },
            ui::ControlEventTouchUpInside);
        contentView_->addSubview(confirmButton_);
    }
    setHidden(true);
}

void KVPasscodeUtility::passcodeFieldTextDidChanged(ui::Control& sender)
{
    auto* field = dynamic_cast<ui::TextField*>(&sender);
    if (!field)
        return;
    const long length = Text::length(field->text());
    if (type_ == 0) {
        auto delegate = passcodeDelegate();
        if (length == static_cast<long>(KVPasscodeField::kMaximumLength) && delegate
            && delegate->respondsToSimplePasscodeDidEndInput())
            delegate->simplePasscodeDidEndInput(pcodeFeild_->passcode());
        return;
    }
    confirmButton_->setEnabled(length >= static_cast<long>(KVPasscodeField::kMaximumLength));
}

void KVPasscodeUtility::onConfirmBtnClicked()
{
    auto delegate = passcodeDelegate();
    if (delegate && delegate->respondsToComplexPasscodeDidEndInput())
        delegate->complexPasscodeDidEndInput(pcodeFeild_->passcode());
}

void KVPasscodeUtility::onCloseBtnClicked()
{
    dismiss();
    auto delegate = passcodeDelegate();
    if (delegate && delegate->respondsToCloseBtnClicked())
        delegate->closeBtnClicked(*closeButton_);
}

void KVPasscodeUtility::show()
{
    showInView(KVPasscodeView::tabBarHostView());
}

void KVPasscodeUtility::showInView(const std::shared_ptr<ui::View>& view)
{
    if (isAnimatiing_ || !view)
        return;
    isAnimatiing_ = true;
    view->addSubview(sharedView());
    bgView_->setAlpha(0.1);
    const auto place = contentView_->frame();
    auto below = place;
    below.origin.y += place.size.height;
    contentView_->setFrame(below);
    setHidden(false);
    pcodeFeild_->passcodeFieldWillShow();
    std::weak_ptr<KVPasscodeUtility> weak = std::static_pointer_cast<KVPasscodeUtility>(shared_from_this());
    ui::View::animateWithDuration(
        0.2,
        [weak, place] {
            if (auto self = weak.lock()) {
                self->bgView_->setAlpha(0.8);
                self->contentView_->setFrame(place);
            }
        },
        [weak](bool) {
            if (auto self = weak.lock())
                self->isAnimatiing_ = false;
        });
}

void KVPasscodeUtility::dismiss()
{
    if (isAnimatiing_)
        return;
    isAnimatiing_ = true;
    pcodeFeild_->passcodeFieldWillDismiss();
    const auto place = contentView_->frame();
    auto below = place;
    below.origin.y += place.size.height;
    auto self = std::static_pointer_cast<KVPasscodeUtility>(shared_from_this());
    ui::View::animateWithDuration(
        0.2,
        [self, below] {
            self->setAlpha(0.2);
            self->bgView_->setAlpha(0);
            self->contentView_->setFrame(below);
        },
        [self, place](bool) {
            self->contentView_->setFrame(place);
            self->setHidden(true);
            self->setAlpha(1);
            self->bgView_->setAlpha(0.8);
            self->pcodeFeild_->passcodeFieldDidDismiss();
            self->removeFromSuperview();
            self->isAnimatiing_ = false;
            if (self->confirmButton_)
                self->confirmButton_->setEnabled(false);
        });
}
