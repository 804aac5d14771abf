#include "Src/Transfer/Model/KVTransferCreateOrderService.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/Model/KVTransferRequestSupport.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using platform::Value;
namespace support = KVTransferRequestSupport;

std::optional<std::string> KVTransferCreateOrderService::accountOrderData()
{
    const auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    auto text = [](const std::string& value) { return support::isMissing(value) ? std::string() : value; };
    std::string fen;
    if (!support::fenFromTwoDecimalYuan(form.amount, fen))
        return std::nullopt;
    for (const std::string* code : { &form.contactNo, &form.accountName, &form.phoneNum })
        if (!support::isPairSafeCode(*code))
            return std::nullopt;
    Value pairs = Value::dictionary(
        { { "name", support::pairSafe(support::payerName()) }, { "payerUserNo", support::payerAccountNo() },
            { "payerUserName", support::pairSafe(support::payerLogonId()) }, { "channel", "11" },
            { "payeeUserNo", text(form.contactNo) }, { "payeeUserName", text(form.accountName) },
            { "payeeName", support::pairSafe(text(form.userName)) }, { "payeePhoneNo", text(form.phoneNum) },
            { "transferAmount", fen } });
    if (!form.isAuth)
        pairs.set("mobileNo", text(form.phoneNum));
    pairs.set("transferType", "02");
    pairs.set("orderFlag", "2");
    pairs.set("paymentMessage", support::pairSafe(form.remarks));
    return queryStringNoEncodeFromDictionary(pairs);
}

void KVTransferCreateOrderService::transferCreateAccountOrderRequest()
{
    std::weak_ptr<KVTransferCreateOrderDelegate> weak = delegate;
    auto answer
        = [weak](bool ok, Value info, std::optional<std::string> message, std::optional<std::string> code) {
              if (auto target = weak.lock())
                  target->transferCreateOrderWithResult(ok, info, message, code);
          };
    const auto data = accountOrderData();
    if (!data) {
        platform::RunLoop::main().post(
            [answer] { answer(false, Value(), std::string("转账信息有误，请重新填写"), std::nullopt); });
        return;
    }
    KVHttpClient::sendRequest(
        support::operationURL(kAccountOrderPath), "GET",
        Value::dictionary({ { "service", "createMemtransOrder" }, { "data", support::sealed(*data) } }),
        [answer](const Value& reply) {
            if (support::replyText(reply, "ResponseCode") != "0000") {
                answer(false, Value(), support::replyText(reply, "ResponseMsg"),
                    support::replyText(reply, "overLimitCode"));
                return;
            }
            const std::string orderInfo = support::replyText(reply, "responseData");
            if (support::isMissing(orderInfo)) {
                answer(false, Value(), std::string(kServerBusy), std::nullopt);
                return;
            }
            const std::string item = support::replyText(reply, "outItemNo");
            if (!support::isMissing(item))
                VQXIOSKVDataCollection::OrderNumCollection(item, "021033");
            answer(true, Value::dictionary({ { "orderInfo", orderInfo } }), std::nullopt, std::nullopt);
        },
        [answer](long, const std::string& message) { answer(false, Value(), message, std::nullopt); });
}
