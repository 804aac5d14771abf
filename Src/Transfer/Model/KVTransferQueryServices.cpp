#include "Src/Transfer/Model/KVTransferQueryServices.h"

#include "Platform/Foundation/RunLoop.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

namespace {

constexpr const char* kTransferQueryPath = "transferService/transfer.do";

// "k=v" pairs of codes already checked by the callers, joined with "&".
std::string transferQueryPairs(std::initializer_list<std::pair<const char*, std::string>> pairs)
{
    std::string text;
    for (const auto& [key, value] : pairs) {
        if (!text.empty())
            text += "&";
        text += std::string(key) + "=" + value;
    }
    return text;
}

bool transferQueryIsCode(const std::string& text)
{
    return support::isPairSafeCode(text);
}

} // namespace

void KVTransferCardbinQueryService::transferCardbinQueryRequest(const std::string& cardNo)
{
    std::weak_ptr<KVTransferCardbinQueryDelegate> target = delegate;
    if (!transferQueryIsCode(cardNo)) {
        platform::RunLoop::main().post([target] {
            if (auto page = target.lock())
                page->transferCardbinQueryWithResult(false, std::string("服务器偷懒，没有检测出你的银行"));
        });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kTransferQueryPath), "GET",
        Value::dictionary({ { "service", "transfer_cardbin_query" },
            { "data",
                support::sealed(
                    transferQueryPairs({ { "partner", "KV_IPHONE" }, { "cardNo", cardNo } })) } }),
        [target, cardNo](const Value& reply) {
            auto page = target.lock();
            if (!page || !page->transferCardbinQueryIsCurrent(cardNo))
                return;
            if (support::replyText(reply, "is_success") != "T") {
                page->transferCardbinQueryWithResult(false,
                    std::string(support::replyText(reply, "error") == "0004"
                            ? "请输入储蓄卡卡号"
                            : "服务器偷懒，没有检测出你的银行"));
                return;
            }
            const Value& response = reply["response"];
            if (support::replyText(response, "cardType") != "T") {
                page->transferCardbinQueryWithResult(false, support::replyText(response, "errMsg"));
                return;
            }
            auto& form = KVTransferWriteInfoDTO::shareInstance();
            form.bankName = support::replyText(response, "bankName");
            form.bankCode = support::replyText(response, "bankCode");
            form.prdId = support::replyText(response, "prdId");
            form.bankIconUrl = support::replyText(response, "iconUrl");
            page->transferCardbinQueryWithResult(true, std::nullopt);
        },
        [target](long, const std::string& message) {
            if (auto page = target.lock())
                page->transferCardbinQueryWithResult(false, message);
        });
}

void KVTransferConfigQueryService::transferConfigQueryRequest(const std::string& prdId)
{
    std::weak_ptr<KVTransferConfigQueryDelegate> target = delegate;
    if (!transferQueryIsCode(prdId)) {
        platform::RunLoop::main().post([target] {
            if (auto page = target.lock())
                page->transferConfigQueryWithResult(
                    false, nullptr, std::string("服务器偷懒，没搭理你的转账请求"));
        });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kTransferQueryPath), "GET",
        Value::dictionary({ { "service", "transfer_config_query" },
            { "data",
                support::sealed(transferQueryPairs({ { "partner", "KV_IPHONE" }, { "prdId", prdId } })) } }),
        [target, prdId](const Value& reply) {
            auto page = target.lock();
            if (!page || !page->transferConfigQueryIsCurrent(prdId))
                return;
            if (support::replyText(reply, "is_success") != "T") {
                page->transferConfigQueryWithResult(false, nullptr,
                    std::string(support::replyText(reply, "error") == "0005"
                            ? "服务器回话：暂不支持你所转账的银行"
                            : "服务器偷懒，没搭理你的转账请求"));
                return;
            }
            const Value& response = reply["response"];
            auto config = std::make_shared<KVTransferConfigDTO>();
            auto member = [&](const char* key) -> std::optional<std::string> {
                if (!response.isDictionary() || !response.contains(key))
                    return std::nullopt;
                return support::replyText(response, key);
            };
            config->noticeTime = member("noticeTime");
            config->everyAmountNotice = member("everyAmountNotice");
            config->everyAmountLimit = member("everyAmountLimit");
            page->transferConfigQueryWithResult(true, config, std::nullopt);
        },
        [target](long, const std::string& message) {
            if (auto page = target.lock())
                page->transferConfigQueryWithResult(false, nullptr, message);
        });
}

void KVTransferFeeQueryService::transferFeeQueryRequest(
    const std::string& prdId, const std::string& amountFen)
{
    std::weak_ptr<KVTransferFeeQueryDelegate> target = delegate;
    bool digits = !amountFen.empty();
    for (char c : amountFen)
        digits = digits && c >= '0' && c <= '9';
    if (!digits || !transferQueryIsCode(prdId)) {
        platform::RunLoop::main().post([target] {
            if (auto page = target.lock())
                page->transferFeeQueryWithResult(
                    false, std::nullopt, std::string("服务器偷懒，等下再试试呢"));
        });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kTransferQueryPath), "GET",
        Value::dictionary({ { "service", "transfer_fee_query" }, { "partner", "KV_IPHONE" },
            { "data",
                support::sealed(transferQueryPairs({ { "partner", "KV_IPHONE" }, { "prdId", prdId },
                    { "transferAmount", amountFen } })) } }),
        [target](const Value& reply) {
            auto page = target.lock();
            if (!page)
                return;
            if (support::replyText(reply, "is_success") != "T") {
                page->transferFeeQueryWithResult(
                    false, std::nullopt, std::string("服务器偷懒，等下再试试呢"));
                return;
            }
            page->transferFeeQueryWithResult(
                true, support::replyText(reply["response"], "transferFee"), std::nullopt);
        },
        [target](long, const std::string& message) {
            if (auto page = target.lock())
                page->transferFeeQueryWithResult(false, std::nullopt, message);
        });
}
