#include "Src/PhonePassword/Controller/PhonePasswordFirstOpeningViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/KVRealNameEntries.h"
#include "Src/PhonePassword/Controller/PayPasswordPages.h"
#include "Src/PhonePassword/Controller/SetPhonePaymentPasswordViewController.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/PhonePassword/View/PhonePasswordFisrtOpeningView.h"

#include <mutex>

using namespace platform;

namespace {

constexpr long kFirstOpeningFieldTag = 500;

} // namespace

std::shared_ptr<PhonePasswordFirstOpeningViewController> PhonePasswordFirstOpeningViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<PhonePasswordFirstOpeningViewController>(
            kClassName, "", [] { return PhonePasswordFirstOpeningViewController::create(); });
    });
    return std::shared_ptr<PhonePasswordFirstOpeningViewController>(
        new PhonePasswordFirstOpeningViewController());
}

PhonePasswordFirstOpeningViewController::PhonePasswordFirstOpeningViewController()
{
    setTitle("六位数支付密码");
}

PhonePasswordFirstOpeningViewController::~PhonePasswordFirstOpeningViewController()
{
    PLATFORM_LOG_TEXT(platform::LogFlag::Debug, "PhonePasswordFirstOpeningViewController dead");
}

std::shared_ptr<PhonePasswordFirstOpeningViewController> PhonePasswordFirstOpeningViewController::self()
{
    return std::static_pointer_cast<PhonePasswordFirstOpeningViewController>(sharedController());
}

const std::shared_ptr<PhonePasswordFisrtOpeningView>&
PhonePasswordFirstOpeningViewController::fistOpeningView()
{
    if (!fistOpeningView_) {
        const auto screen = ui::Screen::mainScreen().bounds().size;
        fistOpeningView_
            = PhonePasswordFisrtOpeningView::create({ { 5, 0 }, { screen.width - 10, screen.height - 94 } });
        fistOpeningView_->setBackgroundColor(gfx::Color::whiteColor());
    }
    return fistOpeningView_;
}

void PhonePasswordFirstOpeningViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = tableView();
    table->setFrame(screen);
    table->setContentInset({ 79, 0, 0, 0 });
    // Start at the inset's top, as the page's bar would leave it, so the picture shows below the bar.
    table->setContentOffset({ 0, -79 });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setShowsVerticalScrollIndicator(false);
    table->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(table);
    std::weak_ptr<PhonePasswordFirstOpeningViewController> weak = self();
    fistOpeningView()->openedImmediatelyBtn()->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->openedImmediatelyAction();
        },
        ui::ControlEventTouchUpInside);
    table->reloadData();
}

std::shared_ptr<ui::TableViewCell> PhonePasswordFirstOpeningViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    auto cell = ui::TableViewCell::create(
        ui::TableViewCellStyle::Default, "PhonePasswordFirstOpeningViewControllerIdentifier");
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    fistOpeningView()->removeFromSuperview();
    cell->contentView()->addSubview(fistOpeningView());
    return cell;
}

std::optional<double> PhonePasswordFirstOpeningViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    const auto frame = fistOpeningView()->frame();
    return frame.origin.y + frame.size.height;
}

void PhonePasswordFirstOpeningViewController::openedImmediatelyAction()
{
    auto record = UserCenter::defaultCenter().userInfoDTO();
    if (!record || !record->isActive()) {
        KVRealNameEntries::doWhenAccountNotActive(self(), std::nullopt, self());
        return;
    }
    inputPasswordAlert();
}

void PhonePasswordFirstOpeningViewController::inputPasswordAlert()
{
    auto content = ui::View::create({ 0, 0, 300, 55 });
    auto background = ui::ImageView::create({ 25, 0, 250, 40 });
    background->setImage(gfx::Image::imageNamed("alert_textfeild_bg.png"));
    background->setUserInteractionEnabled(true);
    content->addSubview(background);
    auto field = ui::TextField::create({ 5, 13, 240, 15 });
    field->setSecureTextEntry(true);
    field->setPlaceholder("普路摩支付密码");
    field->setDelegate(std::static_pointer_cast<ui::TextFieldDelegate>(self()));
    field->setReturnKeyType(ui::ReturnKeyType::Done);
    field->setFont(gfx::Font::systemFontOfSize(14));
    field->setTextColor(gfx::Color::colorWithRed(0.8, 0.8, 0.8));
    field->setTag(kFirstOpeningFieldTag);
    field->setAccessibilityIdentifier("firstOpening.payPassword");
    background->addSubview(field);
    passwordField_ = field;
    auto forgot = ui::Button::create({ 190, 45, 90, 12 });
    forgot->setTitle(std::string("忘记支付密码?"));
    forgot->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    forgot->setTitleColor(gfx::Color::fromHex(0x228FFF));
    std::weak_ptr<PhonePasswordFirstOpeningViewController> weak = self();
    forgot->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->isForgetPasswordAction();
        },
        ui::ControlEventTouchUpInside);
    content->addSubview(forgot);
    auto alert = BBAlertView::initWithStyle(1, std::string(kAlertTitle), std::nullopt, content, {},
        Bundle::main().localizedString("稍后再说", "稍后再说"), std::string("确定"));
    alert->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    alert->titleLabel()->setTextColor(gfx::Color::colorWithRed(0.2, 0.2, 0.2));
    alert->setShouldDismissAfterConfirm(false);
    alert->setConfirmBlock([weak] {
        auto page = weak.lock();
        if (!page)
            return;
        auto typed = page->passwordField();
        const std::string text = typed ? typed->text() : std::string();
        if (text.empty()) {
            if (auto shown = page->iputAlsertviewTmp())
                showTipViewAtCenter(shown, kEmptyText);
            return;
        }
        page->checkPaymentPassword(text);
    });
    alert->show();
    iputAlsertviewTmp_ = alert;
}

std::string PhonePasswordFirstOpeningViewController::checkText(
    const std::string& logonId, const std::string& password)
{
    const std::string clean = logonId == "null" || logonId == "(null)" ? std::string() : logonId;
    return queryStringNoEncodeFromDictionary(
        Value::dictionary({ { "flag", "bzo" }, { "userNo", clean }, { "password", URLEncoding(password) } }));
}

void PhonePasswordFirstOpeningViewController::checkPaymentPassword(const std::string& password)
{
    const std::string data = PayPasswordRequest::rsaData(checkText(PayPasswordRequest::logonId(), password));
    auto page = self();
    std::weak_ptr<PhonePasswordFirstOpeningViewController> weak = page;
    displayImageGifOverFlowView(page);
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL("validate/findMemberNoAndValidatePaypassword.do"), "GET",
        Value::dictionary({ { "data", data }, { "service", "findMemberNoAndValidatePaypassword" } }),
        [weak, password](const Value& reply) {
            if (auto owner = weak.lock())
                owner->applyCheckReply(reply, password);
        },
        [weak](long, const std::string& message) {
            if (auto owner = weak.lock()) {
                removeImageGifOverFlowView(owner);
                presentSheet(owner, message);
            }
        });
}

void PhonePasswordFirstOpeningViewController::applyCheckReply(const Value& reply, const std::string& typed)
{
    auto page = self();
    removeImageGifOverFlowView(page);
    auto alert = iputAlsertviewTmp();
    if (!reply.isDictionary()) {
        // An unreadable answer is told, and the alert stays for another try.
        if (alert)
            showTipViewAtCenter(alert, PayPasswordRequest::kServerBusy);
        else
            presentSheet(page, PayPasswordRequest::kServerBusy);
        return;
    }
    if (PayPasswordRequest::replyText(reply, "success") == "true") {
        if (alert)
            alert->dismiss();
        auto set = SetPhonePaymentPasswordViewController::create();
        set->setType(0);
        set->setPaymentPassword(typed);
        if (auto navigation = navigationController())
            navigation->pushViewController(set, true);
        return;
    }
    if (PayPasswordRequest::replyText(reply, "errorCode") == kLockedCode) {
        if (alert)
            alert->dismiss();
        std::weak_ptr<PhonePasswordFirstOpeningViewController> weak = page;
        auto locked = BBAlertView::initWithStyle(2, std::nullopt, std::string("\n") + kLockedText, nullptr,
            {}, std::string("取消"), std::string("找回密码"));
        locked->setConfirmBlock([weak] {
            if (auto owner = weak.lock())
                owner->beginFindPayPwd();
        });
        locked->show();
        return;
    }
    if (auto field = passwordField()) {
        field->setText("");
        field->resignFirstResponder();
    }
    if (alert)
        showTipViewAtCenter(alert,
            PayPasswordRequest::messageOr(
                PayPasswordRequest::replyOptionalText(reply, "message"), PayPasswordRequest::kServerBusy));
}

void PhonePasswordFirstOpeningViewController::isForgetPasswordAction()
{
    if (auto alert = iputAlsertviewTmp())
        alert->dismiss();
    beginFindPayPwd();
}

void PhonePasswordFirstOpeningViewController::beginFindPayPwd()
{
    std::weak_ptr<PhonePasswordFirstOpeningViewController> weak = self();
    PayPasswordPages::startRecovery(self(), 2, [weak](KVProtocolNavigationController& flow) {
        if (auto page = weak.lock())
            flow.setFindComplexPayPasswordDelegate(page);
    });
}

void PhonePasswordFirstOpeningViewController::findComplexPaypasswordFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
    (void)PayPasswordPages::popToPasswordHub(*this, false);
}

void PhonePasswordFirstOpeningViewController::completeInfoFinishedByNavigationController(
    KVProtocolNavigationController&, bool, const Value&)
{
}

void PhonePasswordFirstOpeningViewController::moveAlert(double dy)
{
    auto alert = iputAlsertviewTmp();
    if (!alert)
        return;
    ui::View::animateWithDuration(0.2, 0, ui::AnimationOptionAllowUserInteraction,
        [alert, dy] { alert->setTransform(alert->transform().translated(0, dy)); });
}

void PhonePasswordFirstOpeningViewController::textFieldDidBeginEditing(ui::TextField&)
{
    moveAlert(-70);
}

void PhonePasswordFirstOpeningViewController::textFieldDidEndEditing(ui::TextField&)
{
    moveAlert(70);
}

bool PhonePasswordFirstOpeningViewController::textFieldShouldReturn(ui::TextField& field)
{
    field.resignFirstResponder();
    return true;
}

bool PhonePasswordFirstOpeningViewController::shouldChangeCharactersInRange(
    ui::TextField& field, Range range, const std::string& replacement)
{
    if (replacement.empty())
        return true;
    const long length = Text::length(field.text());
    if (length > 20 && range.location >= 20)
        return false;
    return length - range.length + Text::length(replacement) <= 20;
}
