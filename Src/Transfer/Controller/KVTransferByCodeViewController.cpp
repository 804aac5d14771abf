/*
 * Runs a transfer to a payee who is already known: it checks the input, asks for a risk decision,
 * creates an order and hands that order to the payment SDK. openWithResolvedPayee fills the shared
 * KVTransferAccountWriteInfoDTO before it pushes the page, and viewDidLoad depends on that, since
 * the form's isAuth decides whether a phone number row exists. From the button tap on, each step
 * starts in the previous step's delegate callback. isBtnClick_ is the second piece of shared
 * state: while it is true, a field that loses focus raises no validation alert.
 */
#include "Src/Transfer/Controller/KVTransferByCodeViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"

#include <mutex>

using namespace platform;
namespace support = KVTransferRequestSupport;

namespace {

// The tags let the alert callbacks tell the alerts apart. 203 is handled in clickedButtonAtIndex,
// 300 and 100 in alertViewDidDismissWithButtonIndex, and 0 marks an alert whose closing needs no
// reaction.
constexpr long kCodeTagNotice = 300;
constexpr long kCodeTagRealName = 203;
constexpr long kCodeTagAddressBook = 100;
// Matches 11 digits grouped 3-4-4 with single spaces, such as "138 0000 0000". Because of the
// spaces, the field text goes through transferCodeDigits before it is checked or stored.
constexpr const char* kCodePhonePattern = "^(\\d{3}(?: ))(\\d{4}(?: )){1}\\d{4}$";

KVTransferByCodeViewController::BackToHome& transferCodeBackToHome()
{
    // A function-local static is constructed on first call, so setBackToHome works even during the
    // start-up of other globals. It holds an empty function until something is set, which is why
    // the reader tests it first.
    static KVTransferByCodeViewController::BackToHome back;
    return back;
}

std::string transferCodeDigits(const std::string& text)
{
    std::string digits;
    // Drops plain spaces and nothing else: "138 0000 0000" becomes "13800000000", while a stray
    // letter stays in and is left for validePhoneNum to judge.
    for (char c : text)
        if (c != ' ')
            digits.push_back(c);
    return digits;
}

} // namespace

std::shared_ptr<KVTransferByCodeViewController> KVTransferByCodeViewController::create()
{
    registerClass();
    return std::shared_ptr<KVTransferByCodeViewController>(new KVTransferByCodeViewController());
}

void KVTransferByCodeViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferByCodeViewController>(
            kClassName, "", [] { return KVTransferByCodeViewController::create(); });
    });
}

void KVTransferByCodeViewController::setBackToHome(BackToHome back)
{
    // The handler is shared by all instances of the page, and a later call replaces the earlier
    // one.
    transferCodeBackToHome() = std::move(back);
}

KVTransferByCodeViewController::KVTransferByCodeViewController()
{
    setTitle("扫码转账");
}

KVTransferByCodeViewController::~KVTransferByCodeViewController()
{
    // The observer is null when the view was never loaded, since viewDidLoad is where it gets
    // registered.
    if (textObserver_)
        NotificationCenter::defaultCenter().removeObserver(textObserver_);
}

std::shared_ptr<KVTransferByCodeViewController> KVTransferByCodeViewController::self()
{
    return std::static_pointer_cast<KVTransferByCodeViewController>(sharedController());
}

void KVTransferByCodeViewController::openWithResolvedPayee(
    const std::shared_ptr<ui::NavigationController>& navigation, const KVTransferContacInfoDTO& record,
    std::function<void(const std::string&)> refused)
{
    // Wraps the optional callback so that the checks below can refuse without testing for an empty
    // function; with no callback the refusal is silent and no page opens.
    auto refuse = [refused](const std::string& text) {
        if (refused)
            refused(text);
    };
    if (record.isfreeze) {
        refuse("对方账户已冻结，不能对其转账");
        return;
    }
    if (record.userAlias == support::payerLogonId()) {
        refuse("收款人账户与付款人账户不能相同");
        return;
    }
    // The company lookup may answer later, so the closure holds the navigation weakly and the
    // record by copy. If the navigation is gone by then, the form is filled but nothing is pushed.
    std::weak_ptr<ui::NavigationController> weak = navigation;
    auto open = [weak, record] {
        auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
        // Has to come before the assignments, or a field it resets would lose the payee's data.
        // The push comes last because the new page reads the form while loading.
        form.initData();
        form.accountName = record.userAlias;
        form.userName = record.userName;
        form.contactNo = record.userNo;
        form.isAuth = record.isAuth;
        form.isfreeze = record.isfreeze;
        form.editable = false;
        if (auto nav = weak.lock())
            nav->pushViewController(create(), true);
    };
    // A verified payee skips the company lookup. An unverified one is refused if it is a company;
    // otherwise the page opens and asks for a phone number as well.
    if (record.isAuth) {
        open();
        return;
    }
    KVTransferAccountInfoService::transferAccountIsCompanyRequestWithAccountStr(
        record.userNo,
        [open, refuse](bool isCompany) {
            if (isCompany)
                refuse("您输入的账号是未实名认证的企业账号，暂不支持转账到该账户");
            else
                open();
        },
        refuse);
}

void KVTransferByCodeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto page = self();
    // The closures below are stored in objects the page itself holds, so capturing a shared
    // pointer would form a cycle and the page would never be destroyed.
    std::weak_ptr<KVTransferByCodeViewController> weak = page;
    isBtnClick_ = false;
    const auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    // Fixed once at load: a verified payee gets the amount row alone, an unverified one gets the
    // phone row too. validTransferBtnEnable and transferBtnClicked read isAuth again, so it must
    // not change while the page is open; without a phone row an unverified form could never enable
    // the button.
    sectionCount_ = form.isAuth ? 1 : 2;
    view()->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    // This notification comes after the edit, whereas shouldChangeCharactersInRange runs while the
    // field still holds the old text. It is therefore what brings the button in line with what was
    // just typed.
    textObserver_ = NotificationCenter::defaultCenter().addObserver(std::weak_ptr<void>(page),
        ui::TextFieldTextDidChangeNotification, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock())
                self->validTransferBtnEnable();
        });
    const double width = ui::Screen::mainScreen().bounds().size.width;
    // Builds one input row. The rows are kept as members and handed to the table directly, not
    // dequeued, so typed text survives a reload.
    auto makeCell = [&](const char* title, const char* placeholder, const char* identifier) {
        auto cell = KVTransferCustomCell::initWithStyle(
            ui::TableViewCellStyle::Default, "KVTransferCustomCellIdentifier");
        cell->titleLabel()->setText(title);
        cell->titleLabel()->setFrame({ { 20, 9 }, { 62, 21 } });
        cell->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        cell->detailTextField()->setFrame({ { 86, 5 }, { width - 111, 30 } });
        cell->detailTextField()->setPlaceholder(placeholder);
        cell->detailTextField()->setDelegate(page);
        cell->detailTextField()->setAccessibilityIdentifier(identifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        return cell;
    };
    // One handler serves both toolbars and finds the field being edited. The phone cell is tested
    // for null because a verified payee has none.
    auto done = [weak](ui::BarButtonItem&) {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->inputPhoneNumCell_ && self->inputPhoneNumCell_->detailTextField()->isEditing())
            self->inputPhoneNumCell_->detailTextField()->resignFirstResponder();
        else if (self->inputAmountCell_->detailTextField()->isEditing())
            self->inputAmountCell_->detailTextField()->resignFirstResponder();
    };
    inputAmountCell_ = makeCell("转账金额:", "请输入转账金额（免服务费）", "transferCode.amount");
    inputAmountCell_->detailTextField()->setKeyboardType(ui::KeyboardType::DecimalPad);
    displayDoneItem(*inputAmountCell_->detailTextField(), "完成", page, done);
    if (sectionCount_ == 2) {
        inputPhoneNumCell_ = makeCell("手机号码:", "请输入收款人手机号", "transferCode.phone");
        // Narrower than the default to leave room for the address book button: on a 320-point
        // screen the field is 174 wide and ends at x = 260, where the amount field is 209 wide and
        // ends at 295.
        inputPhoneNumCell_->detailTextField()->setFrame({ { 86, 5 }, { width - 146, 30 } });
        inputPhoneNumCell_->detailTextField()->setKeyboardType(ui::KeyboardType::NumberPad);
        inputPhoneNumCell_->detailTextField()->setPattern(kCodePhonePattern);
        displayDoneItem(*inputPhoneNumCell_->detailTextField(), "完成", page, done);
        inputPhoneNumCell_->rightButton()->setHidden(false);
        inputPhoneNumCell_->rightButton()->setBackgroundImage(
            gfx::Image::imageNamed("phone_Adress_normal.png"));
        inputPhoneNumCell_->rightButton()->setAccessibilityIdentifier("transferCode.addressBook");
        inputPhoneNumCell_->rightButton()->addAction(
            [weak](ui::Control&) {
                if (auto self = weak.lock())
                    self->rightButtonClick();
            },
            ui::ControlEventTouchUpInside);
    }
    auto table = groupTableView();
    const auto bounds = view()->bounds();
    // The 5-point margin on both sides is the reason the header and footer views are built with
    // the screen width minus 10.
    table->setFrame({ { 5, 64 }, { bounds.size.width - 10, bounds.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    view()->addSubview(table);
    table->reloadData();
}

void KVTransferByCodeViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    // For an unverified payee the notice comes first, and the amount field gets focus once that
    // alert is dismissed, matched by its tag.
    if (KVTransferAccountWriteInfoDTO::shareInstance().isAuth)
        inputAmountCell_->detailTextField()->becomeFirstResponder();
    else
        showAlert(kUnverifiedNotice, kCodeTagNotice);
}

void KVTransferByCodeViewController::backNavItemTapped()
{
    // Set before the pop, so a field that ends editing while the page leaves does not raise an
    // alert about incomplete input.
    isBtnClick_ = true;
    if (navigationController())
        navigationController()->popToRootViewControllerAnimated(true);
}

std::shared_ptr<ui::TableViewCell> KVTransferByCodeViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    // Falls back to the amount row when the phone cell does not exist, so the returned cell is not
    // null after viewDidLoad.
    return indexPath.section == 1 && inputPhoneNumCell_ ? inputPhoneNumCell_ : inputAmountCell_;
}

std::optional<double> KVTransferByCodeViewController::heightForHeaderInSection(ui::TableView&, long section)
{
    return section == 0 ? 143.0 : 1.0;
}

std::optional<double> KVTransferByCodeViewController::heightForFooterInSection(ui::TableView&, long section)
{
    // The last section carries the transfer button, and 71 is its top offset of 30 plus its height
    // of 41. With two sections, section 0 gets 9 and section 1 gets 71; with one, section 0 gets
    // 71.
    return section == sectionCount_ - 1 ? 71.0 : 9.0;
}

std::shared_ptr<ui::View> KVTransferByCodeViewController::viewForHeaderInSection(ui::TableView&, long section)
{
    if (section != 0)
        return nullptr;
    // Built once and reused, so changes made to the form's names after the first display do not
    // reach the labels.
    if (header_)
        return header_;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    const auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    header_ = ui::View::create({ { 0, 0 }, { width - 10, 143 } });
    header_->setBackgroundColor(gfx::Color::whiteColor());
    auto image = ui::ImageView::create({ { (width - 10 - 50) / 2, 25 }, { 50, 50 } });
    image->setImage(gfx::Image::imageNamed("transfer_code_header.png"));
    header_->addSubview(image);
    userNameLabel_ = ui::Label::create({ { 5, 85 }, { width - 20, 14 } });
    userNameLabel_->setText(support::isMissing(form.userName) ? "--" : form.userName);
    accountNameLabel_ = ui::Label::create({ { 5, 109 }, { width - 20, 14 } });
    // Whatever does not validate as an e-mail address is shown through phonenum(), even if it is
    // not a phone number.
    accountNameLabel_->setText(InsureValidate::isValidateEmail(form.accountName)
            ? InsureValidate::email(form.accountName)
            : InsureValidate::phonenum(form.accountName));
    for (const auto& label : { userNameLabel_, accountNameLabel_ }) {
        label->setFont(gfx::Font::systemFontOfSize(12));
        label->setTextColor(gfx::Color::colorWithRed(0.6, 0.6, 0.6));
        label->setTextAlignment(gfx::TextAlignment::Center);
        header_->addSubview(label);
    }
    return header_;
}

std::shared_ptr<ui::View> KVTransferByCodeViewController::viewForFooterInSection(ui::TableView&, long section)
{
    if (section != sectionCount_ - 1)
        return nullptr;
    // The button is created together with this view, so transferBtn_ stays null until the table
    // first asks for the last section's footer.
    if (footer_)
        return footer_;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    footer_ = ui::View::create({ { 0, 0 }, { width - 10, 71 } });
    transferBtn_ = ui::Button::create({ { 10, 30 }, { width - 30, 41 } });
    transferBtn_->setTitle(std::string("转账"));
    transferBtn_->setTitleColor(gfx::Color::whiteColor());
    transferBtn_->setBackgroundImage(gfx::Image::imageNamed("button_normal.png"));
    transferBtn_->setBackgroundImage(
        gfx::Image::imageNamed("bank_button_disable.png"), ui::ControlStateDisabled);
    transferBtn_->setAccessibilityIdentifier("transferCode.submit");
    std::weak_ptr<KVTransferByCodeViewController> weak = self();
    transferBtn_->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->transferBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    footer_->addSubview(transferBtn_);
    // Earlier calls returned early for want of a button, so the initial enabled state has to be
    // worked out here.
    validTransferBtnEnable();
    return footer_;
}

bool KVTransferByCodeViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The phone field is let through unchanged; the edit rule below concerns amounts.
    if (&field != inputAmountCell_->detailTextField().get())
        return true;
    if (!KVTransferToAccountWriteInfoViewController::amountEditAllowed(field.text(), range, replacement))
        return false;
    validTransferBtnEnable();
    return true;
}

bool KVTransferByCodeViewController::textFieldShouldBeginEditing(ui::TextField& field)
{
    // Takes out the separators that formattedAmount may have added when editing last ended, so the
    // user edits a plain number.
    if (&field == inputAmountCell_->detailTextField().get())
        field.setText(ValueStringUnit::amountRemoveDouhao(field.text()));
    return true;
}

void KVTransferByCodeViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (&field == inputAmountCell_->detailTextField().get()) {
        // An empty field is left empty and not turned into a formatted zero, so the placeholder
        // can show again.
        if (!field.text().empty())
            field.setText(KVTransferToAccountWriteInfoViewController::formattedAmount(field.text()));
        validTransferBtnEnable();
        if (!isBtnClick_)
            validAmountText();
    } else if (inputPhoneNumCell_ && &field == inputPhoneNumCell_->detailTextField().get() && !isBtnClick_) {
        // Besides raising alerts, this stores the number in the shared form when it is valid.
        validePhoneNum();
    }
}

bool KVTransferByCodeViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void KVTransferByCodeViewController::validTransferBtnEnable()
{
    if (!transferBtn_)
        return;
    const std::string amount
        = ValueStringUnit::amountRemoveDouhao(inputAmountCell_->detailTextField()->text());
    // This test is looser than the one made on tap. For an unverified payee, "12" with no phone
    // number keeps the button disabled, while "12" with the phone number "1" enables it and
    // validePhoneNum then refuses the tap.
    bool enabled = !amount.empty() && Text::doubleValue(amount) > 0;
    if (enabled && !KVTransferAccountWriteInfoDTO::shareInstance().isAuth)
        enabled = inputPhoneNumCell_
            && !transferCodeDigits(inputPhoneNumCell_->detailTextField()->text()).empty();
    // The state shows in the button's own pictures; a colour behind them would fill their round corners.
    transferBtn_->setEnabled(enabled);
}

bool KVTransferByCodeViewController::validAmountText()
{
    const std::string amount
        = ValueStringUnit::amountRemoveDouhao(inputAmountCell_->detailTextField()->text());
    // The numeric test also catches zero in other spellings, such as "0.00".
    if (amount.empty() || Text::doubleValue(amount) == 0) {
        showAlert("请输入正确转帐金额", 0);
        return false;
    }
    return true;
}

bool KVTransferByCodeViewController::validePhoneNum()
{
    // Without a phone cell the text is empty, so the first check below fails. transferBtnClicked
    // avoids that by calling this for unverified payees alone.
    const std::string phone
        = inputPhoneNumCell_ ? transferCodeDigits(inputPhoneNumCell_->detailTextField()->text()) : "";
    if (support::isMissing(phone) || isEmptyOrWhitespace(phone)) {
        showAlert("请输入手机号码", 0);
        return false;
    }
    if (ValueStringUnit::ValidatePhoneNum(phone) != "Success") {
        showAlert("请输入正确的手机号码,手机号为1开头的11位数字", 0);
        return false;
    }
    // The stored number has no spaces, and it is written after both checks pass, so a rejected
    // entry leaves the earlier value in place.
    KVTransferAccountWriteInfoDTO::shareInstance().phoneNum = phone;
    return true;
}

void KVTransferByCodeViewController::transferBtnClicked()
{
    // Resigning focus leads to textFieldDidEndEditing, which would run its own check. The flag
    // mutes it during that step; otherwise a bad amount would raise one alert there and a second
    // one from the check below.
    isBtnClick_ = true;
    if (inputPhoneNumCell_ && inputPhoneNumCell_->detailTextField()->isEditing())
        inputPhoneNumCell_->detailTextField()->resignFirstResponder();
    else if (inputAmountCell_->detailTextField()->isEditing())
        inputAmountCell_->detailTextField()->resignFirstResponder();
    isBtnClick_ = false;
    auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    // The amount goes into the form before it is checked, so a refused tap still overwrites the
    // previous value.
    form.amount = ValueStringUnit::amountRemoveDouhao(inputAmountCell_->detailTextField()->text());
    if (!validAmountText())
        return;
    // Checked after the amount, so a tap with both fields wrong raises a single alert, the one for
    // the amount.
    if (!form.isAuth && !validePhoneNum())
        return;
    transferRiskControl();
}

void KVTransferByCodeViewController::transferRiskControl()
{
    displayImageGifOverFlowView(sharedController());
    const auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    // The delegate is set before the request goes out, so the answer has somewhere to go.
    riskControlService_.delegate = self();
    riskControlService_.transferAccountRiskControlRequest(form.amount, form.contactNo);
}

void KVTransferByCodeViewController::transferRiskControlWithResult(
    bool result, const std::optional<std::string>& message)
{
    // On approval the overlay is not removed here, since order creation follows at once and
    // transferCreateOrderWithResult takes it down.
    if (result) {
        transferCreateOrder();
        return;
    }
    removeImageGifOverFlowView(sharedController());
    showAlert(message.value_or(""), 0);
}

void KVTransferByCodeViewController::transferCreateOrder()
{
    displayImageGifOverFlowView(sharedController());
    createOrderService_.delegate = self();
    createOrderService_.transferCreateAccountOrderRequest();
}

void KVTransferByCodeViewController::transferCreateOrderWithResult(bool result, const Value& orderInfoDic,
    const std::optional<std::string>& errorCode, const std::optional<std::string>& overLimitCode)
{
    removeImageGifOverFlowView(sharedController());
    if (result) {
        presentCashierDesk(support::replyText(orderInfoDic, "orderInfo"));
        return;
    }
    // Despite its name, errorCode is used as the text shown to the user; the code that selects the
    // branch below is overLimitCode.
    const std::string message = errorCode.value_or(KVTransferCreateOrderService::kServerBusy);
    if (overLimitCode && KVTransferToAccountWriteInfoViewController::isRealNameLimitCode(*overLimitCode)) {
        // This is a ui::AlertView, unlike the BBAlertView used by showAlert, so its answer arrives
        // in clickedButtonAtIndex.
        auto alert = ui::AlertView::create("", message, self(), std::string("取消"), { "去实名认证" });
        alert->setTag(kCodeTagRealName);
        alert->show();
        return;
    }
    showAlert(message, 0);
}

void KVTransferByCodeViewController::clickedButtonAtIndex(ui::AlertView& alertView, long buttonIndex)
{
    // Any button other than cancel leads on to the real-name page; the tag keeps other alerts from
    // doing so.
    if (alertView.tag() == kCodeTagRealName && buttonIndex != alertView.cancelButtonIndex())
        realNameMessageRequest();
}

void KVTransferByCodeViewController::presentCashierDesk(const std::string& orderInfo)
{
    const auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    const auto pay = switches ? switches->paySDKDto() : nullptr;
    // Payment is held back for an explicit "close" alone; when the switch data is missing, the SDK
    // is opened. The order already exists at this point.
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    KvpaySDK::transQavOrderWith(
        orderInfo, std::string(KVTransferToAccountWriteInfoViewController::kAppId), self());
}

void KVTransferByCodeViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    TransferPages::collectPaidOrder(sharedController(), result, "021033");
    // Back to the home tab, which opens the bills of transfers to wallet accounts (order mode 5).
    if (auto back = transferCodeBackToHome())
        back(true, 1, Value(5));
}

void KVTransferByCodeViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    presentSheet(sharedController(), message.value_or(""));
}

// Cancelling leaves the page and its input as they are. Another tap on the button starts again
// from the checks and requests a new order.
void KVTransferByCodeViewController::didCanceSDKPayment() { }

void KVTransferByCodeViewController::realNameMessageRequest()
{
    KVRealNameEntries::openRealNameHome(sharedController());
}

void KVTransferByCodeViewController::rightButtonClick()
{
    // The first use asks for consent. Confirming clears this setting and calls the method again,
    // and that second pass goes on to the picker.
    if (Config::currentConfig().isFirstSelectAddressBook()) {
        auto alert = BBAlertView::initWithStyle(2, std::nullopt,
            std::string("此操作将启用本地通讯录功能,请问您是否确认操作"), nullptr, self(),
            std::string("取消"), std::string("确定"));
        alert->setTag(kCodeTagAddressBook);
        alert->show();
        return;
    }
    // The phone field may lose focus while still incomplete when the picker takes over; the flag
    // suppresses the alert until a number comes back.
    isBtnClick_ = true;
    std::weak_ptr<KVTransferByCodeViewController> weak = self();
    TransferPages::pushAddressBookPicker(sharedController(), [weak](const std::string& mobileNum) {
        auto self = weak.lock();
        if (!self || !self->inputPhoneNumCell_)
            return;
        self->isBtnClick_ = false;
        // The field gets the spaced form for display and the shared form gets the number as
        // picked. The text is set from code, so the button state is refreshed explicitly.
        self->inputPhoneNumCell_->detailTextField()->setText(
            InsureValidate::addWhiteSpaceInStrForPhoneNumber(mobileNum));
        KVTransferAccountWriteInfoDTO::shareInstance().phoneNum = mobileNum;
        self->validTransferBtnEnable();
    });
}

void KVTransferByCodeViewController::showAlert(const std::string& message, long tag)
{
    // A tag of 0 passes an empty weak pointer, so closing a plain message calls nothing back;
    // other tags make the page the delegate.
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, message, nullptr,
        tag ? std::weak_ptr<BBAlertViewDelegate>(self()) : std::weak_ptr<BBAlertViewDelegate>(),
        std::string("确定"), std::nullopt);
    alert->setTag(tag);
    alert->show();
}

void KVTransferByCodeViewController::alertViewDidDismissWithButtonIndex(
    BBAlertView& alertView, long buttonIndex)
{
    if (alertView.tag() == kCodeTagAddressBook && buttonIndex == 1) {
        // The setting must be cleared before the repeat call, or rightButtonClick would show the
        // same question again. Answering with the other button leaves it set, so the question
        // returns next time.
        Config::currentConfig().setIsFirstSelectAddressBook(false);
        rightButtonClick();
        return;
    }
    if (alertView.tag() == kCodeTagNotice && inputAmountCell_)
        inputAmountCell_->detailTextField()->becomeFirstResponder();
}
