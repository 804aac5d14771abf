/*
 * Builds a prompt box in one pass and passes its taps to a delegate. The title sits inside the
 * grey box, while the close mark and the confirm area are its siblings, placed over it in the
 * popup's own coordinates. A tap goes through a weak reference to the popup and then a weak one to
 * the delegate, so it does nothing once either is gone. The popup does not hide itself on a tap;
 * that is left to the delegate.
 */
#include "KVCommonLibs/KVShared/Popup/PopupUIView.h"

#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TapGestureRecognizer.h"

using namespace platform;

std::shared_ptr<PopupUIView> PopupUIView::initWithFrame(const gfx::Rect& frame,
    const std::string& promptTitle, gfx::Color promptRGB, bool sure, const std::string& sureTitle,
    gfx::Color sureTitleRGB, bool cancle, const std::string&, gfx::Color, bool colose)
{
    auto popup = std::shared_ptr<PopupUIView>(new PopupUIView(frame));
    popup->setFrame(frame);
    double w = frame.size.width;
    double h = frame.size.height;
    // A 320 by 480 frame gives a box at (20, 190), 280 wide and 120 high.
    gfx::Rect boxFrame { 20, (h - 100) / 2, w - 40, 120 };
    auto box = ui::ImageView::create(boxFrame);
    box->setBackgroundColor(gfx::Color::grayColor());
    popup->addSubview(box);

    popup->promptTitleLb_ = ui::Label::create({ 10, 10, boxFrame.size.width - 20, 50 });
    auto& title = popup->promptTitleLb_;
    title->setBackgroundColor(gfx::Color::clearColor());
    title->setText(promptTitle);
    title->setTextColor(promptRGB);
    title->setFont(gfx::Font::systemFontOfSize(17));
    title->setNumberOfLines(2);
    box->addSubview(title);

    // The popup owns the views that own the recognizers, so a strong capture in their blocks would
    // form a cycle and keep the popup alive.
    std::weak_ptr<View> weakSelf = popup->sharedView();
    if (colose) {
        popup->closePopupIV_ = ui::ImageView::create(
            { boxFrame.origin.x + boxFrame.size.width - 15, boxFrame.origin.y, 15, 15 });
        popup->closePopupIV_->setBackgroundColor(gfx::Color::greenColor());
        popup->closePopupIV_->setUserInteractionEnabled(true);
        popup->closePopupIV_->addGestureRecognizer(
            ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
                if (auto self = std::static_pointer_cast<PopupUIView>(weakSelf.lock()))
                    self->tapclsGR();
            }));
        popup->addSubview(popup->closePopupIV_);
    }
    // If both flags are set, no confirm area is built and sureIV() stays null. In the 320 by 480
    // example the area is at (40, 275), 240 by 30, which leaves 5 points below it in the box.
    if (sure && !cancle) {
        gfx::Rect sureFrame { boxFrame.origin.x + 20, boxFrame.origin.y + boxFrame.size.height - 5 - 30,
            boxFrame.size.width - 40, 30 };
        popup->sureIV_ = ui::ImageView::create(sureFrame);
        popup->sureIV_->setBackgroundColor(gfx::Color::clearColor());
        popup->sureIV_->setUserInteractionEnabled(true);
        // The label's frame is relative to the confirm area, hence the zero origin.
        auto label = ui::Label::create({ 0, 0, sureFrame.size.width, sureFrame.size.height });
        label->setText(sureTitle);
        label->setTextAlignment(gfx::TextAlignment::Center);
        label->setTextColor(sureTitleRGB);
        popup->sureIV_->addSubview(label);
        popup->sureIV_->addGestureRecognizer(
            ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
                if (auto self = std::static_pointer_cast<PopupUIView>(weakSelf.lock()))
                    self->tapsureGR();
            }));
        popup->addSubview(popup->sureIV_);
    }
    return popup;
}

void PopupUIView::tapclsGR()
{
    if (auto d = delegate_.lock())
        d->closeBtn(true);
}

void PopupUIView::tapsureGR()
{
    if (auto d = delegate_.lock())
        d->sureBtn(true);
}
