#include "Src/WaterEletGas/Model/LifePayHistoryService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueText.h"
#include "PlumoraCommonLibs/Crypto/KVPBEUtil.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"

#include <algorithm>

using platform::Value;

void LifePayHistoryDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    chargeAccount = platform::withoutNullWord(platform::textOrNumber(dictionary, "chargeAccount"));
    companyName = platform::withoutNullWord(platform::textOrNumber(dictionary, "companyName"));
    areaCode = platform::withoutNullWord(platform::textOrNumber(dictionary, "areaCode"));
    chargeType = platform::withoutNullWord(platform::textOrNumber(dictionary, "chargeType"));
    companyId = platform::withoutNullWord(platform::textOrNumber(dictionary, "companyId"));
    modeCode = platform::withoutNullWord(platform::textOrNumber(dictionary, "modeCode"));
    invoice_code = platform::withoutNullWord(platform::textOrNumber(dictionary, "invoice_code"));
    isChargeTime = platform::withoutNullWord(platform::textOrNumber(dictionary, "isChargeTime"));
    charge_time_msg = platform::withoutNullWord(platform::textOrNumber(dictionary, "charge_time_msg"));
    areaName = platform::withoutNullWord(platform::textOrNumber(dictionary, "areaName"));
    account_name = platform::withoutNullWord(platform::textOrNumber(dictionary, "chargeUserName"));
    if (account_name.empty())
        account_name = "******";
    companyCode = platform::withoutNullWord(platform::textOrNumber(dictionary, "companyCode"));
    remindId = platform::withoutNullWord(platform::textOrNumber(dictionary, "remindId"));
}

std::shared_ptr<LifePayHistoryService> LifePayHistoryService::create()
{
    return std::shared_ptr<LifePayHistoryService>(new LifePayHistoryService());
}

std::vector<std::shared_ptr<LifePayHistoryDTO>> LifePayHistoryService::recordsOf(const Value& historys)
{
    std::vector<Value> entries;
    for (std::size_t i = 0; historys.isArray() && i < historys.size(); ++i)
        entries.push_back(historys[i]);
    std::stable_sort(entries.begin(), entries.end(), [](const Value& a, const Value& b) {
        return platform::Text::intValue(platform::withoutNullWord(platform::textOrNumber(a, "chargeType")))
            < platform::Text::intValue(platform::withoutNullWord(platform::textOrNumber(b, "chargeType")));
    });
    std::vector<std::shared_ptr<LifePayHistoryDTO>> records;
    for (const auto& entry : entries)
        records.push_back(CommonDTO::dtoFromDic<LifePayHistoryDTO>(entry));
    return records;
}

void LifePayHistoryService::beginGetHistoryAccountRequest()
{
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const Value members = Value::dictionary({ { "accountNo", user ? user->qavAccoutNO() : std::string() },
        { "partner", "PLM_IOS" }, { "chargeType", "0" } });
    const auto cipher = KVPBEUtil::pbeEncodeString(members.toJSON());
    auto self = shared_from_this();
    KVHttpClient::sendRequest(
        KVHttpClientSettings::backEndOperationURL("lifeRecharge/chargeHistoryAccount.do"), "GET",
        Value::dictionary({ { "service", "chargeHistoryAccount" },
            { "data", cipher && !cipher->empty() ? URLEncoding(*cipher) : std::string() } }),
        [self](const Value& reply) {
            if (!(reply["responseCode"].isString() && reply["responseCode"].string() == "0000")) {
                if (auto d = self->delegate.lock())
                    d->getLifePayHistoryRequest(
                        false, std::string("抱歉，服务器忙，请稍后重试。"), std::nullopt);
                return;
            }
            const Value historys = reply["responseData"]["historys"];
            if (!historys.isArray()) {
                if (auto d = self->delegate.lock())
                    d->getLifePayHistoryRequest(true, std::string(kNoHistoryText), std::nullopt);
                return;
            }
            // The records are built off the main thread into a list of their own and handed over on the
            // main queue, so the list a page reads never changes under it.
            platform::DispatchQueue::global().async([self, historys] {
                auto records = recordsOf(historys);
                platform::DispatchQueue::main().async([self, records = std::move(records)] {
                    self->accountList_ = records;
                    if (auto d = self->delegate.lock())
                        d->getLifePayHistoryRequest(true, std::nullopt, self->accountList_);
                });
            });
        },
        [self](long, const std::string& message) {
            if (auto d = self->delegate.lock())
                d->getLifePayHistoryRequest(false, message, std::nullopt);
        });
}

void LifePayHistoryService::begindeleteHistoryAccountRequest(const std::string& remindId)
{
    auto self = shared_from_this();
    KVHttpClient::sendRequest(
        KVHttpClientSettings::backEndOperationURL("lifeRecharge/deleteHistoryAccount.do"), "GET",
        Value::dictionary({ { "service", "deleteHistoryAccount" },
            { "data", Value::dictionary({ { "remindId", remindId } }).toJSON() } }),
        [self, remindId](const Value& reply) {
            auto d = self->delegate.lock();
            if (!d)
                return;
            if (reply["responseCode"].isString() && reply["responseCode"].string() == "0000")
                d->deleteLifePayHistoryEntryRequest(remindId, true, true, std::nullopt);
            else
                d->deleteLifePayHistoryEntryRequest(remindId, true, false,
                    reply["responseMsg"].isString()
                        ? std::optional<std::string>(reply["responseMsg"].string())
                        : std::nullopt);
        },
        [self, remindId](long, const std::string& message) {
            if (auto d = self->delegate.lock())
                d->deleteLifePayHistoryEntryRequest(remindId, false, false, message);
        });
}
