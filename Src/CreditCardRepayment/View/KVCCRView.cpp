/*
 * Builds the credit card repayment form and keeps its rows stacked as the optional ones come and
 * go. create makes the whole view tree once through build; later calls change only texts,
 * pictures, visibility and positions. relayout is the one place that stacks the rows, and it reads
 * the hidden flags of the SMS button and the total row, so code that changes such a flag must run
 * it afterwards. No tap handler is attached here; owners reach the controls through the accessors.
 */
#include "Src/CreditCardRepayment/View/KVCCRView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/TextField.h"
#include "Src/CreditCardRepayment/Model/KVMyCreditCardQueryDTO.h"

using platform::gfx::Color;
using platform::gfx::Font;

namespace {

std::shared_ptr<platform::ui::Label> kvccrViewLabel(
    const platform::gfx::Rect& frame, const std::string& text, double size, Color color)
{
    auto label = platform::ui::Label::create(frame);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(color);
    return label;
}

} // namespace

std::shared_ptr<KVCCRView> KVCCRView::create(double width)
{
    auto view = std::shared_ptr<KVCCRView>(new KVCCRView());
    view->build(width);
    return view;
}

void KVCCRView::build(double width)
{
    using namespace platform;
    width_ = width;
    // The height is fixed and does not follow the rows: with the SMS button and the total row both
    // showing, relayout ends the agreement row at 347, within 420.
    setFrame({ 0, 0, width, kHeight });
    setBackgroundColor(Color::clearColor());
    const Color dark = Color::fromHex(0x333333);

    auto strip = ui::View::create({ 0, 10, width, 70 });
    strip->setBackgroundColor(Color::whiteColor());
    addSubview(strip);
    bankIcon_ = EGOImageView::create();
    bankIcon_->setPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    bankIcon_->setFrame({ 15, 15, 40, 40 });
    strip->addSubview(bankIcon_);
    bankLabel_ = kvccrViewLabel({ 65, 12, width - 80, 24 }, "", 16, dark);
    strip->addSubview(bankLabel_);
    holderLabel_ = kvccrViewLabel({ 65, 38, width - 80, 20 }, "", 14, Color::fromHex(0x999999));
    strip->addSubview(holderLabel_);

    smsButton_ = ui::Button::create({ 15, 88, width - 30, 30 });
    smsButton_->setTitle("短信查询信用卡账单");
    smsButton_->setTitleColor(Color::fromHex(0x1f86ed));
    smsButton_->titleLabel()->setFont(Font::systemFontOfSize(14));
    smsButton_->setHidden(true);
    addSubview(smsButton_);

    amountRow_ = ui::View::create({ 0, 90, width, 50 });
    amountRow_->setBackgroundColor(Color::whiteColor());
    addSubview(amountRow_);
    amountRow_->addSubview(kvccrViewLabel({ 15, 0, 110, 50 }, "还款金额(元):", 15, dark));
    amountField_ = ui::TextField::create({ 125, 5, width - 140, 40 });
    amountField_->setKeyboardType(ui::KeyboardType::DecimalPad);
    amountField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    amountField_->setFont(Font::systemFontOfSize(16));
    amountField_->setAccessibilityIdentifier("KVCCRView_amount");
    amountRow_->addSubview(amountField_);
    auto bar = ui::View::create({ 0, 0, width, 40 });
    bar->setBackgroundColor(Color::fromHex(0xf2f2f2));
    doneButton_ = ui::Button::create({ width - 70, 0, 60, 40 });
    doneButton_->setTitle("完成");
    doneButton_->setTitleColor(Color::fromHex(0x1f86ed));
    bar->addSubview(doneButton_);
    // The decimal pad has no return key, so this bar above the keyboard carries the button for
    // ending the entry.
    amountField_->setInputAccessoryView(bar);

    // 141 is the place relayout gives this row without the SMS button: 90, plus 50 for the amount
    // row, plus a gap of 1.
    totalRow_ = ui::View::create({ 0, 141, width, 44 });
    totalRow_->setBackgroundColor(Color::whiteColor());
    totalRow_->setHidden(true);
    addSubview(totalRow_);
    totalRow_->addSubview(kvccrViewLabel({ 15, 0, 110, 44 }, "支付金额(元):", 15, dark));
    totalLabel_ = kvccrViewLabel({ 125, 0, 120, 44 }, "", 16, Color::fromHex(0xff5a00));
    totalRow_->addSubview(totalLabel_);
    feeLabel_ = kvccrViewLabel({ width - 135, 0, 120, 44 }, "", 13, Color::fromHex(0x999999));
    feeLabel_->setTextAlignment(gfx::TextAlignment::Right);
    totalRow_->addSubview(feeLabel_);

    // The note, the repay button and the agreement row are made with y at 0; the relayout call
    // that ends build gives them their real places.
    noteLabel_ = kvccrViewLabel({ 15, 0, width - 30, 30 }, "", 13, Color::fromHex(0x999999));
    addSubview(noteLabel_);
    repaymentButton_ = ui::Button::create({ 15, 0, width - 30, 44 });
    repaymentButton_->setTitle("确认还款");
    repaymentButton_->setTitleColor(Color::whiteColor());
    repaymentButton_->setTitleColor(Color::whiteColor(), ui::ControlStateDisabled);
    // Grey while there is no amount to repay (or the agreement is not ticked), so it never looks like
    // a button that does nothing.
    repaymentButton_->setBackgroundImage(imageWithColor(Color::fromHex(0xff5a00), { 4, 4 }));
    repaymentButton_->setBackgroundImage(
        imageWithColor(Color::fromHex(0xcccccc), { 4, 4 }), ui::ControlStateDisabled);
    repaymentButton_->layer().setCornerRadius(5);
    repaymentButton_->setClipsToBounds(true);
    addSubview(repaymentButton_);

    agreeRow_ = ui::View::create({ 15, 0, width - 30, 30 });
    addSubview(agreeRow_);
    agreeButton_ = ui::Button::create({ 0, 5, 20, 20 });
    agreeButton_->setAccessibilityIdentifier("KVCCRView_agree");
    agreeRow_->addSubview(agreeButton_);
    agreeRow_->addSubview(kvccrViewLabel({ 24, 0, 100, 30 }, "我已阅读并同意", 13, Color::fromHex(0x999999)));
    protocolButton_ = ui::Button::create({ 120, 0, 150, 30 });
    protocolButton_->setTitle("《信用卡还款协议》");
    protocolButton_->setTitleColor(Color::fromHex(0x1f86ed));
    protocolButton_->titleLabel()->setFont(Font::systemFontOfSize(13));
    agreeRow_->addSubview(protocolButton_);
    // Both calls use controls made above, setAgreed the tick button and relayout the rows, so they
    // have to stay last.
    setAgreed(true);
    relayout();
}

void KVCCRView::fillCard(const KVMyCreditCardQueryDTO& card)
{
    // Other addresses, an empty one included, do not reach the loader, and a new view then keeps
    // the placeholder set in build.
    if (platform::Text::hasPrefix(card.iconUrl, "https://"))
        bankIcon_->setImageURL(card.iconUrl);
    bankLabel_->setText(card.bankName + "  尾号" + card.cardTail());
    holderLabel_->setText(card.cardHolderName);
}

// Swaps only the picture and colour of the tick. The state is not stored and repaymentButton_ is
// not touched, so both are up to the caller.
void KVCCRView::setAgreed(bool agreed)
{
    agreeButton_->setImage(platform::gfx::Image::imageNamed(agreed ? "gouxuan01.png" : "gouxuan02.png"));
    agreeButton_->setBackgroundColor(agreed ? Color::fromHex(0xff5a00) : Color::fromHex(0xdddddd));
}

void KVCCRView::layoutShowSMSBtn(bool show)
{
    // The flag must be set before relayout, which starts the amount row at 124 below a shown
    // button (88 + 30, plus 6) and at 90 otherwise.
    smsButton_->setHidden(!show);
    relayout();
}

void KVCCRView::showTotal(bool show, const std::string& totalText, const std::string& feeText)
{
    // The row fades in or out over 0.3 s; then the rows below it move to their places over 0.3 s. A
    // newer change wins over one still running.
    const long generation = ++totalGeneration_;
    if (show) {
        totalLabel_->setText(totalText);
        feeLabel_->setText(feeText);
        // Only a hidden row starts from alpha 0; one already on screen gets the new texts without
        // blinking.
        if (totalRow_->isHidden()) {
            totalRow_->setAlpha(0);
            totalRow_->setHidden(false);
        }
    }
    auto row = totalRow_;
    std::weak_ptr<KVCCRView> weak = std::static_pointer_cast<KVCCRView>(sharedView());
    View::animateWithDuration(
        kFeeAnimationDuration, [row, show] { row->setAlpha(show ? 1 : 0); },
        [weak, show, generation](bool) {
            auto self = weak.lock();
            if (!self || self->totalGeneration_ != generation)
                return;
            // The row is hidden after its fade, or the fade would not be seen, and before
            // relayout, which closes the gap only for a hidden row.
            if (!show)
                self->totalRow_->setHidden(true);
            View::animateWithDuration(kFeeAnimationDuration, [weak] {
                if (auto view = weak.lock())
                    view->relayout();
            });
        });
}

void KVCCRView::relayout()
{
    // Without the SMS button and the total row this gives: amount row 90 to 140, note 145 to 175,
    // repay button 185 to 229, agreement row 239 to 269. A shown total row takes 141 to 185 and
    // pushes what follows down by 44.
    double y = smsButton_->isHidden() ? 90 : 124;
    auto frame = amountRow_->frame();
    frame.origin.y = y;
    amountRow_->setFrame(frame);
    y = frame.maxY() + 1;
    if (!totalRow_->isHidden()) {
        auto total = totalRow_->frame();
        total.origin.y = y;
        totalRow_->setFrame(total);
        y = total.maxY();
    }
    auto note = noteLabel_->frame();
    note.origin.y = y + 4;
    noteLabel_->setFrame(note);
    auto button = repaymentButton_->frame();
    button.origin.y = note.maxY() + 10;
    repaymentButton_->setFrame(button);
    auto agree = agreeRow_->frame();
    agree.origin.y = button.maxY() + 10;
    agreeRow_->setFrame(agree);
}
