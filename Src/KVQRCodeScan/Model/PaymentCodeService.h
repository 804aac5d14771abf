#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What an unpaid-order reply hands over: the order's status ("W" waiting for the cashier, "S" paid),
// and, for a paid one only, the discount and coupon kind it earned.
struct PaymentCodeCoupon {
    std::optional<std::string> status;
    std::optional<std::string> discountAmount;
    std::optional<std::string> couponType;
};

// The payment-code page's side of the service. Every method is optional (default: nothing).
class PaymentCodeServiceServiceDelegate {
public:
    virtual ~PaymentCodeServiceServiceDelegate() = default;
    virtual void getPaymentCodeWithResult(
        bool result, const platform::Value& data, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)data, (void)errorMsg;
    }
    virtual void getPaymentAuthInfoWithResult(
        bool result, const platform::Value& data, const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)data, (void)errorMsg;
    }
    virtual void queryNoPayOrderWithResult(bool result,
        const std::optional<std::vector<std::string>>& merchantOrderIdList,
        const std::optional<std::string>& payAuthed, const std::shared_ptr<PaymentCodeCoupon>& couponDetail,
        const std::optional<std::string>& errorMsg)
    {
        (void)result, (void)merchantOrderIdList, (void)payAuthed, (void)couponDetail, (void)errorMsg;
    }
};

// The back end's payment-code operations: the switch state and switching (class operations with
// blocks, for the pay container), the online code with the device's offline authorisation, the
// authorisation query and the unpaid-order query (to a weak delegate, for the page). The
// authorisation a code reply grants is kept in the encrypted keychain under the wallet account number
// and never logged. Main thread; replies arrive on the main queue.
class PaymentCodeService : public std::enable_shared_from_this<PaymentCodeService> {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;

    static constexpr const char* kQuerySettingPath = "payqrcode/queryPaymentSetting.do";
    static constexpr const char* kSettingPath = "payqrcode/userSettingPayment.do";
    static constexpr const char* kOnlineCodePath = "payqrcode/createOnlinePayQrcode.do";
    static constexpr const char* kAuthInfoPath = "payqrcode/queryAuthInfo.do";
    static constexpr const char* kNoPayOrderPath = "paymentOrder/queryNoPayOrder.do";
    // The keychain service of the stored authorisation; the item's account is the wallet account.
    static constexpr const char* kAuthorisationService = "KVPaymentCodeAuthorisation";

    static std::shared_ptr<PaymentCodeService> create();

    static void getPaymentCodeSwitchStateService(Success success, Failure failure);
    // `password` in its wire form; the caller clears its own copy after the call.
    static void setPaymentCodeSwitchStateService(
        const std::string& state, const std::string& password, Success success, Failure failure);

    void getPaymentCodeFromService();
    void getPaymentAuthInfoService();
    void queryNoPayOrderService();

    std::shared_ptr<PaymentCodeServiceServiceDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<PaymentCodeServiceServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }

    // The stored authorisation of an account (empty account: none).
    static std::optional<std::string> storedAuthorisation(const std::string& accountNo);
    static bool storeAuthorisation(const std::string& accountNo, const std::string& authorisation);
    static void deleteAuthorisation(const std::string& accountNo);

    // The full address of an operation path under the back end's "/ridozaze/".
    static std::string operationURL(const std::string& path);

private:
    PaymentCodeService() = default;
    std::weak_ptr<PaymentCodeServiceServiceDelegate> delegate_;
};
