/*
 * Keeps the state of the current order in one shared instance and answers the questions the
 * cashier asks about it. Most answers come from cashierInitModel_, and without a model they fall
 * back to a fixed value such as an empty text, false or 0. The pay modes are shared objects whose
 * check marks are changed in place, so some calls that look like questions, isShowCashierDesk and
 * filterDefaultAndUsablePaymode among them, also alter the selection. clearOrder drops the order's
 * state at its end.
 */
#include "VAZUdoVAD/VAZUdoVAD/Share/DataCenter/WQDataCenter.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMCashierInitModel.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMOrderInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMQavAccountUserInfoList.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMSecurity.h"
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMPayModeStamp.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"
#include "Platform/Foundation/ValueText.h"

using platform::Value;

std::shared_ptr<WQDataCenter> WQDataCenter::sharedPointer()
{
    // The pointer itself lives on the heap and is never deleted, so the instance stays valid until
    // the process ends, even for destructors of other static objects.
    static std::shared_ptr<WQDataCenter>* instance
        = new std::shared_ptr<WQDataCenter>(std::make_shared<WQDataCenter>());
    return *instance;
}

WQDataCenter& WQDataCenter::sharedInstance()
{
    return *sharedPointer();
}

std::shared_ptr<platform::ui::ViewController> WQDataCenter::delegateController() const
{
    // The delegate is held weakly and need not be a view controller; the result is null when it is
    // gone or of another type.
    return std::dynamic_pointer_cast<platform::ui::ViewController>(delegate_.lock());
}

void WQDataCenter::setSelectIndex(long index)
{
    // The index is stored even without a model or when it is out of range; only the mark needs a
    // valid one. The previous mode keeps its mark until unSetCheckedIndex is called for it.
    selectIndex_ = index;
    if (!cashierInitModel_)
        return;
    auto& modes = cashierInitModel_->payModeStamp();
    if (index >= 0 && static_cast<size_t>(index) < modes.size())
        modes[static_cast<size_t>(index)]->setIsChecked(true);
}

void WQDataCenter::unSetCheckedIndex(long index)
{
    if (!cashierInitModel_)
        return;
    auto& modes = cashierInitModel_->payModeStamp();
    if (index >= 0 && static_cast<size_t>(index) < modes.size())
        modes[static_cast<size_t>(index)]->setIsChecked(false);
}

std::string WQDataCenter::orderInfo_totalFee() const
{
    // Only the model is tested here, so a model that is set must carry an order info; the same
    // holds for the readers below.
    return cashierInitModel_
        ? platform::withoutNullWord(platform::textOrNumber(cashierInitModel_->orderInfo()->totalFee()))
        : "";
}

std::string WQDataCenter::orderInfo_payOrderId() const
{
    return cashierInitModel_
        ? platform::withoutNullWord(platform::textOrNumber(cashierInitModel_->orderInfo()->payOrderId()))
        : "";
}

std::string WQDataCenter::orderInfo_tradeOrderId() const
{
    return cashierInitModel_
        ? platform::withoutNullWord(platform::textOrNumber(cashierInitModel_->orderInfo()->tradeOrderId()))
        : "";
}

std::string WQDataCenter::orderInfo_orderType() const
{
    return cashierInitModel_
        ? platform::withoutNullWord(platform::textOrNumber(cashierInitModel_->orderInfo()->orderType()))
        : "";
}

std::vector<Value> WQDataCenter::orderInfo_merchantOrderIds() const
{
    if (!cashierInitModel_ || !cashierInitModel_->orderInfo()->merchantOrderIds())
        return {};
    // Returns a copy, which the caller may keep after clearOrder has released the model.
    return *cashierInitModel_->orderInfo()->merchantOrderIds();
}

bool WQDataCenter::userInfo_isActivate() const
{
    auto account = cashierInitModel_ ? cashierInitModel_->qavAccountUserInfo() : nullptr;
    return account && account->isActivate();
}

bool WQDataCenter::userInfo_isVisitorAccount() const
{
    auto account = cashierInitModel_ ? cashierInitModel_->qavAccountUserInfo() : nullptr;
    // Alias type 3 marks the visitor account; isNeedShowRegistiView tests the same value.
    return account && account->aliasType() == 3;
}

std::string WQDataCenter::userInfo_userName() const
{
    auto account = cashierInitModel_ ? cashierInitModel_->qavAccountUserInfo() : nullptr;
    return account && account->userName() ? *account->userName() : "";
}

bool WQDataCenter::isShowCashierDesk()
{
    bool modeAllowsDesk = false;
    if (cashierInitModel_) {
        for (auto& mode : cashierInitModel_->payModeStamp()) {
            if (!mode->isChecked())
                continue;
            // An instalment mode that does not support instalments loses its mark and keeps the
            // desk from being shown, so the user has to choose again.
            if (mode->isInstallMentPay() && !mode->supportInstallments()) {
                mode->setIsChecked(false);
                modeAllowsDesk = false;
            } else {
                modeAllowsDesk = true;
            }
            // The first marked mode decides; marks further down are neither read nor cleared.
            break;
        }
    }
    // The walk above runs first on purpose: it clears the mark whatever the account's state.
    return userInfo_isActivate() && modeAllowsDesk;
}

long WQDataCenter::cashierDeskOffSetTop() const
{
    const auto bounds = platform::ui::Screen::mainScreen().bounds();
    const double height = bounds.size.height;
    const bool landscape = bounds.size.width > bounds.size.height;
    // Without a model the layout of scheme 2 is used.
    const int scheme = cashierInitModel_ ? cashierInitModel_->currentViewScheme() : 2;
    // For a height of 667 this is 142, so scheme 0 gets 142, scheme 1 gets 122 and the others 162.
    const double middle = height * 0.5 - 191.5;
    double offset;
    if (WQDeviceInfo::isTargetForIPad() && landscape)
        offset = scheme == 0 ? 100 : scheme == 1 ? 70 : middle + 20;
    else if (height < 500)
        offset = scheme == 0 ? 35 : scheme == 1 ? 24 : middle + 20;
    else
        offset = scheme == 0 ? middle : scheme == 1 ? middle - 20 : middle + 20;
    // The fraction is cut off, so 68.5 becomes 68.
    return static_cast<long>(offset);
}

void WQDataCenter::groupPaymodeByAvailable()
{
    if (!cashierInitModel_ || cashierInitModel_->payModeStamp().empty())
        return;
    std::vector<std::shared_ptr<WQMPayModeStamp>> usable;
    std::vector<std::shared_ptr<WQMPayModeStamp>> others;
    // The order inside both groups is kept: usable A, unusable B, usable C become A, C, B.
    // selectIndex_ is not adjusted, so an index taken before the call may then point to another
    // mode.
    for (auto& mode : cashierInitModel_->payModeStamp())
        (mode->isUsable() ? usable : others).push_back(mode);
    usable.insert(usable.end(), others.begin(), others.end());
    cashierInitModel_->setPayModeStamp(std::move(usable));
}

long long WQDataCenter::filterDefaultAndUsablePaymode()
{
    if (!cashierInitModel_)
        return 0;
    auto& modes = cashierInitModel_->payModeStamp();
    // An existing mark is respected even if its mode is not usable; a default is chosen only when
    // nothing is marked.
    const bool anyChecked = std::any_of(modes.begin(), modes.end(), [](auto& m) { return m->isChecked(); });
    if (!anyChecked) {
        for (auto& mode : modes) {
            if (mode->isUsable()) {
                mode->setIsChecked(mode->isUsable());
                break;
            }
        }
    }
    // With no mark at first and the modes unusable, usable at 500, usable at 300, the second is
    // marked above and 500 is returned. A result of 0 can also mean no model, no marked mode or no
    // amount.
    for (auto& mode : modes) {
        if (mode->isChecked())
            return mode->finalPayAmount() ? wq_longLongValue(*mode->finalPayAmount()) : 0;
    }
    return 0;
}

bool WQDataCenter::checkIsReqPaymentPwd(long long amount)
{
    // Without a model the password is asked for.
    if (!cashierInitModel_)
        return true;
    auto& security = *cashierInitModel_->security();
    const long long jot = security.jotAmount() ? wq_longLongValue(*security.jotAmount()) : 0;
    // The limit itself is still free: with a limit of 20000, an amount of 20000 needs no password
    // and 20001 does. A missing limit counts as 0, so any positive amount needs one.
    const bool free = security.isOpenJotPay() && jot >= amount;
    // The answer is also stored in the model, where it stays until the next call, so this has to
    // be called again when the amount changes.
    security.setIsReqPaymentPwd(!free);
    return !free;
}

bool WQDataCenter::isNeedShowRegistiView() const
{
    if (!cashierInitModel_)
        return false;
    auto account = cashierInitModel_->qavAccountUserInfo();
    // A missing account counts as type 0 and so does not prevent the view by itself.
    const int aliasType = account ? account->aliasType() : 0;
    return !cashierInitModel_->security()->isFirstSimplePwd() && cashierInitModel_->currentViewScheme() == 1
        && !isFirstQuikpay_ && aliasType != 3;
}

bool WQDataCenter::hasUsefulPayMethod() const
{
    if (!userInfo_isActivate())
        return false;
    // No test of the model is needed: userInfo_isActivate is true only when there is one.
    auto& modes = cashierInitModel_->payModeStamp();
    return std::any_of(modes.begin(), modes.end(), [](auto& m) { return m->isUsable(); });
}

std::shared_ptr<WQMPayModeStamp> WQDataCenter::searchInstallPayModeStamp() const
{
    if (!cashierInitModel_)
        return nullptr;
    for (auto& mode : cashierInitModel_->payModeStamp()) {
        // Returns the first instalment mode whether or not it is usable or marked.
        if (mode->isInstallMentPay())
            return mode;
    }
    return nullptr;
}

void WQDataCenter::updatePayOrderIdWith(const Value& payOrderId)
{
    if (wq_isNullMarker(payOrderId) || !cashierInitModel_)
        return;
    // An empty text does not replace an id already known.
    if (payOrderId.isString() && payOrderId.string().empty())
        return;
    cashierInitModel_->orderInfo()->setPayOrderId(payOrderId);
}

void WQDataCenter::clearOrder()
{
    // clientKey_, isAccountThrough_, selectIndex_ and presentVc_ are left alone here and outlive
    // the order; resetForTesting clears them too.
    delegate_.reset();
    cashierInitModel_.reset();
    signQuickPay_retainPhoneNum_.reset();
    bingdingPhoneNum_.reset();
    smsCode_.reset();
    authPk_.reset();
    activityIdentify_ = false;
    payMoney_.reset();
    payOrderUUID_.reset();
    cacheOrderInfo_.reset();
    cacheCashierType_ = 0;
    isFirstQuikpay_ = false;
    simPassMode_.reset();
    isNeedcompleteUserInfoSwitch_ = false;
    isBindSmsSwitch_ = false;
    isCanBindQavUser_ = false;
    isOpenInatallMentCoupon_ = false;
    globalContainerController_.reset();
}

void WQDataCenter::resetForTesting()
{
    clearOrder();
    clientKey_.clear();
    isAccountThrough_ = false;
    selectIndex_ = 0;
    presentVc_.reset();
}

std::string WQDataCenter::appStoreURL()
{
    // The itms-apps scheme opens the App Store application and not a web page.
    return "itms-apps://itunes.apple.com/app/id" + VAZUdoVADSettings::shared().appStoreId();
}

void WQDataCenter::clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex)
{
    (void)buttonIndex;
    // The tag singles out the store alert; for that one, whichever button was pressed opens the
    // store.
    if (alertView.tag() != kAppStoreAlertTag)
        return;
    platform::ui::Application::shared().openURL(appStoreURL());
}
