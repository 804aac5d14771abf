#include "Src/Transfer/Records/TransferToAccountWriteUserInforViewController.h"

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
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/Transfer/Controller/KVTransferToAccountWriteInfoViewController.h"
#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Records/TransferToPluMoraBillViewController.h"
#include "Src/Transfer/View/TransferToAccountWriteUserInforHeadTableViewCell.h"
#include "Src/Transfer/View/TransferToAccountWriteUserInforTableViewCell.h"

#include <mutex>

using namespace platform;

namespace {

constexpr const char* kFixedPayeePhonePattern = "^(\\d{3}(?: ))(\\d{4}(?: )){1}\\d{4}$";
constexpr const char* kAmountCaption = "金   额:";
constexpr const char* kRemarkCaption = "捎句话:";
constexpr const char* kAmountPlaceholder = "请输入转账金额（免费服务）";
constexpr const char* kPhonePlaceholder = "请输入收款人的手机号码";
constexpr const char* kRemarkPlaceholder = "20个汉字内(选填)";
// The tag of a plain notice, which returns the focus nowhere.
constexpr long kFixedPayeeTagPlain = -1;

} // namespace

std::shared_ptr<TransferToAccountWriteUserInforViewController>
TransferToAccountWriteUserInforViewController::create()
{
    registerClass();
    return std::shared_ptr<TransferToAccountWriteUserInforViewController>(
        new TransferToAccountWriteUserInforViewController());
}

void TransferToAccountWriteUserInforViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<TransferToAccountWriteUserInforViewController>(
            kClassName, "", [] { return TransferToAccountWriteUserInforViewController::create(); });
    });
}

TransferToAccountWriteUserInforViewController::TransferToAccountWriteUserInforViewController()
    : KVTransferAccountPayPage(kFixedPayeeTagPlain)
{
    setTitle("转账到普路摩");
}

TransferToAccountWriteUserInforViewController::~TransferToAccountWriteUserInforViewController() = default;

std::shared_ptr<TransferToAccountWriteUserInforViewController>
TransferToAccountWriteUserInforViewController::self()
{
    return std::static_pointer_cast<TransferToAccountWriteUserInforViewController>(sharedController());
}

std::shared_ptr<TransferToAccountWriteUserInforTableViewCell>
TransferToAccountWriteUserInforViewController::inputCell(
    const std::string& caption, const std::string& placeholder, const std::string& identifier)
{
    auto cell = TransferToAccountWriteUserInforTableViewCell::create();
    cell->setCellUserInfor(ui::IndexPath(0, 1), caption);
    auto field = cell->cellUITextField();
    field->setPlaceholder(placeholder);
    field->setDelegate(self());
    field->setReturnKeyType(ui::ReturnKeyType::Done);
    field->setAccessibilityIdentifier(identifier);
    return cell;
}

void TransferToAccountWriteUserInforViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto page = self();
    std::weak_ptr<TransferToAccountWriteUserInforViewController> weak = page;
    form_ = &KVTransferAccountWriteInfoDTO::shareInstance();
    isCheckAccountSuccess_ = false;
    cellLeftInforNSMA_ = { kAmountCaption, kRemarkCaption };
    uitextFiledPlaceholderNSM_ = { kAmountPlaceholder, kRemarkPlaceholder };
    view()->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    observeTextChanges();

    auto done = [weak](ui::BarButtonItem&) {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->inputPhoneCell_ && self->inputPhoneCell_->cellUITextField()->isEditing())
            self->inputPhoneCell_->cellUITextField()->resignFirstResponder();
        else if (self->inputMoneyCell_->cellUITextField()->isEditing())
            self->inputMoneyCell_->cellUITextField()->resignFirstResponder();
        self->refreshTableViewFrame(0, true);
    };
    inputMoneyCell_ = inputCell(kAmountCaption, kAmountPlaceholder, "transfer.fixed.amount");
    inputMoneyCell_->cellUITextField()->setKeyboardType(ui::KeyboardType::DecimalPad);
    displayDoneItem(*inputMoneyCell_->cellUITextField(), "完成", page, done);
    inputTakeASentenceCell_ = inputCell(kRemarkCaption, kRemarkPlaceholder, "transfer.fixed.remark");
    inputPhoneCell_ = inputCell(TransferToAccountWriteUserInforTableViewCell::kPhoneCaption,
        kPhonePlaceholder, "transfer.fixed.phone");
    auto phoneField = inputPhoneCell_->cellUITextField();
    phoneField->setKeyboardType(ui::KeyboardType::NumberPad);
    phoneField->setPattern(kFixedPayeePhonePattern);
    displayDoneItem(*phoneField, "完成", page, done);
    const double width = ui::Screen::mainScreen().bounds().size.width;
    rightButton_ = ui::Button::create({ { width - 14 - 40, 2 }, { 40, 40 } });
    rightButton_->setBackgroundImage(gfx::Image::imageNamed("phone_Adress_normal.png"));
    rightButton_->setBackgroundImage(
        gfx::Image::imageNamed("phone_Adress_pressed.png"), ui::ControlStateHighlighted);
    rightButton_->setAccessibilityIdentifier("transfer.fixed.addressBook");
    rightButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->rightButtonClick();
        },
        ui::ControlEventTouchUpInside);
    inputPhoneCell_->contentView()->addSubview(rightButton_);

    const auto bounds = view()->bounds();
    writeUserInforUITableView_
        = ui::TableView::create({ { 0, kTableTop }, { bounds.size.width, bounds.size.height - kTableTop } },
            ui::TableViewStyle::Grouped);
    writeUserInforUITableView_->setBackgroundColor(gfx::Color::clearColor());
    writeUserInforUITableView_->setDelegate(page);
    writeUserInforUITableView_->setDataSource(page);
    view()->addSubview(writeUserInforUITableView_);
    writeUserInforUITableView_->reloadData();

    // A fixed payee is checked with the back end once, as the page opens.
    if (!form_->editable)
        getAccountInfoRequest(form_->accountName);

    transferHistoryBtn_ = ui::Button::create({ { 0, 0 }, { 70, 30 } });
    transferHistoryBtn_->setTitle(std::string("转账记录"));
    transferHistoryBtn_->setTitleColor(gfx::Color::whiteColor());
    transferHistoryBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(16));
    transferHistoryBtn_->setBackgroundColor(gfx::Color::clearColor());
    transferHistoryBtn_->setAccessibilityIdentifier("transfer.fixed.history");
    transferHistoryBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->transferHistoryBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(transferHistoryBtn_));
    validTransferBtnEnable();
}

void TransferToAccountWriteUserInforViewController::viewDidAppear(bool animated)
{
    setPageTitle("应用-转账-转账到普路摩");
    CommonViewController::viewDidAppear(animated);
}

// ---- Table ----

long TransferToAccountWriteUserInforViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return section == 0 ? 1 : static_cast<long>(cellLeftInforNSMA_.size());
}

std::shared_ptr<ui::TableViewCell> TransferToAccountWriteUserInforViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    if (indexPath.section == 0) {
        auto head = std::dynamic_pointer_cast<TransferToAccountWriteUserInforHeadTableViewCell>(
            tableView.dequeueReusableCellWithIdentifier(
                TransferToAccountWriteUserInforHeadTableViewCell::kReuseIdentifier));
        if (!head)
            head = TransferToAccountWriteUserInforHeadTableViewCell::create();
        head->setCell(indexPath);
        return head;
    }
    // The rows keep what the user typed, so each role has one cell of its own.
    const long row = indexPath.row;
    std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> cell;
    if (row == 0)
        cell = inputMoneyCell_;
    else if (isPhoneRowShown() && row == 1)
        cell = inputPhoneCell_;
    else
        cell = inputTakeASentenceCell_;
    const auto index = static_cast<std::size_t>(row);
    if (index < cellLeftInforNSMA_.size()) {
        cell->setCellUserInfor(indexPath, cellLeftInforNSMA_[index]);
        cell->cellUITextField()->setPlaceholder(uitextFiledPlaceholderNSM_[index]);
    }
    return cell;
}

std::shared_ptr<ui::View> TransferToAccountWriteUserInforViewController::viewForFooterInSection(
    ui::TableView&, long section)
{
    return payFooterView(section, 120, "transfer.fixed.submit");
}

void TransferToAccountWriteUserInforViewController::isPhoneReloadUITableView(bool withPhone)
{
    if (withPhone) {
        cellLeftInforNSMA_
            = { kAmountCaption, TransferToAccountWriteUserInforTableViewCell::kPhoneCaption, kRemarkCaption };
        uitextFiledPlaceholderNSM_ = { kAmountPlaceholder, kPhonePlaceholder, kRemarkPlaceholder };
    } else {
        cellLeftInforNSMA_ = { kAmountCaption, kRemarkCaption };
        uitextFiledPlaceholderNSM_ = { kAmountPlaceholder, kRemarkPlaceholder };
    }
    writeUserInforUITableView_->reloadData();
    validTransferBtnEnable();
}

// ---- Payee ----

void TransferToAccountWriteUserInforViewController::getAccountInfoRequest(const std::string& accountName)
{
    displayImageGifOverFlowView(sharedController());
    accountInfoService_.delegate = self();
    accountInfoService_.transferAccountInfoRequest(accountName);
}

void TransferToAccountWriteUserInforViewController::transferAccountInfoWithResult(bool result,
    const std::optional<KVTransferContacList>& records, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    if (!result) {
        showAlert(message.value_or(KVTransferCreateOrderService::kServerBusy), kFixedPayeeTagPlain);
        return;
    }
    if (!records || records->empty()) {
        isCheckAccountSuccess_ = false;
        showAlert(kNotMember, kTagNotMember, true);
        return;
    }
    userInfoArr_ = records;
    getCurrentAccountInfo();
}

void TransferToAccountWriteUserInforViewController::getCurrentAccountInfo()
{
    if (!userInfoArr_)
        return;
    // Several accounts may share a mobile number: only the payee's own account name counts.
    for (const auto& record : *userInfoArr_) {
        if (record->userAlias != form_->accountName)
            continue;
        if (record->isfreeze) {
            showAlert(kFrozen, kTagAccount);
            isCheckAccountSuccess_ = false;
            isPhoneReloadUITableView(false);
        } else if (record->isAuth) {
            setAccountWriteInfoDTOData(record);
            isPhoneReloadUITableView(false);
        } else {
            isCheckAccountSuccess_ = false;
            validIsCompanyAccount(record);
        }
        return;
    }
}

void TransferToAccountWriteUserInforViewController::validIsCompanyAccount(
    const std::shared_ptr<KVTransferContacInfoDTO>& record)
{
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<TransferToAccountWriteUserInforViewController> weak = self();
    KVTransferAccountInfoService::transferAccountIsCompanyRequestWithAccountStr(
        record->userNo,
        [weak, record](bool isCompany) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            if (isCompany) {
                self->showAlert("您输入的账号是未实名认证的企业账号，暂不支持转账到该账户", kTagAccount);
                return;
            }
            self->setAccountWriteInfoDTOData(record);
            self->showAlert(
                "收款人还未实名认证，到账后，我们将短信通知他补全信息并完成收款", kFixedPayeeTagPlain);
            self->isPhoneReloadUITableView(true);
        },
        [weak](const std::string& message) {
            auto self = weak.lock();
            if (!self)
                return;
            removeImageGifOverFlowView(self->sharedController());
            self->showAlert(message, kFixedPayeeTagPlain);
        });
}

void TransferToAccountWriteUserInforViewController::setAccountWriteInfoDTOData(
    const std::shared_ptr<KVTransferContacInfoDTO>& record)
{
    // The account name of a fixed payee stays as the opener set it.
    isCheckAccountSuccess_ = true;
    form_->isfreeze = record->isfreeze;
    form_->userName = record->userName;
    form_->contactNo = record->userNo;
    form_->isAuth = record->isAuth;
    writeUserInforUITableView_->reloadData();
}

// ---- Editing ----

std::string TransferToAccountWriteUserInforViewController::amountDigits() const
{
    return ValueStringUnit::amountRemoveDouhao(inputMoneyCell_->cellUITextField()->text());
}

bool TransferToAccountWriteUserInforViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (&field == inputMoneyCell_->cellUITextField().get())
        return KVTransferToAccountWriteInfoViewController::amountEditAllowed(
            field.text(), range, replacement);
    if (&field == inputTakeASentenceCell_->cellUITextField().get())
        return Text::length(Text::replacingCharacters(field.text(), range, replacement)) <= 20;
    return true;
}

bool TransferToAccountWriteUserInforViewController::textFieldShouldBeginEditing(ui::TextField& field)
{
    if (&field == inputMoneyCell_->cellUITextField().get())
        field.setText(ValueStringUnit::amountRemoveDouhao(field.text()));
    return true;
}

void TransferToAccountWriteUserInforViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    long row = -1;
    if (&field == inputMoneyCell_->cellUITextField().get())
        row = 0;
    else if (isPhoneRowShown() && &field == inputPhoneCell_->cellUITextField().get())
        row = 1;
    else if (&field == inputTakeASentenceCell_->cellUITextField().get())
        row = static_cast<long>(cellLeftInforNSMA_.size()) - 1;
    if (row < 0)
        return;
    refreshTableViewFrame(
        writeUserInforUITableView_->rectForRowAtIndexPath(ui::IndexPath(row, 1)).maxY(), false);
}

void TransferToAccountWriteUserInforViewController::refreshTableViewFrame(double rowBottom, bool reset)
{
    auto table = writeUserInforUITableView_;
    if (!table)
        return;
    const double rise = !reset && rowBottom > kKeyboardRoomEdge ? kKeyboardRoomEdge - rowBottom : 0;
    auto frame = table->frame();
    frame.origin.y = kTableTop + rise;
    if (frame == table->frame())
        return;
    ui::View::animateWithDuration(kKeyboardRoomDuration, [table, frame] { table->setFrame(frame); });
}

void TransferToAccountWriteUserInforViewController::textFieldDidEndEditing(ui::TextField& field)
{
    refreshTableViewFrame(0, true);
    if (&field == inputMoneyCell_->cellUITextField().get() && !field.text().empty())
        field.setText(KVTransferToAccountWriteInfoViewController::formattedAmount(field.text()));
    validTransferBtnEnable();
}

bool TransferToAccountWriteUserInforViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

bool TransferToAccountWriteUserInforViewController::textFieldShouldClear(ui::TextField& field)
{
    field.becomeFirstResponder();
    field.setText("");
    validTransferBtnEnable();
    return false;
}

void TransferToAccountWriteUserInforViewController::textFieldEditChanged(ui::TextField& field)
{
    if (!inputTakeASentenceCell_)
        return;
    if (&field == inputTakeASentenceCell_->cellUITextField().get() && Text::length(field.text()) > 20)
        field.setText(Text::substringTo(field.text(), 20));
    validTransferBtnEnable();
}

void TransferToAccountWriteUserInforViewController::validTransferBtnEnable()
{
    if (!transferBtn_)
        return;
    const std::string amount = amountDigits();
    bool enabled = !inputMoneyCell_->cellUITextField()->text().empty() && !amount.empty()
        && Text::doubleValue(amount) > 0;
    if (enabled && isPhoneRowShown() && !form_->isAuth)
        enabled = !withoutSpaces(inputPhoneCell_->cellUITextField()->text()).empty();
    showTransferBtnEnabled(enabled);
}

// ---- Buttons ----

void TransferToAccountWriteUserInforViewController::transferHistoryBtnClicked()
{
    auto bill = TransferToPluMoraBillViewController::create();
    bill->setContactAccountName(form_->accountName);
    bill->setContactAccountNo(form_->contactNo);
    bill->setUserName(form_->userName);
    if (navigationController())
        navigationController()->pushViewController(bill, true);
}

void TransferToAccountWriteUserInforViewController::rightButtonClick()
{
    if (Config::currentConfig().isFirstSelectAddressBook()) {
        showAlert("此操作将启用本地通讯录功能,请问您是否确认操作", kTagAddressBook, true);
        return;
    }
    std::weak_ptr<TransferToAccountWriteUserInforViewController> weak = self();
    TransferPages::pushAddressBookPicker(sharedController(), [weak](const std::string& mobileNum) {
        auto self = weak.lock();
        if (!self)
            return;
        self->inputPhoneCell_->cellUITextField()->setText(
            InsureValidate::addWhiteSpaceInStrForPhoneNumber(mobileNum));
        self->form_->phoneNum = mobileNum;
        self->validTransferBtnEnable();
    });
}

bool TransferToAccountWriteUserInforViewController::validAmountText()
{
    return checkAmount(amountDigits());
}

bool TransferToAccountWriteUserInforViewController::validePhoneNum()
{
    return checkPayeePhone(withoutSpaces(inputPhoneCell_->cellUITextField()->text()));
}

bool TransferToAccountWriteUserInforViewController::valideRemarks()
{
    return checkRemarks(inputTakeASentenceCell_->cellUITextField()->text());
}

void TransferToAccountWriteUserInforViewController::transferBtnClicked()
{
    if (!isCheckAccountSuccess_) {
        showAlert(kNotMember, kTagNotMember, true);
        return;
    }
    if (inputTakeASentenceCell_->cellUITextField()->isEditing())
        inputTakeASentenceCell_->cellUITextField()->resignFirstResponder();
    else if (inputMoneyCell_->cellUITextField()->isEditing())
        inputMoneyCell_->cellUITextField()->resignFirstResponder();
    refreshTableViewFrame(0, true);
    form_->amount = amountDigits();
    if (!validAmountText())
        return;
    if (isPhoneRowShown() && !validePhoneNum())
        return;
    if (!valideRemarks())
        return;
    transferRiskControl();
}

// ---- Payment ----

void TransferToAccountWriteUserInforViewController::transferRiskControlWithResultOverLimit(
    bool result, const std::optional<std::string>& message, const std::optional<std::string>& overLimitCode)
{
    continueAfterRiskControl(
        result, message.value_or(KVTransferCreateOrderService::kServerBusy), overLimitCode);
}

void TransferToAccountWriteUserInforViewController::transferRiskControlWithResult(
    bool result, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    if (result) {
        transferCreateOrder();
        return;
    }
    showAlert(message.value_or(KVTransferCreateOrderService::kServerBusy), kFixedPayeeTagPlain);
}

// ---- Alerts ----

void TransferToAccountWriteUserInforViewController::alertViewDidDismissWithButtonIndex(
    BBAlertView& alertView, long buttonIndex)
{
    switch (alertView.tag()) {
    case kTagAddressBook:
        if (buttonIndex == 1) {
            Config::currentConfig().setIsFirstSelectAddressBook(false);
            rightButtonClick();
        }
        break;
    case kTagPhone:
        inputPhoneCell_->cellUITextField()->becomeFirstResponder();
        break;
    case kTagNotMember:
        if (buttonIndex == 1) {
            auto& cardForm = KVTransferWriteInfoDTO::shareInstance();
            cardForm.initData();
            if (auto page = TransferPages::cardTransferPage(true); page && navigationController())
                navigationController()->pushViewController(page, true);
        }
        break;
    default:
        // A frozen or enterprise payee: no account field to return to.
        break;
    }
}
