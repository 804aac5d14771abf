#pragma once

#include "Platform/Foundation/Value.h"

#include "Src/Transfer/Model/KVTransferRiskControlService.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class KVBillDetailInfoDTO;

class KVTransferRepayOrderServiceDelegate {
public:
    virtual ~KVTransferRepayOrderServiceDelegate() = default;
    virtual void transferRepayOrderWithResult(bool result, const std::optional<platform::Value>& orderInfoDic,
        const std::optional<std::string>& errorCode)
        = 0;
};

// The re-issue of an unpaid transfer to a bank card: "transfer_repay_order" answers the order text for
// the cashier and the outer order number (`outOrderNo`, `orderInfo`). The transfers feature may take
// this class over with its other operations.
class KVTransferRepayOrderService {
public:
    static constexpr const char* kPath = "transferService/transfer.do";
    static constexpr const char* kAccountPath = "transferService/repayMemtransOrderNew.do";
    std::weak_ptr<KVTransferRepayOrderServiceDelegate> delegate;
    void transferRepayOrderRequest(const std::string& orderNo);
    // An unpaid transfer to a wallet account: "0000" hands `responseData` as `orderInfo`.
    void transferAccountRepayOrderRequest(const std::string& orderNo);
};

// Issues an unpaid order of a bill again by its bill mode (1 a top-up, 2 a card repayment, 3 and 4 a card
// transfer, 5 an account transfer after the account risk check whose refusal code reaches the failure, 6
// a campus card, 7 a life payment; 2 and 6 through their features' hooks, KVBillKindHooks) and answers
// once, on the main thread,
// with the dictionary whose "orderInfo" goes to the cashier, or a code and a message. Kinds whose re-issue is
// not here answer the busy message.
class KVBillDetailRepayService : public KVTransferRepayOrderServiceDelegate,
                                 public KVTransferRiskControlDelegate,
                                 public std::enable_shared_from_this<KVBillDetailRepayService> {
public:
    static constexpr const char* kBusyMessage = "抱歉，服务器忙，请稍后重试。";
    using Success = std::function<void(const platform::Value&)>;
    using Failure = std::function<void(const std::string& code, const std::string& message)>;

    static std::shared_ptr<KVBillDetailRepayService> create();
    void sendRepayReauestWithBillType(long billMode, const std::shared_ptr<KVBillDetailInfoDTO>& billRepayDTO,
        Success success, Failure failure);

    void transferRepayOrderWithResult(bool result, const std::optional<platform::Value>& orderInfoDic,
        const std::optional<std::string>& errorCode) override;
    void transferRiskControlWithResult(bool result, const std::optional<std::string>& message) override;
    void transferRiskControlWithResultOverLimit(bool result, const std::optional<std::string>& message,
        const std::optional<std::string>& overLimitCode) override;

private:
    KVBillDetailRepayService() = default;
    void finish(std::optional<platform::Value> info, const std::string& code, const std::string& message);

    std::unique_ptr<KVTransferRepayOrderService> transferRepayOrderService_;
    std::unique_ptr<KVTransferRiskControlService> transferRiskControlService_;
    std::string accountOrderNo_;
    Success success_;
    Failure failure_;
};
