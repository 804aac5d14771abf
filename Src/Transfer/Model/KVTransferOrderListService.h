#pragma once

#include <memory>
#include <optional>
#include <string>

class KVTransferOrderListServiceDelegate {
public:
    virtual ~KVTransferOrderListServiceDelegate() = default;
    virtual void transferQueryOrderCompletionWithRequest(
        bool result, const std::optional<std::string>& errorCode)
    {
        (void)result, (void)errorCode;
    }
};

class KVTransferHistoryOrderCountDelegate {
public:
    virtual ~KVTransferHistoryOrderCountDelegate() = default;
    virtual void transferQueryOrderCountCompletionWithRequest(
        bool result, const std::optional<std::string>& errorCode)
    {
        (void)result, (void)errorCode;
    }
};

// The months of the transfers between the user and one wallet account, over the last twelve months,
// read into the shared account history.
class KVTransferHistoryOrderCountQueryService {
public:
    static constexpr const char* kPath = "transferService/historyOrderCountQuery.do";
    std::weak_ptr<KVTransferHistoryOrderCountDelegate> delegate;
    void transferHistoryOrderCountQueryRequest(const std::string& contactUserNo);
};

// One page of those orders (20 a page) into the shared account history, or a flat page of one card's
// orders into the shared card records. Remembers the page of its latest request.
class KVTransferOrderListService {
public:
    static constexpr const char* kAccountPath = "transferService/historyOrderDetailQuery.do";
    static constexpr const char* kCardPath = "transferService/transfer.do";
    std::weak_ptr<KVTransferOrderListServiceDelegate> delegate;
    long long currentPage() const { return currentPage_; }
    void transferQueryAccountOrderRequest(const std::string& contactUserNo, long long currentPage);
    void transferQueryOrderRequest(const std::string& cardNo, const std::string& timeType,
        long long currentPage, const std::string& status);

private:
    long long currentPage_ = 0;
};
