/*
 * Builds the whole transfer-in footer in one pass, with a running y that places each row below the
 * last. The state decides the background and whether the agreement row exists; without that row
 * the button and date move up. Taps only report their tag through the callback, so ticking the
 * box, enabling the next button and filling in the date are left to the code that holds the view.
 */
#include "Src/Fund/Import/View/FundProductFootView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using namespace platform;

// State 0 gives a white footer with the agreement row, state 1 a clear one with it, and other
// values a clear one without it; in that last case rememberProtocolBtn() and linkUrlBtn() return
// null.
std::shared_ptr<FundProductFootView> FundProductFootView::initWithFundSelectState(
    int state, const gfx::Rect& frame, std::function<void(long tag)> pressed)
{
    auto view = std::shared_ptr<FundProductFootView>(new FundProductFootView(frame));
    const double width = frame.size.width;
    view->setBackgroundColor(state == 0 ? gfx::Color::whiteColor() : gfx::Color::clearColor());
    auto button = [&](const gfx::Rect& rect, long tag) {
        auto b = ui::Button::create(rect);
        b->setTag(tag);
        // The action outlives this call, so it copies pressed and tag. It does not hold the view,
        // which would make view and button keep each other alive.
        b->addAction(
            [pressed, tag](ui::Control&) {
                if (pressed)
                    pressed(tag);
            },
            ui::ControlEventTouchUpInside);
        view->addSubview(b);
        return b;
    };
    double y = 15;
    if (state == 0 || state == 1) {
        view->rememberProtocolBtn_ = button({ { 10, y }, { 15, 15 } }, kRememberTag);
        view->rememberProtocolBtn_->setImage(gfx::Image::imageNamed("unSelectedIcon.png"));
        view->rememberProtocolBtn_->setImage(
            gfx::Image::imageNamed("selectedIcon.png"), ui::ControlStateSelected);
        view->rememberProtocolBtn_->setSelected(true);
        view->rememberProtocolBtn_->setAccessibilityIdentifier("fundImport.agree");
        view->rememberProtocolLbl_ = ui::Label::create({ { 30, y - 2 }, { 34, 19 } });
        view->rememberProtocolLbl_->setText("同意");
        view->rememberProtocolLbl_->setFont(gfx::Font::systemFontOfSize(15));
        view->rememberProtocolLbl_->setTextColor(gfx::Color::lightGrayColor());
        view->addSubview(view->rememberProtocolLbl_);
        view->linkUrlBtn_ = button({ { 62, y - 2 }, { 110, 19 } }, kProtocolTag);
        view->linkUrlBtn_->setTitle(std::string("《服务协议》"));
        view->linkUrlBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
        view->linkUrlBtn_->setTitleColor(gfx::Color::fromHex(0x4d98e2));
        y += 30;
    }
    view->nextStepBtn_ = button({ { 10, y }, { width - 20, 36 } }, kNextTag);
    view->nextStepBtn_->setTitle(std::string("立即转入"));
    view->nextStepBtn_->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(15));
    view->nextStepBtn_->setTitleColor(gfx::Color::whiteColor());
    view->nextStepBtn_->setBackgroundImage(gfx::Image::imageNamed("makesure_button_able.png"));
    view->nextStepBtn_->setBackgroundImage(
        gfx::Image::imageNamed("makesure_button_disable.png"), ui::ControlStateDisabled);
    view->nextStepBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    // Stays disabled until outside code enables it; the box that starts ticked above does not do
    // so by itself.
    view->nextStepBtn_->setEnabled(false);
    view->nextStepBtn_->setAccessibilityIdentifier("fundImport.next");
    // With the agreement row the button starts at 45 and the date at 89; without it they start at
    // 15 and 59.
    y += 36 + 8;
    view->dataLabel_ = ui::Label::create({ { 10, y }, { width - 20, 18 } });
    view->dataLabel_->setFont(gfx::Font::systemFontOfSize(14));
    view->dataLabel_->setTextColor(gfx::Color::fromHex(0x666666));
    view->dataLabel_->setTextAlignment(gfx::TextAlignment::Right);
    view->dataLabel_->setAccessibilityIdentifier("fundImport.date");
    view->addSubview(view->dataLabel_);
    // Placed from the bottom edge and not from y: with the agreement row the date ends at 107, so
    // the frame must be at least 127 high for the note to stay clear of it.
    view->promptLabel_ = ui::Label::create({ { 0, frame.size.height - 20 }, { width, 14 } });
    view->promptLabel_->setText("资金由PICC全额承保，安全有保障");
    view->promptLabel_->setFont(gfx::Font::systemFontOfSize(10));
    view->promptLabel_->setTextColor(gfx::Color::fromHex(0xcccccc));
    view->promptLabel_->setTextAlignment(gfx::TextAlignment::Center);
    view->addSubview(view->promptLabel_);
    return view;
}
