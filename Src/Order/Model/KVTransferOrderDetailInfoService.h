#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class KVBillDetailDTO;

class KVTransferOrderDetailInfoServiceDelegate {
public:
    virtual ~KVTransferOrderDetailInfoServiceDelegate() = default;
    // The third value is the message of a failure, though named a code.
    virtual void transferOrderDetailInfoCompletionWithRequest(bool result,
        const std::shared_ptr<KVBillDetailDTO>& detailInfoDTO, const std::optional<std::string>& errorCode)
    {
        (void)result, (void)detailInfoDTO, (void)errorCode;
    }
};

// The bill detail of a transfer: the card query (bill modes 3 and 4) and the account query (5), each
// answering its weak delegate once on the main thread.
class KVTransferOrderDetailInfoService {
public:
    static constexpr const char* kCardPath = "transferService/transferToCardDetail.do";
    static constexpr const char* kAccountPath = "transferService/orderDetailQuery.do";
    static constexpr const char* kBusyMessage = "抱歉，服务器忙，请稍后重试。";

    std::weak_ptr<KVTransferOrderDetailInfoServiceDelegate> delegate;

    void transferOrderNewDetailInfoRequest(const std::string& orderNo);
    void transferAccountOrderDetailInfoRequest(const std::string& orderNo, const std::string& accountNO);

private:
    void send(const char* path, const char* service, const platform::Value& fields, bool account);
};

// The builders of a transfer's detail, pure: a reply record in, a detail out.
class KVTransferOrderDetailInfoBaseDTO {
public:
    static std::shared_ptr<KVBillDetailDTO> encodeTransferDataFromDictionary(const platform::Value& record);
    // `sessionAccountNo`: the signed-in user's wallet account, which tells an incoming transfer.
    static std::shared_ptr<KVBillDetailDTO> encodeAccountInfoFromDictionary(
        const platform::Value& record, const std::string& sessionAccountNo);
    // The statuses of the two kinds of transfer.
    static std::string cardStatusName(const std::string& code);
    static std::string accountStatusName(const std::string& code);
};
