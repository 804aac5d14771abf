/*
 * Builds the page that reports a finished code payment: two stacked labels for the amount and the
 * trade mode, and a button that leaves the page. The setters keep their text in members as well as
 * in the labels, so a caller may fill the page before or after its view exists; viewDidLoad shows
 * whatever has been stored by then. registerClass hands create to the class registry, which is how
 * the page can be made by name.
 */
#include "Src/KVQRCodeScan/Controller/PaymentCodeSuccessViewController.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

using namespace platform;

std::shared_ptr<PaymentCodeSuccessViewController> PaymentCodeSuccessViewController::create()
{
    return std::shared_ptr<PaymentCodeSuccessViewController>(new PaymentCodeSuccessViewController());
}

void PaymentCodeSuccessViewController::registerClass()
{
    KVPageClassRegistry::registerType<PaymentCodeSuccessViewController>(
        kClassName, "", [] { return PaymentCodeSuccessViewController::create(); });
}

PaymentCodeSuccessViewController::PaymentCodeSuccessViewController()
{
    setTitle(kTitle);
}

// The amount label spans y 100 to 160 and the mode label starts at 160, so the two touch and read
// as one box.
void PaymentCodeSuccessViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::fromHex(0xF4F4F4));
    const double width = ui::Screen::mainScreen().bounds().size.width;
    tradeAmountLbl_ = ui::Label::create({ 30, 100, width - 60, 60 });
    tradeAmountLbl_->setTextAlignment(gfx::TextAlignment::Center);
    tradeAmountLbl_->setFont(gfx::Font::boldSystemFontOfSize(32));
    tradeAmountLbl_->setTextColor(gfx::Color::fromHex(0x333333));
    tradeAmountLbl_->setBackgroundColor(gfx::Color::whiteColor());
    tradeAmountLbl_->setClipsToBounds(true);
    tradeAmountLbl_->layer().setBorderWidth(0.5);
    tradeAmountLbl_->layer().setBorderColor(gfx::Color::colorWithRed(213 / 255.0, 213 / 255.0, 213 / 255.0));
    tradeAmountLbl_->setText(amount_);
    view()->addSubview(tradeAmountLbl_);

    tradeModeLbl_ = ui::Label::create({ 30, 160, width - 60, 44 });
    tradeModeLbl_->setTextAlignment(gfx::TextAlignment::Center);
    tradeModeLbl_->setFont(gfx::Font::systemFontOfSize(15));
    tradeModeLbl_->setTextColor(gfx::Color::fromHex(0x666666));
    tradeModeLbl_->setBackgroundColor(gfx::Color::whiteColor());
    tradeModeLbl_->setText(mode_);
    view()->addSubview(tradeModeLbl_);
    // The top line stays hidden because the amount label's own border already closes that edge at
    // y 160. The call has to follow the creation of the mode label, whose size it reads.
    drawLineTop(false, true, true, true);

    paySuccessBtn_ = ui::Button::create({ 30, 240, width - 60, 44 });
    paySuccessBtn_->setTitle(std::string(kButtonTitle));
    paySuccessBtn_->setTitleColor(gfx::Color::whiteColor());
    paySuccessBtn_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    paySuccessBtn_->layer().setCornerRadius(5);
    // The page owns the button and the button owns this action, so a strong pointer here would
    // keep the page alive for good.
    std::weak_ptr<PaymentCodeSuccessViewController> weak
        = std::static_pointer_cast<PaymentCodeSuccessViewController>(sharedController());
    paySuccessBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->paySuccessAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(paySuccessBtn_);
}

void PaymentCodeSuccessViewController::setTradeAmount(const std::string& amount)
{
    // The member is set first, so a text given before the view has loaded is not lost.
    amount_ = amount;
    if (tradeAmountLbl_)
        tradeAmountLbl_->setText(amount);
}

void PaymentCodeSuccessViewController::setTradeMode(const std::string& mode)
{
    mode_ = mode;
    if (tradeModeLbl_)
        tradeModeLbl_->setText(mode);
}

void PaymentCodeSuccessViewController::paySuccessAction()
{
    if (auto navigation = navigationController())
        navigation->popToRootViewControllerAnimated(true);
}

// Replaces the mode label's frame lines, so repeated calls do not pile them up. It needs the
// label, hence a loaded view.
void PaymentCodeSuccessViewController::drawLineTop(bool top, bool bottom, bool left, bool right)
{
    for (auto& line : lines_)
        line->removeFromSuperview();
    lines_.clear();
    const gfx::Size size = tradeModeLbl_->bounds().size;
    const double screenWidth = ui::Screen::mainScreen().bounds().size.width;
    // On a 375-point screen the label is 315 by 44: the right line sits at x 314.5, and the bottom
    // line at y 44, just past the label's bounds, so the label must not clip.
    const gfx::Rect frames[] = { { 0, 0, size.width, 0.5 }, { 0, size.height, screenWidth - 60, 0.5 },
        { 0, 0, 0.5, size.height }, { size.width - 0.5, 0, 0.5, size.height } };
    const bool shown[] = { top, bottom, left, right };
    for (int i = 0; i < 4; ++i) {
        auto line = ui::View::create(frames[i]);
        line->setBackgroundColor(gfx::Color::fromHex(0xC8C8C8));
        line->setHidden(!shown[i]);
        tradeModeLbl_->addSubview(line);
        lines_.push_back(line);
    }
}
