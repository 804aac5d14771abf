#include "Src/More/BoundPhone/Controller/ForcedBoundPhoneViewController.h"

#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/More/BoundPhone/Controller/BoundPhonePages.h"
#include "Src/More/BoundPhone/Controller/SmsCountDown.h"
#include "Src/More/BoundPhone/ModifyBoundPhoneService.h"

using namespace platform;

std::shared_ptr<ForcedBoundPhoneViewController> ForcedBoundPhoneViewController::create()
{
    BoundPhonePages::registerPages();
    return std::shared_ptr<ForcedBoundPhoneViewController>(new ForcedBoundPhoneViewController());
}

void ForcedBoundPhoneViewController::registerClass()
{
    KVPageClassRegistry::registerType<ForcedBoundPhoneViewController>(
        kClassName, "", [] { return ForcedBoundPhoneViewController::create(); });
}

ForcedBoundPhoneViewController::ForcedBoundPhoneViewController() = default;

ForcedBoundPhoneViewController::~ForcedBoundPhoneViewController() = default;

std::shared_ptr<ForcedBoundPhoneViewController> ForcedBoundPhoneViewController::self()
{
    return std::static_pointer_cast<ForcedBoundPhoneViewController>(sharedController());
}

void ForcedBoundPhoneViewController::receiveObject(Result block)
{
    if (!block) {
        KVObjectReceiver::receiveObject(nullptr);
        return;
    }
    KVObjectReceiver::receiveObject([block = std::move(block)](const Value& result) {
        block(result.isString() ? result.string() : std::string());
    });
}

void ForcedBoundPhoneViewController::sendObject(const std::string& result)
{
    KVObjectReceiver::sendObject(Value(result));
}

std::string ForcedBoundPhoneViewController::groupNumber(const std::string& raw)
{
    const long length = Text::length(raw);
    if (length < 4)
        return raw;
    if (length < 8)
        return Text::substring(raw, { 0, 3 }) + " " + Text::substring(raw, { 3, length - 3 });
    return Text::substring(raw, { 0, 3 }) + " " + Text::substring(raw, { 3, 4 }) + " "
        + Text::substring(raw, { 7, length - 7 });
}

std::optional<ForcedBoundPhoneViewController::NumberEdit> ForcedBoundPhoneViewController::editNumber(
    const std::string& current, Range range, const std::string& inserted)
{
    const long length = Text::length(current);
    const long location = std::min(range.location, length);
    const long span = std::min(range.length, length - location);
    // What is selected is replaced, as typing over a selection does.
    const std::string edited = Text::substring(current, { 0, location }) + inserted
        + Text::substring(current, { location + span, length - location - span });
    const std::string raw = BoundPhonePages::digits(edited);
    const long count = Text::length(raw);
    if (count > 11)
        return std::nullopt;
    long caret = 0;
    if (!inserted.empty())
        caret = location + ((count == 4 || count == 8) ? 2 : 1);
    else
        caret = location + span - ((count == 3 || count == 7) ? 2 : 1);
    const std::string text = groupNumber(raw);
    caret = std::clamp(caret, 0L, Text::length(text));
    return NumberEdit { text, caret };
}

const std::shared_ptr<ui::TextField>& ForcedBoundPhoneViewController::usernameTextField()
{
    if (!usernameTextField_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        usernameTextField_ = ui::TextField::create({ { 14, 11 }, { width - 28, 30 } });
        usernameTextField_->setTag(kFieldTag);
        usernameTextField_->setPlaceholder("请输入手机号码");
        usernameTextField_->setKeyboardType(ui::KeyboardType::NumberPad);
        usernameTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        usernameTextField_->setFont(gfx::Font::systemFontOfSize(16));
        usernameTextField_->setAccessibilityIdentifier("forcedBind.number");
        auto left = ui::Label::create({ { 0, 0 }, { 70, 30 } });
        left->setText("手机号");
        left->setFont(gfx::Font::systemFontOfSize(16));
        usernameTextField_->setLeftView(left);
        usernameTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
        usernameTextField_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    }
    return usernameTextField_;
}

const std::shared_ptr<ui::TextField>& ForcedBoundPhoneViewController::verifyTextField()
{
    if (!verifyTextField_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        verifyTextField_ = ui::TextField::create({ { 14, 11 }, { width - 28 - 110, 30 } });
        verifyTextField_->setTag(kFieldTag);
        verifyTextField_->setPlaceholder("请输入验证码");
        verifyTextField_->setKeyboardType(ui::KeyboardType::NumbersAndPunctuation);
        verifyTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
        verifyTextField_->setFont(gfx::Font::systemFontOfSize(16));
        verifyTextField_->setAccessibilityIdentifier("forcedBind.code");
        auto left = ui::Label::create({ { 0, 0 }, { 70, 30 } });
        left->setText("验证码");
        left->setFont(gfx::Font::systemFontOfSize(16));
        verifyTextField_->setLeftView(left);
        verifyTextField_->setLeftViewMode(ui::TextFieldViewMode::Always);
        verifyTextField_->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    }
    return verifyTextField_;
}

const std::shared_ptr<ui::Button>& ForcedBoundPhoneViewController::getVerifyCodeBtn()
{
    if (!getVerifyCodeBtn_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        getVerifyCodeBtn_ = ui::Button::create({ { width - 14 - 100, 10 }, { 100, 32 } });
        getVerifyCodeBtn_->setTag(kCodeButtonTag);
        getVerifyCodeBtn_->setTitle(std::string("获取验证码"));
        getVerifyCodeBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        getVerifyCodeBtn_->layer().setBorderWidth(0.5);
        getVerifyCodeBtn_->layer().setBorderColor(gfx::Color::fromHex(0xE8E8E8));
        getVerifyCodeBtn_->layer().setCornerRadius(5);
        getVerifyCodeBtn_->setAccessibilityIdentifier("forcedBind.getCode");
        std::weak_ptr<ForcedBoundPhoneViewController> weak = self();
        getVerifyCodeBtn_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->getVerifyCode();
            },
            ui::ControlEventTouchUpInside);
        setCodeButtonEnabled(false);
    }
    return getVerifyCodeBtn_;
}

const std::shared_ptr<ui::Button>& ForcedBoundPhoneViewController::gotoNextActionBtn()
{
    if (!gotoNextActionBtn_) {
        const double width = ui::Screen::mainScreen().bounds().size.width;
        gotoNextActionBtn_ = ui::Button::create({ { 17, 40 }, { width - 34, 44 } });
        gotoNextActionBtn_->setTitle(std::string("立即绑定"));
        gotoNextActionBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
        gotoNextActionBtn_->setBackgroundColor(gfx::Color::fromHex(0x3399FF));
        gotoNextActionBtn_->layer().setBorderWidth(0.5);
        gotoNextActionBtn_->layer().setBorderColor(gfx::Color::fromHex(0xE8E8E8));
        gotoNextActionBtn_->layer().setCornerRadius(5);
        gotoNextActionBtn_->setTitleColor(gfx::Color::fromHex(0xFFFFFF), ui::ControlStateNormal);
        gotoNextActionBtn_->setTitleColor(gfx::Color::fromHex(0x67B3FF), ui::ControlStateDisabled);
        std::weak_ptr<ForcedBoundPhoneViewController> weak = self();
        gotoNextActionBtn_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->bindNow();
            },
            ui::ControlEventTouchUpInside);
        gotoNextActionBtn_->setEnabled(false);
    }
    return gotoNextActionBtn_;
}

void ForcedBoundPhoneViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("绑定手机");
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = tableView();
    table->setFrame(screen);
    table->setContentInset({ 64, 0, 0, 0 });
    table->setContentOffset({ 0, -64 });
    table->setBackgroundColor(gfx::Color::clearColor());
    auto footer = ui::View::create({ { 0, 0 }, { screen.size.width, screen.size.height - 64 - 104 } });
    footer->setBackgroundColor(gfx::Color::whiteColor());
    footer->addSubview(gotoNextActionBtn());
    table->setTableFooterView(footer);
    view()->addSubview(table);
    sendSmsService_ = SendSmsService::create();
    sendSmsService_->setDelegate(std::static_pointer_cast<SendSmsServiceDelegate>(self()));
    verifyService_ = ValidateVerifyService::create();
    verifyService_->setDelegate(std::static_pointer_cast<checkValidateVerifyDelegete>(self()));
    setBoundPhoneService_ = SetBoundPhoneService::create();
    setBoundPhoneService_->setDelegate(std::static_pointer_cast<SetBoundPhoneServiceDelegate>(self()));
    codeTimer_ = SmsCountDown::forPage(self(), &ForcedBoundPhoneViewController::countDown);
    table->reloadData();
}

void ForcedBoundPhoneViewController::viewDidAppear(bool animated)
{
    setPageTitle("普路摩-登陆-绑定手机页");
    CommonViewController::viewDidAppear(animated);
}

std::shared_ptr<ui::TableViewCell> ForcedBoundPhoneViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath& indexPath)
{
    auto& cell = indexPath.section == 0 ? numberCell_ : codeCell_;
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Default,
            indexPath.section == 0 ? "ForcedBoundInputPhoneTableViewCell" : "ForcedBoundInputPhoneVCodeCell");
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->contentView()->addSubview(indexPath.section == 0 ? usernameTextField() : verifyTextField());
        if (indexPath.section == 1)
            cell->contentView()->addSubview(getVerifyCodeBtn());
    }
    return cell;
}

void ForcedBoundPhoneViewController::setCodeButtonEnabled(bool enabled)
{
    auto& button = getVerifyCodeBtn_;
    button->setEnabled(enabled);
    button->setBackgroundColor(
        enabled ? gfx::Color::whiteColor() : gfx::Color::colorWithRed(221 / 255.0, 221 / 255.0, 221 / 255.0));
    button->setTitleColor(
        enabled ? gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0) : gfx::Color::whiteColor(),
        enabled ? ui::ControlStateNormal : ui::ControlStateDisabled);
}

void ForcedBoundPhoneViewController::setNextEnabled(bool enabled)
{
    gotoNextActionBtn()->setEnabled(enabled);
}

bool ForcedBoundPhoneViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (&field == usernameTextField_.get()) {
        auto edit = editNumber(field.text(), range, replacement);
        if (!edit)
            return false;
        field.setText(edit->text);
        field.setSelectedRange({ edit->caret, 0 });
        field.sendActionsForControlEvents(ui::ControlEventEditingChanged);
        if (BoundPhonePages::isPhoneNumber(edit->text)) {
            setCodeButtonEnabled(true);
            setNextEnabled(BoundPhonePages::isSmsCode(verifyTextField()->text()));
        } else {
            setCodeButtonEnabled(false);
            setNextEnabled(false);
        }
        return false;
    }
    if (&field == verifyTextField_.get()) {
        const std::string current = field.text();
        const long length = Text::length(current);
        const long location = std::min(range.location, length);
        const long span = std::min(range.length, length - location);
        const std::string raw = BoundPhonePages::digits(Text::substring(current, { 0, location })
            + replacement + Text::substring(current, { location + span, length - location - span }));
        if (Text::length(raw) > 10)
            return false;
        setNextEnabled(
            BoundPhonePages::isSmsCode(raw) && BoundPhonePages::isPhoneNumber(usernameTextField()->text()));
        return true;
    }
    return true;
}

bool ForcedBoundPhoneViewController::textFieldShouldClear(ui::TextField& field)
{
    if (&field == usernameTextField_.get())
        setCodeButtonEnabled(false);
    setNextEnabled(false);
    return true;
}

bool ForcedBoundPhoneViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

void ForcedBoundPhoneViewController::getVerifyCode()
{
    BoundPhonePages::reportClick("602002");
    const std::string number = BoundPhonePages::digits(usernameTextField()->text());
    if (!BoundPhonePages::isPhoneNumber(number)) {
        presentSheet(self(), "手机号码错误");
        return;
    }
    view()->endEditing(true);
    displayImageGifOverFlowView(self());
    verifyTextField()->setEnabled(true);
    std::weak_ptr<ForcedBoundPhoneViewController> weak = self();
    ModifyBoundPhoneService::queryBoundPhoneNumber(
        number,
        [weak, number](const Value&) {
            if (auto page = weak.lock())
                page->sendSmsService_->beginsendSmsRequestWithStr(number, SendSmsService::kBindScene);
        },
        [weak](long, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                presentSheet(page, message);
            }
        });
}

void ForcedBoundPhoneViewController::sendSmsWithResult(bool result, const std::optional<std::string>& message)
{
    BoundPhonePages::onSmsSent(self(), *codeTimer_, result, message);
    if (result)
        setNextEnabled(false);
}

void ForcedBoundPhoneViewController::countDown(int remaining)
{
    if (remaining > 0) {
        setCodeButtonEnabled(false);
        const std::string title = "        " + std::to_string(remaining) + "s";
        getVerifyCodeBtn_->setTitle(title, ui::ControlStateNormal);
        getVerifyCodeBtn_->setTitle(title, ui::ControlStateDisabled);
        return;
    }
    getVerifyCodeBtn_->setTitle(std::string("重新获取"), ui::ControlStateNormal);
    getVerifyCodeBtn_->setTitle(std::string("重新获取"), ui::ControlStateDisabled);
    setCodeButtonEnabled(true);
}

void ForcedBoundPhoneViewController::bindNow()
{
    BoundPhonePages::reportClick("602003");
    view()->endEditing(true);
    const std::string number = BoundPhonePages::digits(usernameTextField()->text());
    if (!BoundPhonePages::isPhoneNumber(number)) {
        presentSheet(self(), "请输入正确的手机号码");
        return;
    }
    const std::string code = verifyTextField()->text();
    if (!BoundPhonePages::isSmsCode(code)) {
        presentSheet(self(), Bundle::main().localizedString("Please_input_correct_VerifyNum", ""), 0);
        return;
    }
    BoundPhonePages::reportClick("070002");
    verifyService_->beginValidateVerifyCode(code, number, SendSmsService::kBindScene);
}

void ForcedBoundPhoneViewController::userCheckVerifyValidateWithResult(
    bool result, const std::optional<std::string>&, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(self());
    if (!result) {
        presentSheet(self(), BoundPhonePages::validationMessage(message), 100);
        return;
    }
    setBoundPhoneService_->beginSendBoundPhoneRequestWithStr(
        BoundPhonePages::digits(usernameTextField()->text()));
}

void ForcedBoundPhoneViewController::setBoundPhoneWithResult(
    bool result, const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(self());
    if (!result) {
        presentSheet(self(), message.value_or(""), 100);
        return;
    }
    if (auto record = UserCenter::defaultCenter().userInfoDTO())
        record->setIsBindMobile(BoundPhonePages::digits(usernameTextField()->text()));
    sendObject("1");
}

void ForcedBoundPhoneViewController::backNavItemTapped()
{
    BoundPhonePages::reportClick("602001");
    sendObject("0");
    dismissViewControllerAnimated(true, nullptr);
}
