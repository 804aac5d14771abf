/*
 * Builds a bar that anchors a wide button to the bottom of the frame it is given. create()
 * constructs the view with its frame first and then runs build(), which reads the height back from
 * bounds(). The caller reaches the finished button through repaymentBtn().
 */
#include "Src/CreditCardRepayment/View/KVCCRBottomView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"

std::shared_ptr<KVCCRBottomView> KVCCRBottomView::create(const platform::gfx::Rect& frame)
{
    auto view = std::shared_ptr<KVCCRBottomView>(new KVCCRBottomView(frame));
    view->build();
    return view;
}

KVCCRBottomView::KVCCRBottomView(const platform::gfx::Rect& frame)
    : View(frame)
{
}

void KVCCRBottomView::build()
{
    using namespace platform;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // The layout is computed once from the height at creation. With a height of 65 the shadow
    // covers 0 to 15 and the button 15 to 65, so 65 is the least height that holds both.
    const double top = bounds().size.height - kButtonHeight;
    auto shadow = ui::ImageView::create({ 0, top - 15, width, 15 });
    shadow->setImage(gfx::Image::imageNamed("transfer_button_shadow.png"));
    addSubview(shadow);
    repaymentBtn_ = ui::Button::create({ 0, top, width, kButtonHeight });
    repaymentBtn_->setBackgroundImage(gfx::Image::imageNamed("transfer_button.png"));
    // This image applies only while the button is held down; the one set above serves the normal
    // state.
    repaymentBtn_->setBackgroundImage(
        gfx::Image::imageNamed("transfer_button_pressed.png"), ui::ControlStateHighlighted);
    repaymentBtn_->setTitleColor(gfx::Color(255 / 255.0, 90 / 255.0, 0));
    addSubview(repaymentBtn_);
    // The corner images are children of the button, so their coordinates are relative to it and
    // they move with it.
    auto left = ui::ImageView::create({ 0, 0, 5, 5 });
    left->setImage(gfx::Image::imageNamed("transfer_card_slot_left.png"));
    repaymentBtn_->addSubview(left);
    auto right = ui::ImageView::create({ width - 5, 0, 5, 5 });
    right->setImage(gfx::Image::imageNamed("transfer_card_slot_right.png"));
    repaymentBtn_->addSubview(right);
}
