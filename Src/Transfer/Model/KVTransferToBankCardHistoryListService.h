#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <optional>
#include <string>

// The two operations of transfer-to-card records: one card's orders a page at a time, and one order's
// detail. Class methods only; each answers once, on the main thread.
class KVTransferToBankCardHistoryListService {
public:
    static constexpr const char* kListPath = "transferService/transfer.do";
    static constexpr const char* kDetailPath = "transferService/transferToCardDetail.do";
    static constexpr const char* kListRefusal = "服务器偷懒，账单没刷出来";
    static constexpr long kPageSize = 20;
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(const std::string& code, const std::string& message)>;

    static void queryBankCardOrderList(const std::string& cardNo, const std::string& timeType,
        long currentPage, const std::string& status, Success success, Failure failure);
    static void transferOrderDetailInfoRequest(const std::string& orderNo, Success success, Failure failure);
    // The "k=v" text of a page request, in its order; nothing when the card is not digits or a text
    // would add or change a pair.
    static std::optional<std::string> listData(
        const std::string& cardNo, const std::string& timeType, long currentPage, const std::string& status);
};
