/*
 * Builds the card-number entry block of the add-card step in one pass. create() makes the view,
 * lays out the card area, the bank-list link and the next button from top to bottom, and returns
 * it ready to place. The accessors then hand the field and the two buttons to the caller, which
 * attaches the actions and decides when the next button may be pressed.
 */
#include "Src/CreditCardRepayment/View/KVCCRAddView.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Toolbar.h"
#include "Src/CreditCardRepayment/Model/KVCCRAddCardRules.h"

using platform::gfx::Color;

// The constructor is protected, so the view is made with a plain new inside a member rather than
// with make_shared. Horizontal positions derive from width, while the height is fixed at 220.
std::shared_ptr<KVCCRAddView> KVCCRAddView::create(double width)
{
    using namespace platform;
    auto view = std::shared_ptr<KVCCRAddView>(new KVCCRAddView(gfx::Rect { 0, 0, width, 220 }));
    auto card = ui::ImageView::create({ 0, 10, width, 60 });
    card->setImage(gfx::Image::imageNamed("repayment_cardbackground.png"));
    card->setBackgroundColor(Color::whiteColor());
    // The number field is a child of this image view, so the image view must accept touches for
    // the field to receive them.
    card->setUserInteractionEnabled(true);
    view->addSubview(card);
    auto caption = ui::Label::create({ 15, 0, 95, 60 });
    caption->setText("信用卡卡号:");
    caption->setFont(gfx::Font::systemFontOfSize(15));
    card->addSubview(caption);
    // At a width of 375 the field runs from 110 to 360, which leaves a 15-point margin on the
    // right.
    view->cardTF_ = ui::PatternTextField::create({ 110, 10, width - 125, 40 });
    view->cardTF_->setPattern(std::string(KVCCRAddCardRules::kCardNumberPattern));
    view->cardTF_->setPlaceholder("请输入正确的卡号");
    view->cardTF_->setKeyboardType(ui::KeyboardType::NumberPad);
    view->cardTF_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    view->cardTF_->setAccessibilityIdentifier("ccradd.card");
    // The toolbar belongs to the field as its accessory view, so a strong pointer in the button's
    // handler would make the field keep itself alive.
    std::weak_ptr<ui::PatternTextField> weakField = view->cardTF_;
    // A number pad has no return key, so this bar gives the user a way to close the keyboard. The
    // flexible space pushes the button to the right.
    auto bar = ui::Toolbar::create({ 0, 0, width, 44 });
    bar->setItems({ ui::BarButtonItem::createWithSystemItem(ui::BarButtonSystemItem::FlexibleSpace),
        ui::BarButtonItem::create("完成", ui::BarButtonItemStyle::Done, [weakField](ui::BarButtonItem&) {
            if (auto field = weakField.lock())
                field->resignFirstResponder();
        }) });
    view->cardTF_->setInputAccessoryView(bar);
    card->addSubview(view->cardTF_);

    view->bankListBtn_ = ui::Button::create({ width - 150, 76, 140, 30 });
    view->bankListBtn_->setTitle(std::string("支持还款银行列表"));
    view->bankListBtn_->setTitleColor(Color::fromHex(0x1f86ed));
    view->bankListBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
    view->addSubview(view->bankListBtn_);

    view->nextBtn_ = ui::Button::create({ 15, 120, width - 30, 44 });
    view->nextBtn_->setTitle(std::string("下一步"));
    view->nextBtn_->setBackgroundImage(gfx::Image::imageNamed("KVnext_button.png"));
    view->nextBtn_->setBackgroundColor(Color::fromHex(0xff5a00));
    view->nextBtn_->setTitleColor(Color::whiteColor());
    view->nextBtn_->layer().setCornerRadius(5);
    // Starts disabled and nothing here enables it; the caller does so through nextBtn().
    view->nextBtn_->setEnabled(false);
    view->addSubview(view->nextBtn_);
    return view;
}
