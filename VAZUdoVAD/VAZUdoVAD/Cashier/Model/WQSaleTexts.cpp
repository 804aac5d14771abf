/*
 * Holds the reading and writing shared by the sale types. The constructor reads each text by its
 * own key, putTexts writes them back under the same keys, and toPayModeDictionary writes a smaller
 * set for a payment. Both writers go through wqPutNonEmpty, so unset and empty texts leave no key.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSaleTexts.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

namespace {

// Treats an unset text and "" alike: a reply that sent "" for a key loses that key when written
// back.
void wqPutNonEmpty(Value& out, const char* key, const std::optional<std::string>& v)
{
    if (v && !v->empty())
        out.set(key, *v);
}

} // namespace

// instalmentPeriods_ stays default-constructed here, as each derived class accepts different kinds
// of value for it.
WQSaleTexts::WQSaleTexts(const Value& dictionary)
    : activityCode_(wqReadText(dictionary["activityCode"]))
    , activityName_(wqReadText(dictionary["activityName"]))
    , bankPayChannelCode_(wqReadText(dictionary["bankPayChannelCode"]))
    , bankPayTypeCode_(wqReadText(dictionary["bankPayTypeCode"]))
    , desc_(wqReadText(dictionary["desc"]))
    , orderSaleAmount_(wqReadText(dictionary["orderSaleAmount"]))
    , payChannelCode_(wqReadText(dictionary["payChannelCode"]))
    , payTypeCode_(wqReadText(dictionary["payTypeCode"]))
    , providerCode_(wqReadText(dictionary["providerCode"]))
    , rcsCode_(wqReadText(dictionary["rcsCode"]))
    , salesId_(wqReadText(dictionary["salesId"]))
    , sign_(wqReadText(dictionary["sign"]))
{
}

std::vector<std::string> WQSaleTexts::instalmentPeriodTexts() const
{
    std::vector<std::string> texts;
    if (!instalmentPeriods_.isArray())
        return texts;
    for (const auto& item : instalmentPeriods_.arrayItems()) {
        // An item with no readable text is skipped, so the result can be shorter than the list;
        // [3, "6"] gives "3" and "6".
        if (auto text = wqReadText(item))
            texts.push_back(*text);
    }
    return texts;
}

void WQSaleTexts::putTexts(Value& out) const
{
    wqPutNonEmpty(out, "activityCode", activityCode_);
    wqPutNonEmpty(out, "activityName", activityName_);
    wqPutNonEmpty(out, "bankPayChannelCode", bankPayChannelCode_);
    wqPutNonEmpty(out, "bankPayTypeCode", bankPayTypeCode_);
    wqPutNonEmpty(out, "desc", desc_);
    wqPutNonEmpty(out, "orderSaleAmount", orderSaleAmount_);
    wqPutNonEmpty(out, "payChannelCode", payChannelCode_);
    wqPutNonEmpty(out, "payTypeCode", payTypeCode_);
    wqPutNonEmpty(out, "providerCode", providerCode_);
    wqPutNonEmpty(out, "rcsCode", rcsCode_);
    wqPutNonEmpty(out, "salesId", salesId_);
    wqPutNonEmpty(out, "sign", sign_);
}

Value WQSaleTexts::toPayModeDictionary() const
{
    Value out = Value::dictionary();
    wqPutNonEmpty(out, "activityCode", activityCode_);
    // The amount changes its key here: an orderSaleAmount of "500" goes out as "payMoney" "500",
    // still as text.
    wqPutNonEmpty(out, "payMoney", orderSaleAmount_);
    wqPutNonEmpty(out, "payChannelCode", payChannelCode_);
    wqPutNonEmpty(out, "payTypeCode", payTypeCode_);
    wqPutNonEmpty(out, "providerCode", providerCode_);
    wqPutNonEmpty(out, "rcsCode", rcsCode_);
    wqPutNonEmpty(out, "salesId", salesId_);
    return out;
}
