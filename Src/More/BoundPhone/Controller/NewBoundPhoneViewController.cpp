/*
 * Takes the new phone number and the code sent to it, then asks for the account to be bound to
 * that number. The number must first pass a check chosen by the kind of login; only then is the
 * code requested, and the result is handed on together with the countdown timer. Confirming sends
 * both phones, the code and randomKeyStr_, which has to be set beforehand and is cleared after
 * that one request. On success the local user data is changed first, and the alert that follows
 * leads to a new login or back to login management.
 */
#include "Src/More/BoundPhone/Controller/NewBoundPhoneViewController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Model/UserNameDAO.h"
#include "Src/LoginAndUserInfo/Service/ModifyPasswordService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/Controller/SmsCountDown.h"
#include "Src/More/BoundPhone/ModifyBoundPhoneService.h"
#include "Src/More/BoundPhone/View/SetBoundPhoneView.h"

using namespace platform;

std::shared_ptr<NewBoundPhoneViewController> NewBoundPhoneViewController::create()
{
    BoundPhonePages::registerPages();
    return std::shared_ptr<NewBoundPhoneViewController>(new NewBoundPhoneViewController());
}

NewBoundPhoneViewController::NewBoundPhoneViewController()
{
    setTitle("新绑定手机校验");
}

// The fields are made in buildCell, so a page whose view never loaded has none to detach.
// Detaching matters because something else may still hold a field after the page is gone.
NewBoundPhoneViewController::~NewBoundPhoneViewController()
{
    if (phoneTextFld_)
        phoneTextFld_->setDelegate({});
    if (verifyCodeTextFld_)
        verifyCodeTextFld_->setDelegate({});
}

std::shared_ptr<NewBoundPhoneViewController> NewBoundPhoneViewController::self()
{
    return std::static_pointer_cast<NewBoundPhoneViewController>(sharedController());
}

// Reduces the text to digits, the form that is compared with the bound phone and sent in the
// requests. Before the fields are built it gives an empty text.
std::string NewBoundPhoneViewController::newPhone() const
{
    return phoneTextFld_ ? BoundPhonePages::digits(phoneTextFld_->text()) : std::string();
}

void NewBoundPhoneViewController::buildCell()
{
    const double width = ui::Screen::mainScreen().bounds().size.width - 10;
    cell_ = ui::TableViewCell::create(ui::TableViewCellStyle::Default, "NewBoundPhoneCellId");
    cell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell_->setBackgroundColor(gfx::Color::clearColor());
    auto content = cell_->contentView();
    auto phoneRow = ui::View::create({ { 0, 20 }, { width, 44 } });
    phoneRow->setBackgroundColor(gfx::Color::whiteColor());
    content->addSubview(phoneRow);
    auto phoneTitle = ui::Label::create({ { 10, 12 }, { 80, 20 } });
    phoneTitle->setText("新手机号");
    phoneTitle->setFont(gfx::Font::systemFontOfSize(15));
    phoneRow->addSubview(phoneTitle);
    phoneTextFld_ = KVPatternTextField::create({ { 90, 7 }, { width - 100, 30 } });
    phoneTextFld_->setTag(103);
    phoneTextFld_->setPattern(SetBoundPhoneView::kPhonePattern);
    phoneTextFld_->setPlaceholder("请输入新的手机号码");
    phoneTextFld_->setKeyboardType(ui::KeyboardType::NumberPad);
    phoneTextFld_->setAccessibilityIdentifier("newPhone.number");
    phoneTextFld_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    phoneRow->addSubview(phoneTextFld_);
    // On a 320 point screen width is 310: this row is 190 wide and the code button runs from 200
    // to 310, which leaves a gap of 10 between them.
    auto codeRow = ui::View::create({ { 0, 74 }, { width - 120, 44 } });
    codeRow->setBackgroundColor(gfx::Color::whiteColor());
    content->addSubview(codeRow);
    verifyCodeTextFld_ = ui::TextField::create({ { 10, 7 }, { width - 140, 30 } });
    verifyCodeTextFld_->setTag(102);
    verifyCodeTextFld_->setPlaceholder("请输入短信校验码");
    verifyCodeTextFld_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
    verifyCodeTextFld_->setAccessibilityIdentifier("newPhone.code");
    verifyCodeTextFld_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    codeRow->addSubview(verifyCodeTextFld_);
    verifyBtn_ = BoundPhonePages::codeButton({ { width - 110, 74 }, { 110, 44 } });
    verifyBtn_->setEnabled(false);
    content->addSubview(verifyBtn_);
    nextBtn_ = ui::Button::create({ { 0, 170 }, { width, 41 } });
    nextBtn_->setTag(101);
    BoundPhonePages::styleWideButton(*nextBtn_, "确认");
    nextBtn_->setEnabled(false);
    content->addSubview(nextBtn_);
    BoundPhonePages::onEvents(*verifyBtn_, self(), &NewBoundPhoneViewController::getVerifyBtnPressed);
    BoundPhonePages::onEvents(*nextBtn_, self(), &NewBoundPhoneViewController::verifyBtnPressed);
    BoundPhonePages::onEvents(*phoneTextFld_, self(), &NewBoundPhoneViewController::phoneFldEditingChange,
        ui::ControlEventEditingChanged);
    BoundPhonePages::onEvents(*verifyCodeTextFld_, self(), &NewBoundPhoneViewController::codeFldEditingChange,
        ui::ControlEventEditingChanged);
}

void NewBoundPhoneViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    auto table = tpTableView();
    BoundPhonePages::styleCodeTable(*table);
    // Has to come before the reload below, because cellForRowAtIndexPath just hands back cell_ and
    // builds nothing itself.
    buildCell();
    view()->addSubview(table);
    // The timer and the service are used without a null test in viewWillDisappear and in the code
    // request, so both must be made while the view loads.
    codeTimer_ = SmsCountDown::forPage(self(), &NewBoundPhoneViewController::countDown);
    getSmsService_ = SendSmsService::create();
    getSmsService_->setDelegate(std::static_pointer_cast<SendSmsServiceDelegate>(self()));
    table->reloadData();
}

void NewBoundPhoneViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-修改绑定手机-新绑定手机校验");
    CommonViewController::viewDidAppear(animated);
}

void NewBoundPhoneViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    codeTimer_->stop();
}

std::shared_ptr<ui::TableViewCell> NewBoundPhoneViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return cell_;
}

void NewBoundPhoneViewController::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

bool NewBoundPhoneViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const long length = Text::length(field.text()) - range.length + Text::length(replacement);
    return length <= (&field == phoneTextFld_.get() ? 13 : 10);
}

bool NewBoundPhoneViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void NewBoundPhoneViewController::phoneFldEditingChange()
{
    if (BoundPhonePages::isPhoneNumber(newPhone())) {
        // While the countdown runs the code button has to stay disabled, so a valid phone alone
        // does not enable it; countDown does that when it reaches zero.
        if (!codeTimer_->isRunning())
            verifyBtn_->setEnabled(true);
        // The code may have been typed before the phone was complete, so the confirm button is
        // checked here as well as in codeFldEditingChange.
        if (Text::length(verifyCodeTextFld_->text()) >= 4)
            nextBtn_->setEnabled(true);
        return;
    }
    // The title for the disabled state may still be a countdown text such as "1s后重发", so it is
    // replaced before the button is disabled.
    verifyBtn_->setTitle(std::string("重发校验码"), ui::ControlStateDisabled);
    verifyBtn_->setEnabled(false);
    nextBtn_->setEnabled(false);
}

void NewBoundPhoneViewController::codeFldEditingChange()
{
    nextBtn_->setEnabled(
        Text::length(verifyCodeTextFld_->text()) >= 4 && BoundPhonePages::isPhoneNumber(newPhone()));
}

// Runs in order: refuse the number that is already bound, ask whether the new one may be used, and
// send the code only on consent. The overlay goes up before the question, and this method's own
// callbacks take it down only on refusal.
void NewBoundPhoneViewController::getVerifyBtnPressed()
{
    view()->endEditing(true);
    const std::string phone = newPhone();
    if (phone == BoundPhonePages::boundMobile()) {
        presentSheet(self(), kSamePhoneText, 100);
        return;
    }
    auto page = self();
    std::weak_ptr<NewBoundPhoneViewController> weak = page;
    displayImageGifOverFlowView(page);
    // The phone is captured by value, so the code goes to the very number that was checked, even
    // if the field's text changes meanwhile.
    auto onAllowed = [weak, phone](const Value&) {
        if (auto owner = weak.lock())
            owner->getSmsService_->beginsendSmsRequestWithStr(phone, SendSmsService::kBindScene);
    };
    auto onRefused = [weak](long, const std::string& message) {
        if (auto owner = weak.lock()) {
            removeImageGifOverFlowView(owner);
            presentSheet(owner, message);
        }
    };
    // A phone login name becomes the new number, which must be nobody's login name yet.
    if (BoundPhonePages::isEmailLogin())
        ModifyBoundPhoneService::queryBoundPhoneNumber(phone, onAllowed, onRefused);
    else
        ModifyBoundPhoneService::beginModifyPhoneVerifyUserAlias(phone, onAllowed, onRefused);
}

void NewBoundPhoneViewController::sendSmsWithResult(bool result, const std::optional<std::string>& message)
{
    BoundPhonePages::onSmsSent(self(), *codeTimer_, result, message);
}

// A tick of 30 shows "30s后重发" and locks both the code button and the phone field, so the number
// cannot be edited while its code is awaited. The counting title is set for the disabled state
// because the button is disabled during the count. Zero unlocks both.
void NewBoundPhoneViewController::countDown(int remaining)
{
    if (remaining > 0) {
        verifyBtn_->setTitle(std::to_string(remaining) + "s后重发", ui::ControlStateDisabled);
        verifyBtn_->setEnabled(false);
        phoneTextFld_->setEnabled(false);
        return;
    }
    verifyBtn_->setEnabled(true);
    phoneTextFld_->setEnabled(true);
    verifyBtn_->setTitle(std::string("重发校验码"), ui::ControlStateNormal);
}

// Goes back to the entry page of the change. When popToClass returns false it pops a single page
// instead, provided there is a navigation controller.
void NewBoundPhoneViewController::restartFromEntry()
{
    if (!BoundPhonePages::popToClass(*this, "ModifyBoundPhoneViewController", true))
        if (auto navigation = navigationController())
            navigation->popViewControllerAnimated(true);
}

void NewBoundPhoneViewController::verifyBtnPressed()
{
    view()->endEditing(true);
    // Read once, so that the request, the update of local data and the closing alert all go by the
    // same kind of login, although onUpdated changes the stored login name in between.
    const bool phoneLogin = !BoundPhonePages::isEmailLogin();
    // Without the earlier check's key there is nothing the server could accept: start again.
    if (randomKeyStr_.empty()) {
        restartFromEntry();
        return;
    }
    const std::string code = verifyCodeTextFld_->text();
    // A code that fails this test returns before the request, so the key is kept and the user can
    // correct the code and confirm again.
    if (!BoundPhonePages::isSmsCode(code)) {
        presentSheet(self(), BoundPhonePages::kWrongCodeText, 100);
        return;
    }
    auto page = self();
    std::weak_ptr<NewBoundPhoneViewController> weak = page;
    displayImageGifOverFlowView(page);
    ModifyBoundPhoneService::beginModifyBoundPhone(
        newPhone(), BoundPhonePages::boundMobile(), randomKeyStr_, code, phoneLogin,
        [weak, phoneLogin](const Value&) {
            if (auto owner = weak.lock())
                owner->onUpdated(phoneLogin);
        },
        [weak](const std::string& code, const std::string& message) {
            auto owner = weak.lock();
            if (!owner)
                return;
            removeImageGifOverFlowView(owner);
            // This code sends the user back to the start at once. Other failures show their
            // message and leave the page open, but the key has been used, so confirming again
            // without a new one also ends in restartFromEntry.
            if (code == "QAVMBR_TIME_OUT") {
                owner->restartFromEntry();
                return;
            }
            presentSheet(owner, message);
        });
    // The key served its one update.
    randomKeyStr_.clear();
}

void NewBoundPhoneViewController::onUpdated(bool phoneLogin)
{
    const std::string phone = newPhone();
    auto record = UserCenter::defaultCenter().userInfoDTO();
    auto page = self();
    if (phoneLogin) {
        // The old name is deleted by the value still held in the config, so the deletion has to
        // come before setUsername overwrites it.
        auto& config = Config::currentConfig();
        (void)UserNameDAO().deleteUserNameByData(config.username());
        config.setUsername(phone);
        if (record)
            record->setLogonId(phone);
    }
    if (record)
        record->setIsBindMobile(phone);
    auto alert = BBAlertView::initWithStyle(2, std::nullopt,
        std::string(phoneLogin ? kPhoneChangedText : kEmailChangedText), nullptr, {}, std::nullopt,
        std::string("好"));
    // The alert holds the page until the user answers.
    alert->setConfirmBlock([page, phoneLogin] {
        // With an email login the login name has not changed, so no new login is asked for and the
        // user returns to login management.
        if (!phoneLogin) {
            removeImageGifOverFlowView(page);
            BoundPhonePages::popToClass(*page, "KVLoginManageViewController", true);
            return;
        }
        auto relogin = [page] {
            removeImageGifOverFlowView(page);
            presentLoginBacktoRoot(page, true, true, nullptr, nullptr, nullptr);
        };
        // A new login follows whether or not this request succeeds, so both callbacks run relogin.
        // It holds the page strongly, which keeps the page alive until the answer arrives.
        ModifyPasswordService::beginLogoutOtherWithSuccess([relogin](const Value&) { relogin(); },
            [relogin](const std::string&, const std::string&) { relogin(); });
    });
    alert->show();
}
