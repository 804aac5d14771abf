/*
 * Draws the confirm control as a centred text with an optional spinner to its left. Every text
 * change goes through showText, which sizes the label first and then forces a layout, because
 * layoutSubviews centres the label by the size it already has. Starting and stopping the loading
 * state switches the text, the spinner and the enabled flag together.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/View/WQConfirmPayButton.h"

#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<WQConfirmPayButton> WQConfirmPayButton::createConfirmPayButton()
{
    return initWithFrame(gfx::Rect(0, 0, 0, 0));
}

std::shared_ptr<WQConfirmPayButton> WQConfirmPayButton::initWithFrame(const gfx::Rect& frame)
{
    auto button = std::shared_ptr<WQConfirmPayButton>(new WQConfirmPayButton(frame));
    button->build();
    return button;
}

WQConfirmPayButton::WQConfirmPayButton(const gfx::Rect& frame)
    : Control(frame)
{
}

void WQConfirmPayButton::build()
{
    setBackgroundColor(gfx::Color(0.2, 0.6, 1.0, 1));
    layer().setCornerRadius(4);
    setClipsToBounds(true);
    indicatorView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle::White);
    // Stopping the animation is therefore enough to remove the spinner from sight.
    indicatorView_->setHidesWhenStopped(true);
    hintLabel_ = ui::Label::create();
    hintLabel_->setNumberOfLines(1);
    hintLabel_->setBackgroundColor(gfx::Color::clearColor());
    // The label and the spinner take no touches, so a tap on them reaches the control itself.
    hintLabel_->setUserInteractionEnabled(false);
    indicatorView_->setUserInteractionEnabled(false);
    addSubview(indicatorView_);
    addSubview(hintLabel_);
    // Must follow the creation of hintLabel_, which showText uses without a check.
    showText(normalText_);
}

std::string WQConfirmPayButton::displayedText() const
{
    // The label exists only once build has run; before that the text is empty.
    return hintLabel_ ? hintLabel_->text() : std::string();
}

void WQConfirmPayButton::showText(const std::string& text)
{
    hintLabel_->setFont(gfx::Font::systemFontOfSize(17));
    hintLabel_->setTextColor(gfx::Color::whiteColor());
    hintLabel_->setText(text);
    hintLabel_->sizeToFit();
    setNeedsLayout();
    layoutIfNeeded();
}

void WQConfirmPayButton::setNormalText(std::string text)
{
    // Kept apart from the label's text so that stopLoading can put it back after a loading text.
    normalText_ = std::move(text);
    showText(normalText_);
}

void WQConfirmPayButton::startLoadingWithText(const std::string& text)
{
    loading_ = true;
    showText(text);
    setEnabled(false);
    indicatorView_->startAnimating();
}

void WQConfirmPayButton::stopLoading()
{
    loading_ = false;
    showText(normalText_);
    indicatorView_->stopAnimating();
    setEnabled(true);
}

void WQConfirmPayButton::layoutSubviews()
{
    const auto size = bounds().size;
    const auto label = hintLabel_->frame().size;
    hintLabel_->setFrame(gfx::Rect(
        (size.width - label.width) / 2, (size.height - label.height) / 2, label.width, label.height));
    const auto spinner = indicatorView_->frame().size;
    // In a button 300 wide, a label of 68 starts at 116 and a spinner of 20 goes to 96, touching
    // it; without text the spinner is centred at 140.
    const double x
        = label.width > 0 ? (size.width - label.width) / 2 - spinner.width : (size.width - spinner.width) / 2;
    indicatorView_->setFrame(gfx::Rect(x, (size.height - spinner.height) / 2, spinner.width, spinner.height));
}
