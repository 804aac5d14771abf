#include "Src/Balance/Model/WithdrawCashService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+MD5.h"
#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

// Wipes a secret's bytes before the text lets them go.
void withdrawServiceWipe(std::string& secret)
{
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i)
        bytes[i] = 0;
    secret.clear();
}

void withdrawServiceWipe(std::optional<std::string>& secret)
{
    if (secret)
        withdrawServiceWipe(*secret);
    secret.reset();
}

std::string quickPayMessage(const Value& reply)
{
    const std::string message = platform::withoutNullWord(platform::textOrNumber(reply, "responseMsg"));
    return message.empty() ? WithdrawCashService::serverBusyText() : message;
}

std::string purseMessage(const Value& reply)
{
    const std::string message = platform::withoutNullWord(platform::textOrNumber(reply, "desc"));
    return message.empty() ? WithdrawCashService::serverBusyText() : message;
}

void quickPaySend(const std::string& method, const std::string& service, const std::string& data,
    std::function<void(const Value&)> success, std::function<void(const std::string&)> failure)
{
    KVHttpClient::sendRequest(
        support::operationURL(WithdrawCashService::kQuickPayPath), method,
        Value::dictionary({ { "service", service }, { "data", support::sealed(data) } }),
        [success](const Value& reply) { success(reply); },
        [failure](long, const std::string& message) { failure(message); });
}

} // namespace

void WithdrawLimitDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    transactionLimit = platform::withoutNullWord(platform::textOrNumber(dictionary, "transactionLimit"));
    withdrawCount = platform::withoutNullWord(platform::textOrNumber(dictionary, "withdrawCount"));
    canWithdrawCount = platform::withoutNullWord(platform::textOrNumber(dictionary, "canWithdrawCount"));
    oneTimeLimit = platform::withoutNullWord(platform::textOrNumber(dictionary, "oneTimeLimit"));
    monthLimit = platform::withoutNullWord(platform::textOrNumber(dictionary, "monthLimit"));
    dayLimit = platform::withoutNullWord(platform::textOrNumber(dictionary, "dayLimit"));
}

void WithCheckBeforeDrawCashDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    poundageAmount = platform::withoutNullWord(platform::textOrNumber(dictionary, "poundageAmount"));
    payAmount = platform::withoutNullWord(platform::textOrNumber(dictionary, "payAmount"));
}

std::string WithdrawCashService::serverBusyText()
{
    return "抱歉，服务器忙，请稍后重试。";
}

void WithdrawCashService::beginGetQueryBindCardListInfoRequest()
{
    std::weak_ptr<WithdrawCashServiceDelegate> weak = delegate;
    quickPaySend(
        "POST", "quickpayWidthdrawBankCardListQuery", "{}",
        [weak](const Value& reply) {
            if (platform::withoutNullWord(platform::textOrNumber(reply, "responseCode")) != "0000") {
                if (auto target = weak.lock())
                    target->getQueryBindCardListInfoWithRequest(false, quickPayMessage(reply), std::nullopt);
                return;
            }
            // The records are made away from the main thread, then handed back on it.
            auto list = std::make_shared<WithdrawCardList>();
            platform::DispatchQueue::global().async([weak, reply, list] {
                const Value& cards = reply["bankCardInfoList"];
                if (cards.isArray())
                    for (std::size_t i = 0; i < cards.size(); ++i)
                        list->push_back(CommonDTO::dtoFromDic<WithdrawCashDTO>(cards[i]));
                platform::RunLoop::main().post([weak, list] {
                    if (auto target = weak.lock())
                        target->getQueryBindCardListInfoWithRequest(true, std::nullopt, *list);
                });
            });
        },
        [weak](const std::string& message) {
            if (auto target = weak.lock())
                target->getQueryBindCardListInfoWithRequest(false, message, std::nullopt);
        });
}

void WithdrawCashService::beginGetCardLimitInfoRequest()
{
    std::weak_ptr<WithdrawCashServiceDelegate> weak = delegate;
    quickPaySend(
        "GET", "queryWithdrawLimitAmount", "{}",
        [weak](const Value& reply) {
            if (platform::withoutNullWord(platform::textOrNumber(reply, "responseCode")) != "0000") {
                if (auto target = weak.lock())
                    target->getMobileLimitInfoWithRequest(false, quickPayMessage(reply), nullptr);
                return;
            }
            platform::DispatchQueue::global().async([weak, reply] {
                auto limits = CommonDTO::dtoFromDic<WithdrawLimitDTO>(reply);
                platform::RunLoop::main().post([weak, limits] {
                    if (auto target = weak.lock())
                        target->getMobileLimitInfoWithRequest(true, std::nullopt, limits);
                });
            });
        },
        [weak](const std::string& message) {
            if (auto target = weak.lock())
                target->getMobileLimitInfoWithRequest(false, message, nullptr);
        });
}

void WithdrawCashService::beginGetMobileLimitInfoRequest()
{
    std::weak_ptr<WithdrawCashServiceDelegate> weak = delegate;
    const auto& user = UserCenter::defaultCenter().userInfoDTO();
    const int flag = user ? user->IDIdentifyStatusFlag() : 1;
    const std::string authFlag = flag == 0 || flag == 3 ? "01" : flag == 2 ? "02" : "00";
    KVHttpClient::sendRequest(
        support::operationURL(kPursePath), "GET",
        Value::dictionary({ { "service", "mobile_limit" }, { "partner", kPartner }, { "authFlag", authFlag },
            { "accountNo", support::payerAccountNo() } }),
        [weak](const Value& reply) {
            if (platform::withoutNullWord(platform::textOrNumber(reply, "isSuccess")) != "T") {
                if (auto target = weak.lock())
                    target->getMobileLimitInfoWithRequest(false, purseMessage(reply), nullptr);
                return;
            }
            auto limits = CommonDTO::dtoFromDic<WithdrawLimitDTO>(reply);
            if (auto target = weak.lock())
                target->getMobileLimitInfoWithRequest(true, std::nullopt, limits);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->getMobileLimitInfoWithRequest(false, message, nullptr);
        });
}

void WithdrawCashService::beginCheckBeforeDrawRequest(const WithdrawCashDTO& card)
{
    std::weak_ptr<WithdrawCashServiceDelegate> weak = delegate;
    const Value body = Value::dictionary({ { "cardNo", WithdrawCashDTO::text(card.cardNo) },
        { "withdrawAmount", WithdrawCashDTO::text(card.withdrawAmount) },
        { "bankCode", WithdrawCashDTO::text(card.bankCode) } });
    quickPaySend(
        "POST", "quickpayCheckBeforeWithdraw", body.toJSON(),
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            if (platform::withoutNullWord(platform::textOrNumber(reply, "responseCode")) != "0000")
                target->getCheckBeforeDrawWithdrawInfoRequest(false, nullptr, quickPayMessage(reply));
            else
                target->getCheckBeforeDrawWithdrawInfoRequest(
                    true, CommonDTO::dtoFromDic<WithCheckBeforeDrawCashDTO>(reply), std::nullopt);
        },
        [weak](const std::string& message) {
            if (auto target = weak.lock())
                target->getCheckBeforeDrawWithdrawInfoRequest(false, nullptr, message);
        });
}

std::string WithdrawCashService::submissionData(WithdrawCashDTO& card, const std::string& passwordType)
{
    std::string typed = WithdrawCashDTO::text(card.password);
    std::string password = passwordType == "00" ? md5HexDigest(typed) : typed;
    withdrawServiceWipe(typed);
    withdrawServiceWipe(card.password);
    const Value body = Value::dictionary({ { "payAmount", WithdrawCashDTO::text(card.payAmount) },
        { "withdrawAmount", WithdrawCashDTO::text(card.withdrawAmount) },
        { "poundageAmount", WithdrawCashDTO::text(card.poundageAmount) },
        { "cardNo", WithdrawCashDTO::text(card.cardNo) },
        { "bankName", WithdrawCashDTO::text(card.bankName) },
        { "bankCode", WithdrawCashDTO::text(card.bankCode) },
        { "cardHolderName", WithdrawCashDTO::text(card.cardHolderName) },
        { "deviceId", InsureValidate::keychainDevice() }, { "passwordType", passwordType },
        { "password", password } });
    withdrawServiceWipe(password);
    return body.toJSON();
}

void WithdrawCashService::beginCashMobileWithdrawInfoRequest(
    WithdrawCashDTO& card, const std::string& passwordType)
{
    std::weak_ptr<WithdrawCashServiceDelegate> weak = delegate;
    std::string data = submissionData(card, passwordType);
    const std::string sealed = support::sealed(data);
    withdrawServiceWipe(data);
    KVHttpClient::sendRequest(
        support::operationURL(kQuickPayPath), "GET",
        Value::dictionary({ { "service", "quickpayWithdrawSubmit" }, { "data", sealed } }),
        [weak](const Value& reply) {
            auto target = weak.lock();
            if (!target)
                return;
            const std::string code = platform::withoutNullWord(platform::textOrNumber(reply, "responseCode"));
            const std::string flag
                = platform::withoutNullWord(platform::textOrNumber(reply, "isExistsAdvanced"));
            if (code == "0000") {
                target->getMobileWithdrawInfoRequest(true, std::nullopt, code, flag);
                return;
            }
            const std::string message
                = platform::withoutNullWord(platform::textOrNumber(reply, "responseMsg"));
            target->getMobileWithdrawInfoRequest(
                false, message.empty() ? serverBusyText() + "(E" + code + ")" : message, code, flag);
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->getMobileWithdrawInfoRequest(false, message, "", "");
        });
}

void WithdrawCashService::beginGetQavWithdrawLimitInfoRequest(const WithdrawCashDTO& card)
{
    std::weak_ptr<WithdrawCashServiceDelegate> weak = delegate;
    KVHttpClient::sendRequest(
        support::operationURL(kPursePath), "GET",
        Value::dictionary({ { "service", "qav_withdraw_limit" }, { "partner", kPartner },
            { "withdrawAmount", WithdrawCashDTO::text(card.withdrawAmount) },
            { "accountNo", support::payerAccountNo() }, { "withdrawType", "01" }, { "transferType", "03" },
            { "bankCode", WithdrawCashDTO::text(card.bankCode) } }),
        [weak](const Value& reply) {
            if (auto target = weak.lock()) {
                if (platform::withoutNullWord(platform::textOrNumber(reply, "isSuccess")) == "T")
                    target->getQavWithdrawLimitInfoWithRequest(true, std::nullopt);
                else
                    target->getQavWithdrawLimitInfoWithRequest(false, purseMessage(reply));
            }
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->getQavWithdrawLimitInfoWithRequest(false, message);
        });
}

void WithdrawCashService::beginMobileWithdrawInfoRequest(WithdrawCashDTO& card)
{
    std::weak_ptr<WithdrawCashServiceDelegate> weak = delegate;
    std::string typed = WithdrawCashDTO::text(card.password);
    withdrawServiceWipe(card.password);
    std::string data = "partner=" + std::string(kPartner) + "&accountNo=" + support::payerAccountNo()
        + "&cardId=" + support::pairSafe(WithdrawCashDTO::text(card.cardId)) + "&withdrawAmount="
        + support::pairSafe(WithdrawCashDTO::text(card.withdrawAmount)) + "&password=" + md5HexDigest(typed)
        + "&deviceId=" + InsureValidate::keychainDevice() + "&terminal=12";
    withdrawServiceWipe(typed);
    const std::string sealed = support::sealed(data);
    withdrawServiceWipe(data);
    KVHttpClient::sendRequest(
        support::operationURL(kBuyoutPath), "GET",
        Value::dictionary({ { "service", "mobile_withdraw" }, { "data", sealed } }),
        [weak](const Value& reply) {
            if (auto target = weak.lock()) {
                if (platform::withoutNullWord(platform::textOrNumber(reply, "isSuccess")) == "T")
                    target->getMobileWithdrawInfoRequest(true, std::nullopt, "", "");
                else
                    target->getMobileWithdrawInfoRequest(
                        false, platform::withoutNullWord(platform::textOrNumber(reply, "desc")), "", "");
            }
        },
        [weak](long, const std::string& message) {
            if (auto target = weak.lock())
                target->getMobileWithdrawInfoRequest(false, message, "", "");
        });
}
