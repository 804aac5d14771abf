/*
 * Copies one order's fields from the reply and derives the month key by which
 * KVCCRHistoryOrderListDTO groups the orders.
 */
#include "Src/CreditCardRepayment/Model/KVCCRHistoryOrderInfoDTO.h"

#include "Platform/Foundation/Text.h"

void KVCCRHistoryOrderInfoDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    orderNo = EncodeStringFromDictionary(dictionary, "orderNo");
    bankName = EncodeStringFromDictionary(dictionary, "bankName");
    bankCode = EncodeStringFromDictionary(dictionary, "bankCode");
    cardHolderName = EncodeStringFromDictionary(dictionary, "cardHolderName");
    repayAmount = EncodeStringFromDictionary(dictionary, "payAmount");
    createdTime = EncodeStringFromDictionary(dictionary, "createdTime");
    orderUserStatusCN = EncodeStringFromDictionary(dictionary, "orderUserStatusCN");
    cardNo = EncodeStringFromDictionary(dictionary, "cardNo");
    orderStatus = EncodeStringFromDictionary(dictionary, "orderStatus");
}

std::string KVCCRHistoryOrderInfoDTO::monthKey() const
{
    // An absent time is treated like an empty one, so orders without a creation time share the
    // empty key and end up in one group. A time such as "2016-03-15 10:20:30" gives "2016-03".
    const std::string time = createdTime.value_or("");
    return time.empty() ? std::string() : platform::Text::substringTo(time, 7);
}
