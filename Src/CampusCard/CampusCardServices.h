#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CampusCardInforDTO;
struct CampusCardCityGroup;

// The "k=v" texts of the campus card operations, from one typed list of fields in their order. A
// value holding "&", "=", "%", "#" or a control character would change what the back end reads, so
// such a value refuses the request (with the field's name), and nothing is sent; valid values go
// unchanged. The whole text is then percent-encoded where the operation says so.
class CampusCardPairs {
public:
    CampusCardPairs& add(std::string key, std::string value);
    // The joined text, or nothing with the refusing field in `refused`.
    std::optional<std::string> text(std::string* refused = nullptr) const;
    static constexpr const char* kRefusedMessage = "输入的信息含有不支持的字符";

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};

// Operation applyOrder: the application of a recharge, its amount in whole yuan (sent as fen). The
// success block runs on the main queue after the reply callback has returned.
class ApplicationForASingleService {
public:
    using Success = std::function<void(const platform::Value& reply)>;
    using Failure = std::function<void(long code, const std::string& message)>;
    static void beginApplicationForASingleRequestWith(const std::string& cardNo, const std::string& studentNo,
        const std::string& studentName, const std::string& schoolId, const std::string& rechargeAmount,
        const std::string& rechargeType, const std::string& userNo, const std::string& mobileNo,
        const std::string& channel, const std::string& clientVersion, Success success, Failure failure);
};

class CampusCardRechargeServiceDelegate {
public:
    virtual ~CampusCardRechargeServiceDelegate() = default;
    virtual void campusCardRechargeWithResult(bool result, const std::optional<std::string>& errorCode,
        const std::optional<std::string>& errorMsg, const std::optional<std::string>& orderInfoStr)
        = 0;
};

// Operation create_recharge_order: the payable order of an applied recharge ("orderInfo" for the
// payment component; the outer order number goes to the monitoring records).
class CampusCardRechargeService {
public:
    static constexpr const char* kProductCode = "091034";
    void setDelegate(std::weak_ptr<CampusCardRechargeServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginSendRequestWithInforDTO(const CampusCardInforDTO& record);

private:
    std::weak_ptr<CampusCardRechargeServiceDelegate> delegate_;
};

class CampusCardRePayServiceDelegate {
public:
    virtual ~CampusCardRePayServiceDelegate() = default;
    virtual void campusCardRePayWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& orderInfoStr)
        = 0;
};

// Operation repay: the order string of an unpaid recharge order, to pay it again (the bills' pay-again).
class CampusCardRePayService {
public:
    void setDelegate(std::weak_ptr<CampusCardRePayServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginSendRequestWithOrderId(const std::string& orderNo);

private:
    std::weak_ptr<CampusCardRePayServiceDelegate> delegate_;
};

class KVBillDetailDTO;

class CampusCardOrderDetailServiceDelegate {
public:
    virtual ~CampusCardOrderDetailServiceDelegate() = default;
    virtual void campusCardOrderDetailWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::shared_ptr<KVBillDetailDTO>& orderDetailDTO)
        = 0;
};

// Operation query_order_detail: the bill detail of one order.
class CampusCardOrderDetailService {
public:
    void setDelegate(std::weak_ptr<CampusCardOrderDetailServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginSendRequestWithOrderId(const std::string& orderNo);

private:
    std::weak_ptr<CampusCardOrderDetailServiceDelegate> delegate_;
};

class CampusCardOrderListServiceDelegate {
public:
    virtual ~CampusCardOrderListServiceDelegate() = default;
    // The third argument carries the message text.
    virtual void campusCardOrderListWithResult(
        bool result, const platform::Value& backDto, const std::optional<std::string>& message)
        = 0;
};

// Operation qry_user_info: one page of the recharge orders of the last 90 days.
class CampusCardOrderListService {
public:
    void setDelegate(std::weak_ptr<CampusCardOrderListServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginSendRequestWithCurrentpage(long pageSize, long currentPage);

private:
    std::weak_ptr<CampusCardOrderListServiceDelegate> delegate_;
};

class CampusCardAreaAndSchoolServiceDelegate {
public:
    virtual ~CampusCardAreaAndSchoolServiceDelegate() = default;
    virtual void campusCardAreaAndSchoolWithResult(bool result, const std::optional<std::string>& errorMsg,
        const std::vector<CampusCardCityGroup>& cityList)
        = 0;
};

// Operation area_and_school: the cities with their schools, grouped by initial.
class CampusCardAreaAndSchoolService {
public:
    void setDelegate(std::weak_ptr<CampusCardAreaAndSchoolServiceDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void beginSendRequestWithMemberId(const std::string& memberId);

private:
    std::weak_ptr<CampusCardAreaAndSchoolServiceDelegate> delegate_;
};

class CampusCardServiceDelegate {
public:
    virtual ~CampusCardServiceDelegate() = default;
    virtual void netWorkCallBackWidthResult(bool result, const std::optional<std::string>& errorMsg,
        const platform::Value& responseObject, int cmdCode)
    {
        (void)result, (void)errorMsg, (void)responseObject, (void)cmdCode;
    }
};

// Operations history_card (command 0: the card accounts recharged before) and school_balance
// (command 1: one card's balance), POST with the pairs of the given fields, percent-encoded.
class CampusCardNetWorkService {
public:
    static constexpr int kHistoryCard = 0;
    static constexpr int kSchoolBalance = 1;
    void setDelegate(std::weak_ptr<CampusCardServiceDelegate> delegate) { delegate_ = std::move(delegate); }
    // The fields in their order: {"userNo"}; {"cardNo", "studentNo", "userNo", "studentName", "schoolId"}.
    void queryHistoryCardInfoWithParams(const std::vector<std::pair<std::string, std::string>>& params);
    void queryBalanceInfoWithParams(const std::vector<std::pair<std::string, std::string>>& params);

private:
    void send(const char* path, const char* service, int cmdCode,
        const std::vector<std::pair<std::string, std::string>>& params);
    std::weak_ptr<CampusCardServiceDelegate> delegate_;
};

class CampusAreaItemDataSource;

// Operation getappPicView: the switch states of the campus zone's items, in plain parameters.
class CampusAreaIconImageService {
public:
    using Success = std::function<void(const std::shared_ptr<CampusAreaItemDataSource>& items)>;
    using Failure = std::function<void(const std::optional<std::string>& code, const std::string& message)>;
    static void sendGetCampusAreaIconImageRequsetWithSuccess(Success success, Failure failure);
};

// The back end's address of a campus card operation path (under "/ridozaze/").
std::string campusCardOperationURL(const std::string& path);
