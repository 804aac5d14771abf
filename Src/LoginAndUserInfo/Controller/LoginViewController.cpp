/*
 * Runs the login page: a form of two or three rows, a slide bar that serves as the login button,
 * and a list of stored names under the account field. Finishing the slide calls loginBtnClicked(),
 * which validates the input and starts the passport request; success passes the freeze check, the
 * device-lock step and the bound-phone prompt before loginfinsh() closes the page and posts the
 * login message. checkIfNeedVerify() separately settles which proof the form asks for.
 * userNameStr_ keeps the real name while the field may show a masked one.
 */
#include "Src/LoginAndUserInfo/Controller/LoginViewController.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVCookiesManager.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLSession.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/Global/DeviceLock/KVGestureSettingPage.h"
#include "Src/Global/PageClass/KVObjectReceiver.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/KVLoginLockStep.h"
#include "Src/LoginAndUserInfo/KVLoginShell.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Model/UserNameDAO.h"
#include "Src/LoginAndUserInfo/Model/VerifyCodeDTO.h"
#include "Src/LoginAndUserInfo/Service/KVPassportLoginService.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/LoginAndUserInfo/View/LoginView.h"
#include "Src/NavigationController/KVAuthNavigationController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/LoginAndUserInfo/Controller/ResetLoginPasswordPages.h"
#include "Src/Neighbours/KVNeighbourPages.h"
#include "Src/SlideSDK/SlideSDKVIew.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"
#include "Platform/Foundation/ValueText.h"

#include <cmath>
#include <cstdio>

namespace ui = platform::ui;
namespace gfx = platform::gfx;
using platform::NotificationCenter;
using platform::Text;
using platform::Value;

namespace {

constexpr const char* kLoginCellIdentifier = "userNameCellIdentifier";
constexpr const char* kDropCellIdentifier = "KVDropDownCell";
// Marks the hairline that belongs to the cell itself, so cellForRowAtIndexPath() can tell it from
// the fields it takes out.
constexpr long kLoginCellLineTag = 9051;
// The bound-phone feature's forced binding page, opened by its class name (the shell registers it).
constexpr const char* kForcedBoundPhonePageClass = "ForcedBoundPhoneViewController";

// The forced binding page with the block that hears its result ("1" bound, "0" left), or none where
// the page is not registered.
std::shared_ptr<ui::ViewController> forcedBindingPage(std::function<void(const std::string& result)> result)
{
    auto page = KVPageClassRegistry::makePage(kForcedBoundPhonePageClass);
    auto receiver = std::dynamic_pointer_cast<KVObjectReceiver>(page);
    // The cast gives null both for a page that was not made and for one that cannot receive an
    // object, so this one test covers the two cases.
    if (!receiver)
        return nullptr;
    // A result that is no string is passed on as empty text, which the caller treats like any
    // answer other than "1".
    receiver->receiveObject([result = std::move(result)](const Value& object) {
        result(object.isString() ? object.string() : std::string());
    });
    return page;
}

bool loginTextContainsMask(const std::string& text)
{
    // Three asterisks in a row are what tells a masked name from a typed one; callers then rely on
    // userNameStr_ and not on the field.
    return text.find("***") != std::string::npos;
}

std::string loginReplyText(const std::optional<Value>& reply, const char* key)
{
    // A missing reply yields empty text, so comparisons with a response code simply fail.
    return reply ? platform::stringOnly(*reply, key) : std::string();
}

bool loginNullLike(const std::string& text)
{
    // A printed null counts as no message, so callers show their own text in its place.
    return text.empty() || text == "null" || text == "(null)";
}

gfx::Color loginListBackground()
{
    return gfx::Color::colorWithRed(234 / 255.0, 244 / 255.0, 255 / 255.0);
}

// One request for a code picture; both blocks run on the main queue.
void loginLoadCodeImage(const std::string& address, std::function<void(std::shared_ptr<gfx::Image>)> success,
    std::function<void()> failure)
{
    auto url = platform::net::URL::parse(address);
    if (!url) {
        // Posted rather than called, so a bad address also answers after this function has
        // returned, like a real request.
        platform::RunLoop::main().post([failure] { failure(); });
        return;
    }
    auto task = platform::net::URLSession::shared()->dataTask(platform::net::URLRequest(*url),
        [success, failure](const platform::Data& data,
            const std::shared_ptr<const platform::net::URLResponse>&, const platform::net::URLError* error) {
            // Data that arrives but cannot be decoded as a picture ends in `failure` as well. At
            // scale 2.0, a picture 160 pixels wide is 80 points wide.
            auto image = error ? nullptr : gfx::Image::imageWithData(data, 2.0);
            if (image)
                success(image);
            else
                failure();
        });
    task->resume();
}

// The session presents this page wherever a login is asked for; it learns how to make one when this
// page's code is part of the program.
[[maybe_unused]] const bool kLoginPageMakerInstalled = [] {
    // Only stores the maker while the program's statics are initialised; no page is made until the
    // maker is called.
    KVLoginPage::setMaker([] { return LoginViewController::create(); });
    return true;
}();

} // namespace

std::shared_ptr<LoginViewController> LoginViewController::create()
{
    return std::shared_ptr<LoginViewController>(new LoginViewController());
}

std::shared_ptr<LoginViewController> presentedLoginPage(
    const std::shared_ptr<platform::ui::ViewController>& host)
{
    // Null both when no login page is presented and when the presented one is of another type.
    return std::dynamic_pointer_cast<LoginViewController>(presentedLoginPageOf(host));
}

LoginViewController::LoginViewController()
    : verifyCodeDTO_(std::make_shared<VerifyCodeDTO>())
{
    setTitle("登录");
    setPageTitle("登录");
    // userNames_ is the full list and feeds the matcher; matchArray_ is what the drop-down shows.
    // setNames() has to follow each change of userNames_, or getMatchArray() would go on searching
    // the old names.
    userNames_ = getUserNames();
    matchArray_ = getUserNames();
    matcher_.setNames(userNames_);
    setExtendedLayoutIncludesOpaqueBars(true);
}

LoginViewController::~LoginViewController() = default;

std::shared_ptr<LoginViewController> LoginViewController::self()
{
    return std::static_pointer_cast<LoginViewController>(sharedController());
}

namespace {

LoginViewController::EventRecorder& loginEventRecorder()
{
    // Made on first use, so a recorder installed while other statics are still being initialised
    // is kept.
    static LoginViewController::EventRecorder recorder;
    return recorder;
}

LoginViewController::InvitationCheck& loginInvitationCheck()
{
    static LoginViewController::InvitationCheck check;
    return check;
}

} // namespace

void LoginViewController::setEventRecorder(EventRecorder recorder)
{
    loginEventRecorder() = std::move(recorder);
}

void LoginViewController::setInvitationCheck(InvitationCheck check)
{
    loginInvitationCheck() = std::move(check);
}

void LoginViewController::recordClick(const char* code)
{
    const Value keys = Value::array({ Value("clickno") });
    const Value values = Value::array({ Value(code) });
    // An installed recorder replaces the collector; an event goes to one of them, not to both.
    // Keys and values are parallel arrays, matched by position.
    if (loginEventRecorder())
        loginEventRecorder()("click", keys, values);
    else
        VQXIOSKVDataCollection::CustomEventCollection("click", keys, values);
}

std::string LoginViewController::maskedName(const std::string& name)
{
    // ValidateEmail answers with text, and only "Success" selects the e-mail mask. Any other name
    // gets the phone mask, even if it is no phone number.
    if (ValueStringUnit::ValidateEmail(name) == "Success")
        return InsureValidate::email(name);
    return InsureValidate::phonenum(name);
}

// ---- Page set-up ----

void LoginViewController::loadView()
{
    // The page owns loginView_, which keeps these handlers; the weak handle stops them from
    // keeping the page alive in return.
    std::weak_ptr<LoginViewController> weak = self();
    loginView_ = LoginView::initWithOwnerWithEvent(
        std::static_pointer_cast<ui::TextFieldDelegate>(self()),
        [weak](ui::Button& sender) {
            if (auto page = weak.lock())
                page->onbuttonClicked(sender);
        },
        [weak](ui::TextField& field) {
            if (auto page = weak.lock())
                page->textFieldEditingChanged(field);
        });
    auto table = loginView_->tpGroupTableView();
    table->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self()));
    table->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self()));
    setView(loginView_);
}

const std::shared_ptr<LoginView>& LoginViewController::loginView()
{
    // Loads the view first, so a caller may ask for a field before the page has been shown. Code
    // that uses loginView_ directly relies on the view being loaded already.
    loadViewIfNeeded();
    return loginView_;
}

const std::shared_ptr<ui::TextField>& LoginViewController::usernameTextField()
{
    return loginView()->usernameTextField();
}

const std::shared_ptr<ui::TextField>& LoginViewController::passwordTextField()
{
    return loginView()->passwordTextField();
}

void LoginViewController::viewDidLoad()
{
    setIsHidenBackBtn(true);
    CommonViewController::viewDidLoad();
    LoginCheckIfNeedVerify_.clear();
    // A name set before the view loads wins over the one kept in the configuration.
    if (userNameStr_.empty())
        userNameStr_ = Config::currentConfig().username();
    if (!userNameStr_.empty()) {
        // previousName_ takes the same masked text as the field, so leaving the field unedited is
        // not seen as a change and does not start another check.
        previousName_ = maskedName(userNameStr_);
        loginView_->usernameTextField()->setText(previousName_);
    }
    verifyCodeDTO_ = std::make_shared<VerifyCodeDTO>();
    loginView_->tpGroupTableView()->reloadData();
    // A prefilled name is checked at once, since no edit may ever end to trigger it.
    if (!loginView_->usernameTextField()->text().empty())
        checkIfNeedVerify();
    // Gives the bar its callback right away; without it, a slide finished before the first answer
    // would start nothing.
    slideSDKBackF();
    std::weak_ptr<LoginViewController> weak = self();
    loginView_->setIdleSlideTouchHandler([weak] {
        if (auto page = weak.lock())
            page->explainIdleSlideBar();
    });
}

void LoginViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    ui::Application::shared().setStatusBarStyle(ui::StatusBarStyle::Default);
}

void LoginViewController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
}

// ---- Form table ----

long LoginViewController::numberOfSectionsInTableView(ui::TableView&)
{
    // The third section, for the picture code, exists only while isNeedVerifyCode_ is set. A
    // change of that flag has to be followed by reloadForm(), or table and flag disagree.
    return isNeedVerifyCode_ ? 3 : 2;
}

long LoginViewController::numberOfRowsInSection(ui::TableView&, long)
{
    return 1;
}

std::optional<double> LoginViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return LoginView::kRowHeight;
}

std::optional<double> LoginViewController::heightForHeaderInSection(ui::TableView&, long section)
{
    return section == 0 ? 50.0 : 1.0;
}

std::optional<double> LoginViewController::heightForFooterInSection(ui::TableView&, long)
{
    return 0.01;
}

std::shared_ptr<ui::TableViewCell> LoginViewController::cellForRowAtIndexPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // Each row keeps its own cell: its fields never move between cells while the table reloads.
    const std::string identifier = kLoginCellIdentifier + std::to_string(indexPath.section);
    auto cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default, identifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(gfx::Color::clearColor());
        cell->setBackgroundView(ui::ImageView::create(gfx::Image::imageNamed("KVPasswordfield.png")));
        auto line = ui::View::create(
            { { 0, LoginView::kRowHeight }, { ui::Screen::mainScreen().bounds().size.width, 0.5 } });
        line->setBackgroundColor(gfx::Color::colorWithRed(213 / 255.0, 213 / 255.0, 213 / 255.0));
        line->setTag(kLoginCellLineTag);
        cell->contentView()->addSubview(line);
    }
    // Walks a copy, because removeFromSuperview() changes the list of subviews. A reused cell is
    // emptied down to its hairline and filled again below.
    for (auto subview : std::vector<std::shared_ptr<ui::View>>(cell->contentView()->subviews())) {
        if (subview->tag() != kLoginCellLineTag)
            subview->removeFromSuperview();
    }
    auto& content = cell->contentView();
    auto& view = *loginView_;
    switch (indexPath.section) {
    case 0:
        content->addSubview(view.usernameIV());
        content->addSubview(view.usernameTextField());
        // While userNameStr_ holds a name, each reload writes its masked form over whatever the
        // field shows. previousName_ follows, so ending the edit afterwards does not count as a
        // new name.
        if (!userNameStr_.empty()) {
            previousName_ = maskedName(userNameStr_);
            view.usernameTextField()->setText(previousName_);
        }
        if (!Config::currentConfig().username().empty())
            content->addSubview(view.downButton());
        break;
    case 1:
        content->addSubview(view.passwordIV());
        content->addSubview(view.passwordTextField());
        content->addSubview(view.secureEyeButton());
        break;
    default: {
        content->addSubview(view.verificationCodeIV());
        content->addSubview(view.verificationCodeTextField());
        // A typed code belongs to the earlier picture, and a new one is fetched just below. The
        // bar stays locked until isLoginButtonCanPressed() finds all fields filled.
        view.verificationCodeTextField()->setText("");
        view.slideSDKVIew()->setUserInteractionEnabled(false);
        getVerifyCodeImage();
        auto imageView = view.verifyCodeImgView();
        // The picture view outlives the reload, so the earlier recogniser comes off first;
        // otherwise one tap would fetch the picture once for each reload so far.
        if (codeTap_)
            imageView->removeGestureRecognizer(codeTap_);
        std::weak_ptr<LoginViewController> weak = self();
        codeTap_ = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
            if (auto page = weak.lock())
                page->handleTapGestureForVerifyCode(recognizer);
        });
        imageView->addGestureRecognizer(codeTap_);
        content->addSubview(imageView);
        break;
    }
    }
    return cell;
}

void LoginViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
}

void LoginViewController::scrollViewDidScroll(ui::ScrollView&)
{
    // The list lies over the form and not inside it, so it has to follow the scroll offset. The
    // member is tested directly because dropVirwCtl() would create the menu.
    if (dropVirwCtl_ && !dropVirwCtl_->isViewHiddden())
        redrawDropView();
}

void LoginViewController::reloadForm()
{
    auto table = loginView_->tpGroupTableView();
    table->reloadData();
    // Lays the rows out now, so a caller can give focus to a field that is already in its cell.
    table->layoutIfNeeded();
}

// ---- Names ----

std::string LoginViewController::resolvedName(bool store)
{
    // A masked field stands for userNameStr_, returned as it is. Otherwise the trimmed field is
    // the name, and `store` also keeps it: the login and the verify check pass true, while
    // openPasswordReset() passes false and leaves userNameStr_ alone.
    const std::string text = loginView_->usernameTextField()->text();
    if (loginTextContainsMask(text))
        return userNameStr_;
    std::string name = trim(text);
    if (store)
        userNameStr_ = name;
    return name;
}

// ---- Editing ----

void LoginViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    // The focus numbers are 1 name, 2 password, 3 code and 0 none. resetKeyboardFocus() uses them
    // to return the cursor after a reload has rebuilt the rows.
    if (&field == loginView_->usernameTextField().get())
        currentKeyboardFocus_ = 1;
    else if (&field == loginView_->passwordTextField().get())
        currentKeyboardFocus_ = 2;
    else if (isNeedVerifyCode_ && &field == loginView_->verificationCodeTextField().get())
        currentKeyboardFocus_ = 3;
}

void LoginViewController::textFieldEditingChanged(ui::TextField&)
{
    isLoginButtonCanPressed();
    // An edit resets the bar, so the next login starts from a new slide over the current text.
    loginView_->slideSDKVIew()->resetView();
}

bool LoginViewController::shouldChangeCharactersInRange(
    ui::TextField& field, platform::Range range, const std::string& replacement)
{
    // Each path returns true: the method uses the coming edit to refresh the name list and the
    // bar, and never refuses it.
    if (&field != loginView_->usernameTextField().get()) {
        isLoginButtonCanPressed();
        return true;
    }
    if (loginTextContainsMask(field.text())) {
        // Editing a masked name starts from an empty field.
        field.setText("");
        textFieldEditingChanged(field);
        dismissDropView();
    }
    // The field has not changed yet, so the names are matched against the text as it will be after
    // the edit.
    const std::string candidate = Text::replacingCharacters(field.text(), range, replacement);
    if (candidate.empty()) {
        dismissDropView();
        return true;
    }
    matchArray_ = getMatchArray(candidate);
    if (matchArray_.empty()) {
        dismissDropView();
        return true;
    }
    // Rows are reloaded before the list is shown or redrawn, because rectForDropView() takes the
    // height from the rows the table then has.
    reloadMatchList();
    if (dropVirwCtl()->isViewHiddden())
        displayDropView();
    else
        redrawDropView();
    isLoginButtonCanPressed();
    return true;
}

void LoginViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (&field == loginView_->usernameTextField().get()) {
        dismissDropView();
        const std::string text = field.text();
        // Copying a masked text here would replace the real name with asterisks.
        if (!loginTextContainsMask(text))
            userNameStr_ = text;
        // Only a text that differs from the last one seen asks the passport again; the stored
        // "birthday" is blanked along with it.
        if (previousName_ != text) {
            checkIfNeedVerify();
            auto& defaults = platform::UserDefaults::standard();
            defaults.setObject(Value(""), "birthday");
            (void)defaults.synchronize();
        }
        previousName_ = text;
    }
    isLoginButtonCanPressed();
}

bool LoginViewController::textFieldShouldClear(ui::TextField& field)
{
    if (&field == loginView_->usernameTextField().get()) {
        dismissDropView();
        // The real name goes with the text. If it stayed, the next reload would write it back into
        // the cleared field.
        userNameStr_.clear();
    }
    isLoginButtonCanPressed();
    loginView_->slideSDKVIew()->resetView();
    return true;
}

bool LoginViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void LoginViewController::resetKeyboardFocus()
{
    std::shared_ptr<ui::TextField> field;
    // Focus 3 counts only while the code row exists; with 0, or with a code row that is gone, the
    // keyboard is left alone.
    if (currentKeyboardFocus_ == 1)
        field = loginView_->usernameTextField();
    else if (currentKeyboardFocus_ == 2)
        field = loginView_->passwordTextField();
    else if (currentKeyboardFocus_ == 3 && isNeedVerifyCode_)
        field = loginView_->verificationCodeTextField();
    if (!field)
        return;
    field->becomeFirstResponder();
    // An empty selection at the end puts the cursor behind the text: position 11 for an
    // 11-character name.
    field->setSelectedRange({ Text::length(field->text()), 0 });
}

// Prepares the form for another account: the password is emptied and the code row dropped until a
// later answer asks for it again. The name is left alone, so the caller has to set it first. The
// flag is cleared before reloadForm(), which counts the sections by it.
void LoginViewController::reloadForNewAccount()
{
    loadViewIfNeeded();
    isDownBtnPressed_ = false;
    dismissDropView();
    isNeedVerifyCode_ = false;
    loginView_->passwordTextField()->setText("");
    reloadForm();
    resetKeyboardFocus();
    isLoginButtonCanPressed();
    loginView_->slideSDKVIew()->resetView();
}

// ---- Login action and request ----

void LoginViewController::inputFault(const std::string& message, double posY, long focus)
{
    presentSheet(self(), message, posY);
    // Stored before resetKeyboardFocus(), which reads it to find the field at fault. Resetting the
    // bar lets the user slide again after correcting the input.
    currentKeyboardFocus_ = focus;
    resetKeyboardFocus();
    loginView_->slideSDKVIew()->resetView();
}

// Reached when a slide is finished; the token is empty when the current answer asks for no slide.
// The checks run in the order name, password, password length, code, and the first fault ends the
// attempt before any request is made.
void LoginViewController::loginBtnClicked(const std::string& sillerToken)
{
    loadViewIfNeeded();
    loginView_->usernameTextField()->resignFirstResponder();
    loginView_->passwordTextField()->resignFirstResponder();
    recordClick("060002");
    const std::string name = resolvedName(true);
    if (name.empty()) {
        inputFault("请输入用户账号", 30, 1);
        return;
    }
    const std::string password = loginView_->passwordTextField()->text();
    // Trimmed for this test only: the password is sent as typed, so blanks around it count towards
    // its length.
    if (trim(password).empty()) {
        inputFault("请输入账号密码", 30, 2);
        return;
    }
    const long length = Text::length(password);
    // Both bounds are included: lengths 6 and 20 pass, 5 and 21 are refused.
    if (length > 20 || length < 6) {
        inputFault("请输入６-２０位账号密码", loginView_->frame().origin.y + 90, 2);
        return;
    }
    std::string code;
    if (isNeedVerifyCode_) {
        code = trim(loginView_->verificationCodeTextField()->text());
        if (code.empty()) {
            inputFault("请输入验证码", 30, 3);
            return;
        }
        loginView_->verificationCodeTextField()->resignFirstResponder();
    }
    // Forgets the focus, so a form reloaded after a failed login does not open the keyboard by
    // itself.
    currentKeyboardFocus_ = 0;
    displayImageGifOverFlowView(self(), kLoggingInText);
    // The uuid comes from the latest need-verify answer. The same value is the bar's key and part
    // of the picture's address, so code, token and uuid have to come from one answer.
    userLoginPassport(name, password, code, sillerToken, verifyCodeDTO_->verifyCodeUuid);
}

void LoginViewController::userLoginPassport(const std::string& name, const std::string& password,
    const std::string& verifyCode, const std::string& sillerToken, const std::string& verifyCodeUuid)
{
    // Each sign-in starts from no cookies and no remembered token.
    KVCookiesManager::clearAppCookies();
    Config::currentConfig().setHasAutoLoginToken(false);
    std::weak_ptr<LoginViewController> weak = self();
    // An empty code, as when the form has no code row, is passed as no value and not as empty
    // text.
    KVPassportLoginService::beginPassportLoginWithUsername(
        name, password, verifyCode.empty() ? std::nullopt : std::optional<std::string>(verifyCode),
        sillerToken, verifyCodeUuid,
        [weak](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            page->sendRandomResultWithState(reply);
        },
        [weak](long code, const std::string& message, const std::optional<Value>& reply) {
            if (auto page = weak.lock())
                page->onLoginFailed(code, message, reply);
        });
}

void LoginViewController::onLoginFailed(long, const std::string& message, const std::optional<Value>& reply)
{
    loginView_->slideSDKVIew()->resetView();
    removeImageGifOverFlowView(self());
    const std::string responseCode = loginReplyText(reply, "responseCode");
    // For B0002 and B0003 the server's text is not shown in a sheet; a new need-verify check
    // follows, and the "1" set for it lets onNeedVerifyAnswer() ask for another slide. B0004 also
    // checks again, but without that notice and with its message shown. The two special messages
    // open their alerts whatever the code.
    const bool codeFailure = responseCode == "B0002" || responseCode == "B0003";
    std::weak_ptr<LoginViewController> weak = self();
    auto reset = [weak] {
        if (auto page = weak.lock())
            page->openPasswordReset();
    };
    if (message == kLockedMessage)
        showSingleButtonAlert(message, "立即找回", reset);
    else if (message == kChangePasswordMessage)
        showSingleButtonAlert(message, "立即更换", reset);
    else if (!codeFailure)
        presentSheet(self(), loginNullLike(message) ? KVPassportLoginService::kBusyMessage : message);
    if (codeFailure) {
        LoginCheckIfNeedVerify_ = "1";
        checkIfNeedVerify();
    } else if (responseCode == "B0004") {
        checkIfNeedVerify();
    }
}

void LoginViewController::showSingleButtonAlert(
    const std::string& message, const std::string& button, std::function<void()> action)
{
    auto alert = BBAlertView::initWithStyle(2, std::nullopt, message, nullptr,
        std::static_pointer_cast<BBAlertViewDelegate>(self()), button, std::nullopt);
    // The only button is the alert's cancel button, so the action hangs on the cancel block. An
    // empty action makes an alert that just closes.
    alert->setCancelBlock(std::move(action));
    alert->show();
}

void LoginViewController::openPasswordReset()
{
    auto reset = ResetLoginPasswordAccountViewController::create();
    reset->setUserName(resolvedName(false));
    presentViewController(KVAuthNavigationController::initWithRootViewController(reset), true);
}

// ---- Completion ----

void LoginViewController::sendRandomResultWithState(const Value& reply)
{
    const Value& freeze = reply["accountFreezeStatus"];
    // Freeze details are built only when a user record exists, since freezeInfo() takes the record
    // by reference. Without them, the unfreeze page gets an empty dictionary.
    if (freeze.isString() && freeze.string() == "1" && UserCenter::defaultCenter().userInfoDTO()) {
        sendRandomWithResult(
            true, "", KVPassportLoginService::freezeInfo(reply, *UserCenter::defaultCenter().userInfoDTO()));
        return;
    }
    sendRandomWithResult(true, "", std::nullopt);
}

void LoginViewController::sendRandomWithResult(bool, const std::string&, const std::optional<Value>& moreInfo)
{
    // The gates run in a fixed order: freeze, device lock, bound phone, finish. A branch that puts
    // up a page of its own returns, and that page's callback carries the login on.
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (record && record->isAccountFreeze()) {
        storeUserNameToDB();
        auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
        // Only the status "close" selects the plain freeze page. Missing switch data, or a missing
        // unfreeze entry, counts as open.
        const bool closed
            = switches && switches->unfreezeDto() && switches->unfreezeDto()->moduleStatus() == "close";
        if (closed)
            presentLoginWhenAccountFreeze(self());
        else
            presentLoginForUnFreeze(self(), moreInfo.value_or(Value::dictionary()));
        loginView_->slideSDKVIew()->resetView();
        return;
    }
    // A first login without a usable device lock: the gesture set page over this page, with the
    // fingerprint offer where the device has one (asked before the name is stored).
    if (needToSetGesturePassword() && needToSetTouchID()) {
        auto page = KVPageClassRegistry::makePage("LockSettingViewController");
        auto setting = std::dynamic_pointer_cast<KVGestureSettingPage>(page);
        // Where the page is not registered, or is no gesture page, the lock step is skipped and
        // the login goes on below.
        if (setting) {
            // Cleared before either callback is installed, as destoryGesturePasswordView() acts
            // only once for each lock step.
            lockStepDone_ = false;
            storeUserNameToDB();
            auto navigation = KVAuthNavigationController::initWithRootViewController(page);
            isSetTouchID();
            std::weak_ptr<LoginViewController> weak = self();
            setting->setPasswordCompletedBlock([weak](bool success) {
                if (auto login = weak.lock(); login && success)
                    login->destoryGesturePasswordView();
            });
            presentViewController(navigation, false);
            return;
        }
    }
    storeUserNameToDB();
    if (needsBoundPhone())
        showBindPrompt();
    else
        loginfinsh();
}

bool LoginViewController::needsBoundPhone()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    return record && record->isBindMobile().empty() && record->logonId().find('@') != std::string::npos;
}

bool LoginViewController::needToSetGesturePassword()
{
    return KVLoginLockStep::gestureNeeded();
}

bool LoginViewController::needToSetTouchID()
{
    return KVLoginLockStep::touchIDNeeded();
}

void LoginViewController::isSetTouchID()
{
    if (!needToSetTouchID())
        return;
    std::weak_ptr<LoginViewController> weak = self();
    KVLoginLockStep::offerTouchID([weak] {
        if (auto page = weak.lock())
            page->destoryGesturePasswordView();
    });
}

void LoginViewController::destoryGesturePasswordView()
{
    // Both roads of the lock step (a gesture set, a fingerprint switched on) end here once.
    if (lockStepDone_)
        return;
    // Set before anything is closed, so a second callback that arrives during the dismissals
    // returns at the test above.
    lockStepDone_ = true;
    BBAlertView::dismissAllAlerts();
    if (!needsBoundPhone()) {
        loginfinsh();
        return;
    }
    std::weak_ptr<LoginViewController> weak = self();
    auto prompt = [weak] {
        if (auto page = weak.lock())
            page->showBindPromptAfterLock();
    };
    // The prompt's button presents the binding page from this page, so a lock page still presented
    // has to be gone first; the prompt therefore waits for the dismissal.
    if (presentedViewController())
        dismissViewControllerAnimated(true, prompt);
    else
        prompt();
}

void LoginViewController::showBindPromptAfterLock()
{
    // After the lock step an unfinished binding closes without animation.
    showBindPromptDismissing(false);
}

void LoginViewController::storeUserNameToDB()
{
    // Taken from the configuration and not from the field, which may show the masked form.
    const std::string name = Config::currentConfig().username();
    if (name.empty())
        return;
    UserNameDAO dao;
    const auto stored = dao.getAllUserNameFromDB();
    // A name already stored is updated instead of written again, so repeated logins do not add it
    // twice.
    if (std::find(stored.begin(), stored.end(), name) != stored.end())
        dao.updataUserNameFromDB(name);
    else
        (void)dao.writeUserNameToDB(name);
}

void LoginViewController::showBindPrompt()
{
    showBindPromptDismissing(true);
}

void LoginViewController::showBindPromptDismissing(bool animated)
{
    std::weak_ptr<LoginViewController> weak = self();
    showSingleButtonAlert(kBindPhoneMessage, "立即绑定", [weak, animated] {
        auto page = weak.lock();
        if (!page)
            return;
        auto bind = forcedBindingPage([weak, animated](const std::string& result) {
            auto page = weak.lock();
            if (!page)
                return;
            // loginfinsh closes everything over the page itself; a second dismissal meanwhile would
            // drop its finish block and the login message.
            if (result == "1") {
                page->loginfinsh();
                return;
            }
            // Leaving without a binding gives up the login just made: the logout is started and
            // the login page closed without waiting for its answer. `animated` is false after the
            // lock step and true otherwise.
            page->comeLogin();
            if (auto presenter = page->presentingViewController())
                presenter->dismissViewControllerAnimated(animated);
        });
        if (bind)
            page->presentViewController(KVAuthNavigationController::initWithRootViewController(bind), true);
    });
}

void LoginViewController::loginfinsh()
{
    // The block is copied and `done` captures nothing of the page, so it still runs in full if the
    // page is freed during the dismissal.
    auto finish = loginFinshedBlock_;
    auto done = [finish] {
        // The caller's block runs first, then the freeze-found page if the record asks for it, and
        // the login message last.
        if (finish)
            finish(true);
        auto record = UserCenter::defaultCenter().userInfoDTO();
        if (record && record->isFoundFreeze())
            KVLoginShell::current()->presentUnFreezeFound();
        NotificationCenter::defaultCenter().post(
            kLoginOKMessage, nullptr, Value::dictionary({ { "LoginSuccessType", kLoginSuccessTypePage } }));
    };
    // A page that nobody presented has nothing to dismiss, so the same steps run at once.
    if (auto presenter = presentingViewController())
        presenter->dismissViewControllerAnimated(true, done);
    else
        done();
}

void LoginViewController::comeLogin()
{
    // The push account is unbound before the logout request that ends the session.
    KVLoginShell::current()->unbindPushAccount();
    logoutFromPassport();
}

void LoginViewController::logoutFromPassport()
{
    std::weak_ptr<LoginViewController> weak = self();
    // Runs after either answer of the logout, so a failed request still tells the caller that the
    // login was cancelled.
    auto cancel = [weak] {
        auto page = weak.lock();
        if (page && page->loginCancelBlock_) {
            // A copy keeps the function alive while it runs, even if the call replaces
            // loginCancelBlock_.
            auto block = page->loginCancelBlock_;
            block();
        }
    };
    KVPassportLoginService::beginLogoutWithSuccess(
        [cancel](const Value&) {
            // The record is cleared before the block is called, so the caller already finds nobody
            // signed in. After a failed logout the record stays.
            UserCenter::defaultCenter().setUserInfoDTO(nullptr);
            cancel();
        },
        [cancel](long, const std::string&) { cancel(); });
}

void LoginViewController::unfreezeAccount(const Value& unfreezeInfo)
{
    unfreezeAppealData_ = unfreezeInfo;
    // The shell may have no appeal page; then the data is kept and nothing is presented.
    if (auto page = KVLoginShell::current()->unfreezeAppealPage(unfreezeInfo))
        presentViewController(KVProtocolNavigationController::initWithRootViewController(page), true);
}

// ---- Buttons ----

void LoginViewController::onbuttonClicked(ui::Button& sender)
{
    // One handler serves the form's buttons and tells them apart by tag; an unknown tag is
    // ignored.
    switch (sender.tag()) {
    case LoginView::kDownButtonTag:
        downBtnClicked();
        break;
    case LoginView::kFindPasswordTag:
        findPwdBtnClicked();
        break;
    case 3:
        slideSDKBackF();
        break;
    case LoginView::kRegisterTag:
        registerBtnClicked();
        break;
    case LoginView::kBackTag:
        backBtnClicked();
        break;
    default:
        break;
    }
}

void LoginViewController::findPwdBtnClicked()
{
    auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    // Only the status "close" blocks the reset; with no switch data the reset page opens.
    if (switches && switches->findLoginPwdDto() && switches->findLoginPwdDto()->moduleStatus() == "close") {
        loginView_->usernameTextField()->resignFirstResponder();
        loginView_->passwordTextField()->resignFirstResponder();
        if (isNeedVerifyCode_)
            loginView_->verificationCodeTextField()->resignFirstResponder();
        currentKeyboardFocus_ = 0;
        showSingleButtonAlert(kFindPasswordClosedMessage, "确定", {});
        return;
    }
    openPasswordReset();
}

void LoginViewController::registerBtnClicked()
{
    recordClick("060001");
    auto registe = KVLoginShell::current()->registrationPage();
    if (!registe)
        return;
    auto navigation = KVProtocolNavigationController::initWithRootViewController(registe);
    std::weak_ptr<LoginViewController> weak = self();
    navigation->setRegisterFinshedBlock([weak](bool finished) {
        auto page = weak.lock();
        if (!finished || !page)
            return;
        auto presenter = page->presentingViewController();
        if (!presenter)
            return;
        // Dismissing from the login page's presenter takes down the registration flow above it
        // too, so the finish block runs with neither on screen.
        presenter->dismissViewControllerAnimated(false, [weak] {
            auto page = weak.lock();
            if (page && page->loginFinshedBlock_) {
                auto block = page->loginFinshedBlock_;
                block(true);
            }
        });
    });
    const InvitationCheck check = loginInvitationCheck();
    // With no check installed, the registration opens directly and no overlay is shown.
    if (!check) {
        presentViewController(navigation, true);
        return;
    }
    displayImageGifOverFlowView(self());
    // Both answers capture `navigation` strongly, since until it is presented nothing else here
    // owns it.
    check(
        [weak, navigation](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            const Value& usable = reply["usable"];
            // Either text opens the registration; a reply whose "usable" is missing or no string
            // opens nothing.
            if (usable.isString() && (usable.string() == "true" || usable.string() == "false"))
                page->presentViewController(navigation, true);
        },
        [weak, navigation](long, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            // A failed check does not bar the way: its message is shown and the registration opens
            // all the same.
            presentSheet(page, loginNullLike(message) ? std::string("未知错误") : message, 200);
            page->presentViewController(navigation, true);
        });
}

void LoginViewController::backBtnClicked()
{
    recordClick("060003");
    loginView_->usernameTextField()->resignFirstResponder();
    loginView_->passwordTextField()->resignFirstResponder();
    if (isNeedVerifyCode_)
        loginView_->verificationCodeTextField()->resignFirstResponder();
    currentKeyboardFocus_ = 0;
    // A page that was not presented has nowhere to go back to, so it stays and the cancel block is
    // not called.
    if (!presentingViewController())
        return;
    // Copied, so the caller hears the cancel after the dismissal even if the page is freed by
    // then.
    auto cancel = loginCancelBlock_;
    dismissViewControllerAnimated(true, [cancel] {
        if (cancel)
            cancel();
    });
}

// ---- Need-verify check, code image, slide bar ----

void LoginViewController::checkIfNeedVerify()
{
    // Stores the name before asking, because the answer reloads the form and the name row is
    // filled from userNameStr_.
    const std::string name = resolvedName(true);
    // Focus on the name is forgotten, so the answer does not pull the user back to that field;
    // focus on the password or code is restored.
    if (currentKeyboardFocus_ == 1)
        currentKeyboardFocus_ = 0;
    std::weak_ptr<LoginViewController> weak = self();
    // Counts the checks under way. Several can overlap, and each answer, good or bad, takes one
    // off.
    ++pendingVerifyChecks_;
    KVPassportLoginService::beginGetIfNeedVerify(
        name,
        [weak](bool ok, const Value& reply) {
            if (auto page = weak.lock()) {
                --page->pendingVerifyChecks_;
                page->onNeedVerifyAnswer(ok, reply);
            }
        },
        [weak](long, const std::string&) {
            if (auto page = weak.lock()) {
                --page->pendingVerifyChecks_;
                // A failed check leaves form and key as they are and only drops the pending
                // request for another slide.
                page->LoginCheckIfNeedVerify_.clear();
            }
        });
}

void LoginViewController::onNeedVerifyAnswer(bool ok, const Value& reply)
{
    // A refused answer changes nothing: the rows, the uuid and the bar's key stay those of the
    // earlier answer.
    if (!ok)
        return;
    verifyCodeDTO_->getResponseVerifyCodeData(reply);
    if (verifyCodeDTO_->needsVerification()) {
        // Only the picture code has a row of its own; a slide needs just the bar. A type that is
        // neither keeps the present row setting.
        if (verifyCodeDTO_->verifyCodeType == VerifyCodeDTO::kImageType)
            isNeedVerifyCode_ = true;
        else if (verifyCodeDTO_->verifyCodeType == VerifyCodeDTO::kSlideType)
            isNeedVerifyCode_ = false;
    } else {
        isNeedVerifyCode_ = false;
    }
    // The order counts: the flag is settled before the reload reads it, the focus returns once the
    // fields are in their rows, and the bar is judged after the reload has emptied the code field.
    reloadForm();
    resetKeyboardFocus();
    isLoginButtonCanPressed();
    loginView_->slideSDKVIew()->resetView();
    // The bar carries the key of this answer, not the empty one it had when the page loaded.
    slideSDKBackF();
    // True only when a code failure of the login started this check; an ordinary check shows no
    // sheet.
    if (LoginCheckIfNeedVerify_ == "1") {
        if (verifyCodeDTO_->needsSlide())
            presentSheet(self(), kSlideAgainMessage);
        LoginCheckIfNeedVerify_.clear();
    }
}

std::string LoginViewController::verifyCodeImgURL() const
{
    char stamp[64];
    // The clock reading, printed with six decimals (1.5 becomes "1.500000"), changes the address
    // from one request to the next, so a response cached for an earlier address does not match.
    std::snprintf(stamp, sizeof stamp, "%f", platform::Clock::current().now());
    return verifyCodeDTO_->verifyCodeServiceUrl + "/imageCode.htm?uuid=" + verifyCodeDTO_->verifyCodeUuid
        + "&yys=" + stamp + "&" + verifyCodeDTO_->imageCodeVcsParam;
}

void LoginViewController::getVerifyCodeImage()
{
    auto imageView = loginView_->verifyCodeImgView();
    imageView->setImage(nullptr);
    if (!indicator_) {
        // Centres the 30-point spinner across the picture: a width of 80 puts it at (80 - 30) / 2
        // = 25. The spinner is made once and used again for later pictures.
        const double width = imageView->bounds().size.width;
        indicator_ = ui::ActivityIndicatorView::create(gfx::Rect { { (width - 30) / 2, 0 }, { 30, 30 } });
    }
    indicator_->setActivityIndicatorViewStyle(ui::ActivityIndicatorViewStyle::Gray);
    imageView->addSubview(indicator_);
    indicator_->startAnimating();
    std::weak_ptr<ui::ActivityIndicatorView> weakIndicator = indicator_;
    // While a cell is being built, the picture view joins its row only after this method returns;
    // this second start comes on a later turn of the main loop.
    platform::RunLoop::main().post([weakIndicator] {
        if (auto spinner = weakIndicator.lock())
            spinner->startAnimating();
    });
    std::weak_ptr<ui::ImageView> weakImage = imageView;
    auto stop = [weakIndicator] {
        if (auto spinner = weakIndicator.lock()) {
            spinner->stopAnimating();
            spinner->removeFromSuperview();
        }
    };
    // Both outcomes stop the spinner. A failure shows a placeholder in the same view, whose tap
    // recogniser then serves as the retry.
    loginLoadCodeImage(
        verifyCodeImgURL(),
        [weakImage, stop](std::shared_ptr<gfx::Image> image) {
            stop();
            if (auto view = weakImage.lock())
                view->setImage(std::move(image));
        },
        [weakImage, stop] {
            stop();
            if (auto view = weakImage.lock())
                view->setImage(gfx::Image::imageNamed("VerifyPlaceholde"));
        });
}

void LoginViewController::handleTapGestureForVerifyCode(ui::GestureRecognizer&)
{
    // A new picture makes the typed code worthless, so the field is emptied and the bar locked
    // until a code is entered again.
    getVerifyCodeImage();
    loginView_->verificationCodeTextField()->setText("");
    loginView_->slideSDKVIew()->setUserInteractionEnabled(false);
}

void LoginViewController::explainIdleSlideBar()
{
    // The bar waits for the fields; say which one, as the login itself would.
    auto& view = *loginView_;
    if (view.slideSDKVIew()->isUserInteractionEnabled())
        return;
    if (view.usernameTextField()->text().empty())
        inputFault("请输入用户账号", 30, 1);
    else if (view.passwordTextField()->text().empty())
        inputFault("请输入账号密码", 30, 2);
    else if (isNeedVerifyCode_ && view.verificationCodeTextField()->text().empty())
        inputFault("请输入验证码", 30, 3);
}

void LoginViewController::isLoginButtonCanPressed()
{
    auto& view = *loginView_;
    // Tests only that the fields hold something; blanks and the password length are left to
    // loginBtnClicked().
    bool ready = !view.usernameTextField()->text().empty() && !view.passwordTextField()->text().empty();
    if (isNeedVerifyCode_)
        ready = ready && !view.verificationCodeTextField()->text().empty();
    view.slideSDKVIew()->setUserInteractionEnabled(ready);
}

void LoginViewController::slideSDKBackF()
{
    std::weak_ptr<LoginViewController> weak = self();
    loginView_->slideSDKVIew()->setKey(verifyCodeDTO_->verifyCodeUuid, [weak](const std::string& token) {
        auto page = weak.lock();
        if (!page)
            return;
        // Reads the answer in force when the slide ends, not the one from when the key was set.
        // The token is passed only if that answer wants a slide; otherwise the login goes out
        // without one.
        if (page->verifyCodeDTO_->needsSlide() && !token.empty())
            page->loginBtnClicked(token);
        else
            page->loginBtnClicked("");
    });
}

// ---- Stored names ----

std::vector<std::string> LoginViewController::getUserNames()
{
    UserNameDAO dao;
    return dao.getUserNameDescByTimeFromDB();
}

std::vector<std::string> LoginViewController::getMatchArray(const std::string& candidate) const
{
    return matcher_.match(candidate);
}

void LoginViewController::deleteUserName(const std::string& name)
{
    // Blanks are stripped for the look-up in the stored names, while the entry in the shown list
    // is found by the name exactly as passed.
    const std::string bare = InsureValidate::deleteWhiteSpaceInStr(name);
    if (std::find(userNames_.begin(), userNames_.end(), bare) != userNames_.end()) {
        UserNameDAO dao;
        (void)dao.deleteUserNameByData(bare);
    }
    userNames_ = getUserNames();
    matcher_.setNames(userNames_);
    // The shown list is edited in place, so a list narrowed by typing stays narrowed. `name` may
    // refer to the very element erased here, so it must not be read after the erase.
    auto it = std::find(matchArray_.begin(), matchArray_.end(), name);
    if (it != matchArray_.end())
        matchArray_.erase(it);
}

void LoginViewController::reloadMatchList()
{
    // One section, its count sent as text: three matches become ["3"], which the menu turns back
    // into a number.
    dropVirwCtl()->reloadDataWithNumberOfRowAndSection(
        Value::array({ Value(std::to_string(static_cast<unsigned long>(matchArray_.size()))) }));
}

void LoginViewController::downBtnClicked()
{
    // The list opens during an edit of the name field, so ending that edit closes it through
    // textFieldDidEndEditing().
    loginView_->usernameTextField()->becomeFirstResponder();
    if (isDownBtnPressed_) {
        dismissDropView();
        isDownBtnPressed_ = false;
        return;
    }
    isDownBtnPressed_ = true;
    if (userNames_.empty()) {
        userNames_ = getUserNames();
        matcher_.setNames(userNames_);
    }
    // The arrow offers all stored names, whatever the field holds; typing narrows them through
    // getMatchArray().
    matchArray_ = userNames_;
    if (!userNames_.empty()) {
        reloadMatchList();
        displayDropView();
    } else {
        dismissDropView();
    }
}

const std::shared_ptr<KVDropDownMenuViewController>& LoginViewController::dropVirwCtl()
{
    if (!dropVirwCtl_) {
        loadViewIfNeeded();
        const auto field = loginView_->usernameTextField()->frame();
        // This frame is provisional: displayDropView() replaces it with one computed from the
        // form.
        dropVirwCtl_ = KVDropDownMenuViewController::initWithSuperView(
            loginView_, { { 20, field.origin.y + field.size.height + 108 + 62 }, { 280, 170 } });
        dropVirwCtl_->setDropDownMenuViewStyle(0);
        auto table = dropVirwCtl_->dropDownMenuView();
        table->setBackgroundColor(loginListBackground());
        table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
        table->setAccessibilityIdentifier("login.nameList");
        // The menu holds its delegate weakly, so the page can own the menu without a cycle.
        dropVirwCtl_->setDelegate(std::static_pointer_cast<KVDropDownMenuDelegate>(self()));
    }
    return dropVirwCtl_;
}

gfx::Rect LoginViewController::rectForDropView()
{
    auto list = dropVirwCtl()->dropDownMenuView();
    // With no rows the rect stays empty, which displayDropView() and redrawDropView() take as
    // nothing to draw.
    if (list->numberOfSections() < 1 || list->numberOfRowsInSection(0) < 1)
        return {};
    auto form = loginView_->tpGroupTableView();
    const auto frame = form->frame();
    const auto nameRow = form->rectForRowAtIndexPath({ 0, 0 });
    // Rows are 45 high, so the cap shows three: two names give 90, and five give 225, cut to 135
    // with the rest reached by scrolling.
    const double height = std::min(list->rectForSection(0).size.height, 135.0);
    // Sets the list right under the name row in the login view's coordinates. With the form at y
    // 64, the row at 50 with a height of 44 and a scroll offset of 10, that is 64 + 50 + 44 - 10 =
    // 148.
    return { { frame.origin.x,
                 frame.origin.y + nameRow.origin.y + nameRow.size.height - form->contentOffset().y },
        { frame.size.width, height } };
}

void LoginViewController::displayDropView()
{
    // Returns when already shown: the arrow must turn once for each change of state, and a second
    // turn would point it the wrong way.
    if (!dropVirwCtl()->isViewHiddden())
        return;
    const auto rect = rectForDropView();
    if (rect.size.width == 0 && rect.size.height == 0)
        return;
    dropVirwCtl_->displayMenuAtFrame(rect, 0);
    dropVirwCtl_->redrawDropViewAtFrame(rect);
    startTransform();
}

void LoginViewController::dismissDropView()
{
    // May be called at any time: with no menu made yet, or a hidden one, neither the list nor the
    // arrow changes.
    if (!dropVirwCtl_ || dropVirwCtl_->isViewHiddden())
        return;
    dropVirwCtl_->dismissMenuWithAnimation(0);
    startTransform();
}

void LoginViewController::redrawDropView()
{
    const auto rect = rectForDropView();
    if (rect.size.width == 0 && rect.size.height == 0)
        return;
    dropVirwCtl()->redrawDropViewAtFrame(rect);
}

void LoginViewController::startTransform()
{
    // Adds half a turn to a running angle, so showing gives pi and hiding 2 pi, which looks like
    // the start. This holds only while shows and hides alternate.
    arrowTurn_ += M_PI;
    loginView_->downButton()->setTransform(gfx::AffineTransform::makeRotation(arrowTurn_));
}

std::optional<double> LoginViewController::dropDownMenuHeghtForRowAtIndextPath(
    ui::TableView&, const ui::IndexPath&)
{
    return 45.0;
}

std::shared_ptr<ui::TableViewCell> LoginViewController::dropDownMenuCellForRowAtIndextPath(
    ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = std::dynamic_pointer_cast<ChangeAccountCell>(
        tableView.dequeueReusableCellWithIdentifier(kDropCellIdentifier));
    if (!cell) {
        cell = ChangeAccountCell::initWithStyle(ui::TableViewCellStyle::Value1, kDropCellIdentifier);
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setDelegate(std::static_pointer_cast<deleteUserNameDelegate>(self()));
    }
    cell->contentView()->setBackgroundColor(loginListBackground());
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < matchArray_.size()) {
        // The delete button's tag carries the row, and deleteUserNameIndex() reads it back. After
        // a removal the rows have to be reloaded, or the tags would name the wrong entries.
        cell->deleteBtn()->setTag(indexPath.row);
        const std::string& name = matchArray_[static_cast<std::size_t>(indexPath.row)];
        cell->NameLbl()->setText(name.empty() ? std::string() : maskedName(name));
    }
    return cell;
}

void LoginViewController::dropDownMenuDidSelectRowAtIndextPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    if (indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < matchArray_.size()) {
        userNameStr_ = matchArray_[static_cast<std::size_t>(indexPath.row)];
        auto field = loginView_->usernameTextField();
        // The full name goes into the field first, so the end of the edit stores the real name;
        // the reload below then shows it masked.
        field->setText(userNameStr_);
        // Ending the edit closes the list and asks the passport about the picked name.
        if (field->isFirstResponder())
            field->resignFirstResponder();
        else
            textFieldDidEndEditing(*field);
        // Cleared before the reload, whose resetKeyboardFocus() would otherwise open the keyboard
        // again.
        currentKeyboardFocus_ = 0;
    }
    reloadForNewAccount();
}

void LoginViewController::deleteUserNameIndex(ChangeAccountCell& cell)
{
    const long index = cell.deleteBtn()->tag();
    if (index < 0 || static_cast<std::size_t>(index) >= matchArray_.size())
        return;
    // Passes a reference into matchArray_, from which the call erases that element; neither the
    // index nor the reference may be used for this name afterwards.
    deleteUserName(matchArray_[static_cast<std::size_t>(index)]);
    // While names remain, the list shrinks to fit them and the removal is confirmed; with the last
    // one gone, the list closes without a sheet.
    if (!matchArray_.empty()) {
        reloadMatchList();
        redrawDropView();
        presentSheet(self(), "删除成功", 30);
    } else {
        dismissDropView();
    }
}
