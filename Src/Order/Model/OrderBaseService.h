#pragma once

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <functional>
#include <string>

// The paging result of one bill page: a page number (the requested page after a full page, the one
// before it after a short or empty one), the number of pages and the page size.
struct KVPageInfo {
    std::int64_t page = 0;
    std::int64_t pages = 0;
    std::int64_t pageSize = 0;
    bool operator==(const KVPageInfo&) const = default;
};

// One page of the signed-in user's bills of one bill-list type, into the shared OrderBaseManagerDTO.
// Every block runs on the main thread, once.
class OrderBaseService {
public:
    static constexpr const char* kPath = "tradeOrderForNew/queryTradeOrderListWithoutCount.do";
    static constexpr const char* kService = "queryTradeOrderListForNew";
    static constexpr std::int64_t kPageSize = 20;
    static constexpr const char* kBusyMessage = "系统繁忙，请稍后再试";

    using Success = std::function<void(const KVPageInfo&)>;
    using Failure = std::function<void(const std::string& code, const std::string& message)>;

    // `billListType` 0-8 (the type, not the order mode); `page` from 1.
    static void requestBillListWithOrderMode(
        std::int64_t billListType, std::int64_t page, Success success, Failure failure);
    // The rows of one page of groups: the sum of every group's "list" count.
    static std::size_t countDataFromDicArr(const platform::Value& groups);
    // What a reply does to the store and answers; public so the paging rule can be checked alone.
    static void handleReply(const platform::Value& reply, std::int64_t billListType, std::int64_t page,
        const Success& success, const Failure& failure);
    // The back end's base address (https, as configured) with "/ridozaze/" and the path.
    static std::string operationURL(const std::string& path);
};

// The bill kinds the filter offers, into the shared OrderItemDataSource; the list is parsed off the
// main thread and swapped in on it before success runs. Blocks may be empty.
class OrderItemDataSource;
class OrderSelectItemService {
public:
    static constexpr const char* kPath = "tradeOrderForNew/queryTradeOrderTypeList.do";
    static void getOrderItemRequset(std::function<void(OrderItemDataSource&)> success,
        std::function<void(const std::string& code, const std::string& message)> failure);
};
