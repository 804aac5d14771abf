/*
 * Builds a passcode card on top of the panel's sliding and reporting, and decides when a passcode
 * counts as finished. Typing reaches passcodeFieldTextDidChanged through the inner text field's
 * editing event: the simple kind reports straight away at six characters, while the complex kind
 * just switches the confirm button, whose tap reports. Showing goes through attachTo and slideIn,
 * dismissing through slideOut.
 */
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeUtility.h"

#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeField.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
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
    // Any type other than 0 becomes 1, so 7 gives a complex pop-up. The layout follows as a second
    // step because setsubViews() calls shared_from_this().
    std::shared_ptr<KVPasscodeUtility> popup(new KVPasscodeUtility(type == 0 ? 0 : 1));
    popup->setsubViews();
    return popup;
}

KVPasscodeUtility::KVPasscodeUtility(long type)
    : KVPasscodePanel(type)
{
}

void KVPasscodeUtility::setsubViews()
{
    const auto screen = bounds();
    std::weak_ptr<KVPasscodeUtility> weak = std::static_pointer_cast<KVPasscodeUtility>(shared_from_this());
    // The backdrop is added before the card so that it lies behind it.
    addDimmedBackground();

    // The simple card is the 51 points of header and line, 25 of space, the 44-point field and 25
    // more: 145. The complex card adds the 44-point confirm button below, from y 145, giving 189.
    const double height = type_ == 0 ? 145 : 189;
    // On a 375 x 667 screen the card starts at x 37.5 and y 233.5 - 80 = 153.5. The 200 is a fixed
    // figure, not the card's height, so both kinds have the same top edge.
    contentView_ = ui::View::create(
        { { (screen.size.width - kContentViewWidth) / 2, (screen.size.height - 200) / 2 - 80 },
            { kContentViewWidth, height } });
    contentView_->setBackgroundColor(gfx::Color::fromHex(0xF8F8F8));
    contentView_->layer().setCornerRadius(8);
    addSubview(contentView_);

    closeButton_ = makeCloseButton([weak] {
        if (auto self = weak.lock())
            self->onCloseBtnClicked();
    });
    contentView_->addSubview(closeButton_);

    // Leaving 50 points free on both sides clears the close button and keeps the title centred on
    // the card.
    titleLabel_ = ui::Label::create({ { 50, 0 }, { kContentViewWidth - 100, 50 } });
    titleLabel_->setText(type_ == 0 ? kSimpleTitle : kComplexTitle);
    titleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    titleLabel_->setTextColor(gfx::Color::fromHex(0x999999));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    contentView_->addSubview(titleLabel_);

    lineView_ = ui::View::create({ { 15, 50 }, { kContentViewWidth - 30, 1 } });
    lineView_->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    contentView_->addSubview(lineView_);

    // The field is 270 wide in a 300-point card, so it starts at x 15, in line with the separator.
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
    // The pop-up stays hidden until slideIn reveals it.
    setHidden(true);
}

void KVPasscodeUtility::passcodeFieldTextDidChanged(ui::Control& sender)
{
    auto* field = dynamic_cast<ui::TextField*>(&sender);
    if (!field)
        return;
    const long length = Text::length(field->text());
    // The simple kind must return here, since it has no confirm button and confirmButton_ is null.
    if (type_ == 0) {
        if (length == static_cast<long>(KVPasscodeField::kMaximumLength))
            reportSimplePasscode();
        return;
    }
    confirmButton_->setEnabled(length >= static_cast<long>(KVPasscodeField::kMaximumLength));
}

void KVPasscodeUtility::onConfirmBtnClicked()
{
    reportComplexPasscode();
}

void KVPasscodeUtility::onCloseBtnClicked()
{
    // dismiss() just starts the slide, so the delegate hears of the tap while the card is still
    // moving. The delegate is also told when dismiss() returns early because a slide is running.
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
    // With a null view or a slide in progress attachTo returns false and nothing is shown.
    if (attachTo(view))
        slideIn();
}

void KVPasscodeUtility::dismiss()
{
    if (isAnimatiing_)
        return;
    // Shown again, the pop-up waits for six characters before "确认" takes them.
    slideOut(0.2, [confirm = confirmButton_](bool) {
        // The button's state otherwise follows typing, so it is reset here, after the panel has
        // emptied the field. The captured pointer is null in a simple pop-up.
        if (confirm)
            confirm->setEnabled(false);
    });
}
