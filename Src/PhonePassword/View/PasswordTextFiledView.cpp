#include "Src/PhonePassword/View/PasswordTextFiledView.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"

using namespace platform;

std::shared_ptr<PasswordTextFiledView> PasswordTextFiledView::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<PasswordTextFiledView> view(new PasswordTextFiledView(frame));
    view->setup();
    return view;
}

void PasswordTextFiledView::setup()
{
    const gfx::Rect whole { { 0, 0 }, frame().size };
    bgImageView_ = ui::ImageView::create(whole);
    if (auto image = gfx::Image::imageNamed("passwordtextfield.png"))
        bgImageView_->setImage(image);
    bgImageView_->setBackgroundColor(gfx::Color::whiteColor());
    bgImageView_->layer().setBorderWidth(1);
    bgImageView_->layer().setBorderColor(gfx::Color::fromHex(0xCCCCCC));
    addSubview(bgImageView_);
    // Each marker sits in the middle of its sixth of the row (single-precision arithmetic).
    const float sixth = static_cast<float>(whole.size.width) / 6.0f;
    const auto markerImage = gfx::Image::imageNamed("passwordcode_marker.png");
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        const float x = (sixth - 8.0f) / 2.0f + sixth * static_cast<float>(i);
        auto marker = ui::ImageView::create({ { x, 18.5 }, { 8, 8 } });
        if (markerImage)
            marker->setImage(markerImage);
        marker->setBackgroundColor(gfx::Color::blackColor());
        marker->layer().setCornerRadius(4);
        marker->setHidden(true);
        bgImageView_->addSubview(marker);
        markers_[i] = marker;
    }
    passwordTextField_
        = ui::TextField::create({ { 6, 6 }, { whole.size.width - 12, whole.size.height - 12 } });
    passwordTextField_->setSecureTextEntry(true);
    passwordTextField_->setTextColor(gfx::Color::colorWithRed(0.23, 0.33, 0.52));
    passwordTextField_->setKeyboardType(ui::KeyboardType::NumberPad);
    passwordTextField_->setHidden(true);
    passwordTextField_->setDelegate(std::static_pointer_cast<PasswordTextFiledView>(shared_from_this()));
    std::weak_ptr<PasswordTextFiledView> weak
        = std::static_pointer_cast<PasswordTextFiledView>(shared_from_this());
    passwordTextField_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->passwordCodeChange();
        },
        ui::ControlEventEditingChanged);
    addSubview(passwordTextField_);
    addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->passwordTextField_->becomeFirstResponder();
    }));
}

bool PasswordTextFiledView::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    return Text::length(field.text()) + Text::length(replacement) - range.length <= 6;
}

void PasswordTextFiledView::passwordCodeChange()
{
    const std::string text = Text::substringTo(
        passwordTextField_->text(), std::min<long>(6, Text::length(passwordTextField_->text())));
    const long length = Text::length(text);
    for (std::size_t i = 0; i < markers_.size(); ++i)
        markers_[i]->setHidden(static_cast<long>(i) >= length);
    if (length != 6)
        return;
    if (auto delegate = delegate_.lock())
        delegate->passwordTextFiledDidComplete(delegateType_);
}

void PasswordTextFiledView::clearTextField()
{
    passwordTextField_->setText("");
    for (auto& marker : markers_)
        marker->setHidden(true);
}

long PasswordTextFiledView::visibleMarkerCount() const
{
    long count = 0;
    for (const auto& marker : markers_)
        count += marker->isHidden() ? 0 : 1;
    return count;
}

namespace {

std::shared_ptr<ui::Label> passwordPanelLabel(const gfx::Rect& frame, const std::string& text)
{
    auto label = ui::Label::create(frame);
    label->setText(text);
    label->setFont(gfx::Font::systemFontOfSize(14));
    label->setTextColor(gfx::Color::fromHex(0x666666));
    label->setTextAlignment(gfx::TextAlignment::Left);
    label->setBackgroundColor(gfx::Color::clearColor());
    return label;
}

} // namespace

std::shared_ptr<SetPhonePaymentPasswordFirstView> SetPhonePaymentPasswordFirstView::initWithFrame(
    const gfx::Rect& frame)
{
    std::shared_ptr<SetPhonePaymentPasswordFirstView> view(new SetPhonePaymentPasswordFirstView(frame));
    const double width = frame.size.width;
    view->tipLabel_ = passwordPanelLabel(
        { { 14, 15 }, { width - 28, 40 } }, "请设置6位数字为你的六位数支付密码,建议不要与银行卡取款密码相同");
    view->tipLabel_->setNumberOfLines(0);
    view->tipLabel_->setLineBreakMode(gfx::LineBreakMode::WordWrap);
    view->addSubview(view->tipLabel_);
    view->row_ = PasswordTextFiledView::initWithFrame({ { 20, 77 }, { width - 40, 45 } });
    view->row_->setBackgroundColor(gfx::Color::clearColor());
    view->addSubview(view->row_);
    return view;
}

std::shared_ptr<ResetPhonePasswordView> ResetPhonePasswordView::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<ResetPhonePasswordView> view(new ResetPhonePasswordView(frame));
    const double width = frame.size.width;
    view->tipLabel_ = passwordPanelLabel({ { 20, 13 }, { width - 40, 18 } }, "请输入你的六位数支付密码");
    view->addSubview(view->tipLabel_);
    view->row_ = PasswordTextFiledView::initWithFrame({ { 20, 48 }, { width - 40, 45 } });
    view->row_->setBackgroundColor(gfx::Color::clearColor());
    view->addSubview(view->row_);
    view->forgetButton_ = ui::Button::create({ { width - 130, 118 }, { 120, 30 } });
    view->forgetButton_->setTitle(std::string("忘记六位数支付密码?"));
    view->forgetButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    view->forgetButton_->setTitleColor(gfx::Color::fromHex(0x228FFF));
    view->addSubview(view->forgetButton_);
    return view;
}

std::shared_ptr<ConfirmPhonePasswordView> ConfirmPhonePasswordView::initWithFrame(const gfx::Rect& frame)
{
    std::shared_ptr<ConfirmPhonePasswordView> view(new ConfirmPhonePasswordView(frame));
    const double width = frame.size.width;
    view->tipLabel_
        = passwordPanelLabel({ { 20, 13 }, { width - 40, 18 } }, "请再输入一遍你的六位数支付密码");
    view->addSubview(view->tipLabel_);
    view->row_ = PasswordTextFiledView::initWithFrame({ { 20, 48 }, { width - 40, 45 } });
    view->row_->setBackgroundColor(gfx::Color::clearColor());
    view->addSubview(view->row_);
    return view;
}
