#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVTansferAccountDTO;

class KVTransferBalanceInfoServiceDelegate {
public:
    virtual ~KVTransferBalanceInfoServiceDelegate() = default;
    virtual void transferBalanceInfoWithResult(bool result,
        const std::optional<std::vector<std::shared_ptr<KVTansferAccountDTO>>>& contactArr,
        const std::optional<std::string>& errorCode)
        = 0;
};

// The wallet accounts the signed-in user has transferred to ("contantQuery" on
// "transferService/contantQuery.do", data "userNo=<the session's account>"). Only "ResponseCode"
// "0000" is a success; every request answers its delegate once, while it exists.
class KVTransferBalanceInfoService {
public:
    static constexpr const char* kPath = "transferService/contantQuery.do";
    std::weak_ptr<KVTransferBalanceInfoServiceDelegate> delegate;
    void transferBalanceInfoRequest();
    // The contacts of a successful reply's "responseData", in its order.
    static std::vector<std::shared_ptr<KVTansferAccountDTO>> parse(const platform::Value& reply);
};
