#pragma once

#include "Platform/Foundation/Value.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The repayment services: plain objects a page makes, gives itself as weak delegate and asks. Each
// request reports once, on the main queue, and only while the delegate lives.

class KVCCRProductConfigServiceDelegate {
public:
    virtual ~KVCCRProductConfigServiceDelegate() = default;
    virtual void repaymentProductConfigWithResult(
        bool result, const std::shared_ptr<KVCCRConfigDTO>& data, const std::optional<std::string>& errorMsg)
        = 0;
};

class KVCCRProductConfigService {
public:
    std::weak_ptr<KVCCRProductConfigServiceDelegate> delegate;
    void repaymentProductConfigRequset(const std::optional<std::string>& productId);

    // The bank's SMS template: (YES, none, the three texts) or (NO, `responseMsg`, none); a transport
    // failure goes to `failure`.
    using TemplateSuccess = std::function<void(bool result, const std::optional<std::string>& message,
        const std::optional<platform::Value>& dictionary)>;
    using TemplateFailure = std::function<void(long code, const std::string& message)>;
    static void requestSMSTemplate(
        const std::optional<std::string>& bankCode, TemplateSuccess success, TemplateFailure failure);
};

class KVCCRFeeServiceDelegate {
public:
    virtual ~KVCCRFeeServiceDelegate() = default;
    virtual void repaymentCalculateFeeWithResult(
        bool result, const std::optional<std::string>& repayFee, const std::optional<std::string>& errorCode)
        = 0;
};

class KVCCRFeeService {
public:
    std::weak_ptr<KVCCRFeeServiceDelegate> delegate;
    void repaymentCalculateFeeRequset(const std::string& repayAmount, const std::string& productId);
};

class RepayRiskControlDelegate {
public:
    virtual ~RepayRiskControlDelegate() = default;
    virtual void repayRiskControlWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& overLimitCode)
        = 0;
};

class KVRepayRiskControlService {
public:
    std::weak_ptr<RepayRiskControlDelegate> delegate;
    void repayRiskControlRequest(const std::string& receiverAccountNo, const std::string& payAmount);
};

class RepayCreateOrderDelegate {
public:
    virtual ~RepayCreateOrderDelegate() = default;
    virtual void repayCreateOrderWithReuslt(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVRepayCreateOrderDTO>& dto, const std::optional<std::string>& overLimitCode)
        = 0;
};

class KVRepayCreateOrderService {
public:
    std::weak_ptr<RepayCreateOrderDelegate> delegate;
    void repayCreateOrderRequest(const std::string& remindId, const std::string& productId,
        const std::string& cardNo, const std::string& cardHolderName, const std::string& repayAmount,
        const std::string& remindDay);
};

class KVMyCreditCardServiceDelegate {
public:
    virtual ~KVMyCreditCardServiceDelegate() = default;
    virtual void repaymentMyCreditCardWithResult(
        bool result, const std::optional<platform::Value>& data, const std::optional<std::string>& errorCode)
        = 0;
};

class KVMyCreditCardService {
public:
    std::weak_ptr<KVMyCreditCardServiceDelegate> delegate;
    void repaymentMyCreditCardRequest();
    void parseRepaymentMyCreditCardInfo(const platform::Value& reply);
};

class KVCCRAddOrModifyServiceDelegate {
public:
    virtual ~KVCCRAddOrModifyServiceDelegate() = default;
    virtual void repaymentAddOrModifyWithResult(bool result, const std::optional<std::string>& errorMsg) = 0;
};

class KVCCRAddOrModifyService {
public:
    std::weak_ptr<KVCCRAddOrModifyServiceDelegate> delegate;
    void repaymentAddOrModifyRequest(const std::optional<std::string>& remindId,
        const std::optional<std::string>& cardNo, const std::optional<std::string>& cardHolderName,
        const std::optional<std::string>& remindDay, const std::optional<std::string>& bankName,
        const std::optional<std::string>& bankCode, const std::optional<std::string>& productId,
        const std::optional<std::string>& isDelete);
};

class KVRepayQueryOrderBySingleServiceDelegate {
public:
    virtual ~KVRepayQueryOrderBySingleServiceDelegate() = default;
    virtual void repayQueryOrderBySingleWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVBillDetailDTO>& detailInfoDTO)
        = 0;
};

class KVRepayQueryOrderBySingleService {
public:
    std::weak_ptr<KVRepayQueryOrderBySingleServiceDelegate> delegate;
    void repayQueryOrderBySingleRequest(const std::string& orderNo);
};

class KVRepayTwiceOrderServiceDelegate {
public:
    virtual ~KVRepayTwiceOrderServiceDelegate() = default;
    virtual void repayTwiceOrderInfoWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVRepayTwiceOrderDTO>& dto)
        = 0;
};

class KVRepayTwiceOrderService {
public:
    std::weak_ptr<KVRepayTwiceOrderServiceDelegate> delegate;
    void repayTwiceOrderRequset(const std::string& orderNo);
};

class KVCCROrderStatusServiceDelegate {
public:
    virtual ~KVCCROrderStatusServiceDelegate() = default;
    virtual void repaymentOrderStatusWithResult(
        bool result, int payType, const std::optional<std::string>& errorMsg)
        = 0;
};

class KVCCROrderStatusService {
public:
    std::weak_ptr<KVCCROrderStatusServiceDelegate> delegate;
    void repaymentOrderStatusRequest(const std::optional<std::string>& outOrderNo);
    // 1 balance and bank channel, 2 the channel alone, else 0.
    static int parseTransferConfig(const platform::Value& response);
};
