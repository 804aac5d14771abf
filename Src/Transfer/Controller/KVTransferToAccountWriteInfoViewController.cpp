#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/KeyboardAvoidance.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

using namespace platform;
namespace support = KVTransferRequestSupport;

namespace {

constexpr long kTagAddressBook = 100;
constexpr long kTagAccount = 200;
constexpr long kTagNotMember = 204;
constexpr long kTagLookupFailed = 300;
constexpr long kTagPlain = 0;
constexpr const char* kPhonePattern = "^(\\d{3}(?: ))(\\d{4}(?: )){1}\\d{4}$";

} // namespace

std::shared_ptr<KVTransferToAccountWriteInfoViewController>
KVTransferToAccountWriteInfoViewController::create()
{
    registerClass();
    return std::shared_ptr<KVTransferToAccountWriteInfoViewController>(
        new KVTransferToAccountWriteInfoViewController());
}

void KVTransferToAccountWriteInfoViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Opened by its name (the web container's unit, a route) the page starts a new transfer with a
        // typed payee, as the transfer home does before it pushes the page.
        KVPageClassRegistry::registerType<KVTransferToAccountWriteInfoViewController>(kClassName, "", [] {
            auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
            form.initData();
            form.editable = true;
            return KVTransferToAccountWriteInfoViewController::create();
        });
    });
}

KVTransferToAccountWriteInfoViewController::KVTransferToAccountWriteInfoViewController()
    : KVTransferAccountPayPage(kTagPlain)
{
    setTitle("转账到普路摩");
}

KVTransferToAccountWriteInfoViewController::~KVTransferToAccountWriteInfoViewController() = default;

std::shared_ptr<KVTransferToAccountWriteInfoViewController> KVTransferToAccountWriteInfoViewController::self()
{
    return std::static_pointer_cast<KVTransferToAccountWriteInfoViewController>(sharedController());
}

std::string KVTransferToAccountWriteInfoViewController::maskedName(const std::string& name)
{
    if (support::isMissing(name))
        return "--";
    return "*" + Text::substringFrom(name, 1);
}

std::string KVTransferToAccountWriteInfoViewController::sheetTitle(const KVTransferContacInfoDTO& record)
{
    const std::string account = InsureValidate::isValidateEmail(record.userAlias)
        ? InsureValidate::email(record.userAlias)
        : InsureValidate::phonenum(record.userAlias);
    return maskedName(record.userName) + " (" + account + ")";
}

bool KVTransferToAccountWriteInfoViewController::amountEditAllowed(
    const std::string& current, Range range, const std::string& replacement)
{
    const std::string c = withoutSpaces(replacement);
    for (char ch : c)
        if (std::string("0123456789.\n").find(ch) == std::string::npos)
            return false;
    const std::string f = Text::replacingCharacters(current, range, c);
    const long n = Text::length(f);
    const std::size_t point = f.find('.');
    if (point == std::string::npos) {
        if (n > 6)
            return false;
    } else if (c != ".") {
        if (n > 9 || static_cast<long>(point) > 6)
            return false;
    }
    if (current.find('.') != std::string::npos && point != std::string::npos) {
        if (c == ".")
            return false;
        if (f.size() - point - 1 > 2)
            return false;
    }
    return true;
}

std::string KVTransferToAccountWriteInfoViewController::formattedAmount(const std::string& text)
{
    if (text.empty())
        return text;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", Text::doubleValue(text));
    return ValueStringUnit::amountAddDouhao(buffer);
}

std::shared_ptr<KVTransferCustomCell> KVTransferToAccountWriteInfoViewController::makeCell(
    const std::string& title, const std::string& placeholder, const std::string& identifier)
{
    auto cell = KVTransferCustomCell::initWithStyle(ui::TableViewCellStyle::Default, identifier);
    cell->titleLabel()->setText(title);
    cell->detailTextField()->setPlaceholder(placeholder);
    cell->detailTextField()->setDelegate(self());
    cell->detailTextField()->setAccessibilityIdentifier(identifier);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    return cell;
}

void KVTransferToAccountWriteInfoViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto page = self();
    std::weak_ptr<KVTransferToAccountWriteInfoViewController> weak = page;
    isCheckAccountSuccess_ = false;
    isBtnClick_ = false;
    form_ = &KVTransferAccountWriteInfoDTO::shareInstance();
    view()->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    observeTextChanges();

    inputAccountCell_ = makeCell("账   户:", "普路摩账户/手机号码", "transfer.account");
    auto accountField = inputAccountCell_->detailTextField();
    accountField->setKeyboardType(ui::KeyboardType::ASCIICapable);
    accountField->setReturnKeyType(ui::ReturnKeyType::Done);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto list = inputAccountCell_->rightButton();
    list->setFrame({ { width - 14 - 30, 5 }, { 30, 30 } });
    list->setBackgroundImage(gfx::Image::imageNamed("transferAccounts_list.png"));
    list->setBackgroundImage(
        gfx::Image::imageNamed("transferAccounts_list_pressed.png"), ui::ControlStateHighlighted);
    list->setAccessibilityIdentifier("transfer.contacts");
    // The account ends short of the contacts button moved beside it.
    {
        auto field = accountField->frame();
        field.size.width = std::min(field.size.width, list->frame().minX() - 4 - field.minX());
        accountField->setFrame(field);
    }
    list->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->accountRightButtonClick();
        },
        ui::ControlEventTouchUpInside);
    if (form_->editable) {
        accountField->setEnabled(true);
        accountField->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        list->setHidden(false);
    } else {
        accountField->setText(form_->accountName);
        accountField->setEnabled(false);
        accountField->setClearButtonMode(ui::TextFieldViewMode::Never);
        list->setHidden(true);
    }

    inputAmountCell_ = makeCell("金   额:", "请输入转账金额（免服务费）", "transfer.amount");
    auto amountField = inputAmountCell_->detailTextField();
    amountField->setKeyboardType(ui::KeyboardType::DecimalPad);
    auto doneAction = [weak](ui::BarButtonItem&) {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->inputPhoneNumCell_ && self->inputPhoneNumCell_->detailTextField()->isEditing())
            self->inputPhoneNumCell_->detailTextField()->resignFirstResponder();
        else if (self->inputAmountCell_->detailTextField()->isEditing())
            self->inputAmountCell_->detailTextField()->resignFirstResponder();
    };
    displayDoneItem(*amountField, "完成", page, doneAction);

    inputRemarkCell_ = makeCell("捎句话:", "20个汉字内(选填)", "transfer.remark");
    inputRemarkCell_->titleLabel()->setFrame({ { 14, 9.5 }, { 55, 21 } });
    inputRemarkCell_->detailTextField()->setReturnKeyType(ui::ReturnKeyType::Done);
    inputRemarkCell_->detailTextField()->setBackgroundColor(gfx::Color::clearColor());

    sectionOneCellArr_ = { inputAccountCell_, inputAmountCell_ };
    auto table = groupTableView();
    // Under the navigation bar, as a 64-point inset would place it.
    const auto bounds = view()->bounds();
    table->setFrame({ { 0, 64 }, { bounds.size.width, bounds.size.height - 64 } });
    table->setBackgroundColor(gfx::Color::clearColor());
    table->setSeparatorColor(gfx::Color::colorWithRed(232 / 255.0, 232 / 255.0, 232 / 255.0));
    // The form scrolls clear of the keyboard.
    ui::KeyboardAvoidance::attach(table);
    view()->addSubview(table);
    table->reloadData();
    validTransferBtnEnable();
    if (!form_->editable)
        getAccountInfoRequest(form_->accountName);
}

void KVTransferToAccountWriteInfoViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    isBtnClick_ = false;
}

void KVTransferToAccountWriteInfoViewController::viewDidAppear(bool animated)
{
    setPageTitle("转账-转账到普路摩-转账到普路摩首页");
    CommonViewController::viewDidAppear(animated);
}

void KVTransferToAccountWriteInfoViewController::backNavItemTapped()
{
    isBtnClick_ = true;
    CommonViewController::backNavItemTapped();
}

// ---- Table ----

long KVTransferToAccountWriteInfoViewController::numberOfSectionsInTableView(ui::TableView&)
{
    return 2;
}

long KVTransferToAccountWriteInfoViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return section == 0 ? static_cast<long>(sectionOneCellArr_.size()) : 1;
}

std::shared_ptr<ui::TableViewCell> KVTransferToAccountWriteInfoViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0 && indexPath.row < static_cast<long>(sectionOneCellArr_.size()))
        return sectionOneCellArr_[static_cast<std::size_t>(indexPath.row)];
    return inputRemarkCell_;
}

std::optional<double> KVTransferToAccountWriteInfoViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return 44.0;
}

std::optional<double> KVTransferToAccountWriteInfoViewController::heightForHeaderInSection(
    ui::TableView&, long section)
{
    return section == 0 ? 15.0 : 1.0;
}

std::optional<double> KVTransferToAccountWriteInfoViewController::heightForFooterInSection(
    ui::TableView&, long section)
{
    return section == 0 ? 9.0 : 91.0;
}

std::shared_ptr<ui::View> KVTransferToAccountWriteInfoViewController::viewForFooterInSection(
    ui::TableView&, long section)
{
    auto footer = payFooterView(section, 91, "transfer.submit");
    // While the amount is typed, "确认转账" shows above the keyboard with it.
    if (footer && transferBtn_)
        ui::KeyboardAvoidance::keepInReach(groupTableView(), transferBtn_);
    return footer;
}

bool KVTransferToAccountWriteInfoViewController::isNameRowShown() const
{
    return showNameCell_
        && std::find(sectionOneCellArr_.begin(), sectionOneCellArr_.end(), showNameCell_)
        != sectionOneCellArr_.end();
}

bool KVTransferToAccountWriteInfoViewController::isPhoneRowShown() const
{
    return inputPhoneNumCell_
        && std::find(sectionOneCellArr_.begin(), sectionOneCellArr_.end(), inputPhoneNumCell_)
        != sectionOneCellArr_.end();
}

void KVTransferToAccountWriteInfoViewController::updateUserNameCell(bool show)
{
    if (show) {
        if (!showNameCell_) {
            showNameCell_ = makeCell("姓   名:", "", "transfer.name");
            showNameCell_->detailTextField()->setEnabled(false);
            showNameCell_->detailTextField()->setClearButtonMode(ui::TextFieldViewMode::Never);
        }
        if (!isNameRowShown()) {
            showNameCell_->detailTextField()->setText("");
            sectionOneCellArr_.insert(sectionOneCellArr_.begin() + 1, showNameCell_);
        }
        showNameCell_->detailTextField()->setText(maskedName(form_->userName));
    } else if (isNameRowShown()) {
        sectionOneCellArr_.erase(
            std::find(sectionOneCellArr_.begin(), sectionOneCellArr_.end(), showNameCell_));
    }
    groupTableView()->reloadData();
}

void KVTransferToAccountWriteInfoViewController::updateInputPhoneNumCell(bool show)
{
    if (show) {
        if (!inputPhoneNumCell_) {
            inputPhoneNumCell_ = makeCell("手机号码:", "请输入收款人手机号", "transfer.phone");
            inputPhoneNumCell_->titleLabel()->setFrame({ { 14, 9.5 }, { 70, 21 } });
            auto field = inputPhoneNumCell_->detailTextField();
            field->setKeyboardType(ui::KeyboardType::NumberPad);
            field->setPattern(kPhonePattern);
            std::weak_ptr<KVTransferToAccountWriteInfoViewController> weak = self();
            displayDoneItem(*field, "完成", self(), [weak](ui::BarButtonItem&) {
                auto self = weak.lock();
                if (self && self->inputPhoneNumCell_->detailTextField()->isEditing())
                    self->inputPhoneNumCell_->detailTextField()->resignFirstResponder();
            });
            auto book = inputPhoneNumCell_->rightButton();
            book->setHidden(false);
            book->setBackgroundImage(gfx::Image::imageNamed("phone_Adress_normal.png"));
            book->setBackgroundImage(
                gfx::Image::imageNamed("phone_Adress_pressed.png"), ui::ControlStateHighlighted);
            book->setAccessibilityIdentifier("transfer.addressBook");
            book->addAction(
                [weak](ui::Control&) {
                    if (auto self = weak.lock())
                        self->rightButtonClick();
                },
                ui::ControlEventTouchUpInside);
        }
        if (!isPhoneRowShown()) {
            inputPhoneNumCell_->detailTextField()->setText("");
            sectionOneCellArr_.push_back(inputPhoneNumCell_);
        }
    } else if (isPhoneRowShown()) {
        sectionOneCellArr_.erase(
            std::find(sectionOneCellArr_.begin(), sectionOneCellArr_.end(), inputPhoneNumCell_));
    }
    groupTableView()->reloadData();
}

// ---- Editing ----

std::string KVTransferToAccountWriteInfoViewController::accountText() const
{
    return inputAccountCell_->detailTextField()->text();
}

std::string KVTransferToAccountWriteInfoViewController::amountDigits() const
{
    return ValueStringUnit::amountRemoveDouhao(inputAmountCell_->detailTextField()->text());
}

bool KVTransferToAccountWriteInfoViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const std::string after = Text::replacingCharacters(field.text(), range, replacement);
    if (&field == inputAmountCell_->detailTextField().get()) {
        if (!amountEditAllowed(field.text(), range, replacement))
            return false;
        validTransferBtnEnable();
        return true;
    }
    if (&field == inputAccountCell_->detailTextField().get())
        return Text::length(after) <= 100;
    if (&field == inputRemarkCell_->detailTextField().get())
        return Text::length(after) <= 20;
    return true;
}

bool KVTransferToAccountWriteInfoViewController::textFieldShouldBeginEditing(ui::TextField& field)
{
    if (&field == inputAmountCell_->detailTextField().get())
        field.setText(ValueStringUnit::amountRemoveDouhao(field.text()));
    return true;
}

void KVTransferToAccountWriteInfoViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (&field == inputAmountCell_->detailTextField().get()) {
        if (!field.text().empty())
            field.setText(formattedAmount(field.text()));
        validTransferBtnEnable();
        return;
    }
    if (&field != inputAccountCell_->detailTextField().get() || isBtnClick_ || field.text().empty())
        return;
    if (isCheckAccountSuccess_)
        return;
    if (validAccountNoText())
        getAccountInfoRequest(field.text());
}

bool KVTransferToAccountWriteInfoViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

bool KVTransferToAccountWriteInfoViewController::textFieldShouldClear(ui::TextField& field)
{
    if (&field == inputAccountCell_->detailTextField().get())
        giveUpPayee();
    field.becomeFirstResponder();
    field.setText("");
    validTransferBtnEnable();
    return false;
}

void KVTransferToAccountWriteInfoViewController::giveUpPayee()
{
    if (!isCheckAccountSuccess_)
        return;
    isCheckAccountSuccess_ = false;
    form_->resetAccountInfo();
    updateUserNameCell(false);
    updateInputPhoneNumCell(false);
}

void KVTransferToAccountWriteInfoViewController::textFieldEditChanged(ui::TextField& field)
{
    if (!inputAccountCell_)
        return;
    if (&field == inputAccountCell_->detailTextField().get()) {
        giveUpPayee();
    } else if (&field == inputRemarkCell_->detailTextField().get()) {
        if (Text::length(field.text()) > 20)
            field.setText(Text::substringTo(field.text(), 20));
    } else if (!(inputPhoneNumCell_ && &field == inputPhoneNumCell_->detailTextField().get())
        && &field != inputAmountCell_->detailTextField().get()) {
        return;
    }
    validTransferBtnEnable();
}

void KVTransferToAccountWriteInfoViewController::validTransferBtnEnable()
{
    if (!transferBtn_)
        return;
    bool enabled = !accountText().empty() && !amountDigits().empty();
    if (enabled && isPhoneRowShown() && !form_->isAuth)
        enabled = !withoutSpaces(inputPhoneNumCell_->detailTextField()->text()).empty();
    showTransferBtnEnabled(enabled);
}

void KVTransferToAccountWriteInfoViewController::endEditingLater()
{
    std::weak_ptr<KVTransferToAccountWriteInfoViewController> weak = self();
    DispatchQueue::main().after(1.0, [weak] {
        if (auto self = weak.lock())
            self->view()->endEditing(true);
    });
}

void KVTransferToAccountWriteInfoViewController::focus(const std::shared_ptr<KVTransferCustomCell>& cell)
{
    if (cell)
        cell->detailTextField()->becomeFirstResponder();
}

// ---- Payee ----

void KVTransferToAccountWriteInfoViewController::getAccountInfoRequest(const std::string& accountName)
{
    displayImageGifOverFlowView(sharedController());
    accountInfoService_.delegate = self();
    accountInfoService_.transferAccountInfoRequest(accountName);
}

void KVTransferToAccountWriteInfoViewController::transferAccountInfoWithResult(bool result,
    const std::optional<KVTransferContacList>& records, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    // An answer for a name the field no longer holds confirms nothing.
    if (accountInfoService_.answeredName() != accountText())
        return;
    if (!result) {
        userInfoArr_.reset();
        showAlert(message.value_or(KVTransferCreateOrderService::kServerBusy), kTagLookupFailed);
        return;
    }
    if (!records || records->empty()) {
        isCheckAccountSuccess_ = false;
        showAlert("该收款账户不是普路摩会员，可使用转账到卡服务给对方银行卡转账", kTagNotMember, true);
        return;
    }
    userInfoArr_ = records;
    if (!form_->editable)
        getCurrentAccountInfo();
    else if (records->size() == 1)
        selectUser(0);
    else
        showActionSheet();
}

void KVTransferToAccountWriteInfoViewController::showActionSheet()
{
    view()->endEditing(true);
    std::vector<std::string> titles;
    for (const auto& record : *userInfoArr_)
        titles.push_back(sheetTitle(*record));
    auto sheet = ui::ActionSheet::create(
        "该手机号绑定多个普路摩账户,请选择", self(), std::string("取消"), std::nullopt, titles);
    sheet->showInView(view());
}

void KVTransferToAccountWriteInfoViewController::clickedButtonAtIndex(
    ui::ActionSheet& sheet, long buttonIndex)
{
    if (buttonIndex == sheet.cancelButtonIndex() || !userInfoArr_) {
        focus(inputAccountCell_);
        return;
    }
    const long index = buttonIndex - sheet.firstOtherButtonIndex();
    if (index >= 0 && index < static_cast<long>(userInfoArr_->size()))
        selectUser(index);
}

void KVTransferToAccountWriteInfoViewController::selectUser(long index)
{
    endEditingLater();
    if (!userInfoArr_ || index < 0 || index >= static_cast<long>(userInfoArr_->size()))
        return;
    const auto record = (*userInfoArr_)[static_cast<std::size_t>(index)];
    if (record->userAlias == support::payerLogonId()) {
        showAlert("收款人账户与付款人账户不能相同", kTagAccount);
        isCheckAccountSuccess_ = false;
        updateUserNameCell(false);
        updateInputPhoneNumCell(false);
        return;
    }
    if (record->isfreeze) {
        showAlert("对方账户已冻结，不能对其转账", kTagAccount);
        updateUserNameCell(false);
        updateInputPhoneNumCell(false);
        isCheckAccountSuccess_ = false;
        return;
    }
    if (!record->isAuth) {
        isCheckAccountSuccess_ = false;
        validIsCompanyAccount(record);
        return;
    }
    setAccountWriteInfoDTOData(record);
    updateUserNameCell(true);
    updateInputPhoneNumCell(false);
}

void KVTransferToAccountWriteInfoViewController::getCurrentAccountInfo()
{
    endEditingLater();
    if (!userInfoArr_)
        return;
    for (const auto& record : *userInfoArr_) {
        if (record->userAlias != form_->accountName)
            continue;
        if (record->isfreeze) {
            showAlert("对方账户已冻结，不能对其转账", kTagAccount);
            updateUserNameCell(false);
            updateInputPhoneNumCell(false);
            isCheckAccountSuccess_ = false;
        } else if (!record->isAuth) {
            isCheckAccountSuccess_ = false;
            validIsCompanyAccount(record);
        } else {
            setAccountWriteInfoDTOData(record);
            updateUserNameCell(true);
            updateInputPhoneNumCell(false);
        }
        return;
    }
}

void KVTransferToAccountWriteInfoViewController::validIsCompanyAccount(
    const std::shared_ptr<KVTransferContacInfoDTO>& record)
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVTransferToAccountWriteInfoViewController> weak = self();
    const std::string asked = accountText();
    KVTransferAccountInfoService::transferAccountIsCompanyRequestWithAccountStr(
        record->userNo,
        [weak, record, asked](bool isCompany) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            if (self->accountText() != asked)
                return;
            if (isCompany) {
                self->showAlert("您输入的账号是未实名认证的企业账号，暂不支持转账到该账户", kTagAccount);
                return;
            }
            self->setAccountWriteInfoDTOData(record);
            self->showAlert("收款人还未实名认证，到账后，我们将短信通知他补全信息并完成收款", kTagPlain);
            self->updateUserNameCell(true);
            self->updateInputPhoneNumCell(true);
            self->validTransferBtnEnable();
        },
        [weak](const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            self->showAlert(message, kTagPlain);
        });
}

void KVTransferToAccountWriteInfoViewController::setAccountWriteInfoDTOData(
    const std::shared_ptr<KVTransferContacInfoDTO>& record)
{
    isCheckAccountSuccess_ = true;
    if (form_->editable) {
        form_->accountName = record->userAlias;
        inputAccountCell_->detailTextField()->setText(record->userAlias);
    }
    form_->isfreeze = record->isfreeze;
    form_->userName = record->userName;
    form_->contactNo = record->userNo;
    form_->isAuth = record->isAuth;
}

void KVTransferToAccountWriteInfoViewController::accountRightButtonClick()
{
    isBtnClick_ = true;
    inputAccountCell_->detailTextField()->resignFirstResponder();
    std::weak_ptr<KVTransferToAccountWriteInfoViewController> weak = self();
    auto picker = TransferPages::historyContactPage(
        [weak] {
            auto self = weak.lock();
            if (!self)
                return;
            self->isBtnClick_ = false;
            self->inputAccountCell_->detailTextField()->setText(self->form_->accountName);
            self->getAccountInfoRequest(self->form_->accountName);
        },
        [weak](const PLMMobilQueryNumPriceInfoDTO& contact) {
            if (auto self = weak.lock())
                self->addressBookContactPicked(contact.mobileNum());
        });
    if (picker && navigationController())
        navigationController()->pushViewController(picker, true);
}

void KVTransferToAccountWriteInfoViewController::rightButtonClick()
{
    if (Config::currentConfig().isFirstSelectAddressBook()) {
        showAlert("此操作将启用本地通讯录功能,请问您是否确认操作", kTagAddressBook, true);
        return;
    }
    isBtnClick_ = true;
    std::weak_ptr<KVTransferToAccountWriteInfoViewController> weak = self();
    TransferPages::pushAddressBookPicker(sharedController(), [weak](const std::string& mobileNum) {
        auto self = weak.lock();
        if (!self || !self->inputPhoneNumCell_)
            return;
        self->isBtnClick_ = false;
        self->inputPhoneNumCell_->detailTextField()->setText(
            InsureValidate::addWhiteSpaceInStrForPhoneNumber(mobileNum));
        self->form_->phoneNum = mobileNum;
        self->validTransferBtnEnable();
    });
}

// ---- Submit ----

bool KVTransferToAccountWriteInfoViewController::validAccountNoText()
{
    endEditingLater();
    const std::string text = accountText();
    if (text.empty()) {
        showAlert("请输入普路摩账户或手机号码", kTagAccount);
        return false;
    }
    if (InsureValidate::isValidateEmail(text)) {
        if (text == support::payerLogonId()) {
            showAlert("收款人账户与付款人账户不能相同", kTagAccount);
            return false;
        }
        return true;
    }
    if (InsureValidate::isValidatePhoneNum(text))
        return true;
    showAlert("普路摩账户必须是邮箱或手机号码，请重新输入", kTagAccount);
    return false;
}

bool KVTransferToAccountWriteInfoViewController::validAmountText()
{
    return checkAmount(amountDigits());
}

bool KVTransferToAccountWriteInfoViewController::validePhoneNum()
{
    return checkPayeePhone(
        inputPhoneNumCell_ ? withoutSpaces(inputPhoneNumCell_->detailTextField()->text()) : "");
}

bool KVTransferToAccountWriteInfoViewController::valideRemarks()
{
    return checkRemarks(inputRemarkCell_->detailTextField()->text());
}

void KVTransferToAccountWriteInfoViewController::transferBtnClicked()
{
    auto accountField = inputAccountCell_->detailTextField();
    if (accountField->isEditing()) {
        accountField->resignFirstResponder();
    } else {
        for (const auto& cell : { inputAmountCell_, inputPhoneNumCell_, inputRemarkCell_ })
            if (cell && cell->detailTextField()->isEditing())
                cell->detailTextField()->resignFirstResponder();
    }
    isBtnClick_ = false;
    form_->amount = amountDigits();
    form_->accountName = accountText();
    if (!validAccountNoText())
        return;
    if (!isCheckAccountSuccess_) {
        getAccountInfoRequest(form_->accountName);
        return;
    }
    if (!validAmountText())
        return;
    if (!form_->isAuth && !validePhoneNum())
        return;
    if (!valideRemarks())
        return;
    transferRiskControl();
}

void KVTransferToAccountWriteInfoViewController::transferRiskControlWithResultOverLimit(
    bool result, const std::optional<std::string>& message, const std::optional<std::string>& overLimitCode)
{
    continueAfterRiskControl(result, message.value_or(""), overLimitCode);
}

void KVTransferToAccountWriteInfoViewController::transferRiskControlWithResult(
    bool result, const std::optional<std::string>& message)
{
    transferRiskControlWithResultOverLimit(result, message, std::nullopt);
}

void KVTransferToAccountWriteInfoViewController::realNameMessageRequest()
{
    KVRealNameEntries::openRealNameHome(sharedController());
}

// ---- Alerts ----

void KVTransferToAccountWriteInfoViewController::alertViewDidDismissWithButtonIndex(
    BBAlertView& alertView, long buttonIndex)
{
    switch (alertView.tag()) {
    case kTagAddressBook:
        if (buttonIndex == 1) {
            Config::currentConfig().setIsFirstSelectAddressBook(false);
            rightButtonClick();
        }
        break;
    case kTagAccount:
    case kTagLookupFailed:
        focus(inputAccountCell_);
        break;
    case kPayTagPhone:
        focus(inputPhoneNumCell_);
        break;
    case kTagNotMember:
        if (buttonIndex == 1) {
            auto& cardForm = KVTransferWriteInfoDTO::shareInstance();
            cardForm.initData();
            cardForm.editable = true;
            isBtnClick_ = true;
            if (auto page = TransferPages::cardTransferPage(true); page && navigationController())
                navigationController()->pushViewController(page, true);
        } else {
            focus(inputAccountCell_);
        }
        break;
    default:
        break;
    }
}

void KVTransferToAccountWriteInfoViewController::addressBookContactPicked(const std::string& mobile)
{
    isBtnClick_ = false;
    // The payee's mobile for an unverified payee; otherwise the number names the payee to look up.
    if (isPhoneRowShown()) {
        inputPhoneNumCell_->detailTextField()->setText(
            InsureValidate::addWhiteSpaceInStrForPhoneNumber(mobile));
        form_->phoneNum = mobile;
        validTransferBtnEnable();
        return;
    }
    giveUpPayee();
    inputAccountCell_->detailTextField()->setText(mobile);
    validTransferBtnEnable();
    getAccountInfoRequest(mobile);
}
