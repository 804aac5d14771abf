#include "Src/PhonePassword/Controller/SetPhonePaymentPasswordViewController.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TableView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/PhonePassword/Controller/NewPasswordManageViewController.h"
#include "Src/PhonePassword/Model/FindPayPasswordDTO.h"
#include "Src/PhonePassword/Model/FindPayPasswordService.h"
#include "Src/PhonePassword/Model/PayPasswordRequest.h"
#include "Src/PhonePassword/Model/SimplePasswordService.h"

#include <mutex>

using namespace platform;

std::shared_ptr<SetPhonePaymentPasswordViewController> SetPhonePaymentPasswordViewController::create()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<SetPhonePaymentPasswordViewController>(
            kClassName, "", [] { return SetPhonePaymentPasswordViewController::create(); });
    });
    return std::shared_ptr<SetPhonePaymentPasswordViewController>(
        new SetPhonePaymentPasswordViewController());
}

SetPhonePaymentPasswordViewController::~SetPhonePaymentPasswordViewController()
{
    firstView_.reset();
    confirmView_.reset();
    resetView_.reset();
    PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, "SetPhonePaymentPasswordViewController dead");
}

bool SetPhonePaymentPasswordViewController::isTooSimple(const std::string& digits,
    const std::optional<std::string>& rule, const std::string& idNo, const std::string& bindMobile)
{
    if (!rule || rule->empty())
        return false;
    const std::string six = Text::substringTo(digits, std::min<long>(6, Text::length(digits)));
    if (!idNo.empty() && idNo.find(six) != std::string::npos)
        return true;
    if (!bindMobile.empty() && bindMobile.find(six) != std::string::npos)
        return true;
    return Regex::matches(six, *rule);
}

std::shared_ptr<ui::View> SetPhonePaymentPasswordViewController::panel()
{
    const auto screen = ui::Screen::mainScreen().bounds();
    const gfx::Rect frame { { 5, 0 }, { screen.size.width - 10, screen.size.height - 94 } };
    auto delegate = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(sharedController());
    switch (type_) {
    case 0:
        if (!firstView_) {
            firstView_ = SetPhonePaymentPasswordFirstView::initWithFrame(frame);
            firstView_->setBackgroundColor(gfx::Color::whiteColor());
            firstView_->passwordTextFiledView()->setDelegate(delegate);
            firstView_->passwordTextFiledView()->setDelegateType(0);
        }
        return firstView_;
    case 1:
        if (!confirmView_) {
            confirmView_ = ConfirmPhonePasswordView::initWithFrame(frame);
            confirmView_->setBackgroundColor(gfx::Color::whiteColor());
            confirmView_->passwordTextFiledView()->setDelegate(delegate);
            confirmView_->passwordTextFiledView()->setDelegateType(1);
        }
        return confirmView_;
    default:
        if (!resetView_) {
            resetView_ = ResetPhonePasswordView::initWithFrame(frame);
            resetView_->setBackgroundColor(gfx::Color::whiteColor());
            resetView_->passwordTextFiledView()->setDelegate(delegate);
            resetView_->passwordTextFiledView()->setDelegateType(type_);
            std::weak_ptr<SetPhonePaymentPasswordViewController> weak = delegate;
            resetView_->forgetPhonePasswordBtn()->addAction(
                [weak](ui::Control&) {
                    if (auto self = weak.lock())
                        self->resetPhonePaymentPassword();
                },
                ui::ControlEventTouchUpInside);
        }
        return resetView_;
    }
}

std::shared_ptr<PasswordTextFiledView> SetPhonePaymentPasswordViewController::digitRow()
{
    (void)panel();
    if (type_ == 0)
        return firstView_->passwordTextFiledView();
    if (type_ == 1)
        return confirmView_->passwordTextFiledView();
    return resetView_->passwordTextFiledView();
}

std::string SetPhonePaymentPasswordViewController::typedDigits()
{
    const std::string text = digitRow()->passwordTextField()->text();
    return Text::substringTo(text, std::min<long>(6, Text::length(text)));
}

void SetPhonePaymentPasswordViewController::viewDidLoad()
{
    setTitle(type_ == 0 ? "设置六位数支付密码" : "确认六位数支付密码");
    CommonViewController::viewDidLoad();
    const auto screen = ui::Screen::mainScreen().bounds();
    auto table = tableView();
    table->setFrame({ { 0, 64 }, { screen.size.width, screen.size.height - 64 } });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(table);
    table->reloadData();
    if (type_ != 0)
        return;
    std::weak_ptr<SetPhonePaymentPasswordViewController> weak
        = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(sharedController());
    SimplePasswordService::querySimplePasswordRegularSuccess(
        [weak](bool ok, const std::optional<std::string>&, const std::optional<std::string>& rule) {
            if (auto self = weak.lock(); self && ok)
                self->simplepwdReg_ = rule;
        },
        [weak](long, const std::string&) {
            if (auto self = weak.lock())
                self->simplepwdReg_.reset();
        });
}

std::optional<double> SetPhonePaymentPasswordViewController::heightForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    return ui::Screen::mainScreen().bounds().size.height - 94;
}

std::shared_ptr<ui::TableViewCell> SetPhonePaymentPasswordViewController::cellForRowAtIndexPath(
    ui::TableView&, const ui::IndexPath&)
{
    auto cell = ui::TableViewCell::create(
        ui::TableViewCellStyle::Default, "SetPhonePaymentPasswordViewControllerIdentifier");
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->addSubview(panel());
    return cell;
}

void SetPhonePaymentPasswordViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    digitRow()->clearTextField();
}

void SetPhonePaymentPasswordViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    digitRow()->passwordTextField()->becomeFirstResponder();
}

void SetPhonePaymentPasswordViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    digitRow()->passwordTextField()->resignFirstResponder();
}

void SetPhonePaymentPasswordViewController::passwordTextFiledDidComplete(long delegateType)
{
    const std::string digits = typedDigits();
    auto self = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(sharedController());
    std::weak_ptr<SetPhonePaymentPasswordViewController> weak = self;
    if (delegateType == 0) {
        if (isTooSimple(
                digits, simplepwdReg_, PayPasswordRequest::idNo(), PayPasswordRequest::bindMobile())) {
            presentSheet(self, kTooSimpleText);
            RunLoop::main().addTimer(0.5, false, [weak] {
                if (auto page = weak.lock())
                    page->digitRow()->clearTextField();
            });
            return;
        }
        auto next = create();
        next->setType(1);
        next->setLastPassword(digits);
        next->setPaymentPassword(paymentPassword_);
        if (auto navigation = navigationController())
            navigation->pushViewController(next, true);
        return;
    }
    if (delegateType == 1) {
        if (digits == lastPassword_) {
            auto record = FindPayPasswordDTO::inFlow(navigationController().get());
            if (record && record->findPwdType == 1)
                resetPhonePassword();
            else
                registPhonePassword();
            return;
        }
        ++iputCount_;
        if (iputCount_ >= 3) {
            iputCount_ = 0;
            if (auto navigation = navigationController())
                navigation->popViewControllerAnimated(true);
        }
        presentSheet(self, kMismatchText);
        digitRow()->clearTextField();
        return;
    }
    openPhonePassword(digits);
}

void SetPhonePaymentPasswordViewController::sendSimplePasswordOperation(const char* path, const char* service,
    const std::string& plain, bool clearDigitsOnFailure,
    std::function<void(SetPhonePaymentPasswordViewController&, const Value&)> onReply)
{
    auto self = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(sharedController());
    std::weak_ptr<SetPhonePaymentPasswordViewController> weak = self;
    displayImageGifOverFlowView(self);
    KVHttpClient::sendRequest(
        PayPasswordRequest::backEndURL(path), "GET",
        Value::dictionary({ { "data", PayPasswordRequest::pbeData(plain) }, { "service", service } }),
        [weak, clearDigitsOnFailure, onReply = std::move(onReply)](const Value& reply) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            if (!reply.isDictionary()) {
                presentSheet(page, PayPasswordRequest::kServerBusy);
                if (clearDigitsOnFailure)
                    page->digitRow()->clearTextField();
                return;
            }
            onReply(*page, reply);
        },
        [weak, clearDigitsOnFailure](long, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                presentSheet(page, message);
                if (clearDigitsOnFailure)
                    page->digitRow()->clearTextField();
            }
        });
}

// Open and close both end the same way: the new status on the user, a short tip, then back.
void SetPhonePaymentPasswordViewController::finishSwitch(const char* status, const char* tip)
{
    if (auto user = UserCenter::defaultCenter().userInfoDTO())
        user->setSimplepwdStatus(std::string(status));
    auto self = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(sharedController());
    presentSheet(self, tip);
    std::weak_ptr<SetPhonePaymentPasswordViewController> weak = self;
    RunLoop::main().addTimer(1.0, false, [weak] {
        if (auto owner = weak.lock(); owner && owner->navigationController())
            owner->navigationController()->popViewControllerAnimated(true);
    });
}

void SetPhonePaymentPasswordViewController::registPhonePassword()
{
    const std::string plain = "accountNo=" + PayPasswordRequest::accountNo()
        + "&paymentSimplepwd=" + md5HexDigest(lastPassword_)
        + "&paymentPwd=" + URLEncoding(paymentPassword_.value_or("")) + "&operate=regist";
    sendSimplePasswordOperation("paymentSimplepwd/registOrResetSimplepwd.do", "regist_or_reset_simplepwd",
        plain, false, [](SetPhonePaymentPasswordViewController& page, const Value& reply) {
            auto self
                = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(page.sharedController());
            if (PayPasswordRequest::replyText(reply, "success") == "true"
                && PayPasswordRequest::replyText(reply, "errorCode") == "0000") {
                if (auto user = UserCenter::defaultCenter().userInfoDTO())
                    user->setSimplepwdStatus(std::string("01"));
                auto alert = BBAlertView::initWithStyle(2, std::string("开启成功"),
                    std::string("\n六位数支付密码将用于手机支付"), nullptr, {}, std::nullopt,
                    std::string("确定"));
                std::weak_ptr<SetPhonePaymentPasswordViewController> weak = self;
                alert->setConfirmBlock([weak] {
                    if (auto owner = weak.lock())
                        owner->jmpPasswordList();
                });
                alert->show();
                return;
            }
            presentSheet(self,
                PayPasswordRequest::messageOr(PayPasswordRequest::replyOptionalText(reply, "errorMessage"),
                    PayPasswordRequest::kServerBusy));
        });
}

void SetPhonePaymentPasswordViewController::resetPhonePassword()
{
    auto self = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(sharedController());
    auto record = FindPayPasswordDTO::inFlow(navigationController().get());
    displayImageGifOverFlowView(self);
    FindPayPasswordService::beginSetNewPayPasswordRequest(
        md5HexDigest(lastPassword_), record,
        [self](bool ok, const std::optional<std::string>& message) {
            removeImageGifOverFlowView(self);
            if (!ok) {
                presentSheet(self, PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy));
                return;
            }
            if (auto user = UserCenter::defaultCenter().userInfoDTO())
                user->setSimplepwdStatus(std::string("01"));
            auto alert = BBAlertView::initWithStyle(2, std::string("重置成功"),
                std::string("\n六位数支付密码将用于手机支付"), nullptr, {}, std::nullopt,
                std::string("确定"));
            std::weak_ptr<SetPhonePaymentPasswordViewController> weak = self;
            alert->setConfirmBlock([weak] {
                auto page = weak.lock();
                if (!page)
                    return;
                auto flow
                    = std::dynamic_pointer_cast<KVProtocolNavigationController>(page->navigationController());
                if (!flow)
                    return;
                flow->dismissViewControllerAnimated(
                    true, [flow] { flow->reportFindSimplePayPasswordResult(true, Value()); });
            });
            alert->show();
        },
        [self](long, const std::string& message) {
            removeImageGifOverFlowView(self);
            presentSheet(self, PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy));
        });
}

void SetPhonePaymentPasswordViewController::openPhonePassword(const std::string& digits)
{
    const std::string plain = "accountNo=" + PayPasswordRequest::accountNo()
        + "&operate=open&paymentSimplepwd=" + md5HexDigest(digits);
    sendSimplePasswordOperation("paymentSimplepwd/openOrCloseSimplepwd.do", "open_or_close_simplepwd", plain,
        true, [](SetPhonePaymentPasswordViewController& page, const Value& reply) {
            auto self
                = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(page.sharedController());
            if (PayPasswordRequest::replyText(reply, "success") != "true") {
                page.digitRow()->clearTextField();
                if (PayPasswordRequest::replyText(reply, "errorCode") == "4002") {
                    page.showLockedAlert();
                    return;
                }
                dismisSheet(self);
                const std::string message = PayPasswordRequest::messageOr(
                    PayPasswordRequest::replyOptionalText(reply, "errorMessage"),
                    PayPasswordRequest::kServerBusy);
                std::weak_ptr<SetPhonePaymentPasswordViewController> weak = self;
                RunLoop::main().addTimer(0.5, false, [weak, message] {
                    if (auto owner = weak.lock())
                        presentSheet(owner, message);
                });
                return;
            }
            if (page.type_ == 3) {
                page.closePhonePassword();
                return;
            }
            page.finishSwitch("01", "开启成功");
        });
}

void SetPhonePaymentPasswordViewController::closePhonePassword()
{
    const std::string plain = "accountNo=" + PayPasswordRequest::accountNo() + "&operate=close";
    sendSimplePasswordOperation("paymentSimplepwd/openOrCloseSimplepwd.do", "open_or_close_simplepwd", plain,
        false, [](SetPhonePaymentPasswordViewController& page, const Value& reply) {
            if (PayPasswordRequest::replyText(reply, "success") != "true") {
                presentSheet(
                    std::static_pointer_cast<SetPhonePaymentPasswordViewController>(page.sharedController()),
                    PayPasswordRequest::messageOr(
                        PayPasswordRequest::replyOptionalText(reply, "errorMessage"),
                        PayPasswordRequest::kServerBusy));
                return;
            }
            page.finishSwitch("00", "关闭成功");
        });
}

void SetPhonePaymentPasswordViewController::showLockedAlert()
{
    auto alert = BBAlertView::initWithStyle(
        2, std::nullopt, std::string(kLockedText), nullptr, {}, std::string("取消"), std::string("找回密码"));
    std::weak_ptr<SetPhonePaymentPasswordViewController> weak
        = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(sharedController());
    alert->setConfirmBlock([weak] {
        if (auto page = weak.lock())
            page->resetPhonePaymentPassword();
    });
    alert->show();
}

void SetPhonePaymentPasswordViewController::resetPhonePaymentPassword()
{
    auto self = std::static_pointer_cast<SetPhonePaymentPasswordViewController>(sharedController());
    std::weak_ptr<SetPhonePaymentPasswordViewController> weak = self;
    FindPayPasswordService::beginGetFindMode(
        1,
        [weak](bool ok, std::shared_ptr<ui::ViewController> first, std::optional<FindPayPasswordDTO> record,
            const std::optional<std::string>& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            if (!ok || !first || !record) {
                presentSheet(page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy));
                return;
            }
            auto flow = KVProtocolNavigationController::initWithRootViewController(first);
            flow->setFindSimplePayPasswordDelegate(page);
            (void)record->storeInFlow(flow.get());
            page->presentViewController(flow, true);
        },
        [weak](long, const std::string& message) {
            if (auto page = weak.lock()) {
                removeImageGifOverFlowView(page);
                presentSheet(page, PayPasswordRequest::messageOr(message, PayPasswordRequest::kServerBusy));
            }
        });
}

void SetPhonePaymentPasswordViewController::findSimplePaypasswordFinishedByNavigationController(
    KVProtocolNavigationController&, bool result, const Value&)
{
    if (result)
        jmpPasswordList();
}

void SetPhonePaymentPasswordViewController::jmpPasswordList()
{
    auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& page : navigation->viewControllers()) {
        if (auto hub = std::dynamic_pointer_cast<NewPasswordManageViewController>(page)) {
            hub->setPhonePasswordStatues(1);
            navigation->popToViewController(hub, true);
            return;
        }
    }
}
