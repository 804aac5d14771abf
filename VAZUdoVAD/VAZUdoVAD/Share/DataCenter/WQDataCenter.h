#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/AlertView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class VAZUdoVADDelegate;
class WQMCashierInitModel;
class WQMPayModeStamp;
namespace platform::ui {
class ViewController;
}

// The component's one store of order state: the caller, the order's client key, the server's cashier
// data and the values the cashier pages pass to one another while one order is paid. Derived values are
// normalised here, so pages never meet the null object or the texts "(null)" and "null". Main thread
// only; one instance for the process, never released. It also answers the alert that offers the
// wallet's App Store page (tag 1114).
class WQDataCenter : public platform::ui::AlertViewDelegate,
                     public std::enable_shared_from_this<WQDataCenter> {
public:
    static constexpr long kAppStoreAlertTag = 1114;

    static WQDataCenter& sharedInstance();
    static std::shared_ptr<WQDataCenter> sharedPointer();

    // The caller (a view controller adopting the delegate protocol), held weakly.
    std::shared_ptr<VAZUdoVADDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<VAZUdoVADDelegate>& delegate) { delegate_ = delegate; }
    // The same caller as the page the component presents on; none when it is gone or no page.
    std::shared_ptr<platform::ui::ViewController> delegateController() const;
    // The current order's client key: in memory only, replaced by the next order.
    const std::string& clientKey() const { return clientKey_; }
    void setClientKey(std::string key) { clientKey_ = std::move(key); }
    bool isAccountThrough() const { return isAccountThrough_; }
    void setIsAccountThrough(bool on) { isAccountThrough_ = on; }
    const std::shared_ptr<WQMCashierInitModel>& cashierInitModel() const { return cashierInitModel_; }
    void setCashierInitModel(std::shared_ptr<WQMCashierInitModel> model)
    {
        cashierInitModel_ = std::move(model);
    }

    long selectIndex() const { return selectIndex_; }
    // Marks the pay mode at the index as checked and stores the index; others keep their marks.
    void setSelectIndex(long index);
    // Clears the mark of the pay mode at the index.
    void unSetCheckedIndex(long index);

    std::string signQuickPay_retainPhoneNum() const { return signQuickPay_retainPhoneNum_.value_or(""); }
    void setSignQuickPay_retainPhoneNum(std::optional<std::string> v)
    {
        signQuickPay_retainPhoneNum_ = std::move(v);
    }
    const std::optional<std::string>& bingdingPhoneNum() const { return bingdingPhoneNum_; }
    void setBingdingPhoneNum(std::optional<std::string> v) { bingdingPhoneNum_ = std::move(v); }
    const std::optional<std::string>& smsCode() const { return smsCode_; }
    void setSmsCode(std::optional<std::string> v) { smsCode_ = std::move(v); }
    const std::optional<std::string>& authPk() const { return authPk_; }
    void setAuthPk(std::optional<std::string> v) { authPk_ = std::move(v); }
    const std::shared_ptr<platform::ui::ViewController>& presentVc() const { return presentVc_; }
    void setPresentVc(std::shared_ptr<platform::ui::ViewController> v) { presentVc_ = std::move(v); }
    bool activityIdentify() const { return activityIdentify_; }
    void setActivityIdentify(bool v) { activityIdentify_ = v; }
    const std::optional<std::string>& payMoney() const { return payMoney_; }
    void setPayMoney(std::optional<std::string> v) { payMoney_ = std::move(v); }
    const std::optional<std::string>& payOrderUUID() const { return payOrderUUID_; }
    void setPayOrderUUID(std::optional<std::string> v) { payOrderUUID_ = std::move(v); }
    const std::optional<std::string>& cacheOrderInfo() const { return cacheOrderInfo_; }
    void setCacheOrderInfo(std::optional<std::string> v) { cacheOrderInfo_ = std::move(v); }
    long cacheCashierType() const { return cacheCashierType_; }
    void setCacheCashierType(long v) { cacheCashierType_ = v; }
    bool isFirstQuikpay() const { return isFirstQuikpay_; }
    void setIsFirstQuikpay(bool v) { isFirstQuikpay_ = v; }
    const std::optional<std::string>& simPassMode() const { return simPassMode_; }
    void setSimPassMode(std::optional<std::string> v) { simPassMode_ = std::move(v); }
    bool isNeedcompleteUserInfoSwitch() const { return isNeedcompleteUserInfoSwitch_; }
    void setIsNeedcompleteUserInfoSwitch(bool v) { isNeedcompleteUserInfoSwitch_ = v; }
    bool isBindSmsSwitch() const { return isBindSmsSwitch_; }
    void setIsBindSmsSwitch(bool v) { isBindSmsSwitch_ = v; }
    bool isCanBindQavUser() const { return isCanBindQavUser_; }
    void setIsCanBindQavUser(bool v) { isCanBindQavUser_ = v; }
    bool isOpenInatallMentCoupon() const { return isOpenInatallMentCoupon_; }
    void setIsOpenInatallMentCoupon(bool v) { isOpenInatallMentCoupon_ = v; }
    // The container of the current cashier popup.
    const std::shared_ptr<platform::ui::ViewController>& globalContainerController() const
    {
        return globalContainerController_;
    }
    void setGlobalContainerController(std::shared_ptr<platform::ui::ViewController> v)
    {
        globalContainerController_ = std::move(v);
    }

    // Derived from the cashier data; "" (or empty, NO) without it.
    std::string orderInfo_totalFee() const;
    std::string orderInfo_payOrderId() const;
    std::string orderInfo_tradeOrderId() const;
    std::string orderInfo_orderType() const;
    std::vector<platform::Value> orderInfo_merchantOrderIds() const;
    bool userInfo_isActivate() const;
    bool userInfo_isVisitorAccount() const;
    std::string userInfo_userName() const;
    // Whether the half-screen cashier can open at once. Its walk to the checked mode clears the mark of
    // a checked instalment mode without instalment support, for any account.
    bool isShowCashierDesk();
    long cashierDeskOffSetTop() const;

    // Usable modes first, each group in its former order.
    void groupPaymodeByAvailable();
    // Checks the first usable mode when none is checked; answers the checked mode's final amount (fen).
    long long filterDefaultAndUsablePaymode();
    // Rewrites the security record's isReqPaymentPwd for an amount in fen; answers it.
    bool checkIsReqPaymentPwd(long long amount);
    bool isNeedShowRegistiView() const;
    bool hasUsefulPayMethod() const;
    std::shared_ptr<WQMPayModeStamp> searchInstallPayModeStamp() const;
    // Ignores the null markers and the empty text.
    void updatePayOrderIdWith(const platform::Value& payOrderId);

    // The end of a 2.0 order: the order fields are cleared; clientKey, isAccountThrough, selectIndex and
    // presentVc stay until the next order.
    void clearOrder();
    // Everything back to the start (tests).
    void resetForTesting();

    // Tag 1114: any button opens the wallet's App Store page.
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;
    // The App Store page of the wallet ("itms-apps://itunes.apple.com/app/id<App Store id>").
    static std::string appStoreURL();

    WQDataCenter() = default;

private:
    std::weak_ptr<VAZUdoVADDelegate> delegate_;
    std::string clientKey_;
    bool isAccountThrough_ = false;
    std::shared_ptr<WQMCashierInitModel> cashierInitModel_;
    long selectIndex_ = 0;
    std::optional<std::string> signQuickPay_retainPhoneNum_;
    std::optional<std::string> bingdingPhoneNum_;
    std::optional<std::string> smsCode_;
    std::optional<std::string> authPk_;
    std::shared_ptr<platform::ui::ViewController> presentVc_;
    bool activityIdentify_ = false;
    std::optional<std::string> payMoney_;
    std::optional<std::string> payOrderUUID_;
    std::optional<std::string> cacheOrderInfo_;
    long cacheCashierType_ = 0;
    bool isFirstQuikpay_ = false;
    std::optional<std::string> simPassMode_;
    bool isNeedcompleteUserInfoSwitch_ = false;
    bool isBindSmsSwitch_ = false;
    bool isCanBindQavUser_ = false;
    bool isOpenInatallMentCoupon_ = false;
    std::shared_ptr<platform::ui::ViewController> globalContainerController_;
};
