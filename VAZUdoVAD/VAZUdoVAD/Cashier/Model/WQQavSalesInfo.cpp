/*
 * Turns the "salesInfo" list of a reply into shared sale objects plus a total, and writes both
 * back. Reading keeps an absent list apart from an empty one, and toDictionary carries that
 * difference through.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQQavSalesInfo.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSalesInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQQavSalesInfo::WQQavSalesInfo() = default;
WQQavSalesInfo::~WQQavSalesInfo() = default;

WQQavSalesInfo::WQQavSalesInfo(const Value& dictionary)
{
    static const Value emptyObject = Value::dictionary();
    if (dictionary["salesInfo"].isArray()) {
        // Set before the loop, so an empty list reads as present with no sales.
        salesInfo_.emplace();
        // A non-dictionary item still gives a sale, read from emptyObject, so positions match the
        // reply.
        for (const auto& item : dictionary["salesInfo"].arrayItems())
            salesInfo_->push_back(std::make_shared<WQSalesInfo>(item.isDictionary() ? item : emptyObject));
    }
    totalAmount_ = wqReadText(dictionary["totalAmount"]);
}

std::shared_ptr<WQSalesInfo> WQQavSalesInfo::firstSale() const
{
    return salesInfo_ && !salesInfo_->empty() ? salesInfo_->front() : nullptr;
}

Value WQQavSalesInfo::toDictionary() const
{
    Value out = Value::dictionary();
    if (salesInfo_) {
        Value list = Value::array();
        for (const auto& sale : *salesInfo_)
            list.append(sale->toDictionary());
        out.set("salesInfo", list);
    }
    if (totalAmount_)
        out.set("totalAmount", *totalAmount_);
    return out;
}
