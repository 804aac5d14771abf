#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQFindComplexPwdInputView.h"

#include "Platform/Foundation/Text.h"

using namespace platform;

std::shared_ptr<WQFindComplexPwdInputView> WQFindComplexPwdInputView::create(const gfx::Rect& frame)
{
    auto view = std::shared_ptr<WQFindComplexPwdInputView>(new WQFindComplexPwdInputView(frame));
    view->addSubview(view->passcodeTextField_);
    return view;
}

WQFindComplexPwdInputView::WQFindComplexPwdInputView(const gfx::Rect& frame)
    : ui::View(frame)
{
    passcodeTextField_ = ui::TextField::create();
    passcodeTextField_->setFont(gfx::Font::systemFontOfSize(15));
    passcodeTextField_->setClearsOnBeginEditing(false);
    passcodeTextField_->traits().autocapitalizationType = ui::TextAutocapitalizationType::None;
    passcodeTextField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
    passcodeTextField_->setTextColor(gfx::Color(17 / 255.0, 17 / 255.0, 17 / 255.0, 1));
    passcodeTextField_->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    passcodeTextField_->setSecureTextEntry(true);
    setBackgroundColor(gfx::Color::clearColor());
    layer().setBorderWidth(1);
    layer().setBorderColor(gfx::Color(179 / 255.0, 179 / 255.0, 179 / 255.0, 1));
    setClipsToBounds(true);
}

WQFindComplexPwdInputView::~WQFindComplexPwdInputView()
{
    clearTextfieldText();
}

void WQFindComplexPwdInputView::clearTextfieldText()
{
    passcodeTextField_->setText("");
}

void WQFindComplexPwdInputView::showsPassword(bool shown)
{
    passcodeTextField_->setEnabled(false);
    passcodeTextField_->setSecureTextEntry(!shown);
    passcodeTextField_->setEnabled(true);
    passcodeTextField_->traits().autocapitalizationType = ui::TextAutocapitalizationType::None;
    passcodeTextField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
    passcodeTextField_->becomeFirstResponder();
}

bool WQFindComplexPwdInputView::allowsChange(
    const std::string& text, Range range, const std::string& replacement)
{
    if (replacement == "\n")
        return false;
    return Text::length(Text::replacingCharacters(text, range, replacement)) <= kMaxLength;
}

void WQFindComplexPwdInputView::layoutSubviews()
{
    ui::View::layoutSubviews();
    const auto size = bounds().size;
    passcodeTextField_->setFrame(gfx::Rect(10, 0, size.width - 20, size.height));
}
