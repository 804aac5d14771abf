/*
 * Shows a bank card transfer for confirmation and carries it from the two optional inputs to a
 * paid order. The page works on the shared KVTransferWriteInfoDTO: the table shows its payee,
 * bank, amount and fee, and the phone and message checks write accepted input back into it.
 * Confirming ends any edit, runs both checks, requests the order and passes the returned order
 * text to the cashier SDK; a finished payment opens the progress page under the order number kept
 * from the reply. viewDidLoad must have run before the input methods are called, because it sets
 * the form pointer and builds the cells.
 */
#include "Src/Transfer/Controller/KVTransferConfirmViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+ToolBarDone.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/Transfer/Controller/KVTransferServiceProtocolViewController.h"
#include "Src/Transfer/Controller/KVTransferToBankDetailViewController.h"
#include "Src/Transfer/Controller/TransferPages.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferOverInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "Src/Transfer/View/KVTransferConfirmBankInfoCell.h"
#include "Src/Transfer/View/KVTransferConfirmTableFooterView.h"
#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"
#include "Src/Transfer/View/KVTransferPayAmountCell.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"

#include <cstdio>
#include <mutex>

using namespace platform;
using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

// Undoes the display grouping of the phone field, so "138 1234 5678" becomes "13812345678". Only
// the ASCII space is dropped, byte by byte, which cannot split a UTF-8 character; tabs and
// full-width blanks stay.
std::string tcWithoutBlanks(const std::string& text)
{
    std::string plain;
    for (char c : text)
        if (c != ' ')
            plain.push_back(c);
    return plain;
}

// Treats a text the request support counts as missing the same as one that is empty after
// trimming, so callers need one test for "nothing entered".
bool tcIsBlank(const std::string& text)
{
    return support::isMissing(text) || Text::trimmed(text).empty();
}

constexpr double kTableTop = 64;

// Maps a missing text to an empty one, so the marker for "missing" does not reach a label or get
// counted as characters of a card number.
std::string tcShown(const std::string& text)
{
    return support::isMissing(text) ? std::string() : text;
}

} // namespace

std::shared_ptr<KVTransferConfirmViewController> KVTransferConfirmViewController::create()
{
    registerClass();
    // The constructor is protected, which std::make_shared cannot reach, so the object is made
    // with new and owned by the shared_ptr at once.
    return std::shared_ptr<KVTransferConfirmViewController>(new KVTransferConfirmViewController());
}

void KVTransferConfirmViewController::registerClass()
{
    static std::once_flag once;
    // The registered factory calls create(), which comes back to registerClass(); the once flag
    // turns those later calls into no-ops, so the type is registered a single time.
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVTransferConfirmViewController>(
            kClassName, "", [] { return KVTransferConfirmViewController::create(); });
    });
}

std::shared_ptr<KVTransferConfirmViewController> KVTransferConfirmViewController::self()
{
    return std::static_pointer_cast<KVTransferConfirmViewController>(sharedController());
}

// The sign of the fee selects the text: 2.5 gives "手续费2.50元", exactly 0 gives "免手续费", and a
// negative value gives an empty string, which leaves the fee label blank.
std::string KVTransferConfirmViewController::serviceChargesText(double servicecharges)
{
    if (servicecharges == 0)
        return "免手续费";
    if (servicecharges < 0)
        return {};
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "手续费%.2f元", servicecharges);
    return buffer;
}

std::string KVTransferConfirmViewController::bankDetailText(
    const std::string& bankName, const std::string& cardNumber)
{
    const std::string bank = tcShown(bankName);
    const std::string card = tcShown(cardNumber);
    const long units = Text::length(card);
    // The length test keeps substringFrom from getting a negative start. Sixteen digits ending in
    // 7890 start at 16 - 4 = 12 and give "7890"; a three-digit text is used whole, and an empty
    // one leaves nothing after "尾号".
    const std::string tail = units < 5 ? card : Text::substringFrom(card, units - 4);
    return (bank.empty() ? std::string() : ValueStringUnit::formatString(bank, 14)) + "  尾号" + tail;
}

// Decides the phone field in the light of the message field. Neither filled in is accepted, since
// the notice is optional; a message without a phone is refused, and so is a valid phone with an
// empty message. A returned text is the refusal to show, nullopt means accepted.
std::optional<std::string> KVTransferConfirmViewController::phoneRefusal(
    const std::string& phoneText, const std::string& remarkText, std::string& phoneDigits)
{
    const std::string phone = tcWithoutBlanks(phoneText);
    // Cleared before any test, so a refusal or an accepted empty phone cannot hand back digits
    // from an earlier call. The digits are filled in on the last path alone, after every test has
    // passed.
    phoneDigits.clear();
    if (tcIsBlank(phone)) {
        if (!tcIsBlank(remarkText))
            return std::string("请输入手机号码！");
        return std::nullopt;
    }
    // The validator answers with a text: "Success" for a good number, otherwise the wording that
    // is shown to the user unchanged.
    const std::string answer = ValueStringUnit::ValidatePhoneNum(phone);
    if (answer != "Success")
        return answer;
    if (support::isMissing(remarkText) || remarkText.empty())
        return std::string("请输入留言");
    phoneDigits = phone;
    return std::nullopt;
}

// A blank message is accepted and stored as empty. On a refusal the output argument is left as it
// was, so callers must use it only when nullopt comes back.
std::optional<std::string> KVTransferConfirmViewController::remarkRefusal(
    const std::string& remarkText, std::string& remark)
{
    if (tcIsBlank(remarkText)) {
        remark.clear();
        return std::nullopt;
    }
    // The length is taken before "&" and "=" are removed, so those characters count towards the
    // limit: 20 units pass, 21 are refused even if one of them is "&".
    if (Text::length(remarkText) > 20)
        return std::string("备注最多支持20个汉字");
    // "&" and "=" would add or change a pair of the order's data.
    remark = support::pairSafe(remarkText);
    return std::nullopt;
}

// Compares the whole code, case included. A code not in the list is no error: the caller then
// shows the plain message without the verification button.
bool KVTransferConfirmViewController::isOverLimitCode(const std::string& code)
{
    static const char* const kCodes[]
        = { "NONE_SINGLE", "0P_1D_2WRZ", "0P_1M_2WRZ", "0P_1D_2CJRZ", "0P_1M_2CJRZ", "PRIMARY_SINGLE" };
    for (const char* known : kCodes)
        if (code == known)
            return true;
    return false;
}

void KVTransferConfirmViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("确认转账信息");
    view()->setBackgroundColor(gfx::Color::colorWithRed(237 / 255.0, 237 / 255.0, 237 / 255.0));
    isAgreeProtocol_ = true;
    // The form is a shared instance that the page points to and does not own. It has to be set
    // before setupView(), which reads the stored phone and message from it and loads the table.
    writeInfoDTO_ = &KVTransferWriteInfoDTO::shareInstance();
    createOrderService_.delegate = self();
    setupView();
}

void KVTransferConfirmViewController::viewDidAppear(bool animated)
{
    setPageTitle("转账-转账到银行卡-确认转账信息");
    CommonViewController::viewDidAppear(animated);
}

void KVTransferConfirmViewController::setupView()
{
    const auto screen = ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    auto page = self();
    // Button and toolbar actions capture this weak pointer. The page owns the cells that hold
    // those actions, so a strong capture would form a cycle and keep the page alive after it is
    // closed.
    std::weak_ptr<KVTransferConfirmViewController> weak = page;
    // Builds one input row. The field starts at 14 + 70 + 14 = 98, so the width W - 154 ends the
    // phone field 56 points before the right edge, leaving room for the address book button, while
    // W - 114 ends the message field 16 points before it. The tag is what the delegate methods use
    // to tell the two fields apart.
    auto makeCell
        = [&](const char* title, const char* placeholder, long tag, double fieldWidth, const char* id) {
              auto cell = KVTransferCustomCell::initWithStyle(
                  ui::TableViewCellStyle::Default, "KVTransferCustomCellIdentifier");
              cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
              cell->titleLabel()->setFrame({ { 14, 9.5 }, { 70, 21 } });
              cell->titleLabel()->setText(std::string(title));
              auto field = cell->detailTextField();
              field->setFrame({ { cell->titleLabel()->frame().maxX() + 14, 5 }, { fieldWidth, 30 } });
              field->setPlaceholder(placeholder);
              field->setTag(tag);
              field->setDelegate(page);
              field->setEnabled(true);
              field->setAccessibilityIdentifier(id);
              return cell;
          };
    // Both input cells must exist before reloadData() at the end, because the table is given these
    // very objects as its rows.
    inputPhoneNumCell_
        = makeCell("手机号码:", "请输入收款人手机号", kPhoneFieldTag, W - 154, "transfer.confirm.phone");
    auto phone = inputPhoneNumCell_->detailTextField();
    phone->setKeyboardType(ui::KeyboardType::NumberPad);
    phone->setPattern(kPhonePattern);
    displayDoneItem(*phone, "完成", page, [weak](ui::BarButtonItem&) {
        if (auto s = weak.lock())
            s->keyBoardDoneButtonPressed();
    });
    auto book = inputPhoneNumCell_->rightButton();
    book->setHidden(false);
    book->setBackgroundImage(gfx::Image::imageNamed("phone_Adress_normal.png"));
    book->setBackgroundImage(gfx::Image::imageNamed("phone_Adress_pressed.png"), ui::ControlStateHighlighted);
    book->setAccessibilityIdentifier("transfer.confirm.addressBook");
    book->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->rightButtonClick();
        },
        ui::ControlEventTouchUpInside);
    // The form keeps the phone as plain digits and the field shows it grouped, so the spaces are
    // added here and taken out again by the phone check. This restores input kept in the shared
    // form from before.
    if (!writeInfoDTO_->phoneNum.empty())
        phone->setText(InsureValidate::addWhiteSpaceInStrForPhoneNumber(writeInfoDTO_->phoneNum));

    inputRemarkCell_ = makeCell("捎句话:", "20个汉字内", kRemarkFieldTag, W - 114, "transfer.confirm.remark");
    inputRemarkCell_->rightButton()->setHidden(true);
    inputRemarkCell_->detailTextField()->setReturnKeyType(ui::ReturnKeyType::Done);
    if (!writeInfoDTO_->remarks.empty())
        inputRemarkCell_->detailTextField()->setText(writeInfoDTO_->remarks);

    // Under the navigation bar, where a 64-point top inset would put the rows.
    myTableView_ = ui::TableView::create(
        { { 0, kTableTop }, { screen.width, screen.height - kTableTop } }, ui::TableViewStyle::Grouped);
    myTableView_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    myTableView_->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    myTableView_->setBackgroundColor(gfx::Color::clearColor());
    myTableView_->setDataSource(page);
    myTableView_->setDelegate(page);
    view()->addSubview(myTableView_);
    myTableView_->reloadData();
}

// Section 0 holds the payee and bank, 1 the amount and fee, 2 the phone and message inputs.
// Section 3 has no rows and exists for its footer with the agreement and the confirm button. The
// height, footer and cell methods depend on these same numbers.
long KVTransferConfirmViewController::numberOfRowsInSection(ui::TableView&, long section)
{
    return section == 2 ? 2 : section == 3 ? 0 : 1;
}

std::optional<double> KVTransferConfirmViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return indexPath.section == 0 ? 65.0 : 40.0;
}

// The 44 and 126 here must agree with the frames built in viewForFooterInSection and
// createTableFooterView, and 14 is the plain gap between sections.
std::optional<double> KVTransferConfirmViewController::heightForFooterInSection(ui::TableView&, long section)
{
    return section == 2 ? 44.0 : section == 3 ? 126.0 : 14.0;
}

std::shared_ptr<ui::View> KVTransferConfirmViewController::viewForFooterInSection(
    ui::TableView&, long section)
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    if (section == 3)
        return createTableFooterView();
    if (section != 2)
        return ui::View::create({ { 0, 0 }, { W, 14 } });
    auto footer = ui::View::create({ { 0, 0 }, { W, 44 } });
    auto label = ui::Label::create({ { 14, 10 }, { W, 21 } });
    label->setText(std::string("免费短信通知收款人（选填）"));
    label->setFont(gfx::Font::systemFontOfSize(14));
    label->setTextColor(gfx::Color::lightGrayColor());
    label->setBackgroundColor(gfx::Color::clearColor());
    footer->addSubview(label);
    return footer;
}

// Each call builds a new view and makes footerConfirmView_ point to it, so later consent changes
// reach the latest footer and not one the table had before. Its three buttons are wired anew for
// the same reason.
std::shared_ptr<KVTransferConfirmTableFooterView> KVTransferConfirmViewController::createTableFooterView()
{
    const double W = ui::Screen::mainScreen().bounds().size.width;
    footerConfirmView_ = KVTransferConfirmTableFooterView::initWithFrame({ { 0, 0 }, { W, 126 } });
    // A footer made again by the table shows the consent as it stands, not a fresh tick.
    footerConfirmView_->setAgreed(isAgreeProtocol_);
    std::weak_ptr<KVTransferConfirmViewController> weak = self();
    footerConfirmView_->confirmBtn()->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->confirmBtnClicked();
        },
        ui::ControlEventTouchUpInside);
    footerConfirmView_->rememberProtocolBtn()->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->rememberProtocolBtnClick();
        },
        ui::ControlEventTouchUpInside);
    footerConfirmView_->linkUrlBtn()->addAction(
        [weak](ui::Control&) {
            if (auto s = weak.lock())
                s->linkUrlBtnClick();
        },
        ui::ControlEventTouchUpInside);
    return footerConfirmView_;
}

std::shared_ptr<ui::TableViewCell> KVTransferConfirmViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    const auto& form = *writeInfoDTO_;
    if (indexPath.section == 0) {
        auto cell = std::dynamic_pointer_cast<KVTransferConfirmBankInfoCell>(
            tableView.dequeueReusableCellWithIdentifier(KVTransferConfirmBankInfoCell::kIdentifier));
        if (!cell)
            cell = KVTransferConfirmBankInfoCell::create();
        // A dequeued cell may still carry values from earlier use, so each text and the logo
        // address are set on every request, including the empty cases.
        cell->titleLabel()->setText(tcShown(form.userName));
        cell->bankLogoImageView()->setImageURL(support::isMissing(form.bankIconUrl)
                ? std::nullopt
                : std::optional<std::string>(form.bankIconUrl));
        cell->detailTitleLabel()->setText(bankDetailText(form.bankName, form.cardNumberStr));
        return cell;
    }
    if (indexPath.section == 1) {
        auto cell = std::dynamic_pointer_cast<KVTransferPayAmountCell>(
            tableView.dequeueReusableCellWithIdentifier(KVTransferPayAmountCell::kIdentifier));
        if (!cell)
            cell = KVTransferPayAmountCell::create();
        cell->titleLabel()->setText(std::string("转账金额:"));
        cell->detailLabel()->setText(ValueStringUnit::amountAddDouhao(form.amount) + "元");
        cell->serviceChargesLabel()->setText(serviceChargesText(form.servicecharges));
        return cell;
    }
    // The input rows are not dequeued. The page returns its own two cells, so typed text survives
    // scrolling and reloading, and the checks can read the fields directly even when a row is off
    // screen.
    return indexPath.row == 0 ? inputPhoneNumCell_ : inputRemarkCell_;
}

void KVTransferConfirmViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// ---- Consent and agreement ----

void KVTransferConfirmViewController::rememberProtocolBtnClick()
{
    // The flag is the page's record of the consent and the footer merely displays it, so the flag
    // changes first and the view follows.
    isAgreeProtocol_ = !isAgreeProtocol_;
    setRememberButtonImage();
}

void KVTransferConfirmViewController::setRememberButtonImage()
{
    // There is no footer until the table has asked for one; a footer built later picks up the flag
    // by itself.
    if (footerConfirmView_)
        footerConfirmView_->setAgreed(isAgreeProtocol_);
}

void KVTransferConfirmViewController::linkUrlBtnClick()
{
    auto agreement = KVTransferServiceProtocolViewController::initWithTitle("转账协议", kProtocolPath);
    // The agreement gets a navigation controller of its own and is presented over this page, so
    // the transfer's navigation stack is left unchanged.
    presentViewController(KVAuthNavigationController::initWithRootViewController(agreement), true);
}

// ---- Contact choice ----

void KVTransferConfirmViewController::rightButtonClick()
{
    // While the setting still marks a first use, the tap only asks for permission and returns; the
    // picker opens through the alert's answer.
    if (Config::currentConfig().isFirstSelectAddressBook()) {
        auto alert
            = BBAlertView::initWithStyle(2, std::nullopt, "此操作将启用本地通讯录功能,请问您是否确认操作",
                nullptr, self(), std::string("取消"), std::string("确定"));
        alert->setTag(kTagAddressBook);
        alert->show();
        return;
    }
    std::weak_ptr<KVTransferConfirmViewController> weak = self();
    TransferPages::pushAddressBookPicker(sharedController(), [weak](const std::string& mobileNum) {
        auto s = weak.lock();
        if (!s)
            return;
        // The field gets the grouped number and the form the number as the picker gave it. On
        // confirming, the phone check reads the field again and overwrites the form's value, so
        // the field is what finally counts.
        s->inputPhoneNumCell_->detailTextField()->setText(
            InsureValidate::addWhiteSpaceInStrForPhoneNumber(mobileNum));
        s->writeInfoDTO_->phoneNum = mobileNum;
    });
}

void KVTransferConfirmViewController::alertViewDidDismissWithButtonIndex(
    BBAlertView& alertView, long buttonIndex)
{
    if (alertView.tag() == kTagAddressBook && buttonIndex == 1) {
        // The setting must be cleared before the tap is replayed, otherwise rightButtonClick()
        // would raise the same alert again instead of opening the picker. Cancelling leaves it
        // set, so the next tap asks once more.
        Config::currentConfig().setIsFirstSelectAddressBook(false);
        rightButtonClick();
    }
}

// ---- Editing ----

void KVTransferConfirmViewController::moveTable(double y)
{
    std::weak_ptr<KVTransferConfirmViewController> weak = self();
    ui::View::animateWithDuration(0.5, [weak, y] {
        auto s = weak.lock();
        if (!s)
            return;
        auto frame = s->myTableView_->frame();
        s->myTableView_->setFrame({ { frame.origin.x, y }, frame.size });
    });
}

void KVTransferConfirmViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    // The message is row 1 and the phone row 0 of section 2; a change of the row order has to be
    // made here and in cellForRowAtIndexPath together.
    const auto path = ui::IndexPath::indexPathForRow(field.tag() == kRemarkFieldTag ? 1 : 0, 2);
    const auto row = myTableView_->rectForRowAtIndexPath(path);
    // The bottom of the edited row comes to 145 points from the top of the screen.
    const double bottom = kTableTop + row.origin.y - myTableView_->contentOffset().y + row.size.height;
    // With an unscrolled list, the phone row starts at 79.1 + 54.1 + 0.1 = 133.3 by this page's
    // heights, so its bottom is 64 + 133.3 + 40 = 237.3. That exceeds 145, and the table goes to
    // 64 + 145 - 237.3 = -28.3, a shift of 92.3 upwards. A row already at or above 145 leaves the
    // table in its normal place.
    moveTable(bottom > 145 ? kTableTop + 145 - bottom : kTableTop);
}

void KVTransferConfirmViewController::textFieldDidEndEditing(ui::TextField& field)
{
    // The table goes back before the check, so a refusal is shown over the page in its normal
    // position. The phone check also looks at the message, so leaving the phone field with a valid
    // number and an empty message already asks for the message.
    moveTable(kTableTop);
    if (field.tag() == kRemarkFieldTag)
        valideRemarks();
    else if (field.tag() == kPhoneFieldTag)
        validePhoneNum();
}

bool KVTransferConfirmViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// Empties the form's copy along with the field, so a cleared entry is gone from the shared form
// without waiting for a check to accept it.
bool KVTransferConfirmViewController::textFieldShouldClear(ui::TextField& field)
{
    if (field.tag() == kRemarkFieldTag)
        writeInfoDTO_->remarks.clear();
    else if (field.tag() == kPhoneFieldTag)
        writeInfoDTO_->phoneNum.clear();
    return true;
}

bool KVTransferConfirmViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (field.tag() != kRemarkFieldTag)
        return true;
    // Computes the length the text would have after the edit. With 18 units, replacing 3 selected
    // ones by 5 gives 20 and is allowed, replacing them by 6 gives 21 and is rejected as a whole.
    // remarkRefusal applies the same limit again when the text is taken over.
    const long length = Text::length(field.text()) - range.length + Text::length(replacement);
    return length <= 20;
}

void KVTransferConfirmViewController::keyBoardDoneButtonPressed()
{
    // Ending the edit runs the phone check once.
    auto phone = inputPhoneNumCell_->detailTextField();
    if (phone->isEditing())
        phone->resignFirstResponder();
    else
        validePhoneNum();
}

bool KVTransferConfirmViewController::validePhoneNum()
{
    std::string digits;
    if (auto refusal = phoneRefusal(inputPhoneNumCell_->detailTextField()->text(),
            inputRemarkCell_->detailTextField()->text(), digits)) {
        presentSheet(sharedController(), *refusal);
        return false;
    }
    // Reached on acceptance alone: a refused entry leaves the number stored earlier in place,
    // while an accepted empty pair of fields stores an empty number and so drops the earlier one.
    writeInfoDTO_->phoneNum = digits;
    return true;
}

bool KVTransferConfirmViewController::valideRemarks()
{
    std::string remark;
    if (auto refusal = remarkRefusal(inputRemarkCell_->detailTextField()->text(), remark)) {
        presentSheet(sharedController(), *refusal);
        return false;
    }
    // What is stored is the cleaned text, so the form can differ from what the field still shows
    // when "&" or "=" was typed.
    writeInfoDTO_->remarks = remark;
    return true;
}

// ---- Order and payment ----

void KVTransferConfirmViewController::confirmBtnClicked()
{
    // Ending an edit runs that field's check; the checks below run in any case.
    for (const auto& cell : { inputPhoneNumCell_, inputRemarkCell_ })
        if (cell->detailTextField()->isEditing()) {
            // Without the delegate, ending the edit does not run the field's check, which would
            // show the same refusal a second time beside the one from the checks below. It must be
            // set back afterwards, or later edits would go unchecked and the table would not move.
            cell->detailTextField()->setDelegate({});
            cell->detailTextField()->resignFirstResponder();
            cell->detailTextField()->setDelegate(self());
            // Stands in for the move that textFieldDidEndEditing would have made, since the
            // delegate was detached.
            moveTable(kTableTop);
        }
    // A refused phone stops the evaluation, so one refusal is shown at a time. Once both pass, the
    // shared form holds the current phone and message before the order is requested.
    if (!validePhoneNum() || !valideRemarks())
        return;
    transferCreateOrder();
}

void KVTransferConfirmViewController::transferCreateOrder()
{
    // The waiting overlay stays up until the service answers; transferCreateOrderWithResult takes
    // it down first, for success and failure alike.
    displayImageGifOverFlowView(sharedController());
    createOrderService_.delegate = self();
    createOrderService_.transferCreateOrderRequest();
}

void KVTransferConfirmViewController::transferCreateOrderWithResult(bool result, const Value& orderInfoDic,
    const std::optional<std::string>& errorCode, const std::optional<std::string>& overLimitCode)
{
    removeImageGifOverFlowView(sharedController());
    if (result) {
        // Kept before the cashier opens, because didFinishSDKPayment needs this number for the
        // progress page and does not take it from the payment result.
        outOrderNo_ = support::replyText(orderInfoDic, "outOrderNo");
        presentCashierDesk(support::replyText(orderInfoDic, "orderInfo"));
        return;
    }
    // The optional called errorCode is used as the text for the user, with the service's busy
    // message in its place when there is none.
    const std::string message = errorCode.value_or(KVTransferCreateOrderService::kServerBusy);
    // Both conditions are needed for the offer to verify: a code must be present and be listed.
    // Otherwise the same message appears as a plain sheet.
    if (overLimitCode && isOverLimitCode(*overLimitCode)) {
        auto alert = ui::AlertView::create("", message, self(), std::string("取消"), { "去实名认证" });
        alert->setTag(kTagRealName);
        alert->show();
        return;
    }
    presentSheet(sharedController(), message);
}

void KVTransferConfirmViewController::didDismissWithButtonIndex(ui::AlertView& alertView, long buttonIndex)
{
    // The tag ties the answer to the over-limit alert, and index 1 is the "去实名认证" button;
    // cancelling does nothing and the page stays as it is.
    if (alertView.tag() == kTagRealName && buttonIndex == 1)
        realNameMessageRequest();
}

void KVTransferConfirmViewController::presentCashierDesk(const std::string& orderInfo)
{
    const auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    const auto pay = switches ? switches->paySDKDto() : nullptr;
    // Only an explicit "close" blocks the cashier. If the switches or the payment entry are
    // absent, payment goes ahead. The order already exists at this point, so a blocked cashier
    // leaves it unpaid.
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    KVMPayRequest request;
    request.setOrderType(0);
    request.setOrderString(orderInfo);
    request.setMerchantAppId(std::string(kMerchantAppId));
    VAZUdoVAD::submitOrderRequest(request, self());
}

void KVTransferConfirmViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    TransferPages::collectPaidOrder(sharedController(), result, "021017");
    auto record = std::make_shared<KVTransferOverInfoDTO>();
    // The order number is the one value the page sets on the new record; it identifies the order
    // to the progress page.
    record->outOrderNo = outOrderNo_;
    auto progress = KVTransferToBankDetailViewController::create();
    progress->setOverInfoDTO(record);
    // Without a navigation controller the progress page is not shown, though the paid order has
    // already been passed to collectPaidOrder.
    if (navigationController())
        navigationController()->pushViewController(progress, true);
}

void KVTransferConfirmViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    presentSheet(sharedController(), message.value_or(""));
}

void KVTransferConfirmViewController::realNameMessageRequest()
{
    KVRealNameEntries::openRealNameHome(sharedController());
}
