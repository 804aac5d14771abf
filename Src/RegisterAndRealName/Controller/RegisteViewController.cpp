#include "Src/RegisterAndRealName/Controller/RegisteViewController.h"

#include "KVCommonLibs/KVBase/Timer/Calculagraph.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "PlumoraCommonLibs/Crypto/CryptoUtil.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Category/UIViewController+Login.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/Model/UserNameDAO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/LoginAndUserInfo/Util/PasswordVerifyUtil.h"
#include "Src/RegisterAndRealName/Controller/HeadIconSelectViewController.h"
#include "Src/RegisterAndRealName/Controller/KVSeeAgreementViewController.h"
#include "Src/RegisterAndRealName/Controller/RegisteSuccessViewController.h"
#include "Src/RegisterAndRealName/Model/UserRegisterDTO.h"
#include "Src/RegisterAndRealName/Service/HeadIconService.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <mutex>

using namespace platform;

namespace {

void registeRecordClick(const char* code)
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", Value::array({ Value("clickno") }), Value::array({ Value(code) }));
}

std::string registeWithoutBlanks(const std::string& text)
{
    return Text::replacingOccurrences(text, " ", "");
}

} // namespace

std::shared_ptr<RegisteViewController> RegisteViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<RegisteViewController>(
            kClassName, "", [] { return RegisteViewController::create(); });
    });
    return std::shared_ptr<RegisteViewController>(new RegisteViewController());
}

RegisteViewController::RegisteViewController() = default;

RegisteViewController::~RegisteViewController()
{
    if (codeTimer_) {
        codeTimer_->removeObserver(timeToken_);
        codeTimer_->stop();
    }
}

std::shared_ptr<RegisteViewController> RegisteViewController::self()
{
    return std::static_pointer_cast<RegisteViewController>(sharedController());
}

bool RegisteViewController::validateMobileNo(const std::string& digits)
{
    return Regex::matches(digits, "1[0-9]{10,10}");
}

bool RegisteViewController::validateverify(const std::string& code)
{
    const long length = Text::length(code);
    return length >= 4 && length <= 10 && Regex::matches(code, "([a-z,A-Z,0-9]+)");
}

std::string RegisteViewController::groupedNumber(const std::string& digits)
{
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i == 3 || i == 7)
            out.push_back(' ');
        out.push_back(digits[i]);
    }
    return out;
}

std::string RegisteViewController::digits() const
{
    return usernameTextField_ ? registeWithoutBlanks(usernameTextField_->text()) : std::string();
}

void RegisteViewController::viewDidLoad()
{
    setTitle("注册");
    CommonViewController::viewDidLoad();
    if (!registerDto_)
        registerDto_ = std::make_shared<UserRegisterDTO>();
    const auto screen = ui::Screen::mainScreen().bounds();
    const double width = screen.size.width;
    auto weak = std::weak_ptr<RegisteViewController>(self());

    auto head = RegisteHeadTableViewCell::create();
    head->setDelegate(weak);
    faceBtn_ = std::dynamic_pointer_cast<ui::Button>(head->viewWithTag(1001));
    faceBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->faceBtnClick();
        },
        ui::ControlEventTouchUpInside);
    auto number = RegisteCellAccountNumber::create();
    usernameTextField_ = std::dynamic_pointer_cast<ui::TextField>(number->viewWithTag(2000));
    auto code = RegisteCellVerificationCode::create();
    verifyTextField_ = std::dynamic_pointer_cast<ui::TextField>(code->viewWithTag(3000));
    getVerifyCodeBtn_ = std::dynamic_pointer_cast<ui::Button>(code->viewWithTag(3001));
    auto password = RegisteCellLoginPassword::create();
    password->setDelegate(weak);
    passwordTextField_ = std::dynamic_pointer_cast<ui::TextField>(password->viewWithTag(4000));
    cells_ = { head, number, code, password };
    for (const auto& cell : cells_)
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);

    for (const auto& field : { usernameTextField_, verifyTextField_, passwordTextField_ }) {
        field->setDelegate(weak);
        field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        field->addAction(
            [weak](ui::Control& sender) {
                if (auto page = weak.lock())
                    page->textFieldEditChanged(static_cast<ui::TextField&>(sender));
            },
            ui::ControlEventEditingChanged);
    }
    usernameTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
    verifyTextField_->setEnabled(false);

    getVerifyCodeBtn_->layer().setBorderWidth(0.5);
    getVerifyCodeBtn_->layer().setBorderColor(gfx::Color::fromHex(0xE8E8E8));
    getVerifyCodeBtn_->layer().setCornerRadius(5);
    getVerifyCodeBtn_->setTitle(std::string("获取验证码"));
    getVerifyCodeBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->getVerifyCodeBtnClick();
        },
        ui::ControlEventTouchUpInside);
    setVerifyCodeBtn(false);

    footerView_ = ui::View::create({ { 0, 0 }, { width, 118 } });
    footerView_->setBackgroundColor(gfx::Color::whiteColor());
    gotoNextActionBtn_ = ui::Button::create({ { 17, 40 }, { width - 34, 44 } });
    gotoNextActionBtn_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
    gotoNextActionBtn_->setTitle(std::string("同意协议并注册"));
    gotoNextActionBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    gotoNextActionBtn_->layer().setBorderWidth(0.5);
    gotoNextActionBtn_->layer().setBorderColor(gfx::Color::fromHex(0xE8E8E8));
    gotoNextActionBtn_->layer().setCornerRadius(5);
    gotoNextActionBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->lgotoNextActionBtnClick();
        },
        ui::ControlEventTouchUpInside);
    setGtoNextActionBtn(false);
    footerView_->addSubview(gotoNextActionBtn_);
    const double linkY = 40 + 44 + 14;
    plumoraProtoBtn_ = ui::Button::create({ { 10, linkY }, { 145, 16 } });
    plumoraProtoBtn_->setTag(1000);
    plumoraProtoBtn_->setTitle(std::string("《普路摩服务协议》、"));
    tessarobazaroProtoBtn_ = ui::Button::create({ { 133, linkY }, { 150, 16 } });
    tessarobazaroProtoBtn_->setTag(1001);
    tessarobazaroProtoBtn_->setTitle(std::string("《特萨罗巴扎罗服务协议》"));
    for (const auto& link : { plumoraProtoBtn_, tessarobazaroProtoBtn_ }) {
        link->setBackgroundColor(gfx::Color::clearColor());
        link->titleLabel()->setFont(gfx::Font::systemFontOfSize(13));
        link->setTitleColor(gfx::Color::fromHex(0x2E8FFD));
        const long tag = link->tag();
        link->addAction(
            [weak, tag](ui::Control&) {
                if (auto page = weak.lock())
                    page->protoBtnClick(tag);
            },
            ui::ControlEventTouchUpInside);
        footerView_->addSubview(link);
    }
    // At 13 points the second title needs 156 points, more than its 150, and the first's text runs
    // past x 133: both were drawn over each other and cut. Each link is as wide as its title, the
    // second right after the first, which fits the narrowest screen (10 + 130 + 156).
    const double plumoraWidth = plumoraProtoBtn_->titleLabel()->sizeThatFits({}).width;
    plumoraProtoBtn_->setFrame({ { 10, linkY }, { plumoraWidth, 16 } });
    tessarobazaroProtoBtn_->setFrame({ { 10 + plumoraWidth, linkY },
        { tessarobazaroProtoBtn_->titleLabel()->sizeThatFits({}).width, 16 } });

    auto table = tableView();
    table->setFrame({ { 0, 0 }, { width, screen.size.height } });
    table->setTableFooterView(footerView_);
    view()->addSubview(table);
    table->reloadData();
}

void RegisteViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(true, false);
}

void RegisteViewController::viewDidAppear(bool animated)
{
    setPageTitle("普路摩-注册-注册页");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> RegisteViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    const auto section = static_cast<std::size_t>(indexPath.section);
    return section < cells_.size() ? cells_[section] : ui::TableViewCell::create();
}

std::optional<double> RegisteViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    return indexPath.section == 0 ? 135.0 : 52.0;
}

void RegisteViewController::setVerifyCodeBtn(bool enabled)
{
    getVerifyCodeBtn_->setEnabled(enabled);
    getVerifyCodeBtn_->setBackgroundColor(enabled ? gfx::Color::whiteColor() : gfx::Color::fromHex(0xDDDDDD));
    getVerifyCodeBtn_->setTitleColor(enabled ? gfx::Color::fromHex(0x353D44) : gfx::Color::whiteColor());
}

void RegisteViewController::setGtoNextActionBtn(bool enabled)
{
    gotoNextActionBtn_->setEnabled(enabled);
    gotoNextActionBtn_->setTitleColor(enabled ? gfx::Color::whiteColor() : gfx::Color::fromHex(0x67B3FF));
}

bool RegisteViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    const std::string newText = Text::replacingCharacters(field.text(), range, replacement);
    const bool deleting = replacement.empty();
    if (&field == usernameTextField_.get()) {
        const std::string digits = registeWithoutBlanks(newText);
        const long count = Text::length(digits);
        if (count > 11)
            return false;
        long caret = field.selectedRange().location;
        if (!deleting)
            caret += (count == 4 || count == 8) ? 2 : 1;
        else
            caret -= (count == 3 || count == 7) ? 2 : 1;
        const std::string shown = groupedNumber(digits);
        field.setText(shown);
        caret = std::max(0L, std::min(caret, Text::length(shown)));
        field.setSelectedRange({ caret, 0 });
        if (validateMobileNo(digits)) {
            setVerifyCodeBtn(true);
            setGtoNextActionBtn(
                validateverify(verifyTextField_->text()) && Text::length(passwordTextField_->text()) >= 6);
        } else {
            setVerifyCodeBtn(false);
            setGtoNextActionBtn(false);
        }
        // The field was set here: the change notification still goes out for observers.
        field.sendActionsForControlEvents(ui::ControlEventEditingChanged);
        return false;
    }
    if (&field == verifyTextField_.get()) {
        if (Text::length(registeWithoutBlanks(newText)) > 10)
            return false;
        if (!validateverify(newText) || !validateMobileNo(digits()))
            setGtoNextActionBtn(false);
        return true;
    }
    if (&field == passwordTextField_.get()) {
        if (Text::length(newText) > 20)
            return false;
        if (!replacement.empty() && replacement != " " && !PasswordVerifyUtil::isPasswordEdit(replacement))
            return false;
        setGtoNextActionBtn(validateverify(verifyTextField_->text()) && Text::length(newText) >= 6);
        return true;
    }
    return true;
}

void RegisteViewController::textFieldEditChanged(ui::TextField& field)
{
    if (&field == verifyTextField_.get())
        setGtoNextActionBtn(validateverify(verifyTextField_->text()) && validateMobileNo(digits())
            && Text::length(passwordTextField_->text()) >= 6);
    else if (&field == passwordTextField_.get() && passwordTextField_->text().empty())
        setGtoNextActionBtn(false);
}

bool RegisteViewController::textFieldShouldClear(ui::TextField& field)
{
    setGtoNextActionBtn(false);
    if (&field == usernameTextField_.get())
        setVerifyCodeBtn(false);
    return true;
}

bool RegisteViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

bool RegisteViewController::isSmallScreen()
{
    const auto& screen = ui::Screen::mainScreen();
    const auto mode = screen.currentModeSize();
    return (mode.width == 640 && mode.height == 960) || screen.bounds().size.height < 568;
}

void RegisteViewController::moveFormTo(double y)
{
    auto table = tableView();
    if (!table)
        return;
    std::weak_ptr<ui::TableView> weakTable = table;
    ui::View::animateWithDuration(0.5, [weakTable, y] {
        if (auto form = weakTable.lock()) {
            auto frame = form->frame();
            frame.origin.y = y;
            form->setFrame(frame);
        }
    });
}

void RegisteViewController::textFieldDidBeginEditing(ui::TextField& field)
{
    if (!isSmallScreen())
        return;
    if (&field == passwordTextField_.get())
        moveFormTo(-90);
    else if (&field == verifyTextField_.get())
        moveFormTo(-40);
}

void RegisteViewController::textFieldDidEndEditing(ui::TextField& field)
{
    if (isSmallScreen() && (&field == passwordTextField_.get() || &field == verifyTextField_.get()))
        moveFormTo(0);
}

void RegisteViewController::hideKeybord()
{
    for (const auto& field : { usernameTextField_, verifyTextField_, passwordTextField_ })
        if (field && field->isFirstResponder())
            field->resignFirstResponder();
}

void RegisteViewController::headAllBtnsInput(ui::Button& sender)
{
    if (sender.tag() == 1000)
        backNavItemTapped();
}

void RegisteViewController::backNavItemTapped()
{
    if (auto navigation = navigationController(); navigation && navigation->presentingViewController())
        navigation->dismissViewControllerAnimated(true);
    else
        CommonViewController::backNavItemTapped();
}

void RegisteViewController::eyeBtnTouchInput(ui::Button&, bool on)
{
    passwordTextField_->setSecureTextEntry(!on);
    registeRecordClick("070008");
}

// ---- SMS code ----

void RegisteViewController::getVerifyCodeBtnClick()
{
    const std::string number = digits();
    if (!validateMobileNo(number)) {
        presentSheet(self(), kBadNumberOnCode);
        return;
    }
    hideKeybord();
    displayImageGifOverFlowView(self());
    registerDto_->registerId = number;
    registerDto_->actionType = "sendVerifyCode";
    registerDto_->type = kRegisterScene;
    verifyTextField_->setEnabled(true);
    registeRecordClick("070001");
    if (!service_) {
        service_ = UserNewRegisterService::create();
        service_->setDelegate(std::weak_ptr<UserNewRegisterServiceDelegate>(self()));
    }
    service_->beginUserRegister(*registerDto_);
}

void RegisteViewController::userRegisterCompletedWithResult(
    bool result, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(self());
    if (result) {
        if (!codeTimer_) {
            codeTimer_ = Calculagraph::create();
            std::weak_ptr<RegisteViewController> weak = self();
            timeToken_ = codeTimer_->addObserver("time", [weak](const KeyValueChange& change) {
                if (auto page = weak.lock())
                    page->timeChanged(change.newValue.doubleValue());
            });
        }
        codeTimer_->start();
        setGtoNextActionBtn(false);
        PLATFORM_LOG_INFO("验证码获取成功");
        return;
    }
    PLATFORM_LOG_INFO("验证码获取失败");
    if (message && *message == kRegisteredMessage) {
        registeredPhoneNumber_ = digits();
        auto alert
            = BBAlertView::initWithStyle(2, std::nullopt, "账户" + registeredPhoneNumber_ + "已存在", nullptr,
                std::weak_ptr<BBAlertViewDelegate>(self()), std::string("取消"), std::string("立即登录"));
        alert->show();
        return;
    }
    if (message && *message == kCodeFailedMessage)
        presentSheet(self(), kWrongCodeText);
    else
        presentSheet(self(), message && !message->empty() ? *message : std::string("验证码获取失败"));
}

void RegisteViewController::timeChanged(double time)
{
    const int left = 60 - static_cast<int>(time);
    if (left <= 0) {
        stopCountdown();
        return;
    }
    counting_ = true;
    getVerifyCodeBtn_->setEnabled(false);
    getVerifyCodeBtn_->setTitle("        " + std::to_string(left) + "s");
    getVerifyCodeBtn_->setTitle("        " + std::to_string(left) + "s", ui::ControlStateDisabled);
}

void RegisteViewController::stopCountdown()
{
    if (codeTimer_)
        codeTimer_->stop();
    counting_ = false;
    getVerifyCodeBtn_->setTitle(std::string("重新获取"));
    getVerifyCodeBtn_->setTitle(std::string("重新获取"), ui::ControlStateDisabled);
    setVerifyCodeBtn(true);
}

void RegisteViewController::alertViewDidDismissWithButtonIndex(BBAlertView&, long buttonIndex)
{
    if (buttonIndex == 0)
        return;
    auto navigation = navigationController();
    auto presenter = navigation ? navigation->presentingViewController() : presentingViewController();
    returnToLoginPageWithAccount(presenter, registeredPhoneNumber_);
}

// ---- Registration ----

void RegisteViewController::lgotoNextActionBtnClick()
{
    hideKeybord();
    const std::string number = digits();
    if (!validateMobileNo(number)) {
        presentSheet(self(), kBadNumber);
        return;
    }
    if (!validateverify(verifyTextField_->text())) {
        presentSheet(self(),
            Bundle::main().localizedString("Please_input_correct_VerifyNum", "请输入正确的验证码"), 0);
        return;
    }
    if (!PasswordVerifyUtil::verifyLoginPassword(passwordTextField_->text())) {
        passwordTextField_->resignFirstResponder();
        presentSheet(self(), kBadPassword, 200);
        return;
    }
    displayImageGifOverFlowView(self(), "正在注册");
    registeRecordClick("070002");
    if (!verifyService_) {
        verifyService_ = ValidateVerifyService::create();
        verifyService_->setDelegate(std::weak_ptr<checkValidateVerifyDelegete>(self()));
    }
    verifyService_->beginRegister(
        number, passwordTextField_->text(), number, kRegisterScene, verifyTextField_->text());
}

void RegisteViewController::userRegisterSuccess(bool result, const Value& reply,
    const std::optional<std::string>&, const std::optional<std::string>& message)
{
    if (!result) {
        removeImageGifOverFlowView(self());
        const Value& needs = reply["needSendSms"];
        if (needs.isString() && needs.string() == "true")
            stopCountdown();
        presentSheet(
            self(), message && !message->empty() && *message != "null" ? *message : std::string(kBusy));
        return;
    }
    registerBackqavAccoutNO_ = digits();
    auto& config = Config::currentConfig();
    config.setRegisteMobileNum(usernameTextField_->text());
    config.setUsername(registerBackqavAccoutNO_);
    const std::string key = CryptoUtil::generateRandomKey();
    UserCenter::defaultCenter().setRandomString(key);
    const Value& loginKey = reply["loginKey"];
    std::weak_ptr<RegisteViewController> weak = self();
    KVRegisteService::autoLoginKey(
        loginKey.isString() ? loginKey.string() : std::string(), key,
        [weak, key](const Value& answer) {
            if (auto page = weak.lock())
                page->autoLoginSucceeded(answer, key);
        },
        [weak](const std::string&, const std::string& failure) {
            if (auto page = weak.lock())
                page->autoLoginFailed(failure);
        });
}

void RegisteViewController::autoLoginSucceeded(const Value& reply, const std::string& key)
{
    removeImageGifOverFlowView(self());
    auto record = CommonDTO::dtoFromDic<UserInfoDTO>(reply);
    auto& config = Config::currentConfig();
    const std::string name = config.username();
    if (!name.empty() && name != "null" && name != "(null)")
        VQXIOSKVDataCollection::LoginNameCollection(name, record->custNum().value_or(""));
    UserCenter::defaultCenter().setUserInfoDTO(record);
    config.setAccountNo(record->qavAccoutNO());
    UserCenter::defaultCenter().setRandomString(key);
    sendRandomWithResult();
    setSysHeadImage();
}

void RegisteViewController::autoLoginFailed(const std::string& message)
{
    // Registered but not signed in: the success page still follows (it leads back to the login page),
    // and the reason shows over it.
    removeImageGifOverFlowView(self());
    pushSuccessPage();
    if (auto navigation = navigationController(); navigation && navigation->topViewController())
        presentSheet(navigation->topViewController(), message.empty() ? std::string(kBusy) : message);
}

void RegisteViewController::sendRandomWithResult()
{
    const std::string name = Config::currentConfig().username();
    if (!name.empty() && name != "null") {
        UserNameDAO dao;
        const auto names = dao.getAllUserNameFromDB();
        if (std::find(names.begin(), names.end(), name) != names.end())
            dao.updataUserNameFromDB(name);
        else
            (void)dao.writeUserNameToDB(name);
    }
    pushSuccessPage();
}

void RegisteViewController::pushSuccessPage()
{
    auto success = RegisteSuccessViewController::create();
    success->setRegisterBackqavAccoutNO(registerBackqavAccoutNO_);
    if (auto navigation = navigationController())
        navigation->pushViewController(success, true);
}

void RegisteViewController::setSysHeadImage()
{
    if (faceUrlArray_.empty())
        return;
    const std::string url = faceUrlArray_.front();
    HeadIconService::setSystemHeadIconWithId(
        faceUrlArray_.back(),
        [url](const std::string&) {
            if (auto record = UserCenter::defaultCenter().userInfoDTO())
                record->setUserImageURL(url);
            auto& defaults = UserDefaults::standard();
            defaults.setObject(url, UserInfoDTO::kSysHeadIdKey);
            defaults.synchronize();
        },
        [](const std::string&, const std::string&) {});
}

// ---- Head icon and agreements ----

void RegisteViewController::faceBtnClick()
{
    registeRecordClick("070009");
    faceUrlArray_.clear();
    auto picker = HeadIconSelectViewController::create();
    picker->setEnterType("registVC");
    std::weak_ptr<RegisteViewController> weak = self();
    picker->receiveObject([weak](const Value& choice) {
        auto page = weak.lock();
        if (!page || !choice.isArray())
            return;
        page->faceUrlArray_.clear();
        for (std::size_t i = 0; i < choice.size(); ++i)
            page->faceUrlArray_.push_back(choice[i].isString() ? choice[i].string() : std::string());
        if (page->faceUrlArray_.empty())
            return;
        // The chosen picture shows on the head button.
        auto button = page->faceBtn_;
        auto picture = std::dynamic_pointer_cast<EGOImageView>(button->viewWithTag(1002));
        if (!picture) {
            picture = EGOImageView::create(button->bounds());
            picture->setTag(1002);
            picture->setUserInteractionEnabled(false);
            button->addSubview(picture);
        }
        picture->setImageURL(page->faceUrlArray_.front());
        button->setTitle(std::string());
    });
    if (auto navigation = navigationController())
        navigation->pushViewController(picker, false);
}

void RegisteViewController::protoBtnClick(long tag)
{
    std::shared_ptr<CommonViewController> page;
    if (tag == 1000) {
        registeRecordClick("070003");
        page = KVSeeAgreementViewController::create();
    } else if (tag == 1001) {
        page = TesSaroBaZaroAgreementViewController::create();
    } else {
        return;
    }
    page->setIsHidenBackBtn(true);
    std::weak_ptr<RegisteViewController> weak = self();
    auto close = ui::Button::create({ { 0, 0 }, { 40, 44 } });
    close->setTitle(std::string("关闭"));
    close->setTitleColor(gfx::Color::whiteColor());
    close->titleLabel()->setFont(gfx::Font::boldSystemFontOfSize(14));
    close->addAction(
        [weak](ui::Control&) {
            auto owner = weak.lock();
            if (owner && owner->navigationController())
                owner->navigationController()->popViewControllerAnimated(true);
        },
        ui::ControlEventTouchUpInside);
    page->navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(close));
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false, false);
        navigation->pushViewController(page, true);
    }
}
