/*
 * Builds the form of a registration step: account header, text fields, ID keypad and a footer with
 * the confirm button. Each part is made on first use by its accessor and kept, so later calls
 * return the same view and its contents. The factory assembles the table with header and footer,
 * while the fields are there for the owner to place in cells. Edits and the confirm tap go to the
 * owner as events; keypad keys come back to this class, which writes them into the ID field.
 */
#include "Src/RegisterAndRealName/View/KVRegisteThirdView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/PatternReformatter.h"
#include "Platform/UI/PatternTextField.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

using namespace platform;

namespace {

// The common look of the form's text fields.
void thirdViewStyleField(ui::TextField& field, const std::string& placeholder)
{
    // Takes the base type so that the pattern field can share the look. Text colour, keyboard and
    // clear button are left to each accessor.
    field.setPlaceholder(placeholder);
    field.setBorderStyle(ui::TextBorderStyle::None);
    field.setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    field.setBackgroundColor(gfx::Color::clearColor());
    field.setFont(gfx::Font::systemFontOfSize(15));
}

} // namespace

KVRegisteThirdView::KVRegisteThirdView(const gfx::Rect& frame)
    : CommonView(frame)
{
}

// Creates a view as large as the screen. Owner and object must be in place before any part is
// built: confirmBtn calls self(), which needs the shared_ptr, and wireEditable reads the owner as
// it wires a field.
std::shared_ptr<KVRegisteThirdView> KVRegisteThirdView::initWithOwnerWithEvent(
    std::weak_ptr<CommonViewOwner> owner, std::string event)
{
    const auto screen = ui::Screen::mainScreen().bounds();
    std::shared_ptr<KVRegisteThirdView> view(new KVRegisteThirdView(screen));
    view->setOwner(std::move(owner));
    view->setPressEvent(std::move(event));
    // Must agree with how the password field and its switch are first built: plain text and the
    // "on" picture.
    view->isButtonON_ = true;
    auto table = view->tpTableView();
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // The table is inset 5 points on both sides, so its width equals tableWidth(). Change both
    // together, or the header, the footer and the fields no longer fit the table.
    table->setFrame({ { 5, 0 }, { screen.size.width - 10, screen.size.height } });
    table->setContentInset({});
    table->setTableHeaderView(view->headView());
    table->setTableFooterView(view->footerView());
    view->addSubview(table);
    return view;
}

std::shared_ptr<KVRegisteThirdView> KVRegisteThirdView::self()
{
    return std::static_pointer_cast<KVRegisteThirdView>(sharedView());
}

// For a screen 320 points wide this gives 310. It is computed from the screen, not the table, so
// it can be used before the table is laid out.
double KVRegisteThirdView::tableWidth() const
{
    return ui::Screen::mainScreen().bounds().size.width - 10;
}

// Connects a field with the owner in two ways. The owner becomes its delegate only if it also
// implements TextFieldDelegate, and that is settled once, at this call. The editing event instead
// asks for the owner at each change, so it follows a later setOwner.
void KVRegisteThirdView::wireEditable(const std::shared_ptr<ui::TextField>& field)
{
    if (auto delegate = std::dynamic_pointer_cast<ui::TextFieldDelegate>(owner()))
        field->setDelegate(delegate);
    // The view holds the field and the field holds this action; a strong capture would keep both
    // alive for good.
    std::weak_ptr<KVRegisteThirdView> weak = self();
    field->addAction(
        [weak](ui::Control& sender) {
            auto view = weak.lock();
            if (!view)
                return;
            if (auto current = view->owner())
                current->viewDidSendEvent(kEditingChangedEvent, sender);
        },
        ui::ControlEventEditingChanged);
}

const std::shared_ptr<ui::View>& KVRegisteThirdView::headView()
{
    if (!headView_) {
        const double width = tableWidth();
        // The height of 57 is the 15 points left free above plus the 42 of the background strip.
        headView_ = ui::View::create({ { 0, 0 }, { width, 57 } });
        headView_->setBackgroundColor(gfx::Color::clearColor());
        auto background = ui::ImageView::create({ { 0, 15 }, { width, 42 } });
        // The picture may be missing; the strip then stays empty, and the caption and account
        // still show.
        if (auto image = gfx::Image::imageNamed("bg_up.png"))
            background->setImage(image->stretchableImageWithLeftCapWidth(0, 2));
        headView_->addSubview(background);
        auto caption = ui::Label::create({ { 10, 15 }, { 87, 42 } });
        caption->setText("普路摩账户：");
        caption->setFont(gfx::Font::systemFontOfSize(14));
        caption->setTextColor(gfx::Color::colorWithWhite(0.2));
        headView_->addSubview(caption);
        headView_->addSubview(userAccountLabel());
    }
    return headView_;
}

const std::shared_ptr<ui::Label>& KVRegisteThirdView::userAccountLabel()
{
    if (!userAccountLabel_) {
        userAccountLabel_ = ui::Label::create({ { 90, 15 }, { tableWidth() - 20, 42 } });
        userAccountLabel_->setFont(gfx::Font::systemFontOfSize(15));
        userAccountLabel_->setTextColor(gfx::Color::fromHex(0x111111));
        // Read once, when the label is first built. A number stored in the configuration later
        // doesn't show unless someone sets the text. A missing number gives an empty label.
        userAccountLabel_->setText(Config::currentConfig().registeMobileNum().value_or(""));
    }
    return userAccountLabel_;
}

const std::shared_ptr<ui::TextField>& KVRegisteThirdView::realNameTextField()
{
    if (!realNameTextField_) {
        // The right edge lies at 95 + width - 110, so 15 points before the table's edge; the ID
        // and password fields end 5 points before it.
        realNameTextField_ = ui::TextField::create({ { 95, 16.5 }, { tableWidth() - 110, 40 } });
        thirdViewStyleField(*realNameTextField_, "请输入您的真实姓名");
        realNameTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        realNameTextField_->setKeyboardType(ui::KeyboardType::Default);
        realNameTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
        realNameTextField_->setTextColor(gfx::Color::fromHex(0x111111));
        wireEditable(realNameTextField_);
    }
    return realNameTextField_;
}

// Builds the ID field with its own keypad in place of the system keyboard. Keys don't reach the
// field by themselves: this view is the keypad's delegate and passes them on in the two methods at
// the end.
const std::shared_ptr<ui::PatternTextField>& KVRegisteThirdView::IdNumTextField()
{
    if (!idNumTextField_) {
        idNumTextField_ = ui::PatternTextField::create({ { 95, 5 }, { tableWidth() - 100, 40 } });
        thirdViewStyleField(*idNumTextField_, "请输入正确的身份证号");
        idNumTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        idNumTextField_->setPattern(std::string(kIdPattern));
        idNumTextField_->setKeyboardType(ui::KeyboardType::Default);
        idNumTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
        keypad_ = KVIdentificationCardInputView::create();
        keypad_->setDelegate(std::static_pointer_cast<KVIdentificationCardViewDelegate>(self()));
        // The input view replaces the system keyboard, so the keyboard type set above has no
        // visible effect while the keypad is in use.
        idNumTextField_->setInputView(keypad_);
        // A number already known from the user's record is filled in. No record or an empty number
        // leaves the placeholder showing.
        const auto& record = UserCenter::defaultCenter().userInfoDTO();
        const std::string idNo = record ? record->qavAccoutIdNo() : std::string();
        // The stored number is brought into the pattern's grouping first; if it doesn't fit the
        // pattern, it is shown as stored and not dropped.
        if (!idNo.empty())
            idNumTextField_->setText(ui::PatternReformatter(kIdPattern).reformat(idNo).value_or(idNo));
        wireEditable(idNumTextField_);
    }
    return idNumTextField_;
}

const std::shared_ptr<ui::TextField>& KVRegisteThirdView::payPasswordTextField()
{
    if (!payPasswordTextField_) {
        payPasswordTextField_ = ui::TextField::create({ { 95, 5 }, { tableWidth() - 100, 40 } });
        thirdViewStyleField(*payPasswordTextField_, "不能与登录密码相同");
        payPasswordTextField_->setTextColor(gfx::Color::fromHex(0x111111));
        // The password starts readable, matching isButtonON_ as the factory sets it. From then on
        // switchAction keeps the two in step.
        payPasswordTextField_->setSecureTextEntry(false);
        payPasswordTextField_->setKeyboardType(ui::KeyboardType::ASCIICapable);
        payPasswordTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
        // The holder gives the switch room: the 31 × 18 button sits at y = 11, centred in 40
        // points of height, with 9 points free on its right.
        auto holder = ui::View::create({ { 0, 0 }, { 40, 40 } });
        holder->addSubview(switchButton());
        payPasswordTextField_->setRightView(holder);
        payPasswordTextField_->setRightViewMode(ui::TextFieldViewMode::Always);
        wireEditable(payPasswordTextField_);
    }
    return payPasswordTextField_;
}

// Safe from recursion when called by payPasswordTextField: the field is touched only in
// switchAction, after a tap.
std::shared_ptr<ui::Button> KVRegisteThirdView::switchButton()
{
    if (!switchButton_) {
        switchButton_ = ui::Button::create({ { 0, 11 }, { 31, 18 } });
        auto on = gfx::Image::imageNamed("KVswitchon.png");
        switchButton_->setImage(on, ui::ControlStateNormal);
        switchButton_->setImage(on, ui::ControlStateHighlighted);
        std::weak_ptr<KVRegisteThirdView> weak = self();
        switchButton_->addAction(
            [weak](ui::Control&) {
                if (auto view = weak.lock())
                    view->switchAction();
            },
            ui::ControlEventTouchUpInside);
    }
    return switchButton_;
}

// Toggles between readable and hidden. "On" means readable, so the secure flag is the opposite of
// isButtonON_: the first tap turns true into false, shows the "off" picture and hides the
// characters.
void KVRegisteThirdView::switchAction()
{
    auto field = payPasswordTextField();
    // Editing ends before the secure mode changes, so the user has to tap the field again to go on
    // typing.
    if (field->isFirstResponder())
        field->resignFirstResponder();
    isButtonON_ = !isButtonON_;
    auto image = gfx::Image::imageNamed(isButtonON_ ? "KVswitchon.png" : "KVswitchoff.png");
    // Both states get the same picture; otherwise the old one would flash up while the button is
    // pressed.
    switchButton()->setImage(image, ui::ControlStateNormal);
    switchButton()->setImage(image, ui::ControlStateHighlighted);
    field->setSecureTextEntry(!isButtonON_);
}

const std::shared_ptr<ui::Button>& KVRegisteThirdView::confirmBtn()
{
    if (!confirmBtn_) {
        confirmBtn_ = ui::Button::create({ { 10, 30 }, { tableWidth() - 20, 40 } });
        confirmBtn_->setBackgroundImage(gfx::Image::imageNamed("KVnext_button"), ui::ControlStateNormal);
        // Without its own artwork the disabled state takes the common grey button's.
        auto disabled = gfx::Image::imageNamed("KVnext_button_disable");
        confirmBtn_->setBackgroundImage(
            disabled ? disabled : gfx::Image::imageNamed("makesure_button_disable.png"),
            ui::ControlStateDisabled);
        confirmBtn_->setBackgroundImage(
            gfx::Image::imageNamed("KVnext_button_pressed"), ui::ControlStateHighlighted);
        confirmBtn_->setTitle(std::string("确定"));
        confirmBtn_->setTitleColor(gfx::Color::whiteColor());
        confirmBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
        // No confirm event can be sent until someone enables the button through this accessor, for
        // example once the fields are filled in.
        confirmBtn_->setEnabled(false);
        std::weak_ptr<KVRegisteThirdView> weak = self();
        confirmBtn_->addAction(
            [weak](ui::Control& sender) {
                auto view = weak.lock();
                if (!view)
                    return;
                // The owner gets the fixed kConfirmEvent with the button as sender, not the event
                // string given to the factory.
                if (auto current = view->owner())
                    current->viewDidSendEvent(kConfirmEvent, sender);
            },
            ui::ControlEventTouchUpInside);
    }
    return confirmBtn_;
}

// Places everything from the confirm button's lower edge down. The button runs from 30 to 70, so
// the heading starts at 85 and the prompt at 115, right under it. Moving the button moves both
// texts with it.
const std::shared_ptr<ui::View>& KVRegisteThirdView::footerView()
{
    if (!footerView_) {
        const auto screen = ui::Screen::mainScreen().bounds();
        const double width = tableWidth();
        // The height depends on the screen: 568 points give 272, 480 give 184. The background
        // takes the same size from the footer's bounds.
        footerView_ = ui::View::create({ { 0, 0 }, { width, screen.size.height - 296 } });
        auto background = ui::ImageView::create(footerView_->bounds());
        background->setImage(streImageNamed("tableview_bg_bottom.png"));
        footerView_->addSubview(background);
        auto button = confirmBtn();
        footerView_->addSubview(button);
        const double below = button->frame().origin.y + button->frame().size.height;
        auto tip = ui::Label::create({ { 10, below + 15 }, { 50, 30 } });
        tip->setText("温馨提示");
        tip->setTextColor(gfx::Color::colorWithWhite(0.4));
        tip->setFont(gfx::Font::systemFontOfSize(12));
        footerView_->addSubview(tip);
        // Created with height 0, as the height is known only after the text has been measured.
        auto prompt = ui::Label::create({ { 10, below + 45 }, { screen.size.width - 40, 0 } });
        // Zero means any number of lines. Without it the measurement below would give the height
        // of a single line and the prompt would be cut off.
        prompt->setNumberOfLines(0);
        prompt->setText(Bundle::main().localizedString(
            "paywd_prompt", "支付密码用于付款、转账和提现，请不要与登录密码相同，并妥善保管。"));
        prompt->setTextColor(gfx::Color::colorWithWhite(0.6));
        prompt->setFont(gfx::Font::systemFontOfSize(12));
        const double promptWidth = screen.size.width - 40;
        // Text, font and line count must all be set before this call, since the height results
        // from them. The 10000 is just a bound too tall to limit the text; the width stays fixed
        // at the screen's less 40.
        const auto fitted = prompt->sizeThatFits({ promptWidth, 10000 });
        prompt->setFrame({ { 10, below + 45 }, { promptWidth, fitted.height } });
        footerView_->addSubview(prompt);
    }
    return footerView_;
}

const std::shared_ptr<ui::TextField>& KVRegisteThirdView::detailAddressTextField()
{
    if (!detailAddressTextField_) {
        // Created without a frame, as are the two fields below; whoever puts them into a cell must
        // size them.
        detailAddressTextField_ = ui::TextField::create();
        thirdViewStyleField(*detailAddressTextField_, "请填写详细街道");
        detailAddressTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        detailAddressTextField_->setKeyboardType(ui::KeyboardType::Default);
        detailAddressTextField_->setReturnKeyType(ui::ReturnKeyType::Done);
        wireEditable(detailAddressTextField_);
    }
    return detailAddressTextField_;
}

// Shows a choice made elsewhere. The field is disabled, so it can't be typed into, and it isn't
// wired: setting its text sends the owner no editing event.
const std::shared_ptr<ui::TextField>& KVRegisteThirdView::pcdTextField()
{
    if (!pcdTextField_) {
        pcdTextField_ = ui::TextField::create();
        thirdViewStyleField(*pcdTextField_, "请选择省市县");
        pcdTextField_->setEnabled(false);
    }
    return pcdTextField_;
}

// Works like pcdTextField: disabled, not wired, filled from code only.
const std::shared_ptr<ui::TextField>& KVRegisteThirdView::occupationTextField()
{
    if (!occupationTextField_) {
        occupationTextField_ = ui::TextField::create();
        thirdViewStyleField(*occupationTextField_, "请选择你的职业");
        occupationTextField_->setEnabled(false);
    }
    return occupationTextField_;
}

void KVRegisteThirdView::identificationCardInputView(KVIdentificationCardInputView&, const std::string& key)
{
    // Goes through the accessor, so the field exists even if the keypad somehow speaks first, and
    // inserts the key as typing would instead of replacing the text.
    IdNumTextField()->insertText(key);
}

void KVRegisteThirdView::identificationCardInputViewDidTapBackspace(KVIdentificationCardInputView&)
{
    IdNumTextField()->deleteBackward();
}
