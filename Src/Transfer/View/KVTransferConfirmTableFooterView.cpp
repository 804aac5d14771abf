/*
 * Builds a footer with a confirm button and, below it, a check box, a word and a link on one line.
 * The factory constructs the view and then creates the parts, each placed from the one before it.
 * The three parts of the line are made on first request and kept, and setAgreed ties the check box
 * picture to whether the confirm button can be pressed.
 */
#include "Src/Transfer/View/KVTransferConfirmTableFooterView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<KVTransferConfirmTableFooterView> KVTransferConfirmTableFooterView::initWithFrame(
    const gfx::Rect& frame)
{
    auto view
        = std::shared_ptr<KVTransferConfirmTableFooterView>(new KVTransferConfirmTableFooterView(frame));
    view->createTableFooterView();
    return view;
}

KVTransferConfirmTableFooterView::KVTransferConfirmTableFooterView(const gfx::Rect& frame)
    : View(frame)
{
    setBackgroundColor(gfx::Color::clearColor());
}

void KVTransferConfirmTableFooterView::createTableFooterView()
{
    const double W = frame().size.width;
    confirmBtn_ = ui::Button::create({ { 10, 30 }, { W - 20, 41 } }, ui::ButtonType::Custom);
    confirmBtn_->setTitle(std::string("确认转账"));
    confirmBtn_->setTitleColor(gfx::Color::whiteColor());
    // The normal picture is kept in a variable so that the code can test below whether it was
    // found.
    auto normal = gfx::Image::imageNamed("button_normal.png");
    confirmBtn_->setBackgroundImage(normal);
    confirmBtn_->setBackgroundImage(
        gfx::Image::imageNamed("button_pressed.png"), ui::ControlStateHighlighted);
    confirmBtn_->setBackgroundImage(
        gfx::Image::imageNamed("bank_button_disable.png"), ui::ControlStateDisabled);
    // Without the picture the white title would have no button colour behind it, so a plain blue
    // fill takes its place.
    if (!normal)
        confirmBtn_->setBackgroundColor(gfx::Color::fromHex(0x228FFF));
    confirmBtn_->setAccessibilityIdentifier("transfer.confirm.button");
    addSubview(confirmBtn_);
    addSubview(rememberProtocolBtn());
    addSubview(rememberProtocolLbl());
    addSubview(linkUrlBtn());
    // This comes last because setAgreed uses confirmBtn_ without a null check. It puts the flag,
    // the tick and the button into the same starting state.
    setAgreed(true);
}

// Creates the check box on the first call and returns the same one afterwards. Creating it does
// not add it to the view; createTableFooterView does that.
const std::shared_ptr<ui::Button>& KVTransferConfirmTableFooterView::rememberProtocolBtn()
{
    if (!rememberProtocolBtn_) {
        // The fallback 71 is the confirm button's own bottom edge, 30 + 41, so the line lands in
        // the same place either way. The box then starts at y 86.
        const double top = confirmBtn_ ? confirmBtn_->frame().maxY() : 71;
        rememberProtocolBtn_ = ui::Button::create({ { 15, top + 15 }, { 15, 15 } }, ui::ButtonType::Custom);
        rememberProtocolBtn_->setBackgroundColor(gfx::Color::clearColor());
        rememberProtocolBtn_->setImage(gfx::Image::imageNamed("selectedIcon.png"));
        rememberProtocolBtn_->setAccessibilityIdentifier("transfer.confirm.agree");
    }
    return rememberProtocolBtn_;
}

const std::shared_ptr<ui::Label>& KVTransferConfirmTableFooterView::rememberProtocolLbl()
{
    if (!rememberProtocolLbl_) {
        const double top = confirmBtn_ ? confirmBtn_->frame().maxY() : 71;
        const auto font = gfx::Font::systemFontOfSize(12);
        // The width is measured with the same font the label gets below, so the label is just as
        // wide as its text and the link can follow directly.
        const double width = gfx::TextLayout::sizeOfLine("同意", font).width;
        // Asking through the getter creates the check box if need be. The box ends at x 30, so
        // this label starts at 35; its span of y 76 to 110 centres it on the box to within half a
        // point.
        rememberProtocolLbl_
            = ui::Label::create({ { rememberProtocolBtn()->frame().maxX() + 5, top + 5 }, { width, 34 } });
        rememberProtocolLbl_->setText(std::string("同意"));
        rememberProtocolLbl_->setFont(font);
        rememberProtocolLbl_->setTextColor(gfx::Color::fromHex(0x999999));
        rememberProtocolLbl_->setBackgroundColor(gfx::Color::clearColor());
    }
    return rememberProtocolLbl_;
}

const std::shared_ptr<ui::Button>& KVTransferConfirmTableFooterView::linkUrlBtn()
{
    if (!linkUrlBtn_) {
        const double top = confirmBtn_ ? confirmBtn_->frame().maxY() : 71;
        const auto font = gfx::Font::systemFontOfSize(12);
        const double width = gfx::TextLayout::sizeOfLine("《服务协议》", font).width;
        // The link starts right where the label ends, so the two read as one sentence. The getter
        // call also makes the label, and through it the check box, if they do not exist yet.
        linkUrlBtn_ = ui::Button::create(
            { { rememberProtocolLbl()->frame().maxX(), top + 5 }, { width, 34 } }, ui::ButtonType::Custom);
        linkUrlBtn_->setTitle(std::string("《服务协议》"));
        linkUrlBtn_->setTitleColor(gfx::Color::colorWithRed(77 / 255.0, 152 / 255.0, 226 / 255.0));
        linkUrlBtn_->titleLabel()->setFont(font);
        linkUrlBtn_->setBackgroundColor(gfx::Color::clearColor());
        linkUrlBtn_->setUserInteractionEnabled(true);
    }
    return linkUrlBtn_;
}

// Changes the flag, the picture and the button together, so isAgreed matches what the user sees.
// Setting the button or the picture directly would let them drift apart.
void KVTransferConfirmTableFooterView::setAgreed(bool agreed)
{
    agreed_ = agreed;
    rememberProtocolBtn()->setImage(
        gfx::Image::imageNamed(agreed ? "selectedIcon.png" : "unSelectedIcon.png"));
    confirmBtn_->setEnabled(agreed);
}
