#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>
#include <string>

// One order of a card's repayment history page; each field the reply's value unchanged (empty at
// creation, absent when the reply lacks its key). The amount comes under "payAmount".
class KVCCRHistoryOrderInfoDTO : public CommonDTO {
public:
    std::optional<std::string> orderNo = std::string();
    std::optional<std::string> bankName = std::string();
    std::optional<std::string> bankCode = std::string();
    std::optional<std::string> cardHolderName = std::string();
    std::optional<std::string> repayAmount = std::string();
    std::optional<std::string> createdTime = std::string();
    std::optional<std::string> orderUserStatusCN = std::string();
    std::optional<std::string> cardNo = std::string();
    std::optional<std::string> orderStatus = std::string();

    void encodeFromDictionary(const platform::Value& dictionary) override;
    // The first seven characters of the creation time ("2016-03"); empty for an empty time.
    std::string monthKey() const;
};
