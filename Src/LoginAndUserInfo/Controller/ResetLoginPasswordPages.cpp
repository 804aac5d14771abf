/*
 * Resets a forgotten login password in up to four pushed pages: account name, SMS code, identity
 * number and new password. A shared base page lays out one input row and one button, and the
 * derived steps configure the row and decide what the button does. Account name, phone and active
 * flag are handed forward through setters before a push, and the flag decides whether the identity
 * step is visited. The key earned by the SMS check stays on the SMS page, and the last step finds
 * it by searching the navigation stack, so that page has to remain there. Service callbacks hold
 * their page weakly and take its overlay away when they answer.
 */
#include "Src/LoginAndUserInfo/Controller/ResetLoginPasswordPages.h"

#include "KVCommonLibs/KVBase/Timer/Calculagraph.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/IdentificationCard/KVIdentificationCardInputView.h"
#include "KVCommonLibs/KVShared/TextInput/UITextField+SecureEye.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Service/ModifyPasswordService.h"
#include "Src/LoginAndUserInfo/Service/ResetPasswordService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/LoginAndUserInfo/Util/PasswordChangeInput.h"
#include "Src/LoginAndUserInfo/Util/PasswordVerifyUtil.h"
#include "Src/LoginAndUserInfo/View/PasswordFormFooter.h"
#include "Src/CardRecognition/KVQCRViewController.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "Platform/Foundation/ValueText.h"

#include <mutex>

using namespace platform;

namespace {

// Gives the page as a shared pointer of its own type. The cast is not checked at run time, so Page
// must be the real class of the object or one of its bases.
template <class Page> std::shared_ptr<Page> resetSelf(ui::ViewController& page)
{
    return std::static_pointer_cast<Page>(page.sharedController());
}

// Registers Page under the given name with its create() as the factory. The create() methods call
// this inside call_once, so the factory must not be run during registration: it would wait on the
// flag already being held.
template <class Page> void resetRegister(const char* name)
{
    KVPageClassRegistry::registerType<Page>(name, "", [] { return Page::create(); });
}

} // namespace

// ---- Shared step layout ----

ResetLoginPasswordStepPage::ResetLoginPasswordStepPage(
    std::string title, std::string buttonTitle, bool buttonEnabled)
    : buttonTitle_(std::move(buttonTitle))
    , buttonEnabled_(buttonEnabled)
{
    // The title is moved here and not read again; the button title is stored instead, because the
    // button is not built until viewDidLoad.
    setTitle(std::move(title));
}

// Sends a click event as two parallel arrays, so the name at one index belongs to the value at the
// same index: "clickno" goes with the code. It is static, so the pages of the password change use
// it as well.
void ResetLoginPasswordStepPage::recordClick(const char* code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

// Replaces a message that says nothing to the user. An empty text, "null" and "(null)" become
// "未知错误"; other text passes through unchanged, even if it merely contains one of these words.
std::string ResetLoginPasswordStepPage::messageOrUnknown(const std::string& message)
{
    return message.empty() || message == "null" || message == "(null)" ? std::string("未知错误") : message;
}

// Builds the row on first use and keeps it, so the typed text survives a table reload. It cannot
// be built in the constructor, because a virtual call made there would not reach the derived
// page's configureCell.
const std::shared_ptr<ResetLoginPasswordCell>& ResetLoginPasswordStepPage::inputCell()
{
    if (!cell_) {
        // The member is set before configureCell runs. The account step calls isButtonCanPressed
        // from there, which asks for inputCell() again and would otherwise build cells without
        // end.
        cell_ = ResetLoginPasswordCell::create();
        cell_->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        auto field = cell_->detailTextField();
        field->setDelegate(resetSelf<ResetLoginPasswordStepPage>(*this));
        // The action is stored in a field that the page itself owns, so a strong pointer here
        // would form a cycle and the page would never be freed.
        std::weak_ptr<ResetLoginPasswordStepPage> weak = resetSelf<ResetLoginPasswordStepPage>(*this);
        field->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->isButtonCanPressed();
            },
            ui::ControlEventEditingChanged);
        configureCell(*cell_);
    }
    return cell_;
}

void ResetLoginPasswordStepPage::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::colorWithRed(0.91, 0.91, 0.91));
    const auto screen = ui::Screen::mainScreen().bounds();
    table_ = groupTableView();
    table_->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table_->setBackgroundColor(gfx::Color::clearColor());
    table_->setSeparatorColor(gfx::Color::fromHex(0xE8E8E8));
    // The footer call fills nextBtn_, so the button's action comes after it. It also comes before
    // reloadData, so the button already exists when the table asks for the cell and configureCell
    // wants to enable it.
    auto footer = passwordFormFooter(screen.size.width, buttonTitle_, buttonEnabled_, nextBtn_);
    std::weak_ptr<ResetLoginPasswordStepPage> weak = resetSelf<ResetLoginPasswordStepPage>(*this);
    nextBtn_->addAction(
        [weak](ui::Control&) {
            // nextBtnPressed is supplied by the derived step, so this one handler serves the whole
            // flow.
            if (auto page = weak.lock())
                page->nextBtnPressed();
        },
        ui::ControlEventTouchUpInside);
    table_->setTableFooterView(footer);
    view()->addSubview(table_);
    table_->reloadData();
}

std::shared_ptr<ui::TableViewCell> ResetLoginPasswordStepPage::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    // Index path and table are ignored: the same cell is returned whatever row is asked for, so
    // the layout holds for a table of a single row.
    return inputCell();
}

void ResetLoginPasswordStepPage::didSelectRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

// Enables the button once the text has the length that the step demands. Length is the sole test
// here; whether the content is right is decided when the button is pressed.
void ResetLoginPasswordStepPage::isButtonCanPressed()
{
    // Without a loaded view there is no button yet, and a later call catches up.
    if (nextBtn_)
        nextBtn_->setEnabled(
            static_cast<size_t>(Text::length(inputCell()->detailTextField()->text())) >= minimumLength());
}

void ResetLoginPasswordStepPage::textFieldDidEndEditing(ui::TextField&)
{
    isButtonCanPressed();
}

bool ResetLoginPasswordStepPage::textFieldShouldClear(ui::TextField& field)
{
    // The text is emptied before the check because the field has not cleared itself when this hook
    // runs; the button would otherwise stay enabled on the old text.
    field.setText("");
    isButtonCanPressed();
    return true;
}

bool ResetLoginPasswordStepPage::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

// ---- Step 1: account name ----

std::shared_ptr<ResetLoginPasswordAccountViewController> ResetLoginPasswordAccountViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] { resetRegister<ResetLoginPasswordAccountViewController>(kClassName); });
    return std::shared_ptr<ResetLoginPasswordAccountViewController>(
        new ResetLoginPasswordAccountViewController());
}

ResetLoginPasswordAccountViewController::ResetLoginPasswordAccountViewController()
    : ResetLoginPasswordStepPage("重置登录密码", "下一步", false)
{
}

void ResetLoginPasswordAccountViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-重置登录密码（账户名");
    CommonViewController::viewDidAppear(animated);
}

void ResetLoginPasswordAccountViewController::configureCell(ResetLoginPasswordCell& cell)
{
    // The width is a plain field, so it is set before the update call that follows it.
    cell.titleLabelWidth = 50;
    cell.updatetitleLabel();
    cell.titleLabel()->setText("账户名");
    cell.detailTextField()->setPlaceholder("手机号/邮箱账号");
    // A name set by the caller is filled in when the cell is built, so setUserName has to come
    // before the view loads; a later call would not reach the field.
    if (!userName_.empty())
        cell.detailTextField()->setText(userName_);
    // A name filled in by code is not typed, so the button is checked here by hand. A long enough
    // name enables it without any edit.
    isButtonCanPressed();
}

// Runs three requests in a chain, one starting when the one before succeeds: does the name exist,
// which phone is bound to it, and is the account active. One overlay covers the chain and is
// removed by the last success or by the shared failure handler, so the steps between leave it
// alone.
void ResetLoginPasswordAccountViewController::nextBtnPressed()
{
    recordClick("108200");
    auto self = resetSelf<ResetLoginPasswordAccountViewController>(*this);
    std::weak_ptr<ResetLoginPasswordAccountViewController> weak = self;
    displayImageGifOverFlowView(self);
    // The name is read once and captured by value, so the three requests and the next page agree
    // even if the field changes meanwhile.
    const std::string name = inputCell()->detailTextField()->text();
    // Shared by the three requests. Whichever fails ends the chain, and an empty message is
    // replaced by the service's busy text.
    auto fail = [weak](const Value&, const std::string& message) {
        auto page = weak.lock();
        if (!page)
            return;
        removeImageGifOverFlowView(page);
        presentSheet(page, message.empty() ? std::string(ResetPasswordService::kBusy) : message);
    };
    ResetPasswordService::beginCheckUsernameRequestWith(
        name,
        [weak, name, fail](bool, const std::string&) {
            // A page that is already gone stops the chain here, before another request is sent.
            if (!weak.lock())
                return;
            ResetPasswordService::beginGetBindMobileRequestWith(
                name,
                [weak, name, fail](const Value& reply) {
                    auto page = weak.lock();
                    if (!page)
                        return;
                    // Kept on the page because the next answer, which pushes the SMS step, carries
                    // the active flag and not the number.
                    page->bindMobile_ = platform::stringOnly(reply, "bindMobile");
                    ResetPasswordService::beginGetIsActiveRequestWith(
                        name,
                        [weak, name](const Value& active) {
                            auto page = weak.lock();
                            if (!page)
                                return;
                            removeImageGifOverFlowView(page);
                            // The flag may come as a bool or as text. Of the texts, "true" and "1"
                            // mean active, compared letter by letter, so "TRUE" reads as false, as
                            // does a value of another type.
                            const Value& flag = active["isActive"];
                            const bool isActive = flag.isBool()
                                ? flag.boolValue()
                                : (flag.isString() && (flag.string() == "true" || flag.string() == "1"));
                            auto next = ResetLoginPasswordSendMessageViewController::create();
                            // Set before the push, since the SMS step sends its first code to this
                            // number when its view loads.
                            next->setIsactive(isActive);
                            next->setMobileNo(page->bindMobile_);
                            next->setUserName(name);
                            if (auto navigation = page->navigationController())
                                navigation->pushViewController(next, true);
                        },
                        fail);
                },
                fail);
        },
        fail);
}

// The way back depends on how the flow was opened. If the window's root controller presents
// something, the navigation controller is dismissed without animation; otherwise the page was
// pushed onto a stack and is popped.
void ResetLoginPasswordAccountViewController::backNavItemTapped()
{
    auto window = ui::Application::shared().keyWindow();
    auto root = window ? window->rootViewController() : nullptr;
    auto navigation = navigationController();
    if (root && root->presentedViewController() && navigation) {
        navigation->dismissViewControllerAnimated(false);
        return;
    }
    if (navigation)
        navigation->popViewControllerAnimated(true);
}

// ---- Step 2: SMS code ----

std::shared_ptr<ResetLoginPasswordSendMessageViewController>
ResetLoginPasswordSendMessageViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] { resetRegister<ResetLoginPasswordSendMessageViewController>(kClassName); });
    return std::shared_ptr<ResetLoginPasswordSendMessageViewController>(
        new ResetLoginPasswordSendMessageViewController());
}

ResetLoginPasswordSendMessageViewController::ResetLoginPasswordSendMessageViewController()
    : ResetLoginPasswordStepPage("重置登录密码", "去重置", false)
{
}

ResetLoginPasswordSendMessageViewController::~ResetLoginPasswordSendMessageViewController()
{
    // The timer is null if no code was ever sent, or if viewDidDisappear has already let it go.
    if (codeTimer_) {
        codeTimer_->removeObserver(timeToken_);
        codeTimer_->stop();
    }
}

// Puts the number through InsureValidate::phonenum before it goes into the header sentence.
std::string ResetLoginPasswordSendMessageViewController::headerText() const
{
    return "已向" + InsureValidate::phonenum(mobileNo_) + "发送短信验证码";
}

// Sends the first code without a tap. The number and the active flag must therefore be set before
// the view is loaded.
void ResetLoginPasswordSendMessageViewController::viewDidLoad()
{
    ResetLoginPasswordStepPage::viewDidLoad();
    // The base class builds the button, so its title can be changed only after the base call. An
    // active account is told that the identity check comes next, another one that the reset does.
    nextBtn()->setTitle(std::string(isactive_ ? "验证身份" : "去重置"));
    sendSmsRequestFirst();
}

void ResetLoginPasswordSendMessageViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-重置登录密码（短信）");
    CommonViewController::viewDidAppear(animated);
}

void ResetLoginPasswordSendMessageViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    // Gone from the stack: the countdown has nobody left to show it.
    if (!navigationController() && codeTimer_) {
        codeTimer_->removeObserver(timeToken_);
        codeTimer_->stop();
        codeTimer_.reset();
    }
}

void ResetLoginPasswordSendMessageViewController::configureCell(ResetLoginPasswordCell& cell)
{
    cell.titleLabel()->setText("短信验证码");
    auto field = cell.detailTextField();
    field->setPlaceholder("请输入验证码");
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    // The sizes are set first, then applied by updaterightButton.
    cell.rightButtonWidth = 120;
    cell.rightButtonHight = 40;
    cell.updaterightButton();
    auto button = cell.rightButton();
    button->setSelected(false);
    button->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    button->setBackgroundImage(gfx::Image::imageNamed("KVgetverify_button"));
    // The disabled look matters here: during the countdown the button is disabled and shows the
    // remaining seconds in its disabled title, while "重新发送" stays as the normal title and returns
    // by itself when the button is enabled.
    button->setBackgroundImage(
        gfx::Image::imageNamed("KVgetverify_button_disable"), ui::ControlStateDisabled);
    button->setBackgroundColor(gfx::Color::fromHex(0xF0F0F0));
    button->setTitle(std::string("重新发送"));
    button->setTitleColor(gfx::Color::blackColor());
    button->setTitleColor(gfx::Color::whiteColor(), ui::ControlStateDisabled);
    std::weak_ptr<ResetLoginPasswordSendMessageViewController> weak
        = resetSelf<ResetLoginPasswordSendMessageViewController>(*this);
    button->addAction(
        [weak](ui::Control&) {
            // The button asks for a resend, which looks the number up again; the first code was
            // sent by viewDidLoad.
            if (auto page = weak.lock())
                page->sendSmsRequest();
        },
        ui::ControlEventTouchUpInside);
}

std::shared_ptr<ui::View> ResetLoginPasswordSendMessageViewController::viewForHeaderInSection(
    ui::TableView&, long)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto header = ui::View::create({ { 0, 0 }, { width, 30 } });
    auto label = ui::Label::create({ { 14, 10 }, { width - 28, 20 } });
    label->setText(headerText());
    label->setFont(gfx::Font::systemFontOfSize(13));
    label->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    header->addSubview(label);
    return header;
}

bool ResetLoginPasswordSendMessageViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // Counts the length the text would have after the edit and allows up to 10. With 10 characters
    // in the field and 2 of them selected, pasting 2 gives 10 - 2 + 2 = 10 and is taken, while
    // pasting 3 gives 11 and is refused.
    return Text::length(field.text()) - range.length + Text::length(replacement) <= 10;
}

// Starts the wait before the next resend. Timer and observer are created once and used again for
// later codes; a second observer would make timeChanged run twice per tick.
void ResetLoginPasswordSendMessageViewController::startCountdown()
{
    if (!codeTimer_) {
        codeTimer_ = Calculagraph::create();
        std::weak_ptr<ResetLoginPasswordSendMessageViewController> weak
            = resetSelf<ResetLoginPasswordSendMessageViewController>(*this);
        // The timer belongs to the page, so its observer holds the page weakly to avoid a cycle.
        timeToken_ = codeTimer_->addObserver("time", [weak](const KeyValueChange& change) {
            if (auto page = weak.lock())
                page->timeChanged(change.newValue.doubleValue());
        });
    }
    codeTimer_->start();
}

// Turns the elapsed time into the time left. The cast drops the fraction: at 12.7 the button shows
// 60 - 12 = 48, at 59.9 it still shows 1, and from 60 on the timer stops and the button is
// enabled.
void ResetLoginPasswordSendMessageViewController::timeChanged(double time)
{
    const int left = 60 - static_cast<int>(time);
    auto button = inputCell()->rightButton();
    if (left <= 0) {
        codeTimer_->stop();
        button->setEnabled(true);
        return;
    }
    // The new title is set before the button is disabled, so the disabled state does not appear
    // with an old number.
    button->setTitle(std::to_string(left) + "s后重新发送", ui::ControlStateDisabled);
    button->setEnabled(false);
}

// Sends the first code straight to the number handed over by the page before, with no lookup. The
// countdown starts on success alone, so after a failure the resend button stays enabled and the
// user can try again at once.
void ResetLoginPasswordSendMessageViewController::sendSmsRequestFirst()
{
    auto self = resetSelf<ResetLoginPasswordSendMessageViewController>(*this);
    std::weak_ptr<ResetLoginPasswordSendMessageViewController> weak = self;
    displayImageGifOverFlowView(self);
    ResetPasswordService::beginSendValidateCodeRequestWith(
        mobileNo_,
        [weak](bool, const std::string&) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                page->startCountdown();
            }
        },
        [weak](const Value&, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                presentSheet(page, message.empty() ? std::string(ResetPasswordService::kBusy) : message);
            }
        });
}

// Looks up the phone bound to the account, then sends a code to it. The overlay stays up across
// both requests, and both share the same failure handler. As with the first code, the countdown
// begins only when sending has succeeded.
void ResetLoginPasswordSendMessageViewController::sendSmsRequest()
{
    auto self = resetSelf<ResetLoginPasswordSendMessageViewController>(*this);
    std::weak_ptr<ResetLoginPasswordSendMessageViewController> weak = self;
    displayImageGifOverFlowView(self);
    auto fail = [weak](const Value&, const std::string& message) {
        if (auto page = weak.lock()) {
            removeImageGifOverFlowView(page);
            presentSheet(page, message.empty() ? std::string(ResetPasswordService::kBusy) : message);
        }
    };
    // A resend asks for the bound number again: it may have changed since the first code.
    ResetPasswordService::beginGetBindMobileRequestWith(
        userName_,
        [weak, fail](const Value& reply) {
            // If the page was closed during the lookup, no message is sent.
            if (!weak.lock())
                return;
            const std::string mobile = platform::stringOnly(reply, "bindMobile");
            ResetPasswordService::beginSendValidateCodeRequestWith(
                mobile,
                [weak](bool, const std::string&) {
                    if (auto page = weak.lock()) {
                        removeImageGifOverFlowView(page);
                        page->startCountdown();
                    }
                },
                fail);
        },
        fail);
}

// Checks the typed code and chooses the next step. A wrong code leaves the page, its text and its
// countdown as they are and just shows the message.
void ResetLoginPasswordSendMessageViewController::nextBtnPressed()
{
    auto self = resetSelf<ResetLoginPasswordSendMessageViewController>(*this);
    std::weak_ptr<ResetLoginPasswordSendMessageViewController> weak = self;
    displayImageGifOverFlowView(self);
    ResetPasswordService::beginCheckValidateCodeRequestWith(
        inputCell()->detailTextField()->text(), InsureValidate::deleteWhiteSpaceInStr(mobileNo_),
        [weak](bool, const std::string& randomKey) {
            auto page = weak.lock();
            if (!page)
                return;
            // The key stays on this page and is not handed on. The last step reads it through
            // getRandomKey, so this page must not be taken off the stack while the reset goes on.
            page->randomKey_ = randomKey;
            removeImageGifOverFlowView(page);
            std::shared_ptr<ResetLoginPasswordStepPage> next;
            // An active account goes through the identity step; another one goes directly to the
            // new password, and then no identity number is set on that page.
            if (page->isactive_)
                next = ResetLoginPasswordIdentityVerificationViewController::create();
            else
                next = ResetLoginPasswordViewController::create();
            next->setUserName(page->userName_);
            if (auto navigation = page->navigationController())
                navigation->pushViewController(next, true);
        },
        [weak](const Value&, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                presentSheet(page, message.empty() ? std::string(ResetPasswordService::kBusy) : message);
            }
        });
}

// ---- Step 3: identity ----

std::shared_ptr<ResetLoginPasswordIdentityVerificationViewController>
ResetLoginPasswordIdentityVerificationViewController::create()
{
    static std::once_flag once;
    std::call_once(
        once, [] { resetRegister<ResetLoginPasswordIdentityVerificationViewController>(kClassName); });
    return std::shared_ptr<ResetLoginPasswordIdentityVerificationViewController>(
        new ResetLoginPasswordIdentityVerificationViewController());
}

ResetLoginPasswordIdentityVerificationViewController::ResetLoginPasswordIdentityVerificationViewController()
    : ResetLoginPasswordStepPage("验证身份", "去重置", false)
{
}

// Strips spaces and line breaks, keeps at most 18 characters and groups them 6-8-4. For example
// "123456789012345678" becomes "123456 78901234 5678". Spaces that are already there are dropped
// first, so grouping a grouped number gives the same text again.
std::string ResetLoginPasswordIdentityVerificationViewController::groupedIdNumber(const std::string& text)
{
    std::string plain;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            plain.push_back(c);
    if (plain.size() > 18)
        plain.resize(18);
    std::string out;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The space is added before the 7th and the 15th character, not after the 6th and the
        // 14th. Six digits therefore end without a space, and deleting the 7th leaves "123456"
        // rather than a trailing gap.
        if (i == 6 || i == 14)
            out.push_back(' ');
        out.push_back(plain[i]);
    }
    return out;
}

void ResetLoginPasswordIdentityVerificationViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Allows the camera again each time the page comes back, for instance from the scan; idNoOCR
    // turns it off when it opens the camera.
    cameraCanClick_ = true;
}

void ResetLoginPasswordIdentityVerificationViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-身份验证（身份证）");
    CommonViewController::viewDidAppear(animated);
}

void ResetLoginPasswordIdentityVerificationViewController::configureCell(ResetLoginPasswordCell& cell)
{
    cell.titleLabel()->setText("身份证号");
    cell.detailTextField()->setPlaceholder("请输入您的身份证号");
    cell.titleLabelWidth = 65;
    cell.rightButtonWidth = 35;
    cell.rightButtonHight = 30;
    cell.rightButtonTrailWidth = -5;
    cell.updaterightButton();
    auto button = cell.rightButton();
    button->setImage(gfx::Image::imageNamed("scan_camera"));
    std::weak_ptr<ResetLoginPasswordIdentityVerificationViewController> weak
        = resetSelf<ResetLoginPasswordIdentityVerificationViewController>(*this);
    button->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->idNoOCR();
        },
        ui::ControlEventTouchUpInside);
    // The field gets its own keypad in place of the system keyboard.
    keypad_ = KVIdentificationCardInputView::create();
    cell.detailTextField()->setInputView(keypad_);
}

// Applies the edit itself: it works out the text the edit would give, regroups it and writes it to
// the field. That is why it always answers false; with true the field would apply the same edit
// again on top of the new text.
bool ResetLoginPasswordIdentityVerificationViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // The number keeps its 6-8-4 grouping as it is typed or deleted.
    std::string next = Text::replacingCharacters(field.text(), range, replacement);
    if (replacement.empty() && !next.empty() && next.back() == ' ')
        next.pop_back();
    field.setText(groupedIdNumber(next));
    // Regrouping can add or remove spaces, which makes the old caret position unreliable, so the
    // caret goes to the end. An edit in the middle of the number moves it there too.
    field.setSelectedRange({ Text::length(field.text()), 0 });
    // The edit was refused as far as the field is concerned, so the button is updated here and not
    // left to the editing action.
    isButtonCanPressed();
    return false;
}

// Opens the camera page to read the number from a card. The flag is cleared at the first tap, so a
// quick second tap during the transition does not push another camera.
void ResetLoginPasswordIdentityVerificationViewController::idNoOCR()
{
    if (!cameraCanClick_)
        return;
    cameraCanClick_ = false;
    auto camera = KVQCRViewController::create();
    camera->setType(2);
    std::weak_ptr<ResetLoginPasswordIdentityVerificationViewController> weak
        = resetSelf<ResetLoginPasswordIdentityVerificationViewController>(*this);
    camera->receiveObject([weak](const Value& result) {
        auto page = weak.lock();
        if (!page)
            return;
        const Value& number = result["InputIdNoStr"];
        // The scanned number passes through the same grouping as a typed one. A result without a
        // text under this key empties the field, and the check after it then judges the button by
        // the empty text.
        page->inputCell()->detailTextField()->setText(
            groupedIdNumber(number.isString() ? number.string() : ""));
        page->isButtonCanPressed();
    });
    if (auto navigation = navigationController())
        navigation->pushViewController(camera, true);
}

void ResetLoginPasswordIdentityVerificationViewController::nextBtnPressed()
{
    auto self = resetSelf<ResetLoginPasswordIdentityVerificationViewController>(*this);
    std::weak_ptr<ResetLoginPasswordIdentityVerificationViewController> weak = self;
    displayImageGifOverFlowView(self);
    // The grouping spaces are for the eye only and are removed before sending: the 20 characters
    // of a full grouped number become 18.
    const std::string idNo = InsureValidate::deleteWhiteSpaceInStr(inputCell()->detailTextField()->text());
    ResetPasswordService::beginCheckIDCardNumberWithUsername(
        userName_, idNo,
        [weak, idNo](bool, const std::string&) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            auto next = ResetLoginPasswordViewController::create();
            // The number that was just checked is captured by value and handed on, because the
            // final reset request sends it again.
            next->setIdNo(idNo);
            next->setUserName(page->userName_);
            if (auto navigation = page->navigationController())
                navigation->pushViewController(next, true);
        },
        [weak](const Value&, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                // This step and the next use messageOrUnknown for their failures, where the two
                // steps before fall back to the service's busy text.
                presentSheet(page, messageOrUnknown(message));
            }
        });
}

// ---- Step 4: new password ----

std::shared_ptr<ResetLoginPasswordViewController> ResetLoginPasswordViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] { resetRegister<ResetLoginPasswordViewController>(kClassName); });
    return std::shared_ptr<ResetLoginPasswordViewController>(new ResetLoginPasswordViewController());
}

ResetLoginPasswordViewController::ResetLoginPasswordViewController()
    : ResetLoginPasswordStepPage("重置登录密码", "完成", false)
{
}

void ResetLoginPasswordViewController::viewDidAppear(bool animated)
{
    setPageTitle("账户-密码管理-重置登录密码（新登陆密码）");
    CommonViewController::viewDidAppear(animated);
}

void ResetLoginPasswordViewController::configureCell(ResetLoginPasswordCell& cell)
{
    cell.titleLabel()->setText("新登录密码");
    cell.detailTextField()->setPlaceholder("请输入新登录密码");
    cell.rightButtonWidth = 40;
    cell.rightButtonHight = 40;
    cell.updaterightButton();
    auto eye = cell.rightButton();
    eye->setImage(gfx::Image::imageNamed("secureEye"));
    eye->setImage(gfx::Image::imageNamed("secureEye_close"), ui::ControlStateSelected);
    // Selected means that the password is readable, so it is shown at first. The secure entry is
    // derived from the button's state, so the two agree from the start.
    eye->setSelected(true);
    cell.detailTextField()->setSecureTextEntry(!eye->isSelected());
    std::weak_ptr<ResetLoginPasswordViewController> weak = resetSelf<ResetLoginPasswordViewController>(*this);
    eye->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->passwordIsDisplayBtnPressed();
        },
        ui::ControlEventTouchUpInside);
}

void ResetLoginPasswordViewController::passwordIsDisplayBtnPressed()
{
    toggleSecureEye(*inputCell()->detailTextField(), *inputCell()->rightButton());
}

// Builds the grey note used above and below the password field. The label keeps a margin of 14 on
// both sides, and zero lines means that their number is not limited.
static std::shared_ptr<ui::View> resetNoteView(const std::string& text)
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    auto holder = ui::View::create({ { 0, 0 }, { width, 30 } });
    auto label = ui::Label::create({ { 14, 10 }, { width - 28, 20 } });
    label->setText(text);
    label->setNumberOfLines(0);
    label->setFont(gfx::Font::systemFontOfSize(12));
    label->setTextColor(gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0));
    holder->addSubview(label);
    return holder;
}

std::shared_ptr<ui::View> ResetLoginPasswordViewController::viewForHeaderInSection(ui::TableView&, long)
{
    return resetNoteView("请设置您的新登录密码");
}

std::shared_ptr<ui::View> ResetLoginPasswordViewController::viewForFooterInSection(ui::TableView&, long)
{
    return resetNoteView("密码为6-20位字母＋数字或符号");
}

bool ResetLoginPasswordViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    // False leaves out the extra restriction that the change form applies to its old password
    // field.
    return PasswordChangeInput::acceptsEdit(field.text(), range, replacement, false);
}

// Fetches the key that the server gave for the SMS code, by looking for the SMS page among the
// pages under this one. It answers with an empty string if there is no navigation controller or no
// such page in the stack.
std::string ResetLoginPasswordViewController::getRandomKey() const
{
    auto navigation = navigationController();
    if (!navigation)
        return {};
    for (const auto& page : navigation->viewControllers())
        if (auto sms = std::dynamic_pointer_cast<ResetLoginPasswordSendMessageViewController>(page))
            return sms->randomKey();
    return {};
}

// Checks the new password against the rule, sends the reset and, on success, asks for the other
// sessions to end before it leaves. A password that breaks the rule stops here with a sheet, and
// no request is made.
void ResetLoginPasswordViewController::nextBtnPressed()
{
    recordClick("108500");
    auto field = inputCell()->detailTextField();
    field->resignFirstResponder();
    auto self = resetSelf<ResetLoginPasswordViewController>(*this);
    if (!PasswordVerifyUtil::verifyLoginPassword(field->text())) {
        presentSheet(self, kRuleMessage, 200);
        return;
    }
    std::weak_ptr<ResetLoginPasswordViewController> weak = self;
    displayImageGifOverFlowView(self);
    // The request brings together what the steps gathered: the name, the identity number if that
    // step was taken, the new password and the key from the SMS page.
    ResetPasswordService::beginResetLoginPasswordRequestWith(
        userName_, idNo_, field->text(), getRandomKey(),
        [weak](bool ok, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            // A refusal can also arrive through the success callback with ok false, so it is
            // handled here as well as in the failure callback below.
            if (!ok) {
                presentSheet(page, messageOrUnknown(message), 200);
                return;
            }
            // The overlay is shown again for the second request. Both of its answers do no more
            // than remove it, since the password is already changed whatever becomes of the other
            // sessions.
            displayImageGifOverFlowView(page);
            ModifyPasswordService::beginLogoutOtherWithSuccess(
                [weak](const Value&) {
                    if (auto owner = weak.lock())
                        removeImageGifOverFlowView(owner);
                },
                [weak](const std::string&, const std::string&) {
                    if (auto owner = weak.lock())
                        removeImageGifOverFlowView(owner);
                });
            presentSheet(page, kDoneMessage);
            // Leaving is delayed so that the message can be read. It does not wait for the session
            // request, and the weak pointer turns it into nothing if the user has closed the page
            // by then.
            DispatchQueue::main().after(3, [weak] {
                if (auto owner = weak.lock())
                    owner->gotoLoginCtr();
            });
        },
        [weak](const Value&, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                presentSheet(page, messageOrUnknown(message), 200);
            }
        });
}

// Leaves the flow according to the login state. A user who is not signed in has the whole
// navigation controller dismissed; a signed-in one goes back to the password hub, found by class
// name in the stack.
void ResetLoginPasswordViewController::gotoLoginCtr()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    if (!UserCenter::defaultCenter().isLogined()) {
        navigation->dismissViewControllerAnimated(true);
        return;
    }
    // A copy: popping changes the stack.
    const auto pages = navigation->viewControllers();
    // Returns after the first match, so at most one pop is made.
    for (const auto& page : pages)
        if (KVPageClassRegistry::isKindOfClass(*page, "NewPasswordManageViewController")) {
            navigation->popToViewController(page, true);
            return;
        }
}
