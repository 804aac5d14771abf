#include "Src/Transfer/Model/KVTransferRiskControlService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

#include <cstdint>
#include <cstdio>

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

std::string riskFen(const std::string& amount)
{
    std::string fen;
    for (char c : amount)
        if (c != '.')
            fen.push_back(c);
    return fen;
}

// The integer value of a fen figure read as a 32-bit number, missing as 0.
double riskYuan(const Value& reply, const char* key)
{
    const std::string text = support::replyText(reply, key);
    return static_cast<double>(static_cast<std::int32_t>(platform::Text::longLongValue(text))) / 100.0;
}

std::string riskFormat(const char* format, double value)
{
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

std::string KVTransferRiskControlService::getErrorMessage(const Value& reply)
{
    const std::string code = support::replyText(reply, "overLimitCode");
    const bool payer = code == "P0501" || code == "P0502" || code == "P0601" || code == "P0602"
        || code == "P0701" || code == "P0702";
    if (payer) {
        const double left = riskYuan(reply, "payerLimitAmount") - riskYuan(reply, "payerUsedAmount");
        if (left > 0)
            return riskFormat("您本次最多可转账%.2f元", left);
        if (code == "P0501" || code == "P0601" || code == "P0701")
            return "您今日付款限额已达到上限";
        return "您本月付款限额已达到上限";
    }
    const double left = riskYuan(reply, "receiverLimitAmount") - riskYuan(reply, "receiverUsedAmount");
    if (left > 0)
        return riskFormat("收款方本月最多还可收款%.2f元", left);
    return "收款方本月收款额度已达到上限";
}

void KVTransferRiskControlService::transferCisRequest(
    const std::string& amount, const std::string& contactNo, const std::string& rcvrAccountName)
{
    const Value body = Value::dictionary({ { "accountNo", support::payerAccountNo() },
        { "payAmount", riskFen(amount) }, { "receiverAccountNo", contactNo }, { "remark", "" },
        { "name", support::payerName() }, { "rcvrAccountName", rcvrAccountName } });
    std::weak_ptr<KVTransferRiskControlDelegate> weak = delegate;
    auto answer = [weak](bool ok, std::optional<std::string> message, std::optional<std::string> code) {
        auto target = weak.lock();
        if (target && target->respondsToOverLimit())
            target->transferRiskControlWithResultOverLimit(ok, message, code);
    };
    KVHttpClient::sendRequest(
        support::operationURL(kAccountPath), "GET",
        Value::dictionary(
            { { "service", "transferToAccountCsi" }, { "data", support::sealed(body.toJSON()) } }),
        [answer](const Value& reply) {
            if (support::replyText(reply, "responseCode") == "3600")
                answer(false, support::replyText(reply, "responseMsg"),
                    support::replyText(reply, "overLimitCode"));
            else
                answer(true, std::nullopt, std::nullopt);
        },
        [answer](long, const std::string& message) { answer(false, message, std::nullopt); });
}

void KVTransferRiskControlService::transferAccountRiskControlRequest(
    const std::string& amount, const std::string& contactNo)
{
    std::weak_ptr<KVTransferRiskControlDelegate> weak = delegate;
    auto answer = [weak](bool ok, std::optional<std::string> message) {
        if (auto target = weak.lock())
            target->transferRiskControlWithResult(ok, message);
    };
    if (!support::isPairSafeCode(contactNo)) {
        platform::RunLoop::main().post([answer] { answer(false, std::nullopt); });
        return;
    }
    const Value pairs
        = Value::dictionary({ { "systemName", "QAV" }, { "payerAccountNo", support::payerAccountNo() },
            { "eventCode", "E0301" }, { "transOrderId", "" }, { "businessType", "1033" }, { "payTime", "" },
            { "payAmount", riskFen(amount) }, { "receiverAccountNo", contactNo }, { "remark", "" } });
    KVHttpClient::sendRequest(
        support::operationURL(kFraudPath), "GET",
        Value::dictionary({ { "service", "CSI_FRAUD_DETECT_TRANSFER" },
            { "data", support::sealed(queryStringNoEncodeFromDictionary(pairs)) } }),
        [answer](const Value& reply) {
            const std::string result = support::replyText(reply, "result");
            if (result == "00" || result == "13")
                answer(true, std::nullopt);
            else if (result == "05")
                answer(false, getErrorMessage(reply));
            else
                answer(false, std::nullopt);
        },
        [answer](long, const std::string& message) { answer(false, message); });
}

void KVTransferRiskControlService::transferRiskControlRequest()
{
    const auto& form = KVTransferWriteInfoDTO::shareInstance();
    std::weak_ptr<KVTransferRiskControlDelegate> weak = delegate;
    auto answer = [weak](bool ok, std::optional<std::string> message) {
        if (auto target = weak.lock())
            target->transferRiskControlWithResult(ok, message);
    };
    const Value pairs = Value::dictionary({ { "partner", "KV_IPHONE" },
        { "accountNo", support::payerAccountNo() }, { "cardNo", support::pairSafe(form.cardNumberStr) },
        { "cardHoldName", support::pairSafe(form.userName) }, { "prdId", support::pairSafe(form.prdId) },
        { "transferAmount", riskFen(form.amount) }, { "riskType", "0" } });
    KVHttpClient::sendRequest(
        support::operationURL(kCardPath), "GET",
        Value::dictionary({ { "service", "transfer_risk_control" },
            { "data", support::sealed(queryStringNoEncodeFromDictionary(pairs)) } }),
        [answer](const Value& reply) {
            if (support::replyText(reply, "is_success") == "T")
                answer(true, std::nullopt);
            else if (support::replyText(reply, "error") == "0008")
                answer(false, support::replyText(reply, "desc"));
            else
                answer(false, std::string("服务器偷懒，没搭理你的转账请求"));
        },
        [answer](long, const std::string& message) { answer(false, message); });
}
