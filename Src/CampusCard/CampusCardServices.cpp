#include "Src/CampusCard/CampusCardServices.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/CampusCard/Model/CampusCardRecords.h"
#include "Src/CreditCardRepayment/Model/KVCCRReplyDTOs.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cstdlib>

using platform::Value;

namespace {

constexpr const char* kCampusBusy = "抱歉，服务器忙，请稍后重试。";

std::string campusAccountNo()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user ? user->qavAccoutNO() : std::string();
}

std::string campusCustNum()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    return user && user->custNum() ? *user->custNum() : std::string();
}

std::string campusSealed(const std::string& text, bool encoded)
{
    const auto cipher = KVPBEUtil::pbeEncodeString(encoded ? URLEncoding(text) : text);
    return cipher ? *cipher : std::string();
}

bool campusNullLike(const Value& value)
{
    if (value.isNull())
        return true;
    return value.isString() && (value.string() == "null" || value.string() == "(null)");
}

// The fen of a whole-yuan text; empty for anything that is not a whole number.
std::string campusFenOfYuan(const std::string& yuan)
{
    if (yuan.empty() || yuan.size() > 9)
        return {};
    for (char c : yuan)
        if (c < '0' || c > '9')
            return {};
    return std::to_string(std::stoll(yuan) * 100);
}

} // namespace

CampusCardPairs& CampusCardPairs::add(std::string key, std::string value)
{
    fields_.emplace_back(std::move(key), std::move(value));
    return *this;
}

std::optional<std::string> CampusCardPairs::text(std::string* refused) const
{
    std::string joined;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const auto& [key, value] = fields_[i];
        for (unsigned char c : value) {
            if (c == '&' || c == '=' || c == '%' || c == '#' || c < 0x20 || c == 0x7F) {
                if (refused)
                    *refused = key;
                return std::nullopt;
            }
        }
        if (i > 0)
            joined += "&";
        joined += key + "=" + value;
    }
    return joined;
}

std::string campusCardOperationURL(const std::string& path)
{
    return KVHttpClientSettings::backEndOperationURL(path);
}

void ApplicationForASingleService::beginApplicationForASingleRequestWith(const std::string& cardNo,
    const std::string& studentNo, const std::string& studentName, const std::string& schoolId,
    const std::string& rechargeAmount, const std::string& rechargeType, const std::string& userNo,
    const std::string& mobileNo, const std::string& channel, const std::string& clientVersion,
    Success success, Failure failure)
{
    CampusCardPairs pairs;
    pairs.add("cardNo", cardNo)
        .add("studentNo", studentNo)
        .add("studentName", studentName)
        .add("schoolId", schoolId)
        .add("rechargeAmount", rechargeAmount + "00")
        .add("rechargeType", rechargeType)
        .add("userNo", userNo)
        .add("mobileNo", mobileNo)
        .add("channel", channel)
        .add("clientVersion", clientVersion);
    const auto text = pairs.text();
    if (!text) {
        if (failure)
            failure(0, CampusCardPairs::kRefusedMessage);
        return;
    }
    KVHttpClient::sendRequest(
        campusCardOperationURL("schoolcard/applyOrder.do"), "POST",
        Value::dictionary({ { "service", "applyOrder" }, { "data", campusSealed(*text, true) } }),
        [success, failure](const Value& reply) {
            const std::string code = campusCardText(reply, "ResponseCode");
            if (code == "0000") {
                // After the reply callback has returned, through the global queue.
                platform::DispatchQueue::global().async([success, reply] {
                    platform::DispatchQueue::main().async([success, reply] {
                        if (success)
                            success(reply);
                    });
                });
                return;
            }
            if (failure)
                failure(std::strtol(code.c_str(), nullptr, 10), campusCardText(reply, "ResponseMsg"));
        },
        [failure](long code, const std::string& message) {
            if (failure)
                failure(code, message);
        });
}

void CampusCardRechargeService::beginSendRequestWithInforDTO(const CampusCardInforDTO& record)
{
    std::weak_ptr<CampusCardRechargeServiceDelegate> weak = delegate_;
    auto report = [weak](bool result, std::optional<std::string> code, std::optional<std::string> message,
                      std::optional<std::string> orderInfo) {
        if (auto delegate = weak.lock())
            delegate->campusCardRechargeWithResult(result, code, message, orderInfo);
    };
    CampusCardPairs pairs;
    pairs.add("applySerial", record.applySerial)
        .add("providerOrderId", record.providerOrderId)
        .add("cardNo", record.cardId)
        .add("studentNo", record.cardId)
        .add("studentName", record.name)
        .add("schoolId", record.schoolId)
        .add("rechargeAmount", campusFenOfYuan(record.cardAmount))
        .add("userNo", campusAccountNo())
        .add("mobileNo", record.mobileNo)
        .add("schoolCode", record.schoolCode)
        .add("channel", "0101")
        .add("promotionId", record.promotionId)
        .add("discountAmount", record.discountAmount)
        .add("rechargeType", "40")
        .add("terminalId", "12")
        .add("clientVersion", "2");
    const auto text = pairs.text();
    if (!text) {
        report(false, std::nullopt, std::string(CampusCardPairs::kRefusedMessage), std::nullopt);
        return;
    }
    KVHttpClient::sendRequest(
        campusCardOperationURL("schoolcard/createRechargeOrderNew.do"), "GET",
        Value::dictionary({ { "service", "create_recharge_order" }, { "data", campusSealed(*text, true) } }),
        [report](const Value& reply) {
            const std::string code = campusCardText(reply, "ResponseCode");
            if (code != "0000") {
                report(false, code, campusCardText(reply, "ResponseMsg"), std::nullopt);
                return;
            }
            const Value& outOrderNo = reply["outOrderNo"];
            if (!campusNullLike(outOrderNo) && outOrderNo.isString())
                VQXIOSKVDataCollection::OrderNumCollection(outOrderNo.string(), kProductCode);
            report(true, std::nullopt, std::nullopt, campusCardText(reply, "orderInfo"));
        },
        [report](long, const std::string& message) { report(false, std::nullopt, message, std::nullopt); });
}

void CampusCardRePayService::beginSendRequestWithOrderId(const std::string& orderNo)
{
    std::weak_ptr<CampusCardRePayServiceDelegate> weak = delegate_;
    auto report
        = [weak](bool result, std::optional<std::string> message, std::optional<std::string> orderInfo) {
              if (auto delegate = weak.lock())
                  delegate->campusCardRePayWithResult(result, message, orderInfo);
          };
    CampusCardPairs pairs;
    pairs.add("userNo", campusAccountNo()).add("orderNo", orderNo).add("terminalId", "12");
    const auto text = pairs.text();
    if (!text) {
        report(false, std::string(CampusCardPairs::kRefusedMessage), std::nullopt);
        return;
    }
    KVHttpClient::sendRequest(
        campusCardOperationURL("schoolcard/rePayNew.do"), "GET",
        Value::dictionary({ { "service", "repay" }, { "data", campusSealed(*text, false) } }),
        [report](const Value& reply) {
            const std::string code = campusCardText(reply, "ResponseCode");
            if (code != "0000") {
                report(false,
                    code == "F" ? campusCardText(reply, "error") : campusCardText(reply, "ResponseMsg"),
                    std::nullopt);
                return;
            }
            const Value& data = reply["responseData"];
            const Value& outOrderNo = data["outOrderNo"];
            if (outOrderNo.isString() && !campusNullLike(outOrderNo))
                VQXIOSKVDataCollection::OrderNumCollection(
                    outOrderNo.string(), CampusCardRechargeService::kProductCode);
            report(true, std::nullopt, campusCardText(data, "orderInfo"));
        },
        [report](long, const std::string& message) { report(false, message, std::nullopt); });
}

void CampusCardAreaAndSchoolService::beginSendRequestWithMemberId(const std::string&)
{
    std::weak_ptr<CampusCardAreaAndSchoolServiceDelegate> weak = delegate_;
    auto report
        = [weak](bool result, std::optional<std::string> message, std::vector<CampusCardCityGroup> groups) {
              if (auto delegate = weak.lock())
                  delegate->campusCardAreaAndSchoolWithResult(result, message, groups);
          };
    CampusCardPairs pairs;
    pairs.add("userNo", campusCustNum());
    const auto text = pairs.text();
    if (!text) {
        report(false, std::string(CampusCardPairs::kRefusedMessage), {});
        return;
    }
    KVHttpClient::sendRequest(
        campusCardOperationURL("schoolcard/queryAreaAndSchool.do"), "GET",
        Value::dictionary({ { "service", "area_and_school" }, { "data", campusSealed(*text, false) } }),
        [report](const Value& reply) {
            const std::string code = campusCardText(reply, "ResponseCode");
            if (code != "0000") {
                const std::string message
                    = code == "F" ? campusCardText(reply, "error") : campusCardText(reply, "ResponseMsg");
                report(false, message.empty() ? std::string(kCampusBusy) : message, {});
                return;
            }
            std::vector<std::shared_ptr<CampusCardCityDTO>> cities;
            const Value& data = reply["responseData"];
            if (data.isArray())
                for (const Value& entry : data.arrayItems()) {
                    if (!entry.isDictionary())
                        continue;
                    auto city = std::make_shared<CampusCardCityDTO>();
                    city->encodeFromDictionary(entry);
                    cities.push_back(std::move(city));
                }
            report(true, std::nullopt, campusCardGroupCities(cities));
        },
        [report](long, const std::string& message) { report(false, message, {}); });
}

void CampusAreaIconImageService::sendGetCampusAreaIconImageRequsetWithSuccess(
    Success success, Failure failure)
{
    const Value version = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    KVHttpClient::sendRequest(
        campusCardOperationURL("config/KVVersionSwitch.do"), "GET",
        Value::dictionary({ { "service", "getappPicView" },
            { "versionName", version.isString() ? version.string() : std::string() },
            { "terminalType", "00" }, { "platformType", "00" } }),
        [success, failure](const Value& reply) {
            if (campusCardText(reply, "errorCode") == "0000" || campusCardText(reply, "isSuccess") == "T") {
                auto items = std::make_shared<CampusAreaItemDataSource>();
                items->encodeFromDictionary(reply);
                if (success)
                    success(items);
                return;
            }
            if (failure)
                failure(campusCardText(reply, "errorCode"), campusCardText(reply, "errorMessage"));
        },
        [failure](long, const std::string& message) {
            if (failure)
                failure(std::nullopt, message);
        });
}

void CampusCardNetWorkService::queryHistoryCardInfoWithParams(
    const std::vector<std::pair<std::string, std::string>>& params)
{
    send("schoolcard/queryHistoryCard.do", "history_card", kHistoryCard, params);
}

void CampusCardNetWorkService::queryBalanceInfoWithParams(
    const std::vector<std::pair<std::string, std::string>>& params)
{
    send("schoolcard/balanceInfo.do", "school_balance", kSchoolBalance, params);
}

void CampusCardNetWorkService::send(const char* path, const char* service, int cmdCode,
    const std::vector<std::pair<std::string, std::string>>& params)
{
    std::weak_ptr<CampusCardServiceDelegate> weak = delegate_;
    auto complete = [weak, cmdCode](bool result, std::optional<std::string> message, Value payload) {
        if (auto delegate = weak.lock())
            delegate->netWorkCallBackWidthResult(result, message, payload, cmdCode);
    };
    CampusCardPairs pairs;
    for (const auto& [key, value] : params)
        pairs.add(key, value);
    const auto text = pairs.text();
    if (!text) {
        complete(false, std::string(CampusCardPairs::kRefusedMessage), Value());
        return;
    }
    KVHttpClient::sendRequest(
        campusCardOperationURL(path), "POST",
        Value::dictionary({ { "service", service }, { "data", campusSealed(*text, true) } }),
        [complete](const Value& reply) {
            if (campusCardText(reply, "ResponseCode") == "0000")
                complete(true, std::nullopt, reply["responseData"]);
            else
                complete(false, campusCardText(reply, "ResponseMsg"), Value());
        },
        [complete](long, const std::string& message) { complete(false, message, Value()); });
}

void CampusCardOrderDetailService::beginSendRequestWithOrderId(const std::string& orderNo)
{
    std::weak_ptr<CampusCardOrderDetailServiceDelegate> weak = delegate_;
    auto report
        = [weak](bool result, std::optional<std::string> message, std::shared_ptr<KVBillDetailDTO> detail) {
              if (auto delegate = weak.lock())
                  delegate->campusCardOrderDetailWithResult(result, message, detail);
          };
    CampusCardPairs pairs;
    pairs.add("orderNo", orderNo);
    const auto text = pairs.text();
    if (!text) {
        report(false, std::string(CampusCardPairs::kRefusedMessage), nullptr);
        return;
    }
    KVHttpClient::sendRequest(
        campusCardOperationURL("schoolcard/queryOrderDetail.do"), "GET",
        Value::dictionary({ { "service", "query_order_detail" }, { "data", campusSealed(*text, false) } }),
        [report](const Value& reply) {
            const std::string code = campusCardText(reply, "ResponseCode");
            if (code != "0000") {
                report(false,
                    code == "F" ? campusCardText(reply, "error") : campusCardText(reply, "ResponseMsg"),
                    nullptr);
                return;
            }
            report(true, std::nullopt, CampusCardOrderDetailDTO::encodeDataFromDic(reply["responseData"]));
        },
        [report](long, const std::string& message) { report(false, message, nullptr); });
}

void CampusCardOrderListService::beginSendRequestWithCurrentpage(long pageSize, long currentPage)
{
    std::weak_ptr<CampusCardOrderListServiceDelegate> weak = delegate_;
    auto report = [weak](bool result, Value reply, std::optional<std::string> message) {
        if (auto delegate = weak.lock())
            delegate->campusCardOrderListWithResult(result, reply, message);
    };
    CampusCardPairs pairs;
    pairs.add("pageSize", std::to_string(pageSize))
        .add("pageNo", std::to_string(currentPage))
        .add("userNo", campusAccountNo())
        .add("recentDays", "90");
    const auto text = pairs.text();
    if (!text) {
        report(false, Value(), std::string(CampusCardPairs::kRefusedMessage));
        return;
    }
    KVHttpClient::sendRequest(
        campusCardOperationURL("schoolcard/queryOrderList.do"), "GET",
        Value::dictionary({ { "service", "qry_user_info" }, { "data", campusSealed(*text, false) } }),
        [report](const Value& reply) {
            const std::string code = campusCardText(reply, "ResponseCode");
            if (code == "0000" || code == "0001") {
                report(true, reply, std::nullopt);
                return;
            }
            const std::string message = campusCardText(reply, "ResponseMsg");
            report(false, Value(), message.empty() ? std::string(kCampusBusy) : message);
        },
        [report](long, const std::string& message) { report(false, Value(), message); });
}
