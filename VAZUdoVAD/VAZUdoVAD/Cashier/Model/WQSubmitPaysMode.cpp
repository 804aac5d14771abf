/*
 * Reads the reply to a payment submission and writes it back as a dictionary. Both constructors
 * create an smsInfo_, which toDictionary dereferences directly, and the SMS fields are mapped by
 * WQSmsInfo itself.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSubmitPaysMode.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSmsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQSubmitPaysMode::WQSubmitPaysMode()
    : smsInfo_(std::make_shared<WQSmsInfo>())
{
}

WQSubmitPaysMode::~WQSubmitPaysMode() = default;

WQSubmitPaysMode::WQSubmitPaysMode(const Value& dictionary)
{
    static const Value emptyObject = Value::dictionary();
    needSms_ = wqReadFlag(dictionary["needSms"]);
    payOrderId_ = wqReadText(dictionary["payOrderId"]);
    signature_ = wqReadText(dictionary["signature"]);
    const Value& sms = dictionary["smsInfo"];
    // A missing or non-dictionary "smsInfo" is read as an empty dictionary, so the object exists
    // even when the reply carries no SMS part.
    smsInfo_ = std::make_shared<WQSmsInfo>(sms.isDictionary() ? sms : emptyObject);
    smsType_ = wqReadText(dictionary["smsType"]);
    uuidStr_ = wqReadText(dictionary["uuidStr"]);
    quickPayScene_ = wqReadText(dictionary["quickPayScene"]);
    quickAuthId_ = wqReadText(dictionary["quickAuthId"]);
    uuid_ = wqReadText(dictionary["uuid"]);
    signTime_ = wqReadText(dictionary["signTime"]);
}

Value WQSubmitPaysMode::toDictionary() const
{
    Value out = Value::dictionary();
    out.set("needSms", needSms_ ? 1 : 0);
    auto put = [&](const char* key, const std::optional<std::string>& v) {
        // Unlike the sale texts, a text that is set but empty is still written.
        if (v)
            out.set(key, *v);
    };
    put("payOrderId", payOrderId_);
    put("signature", signature_);
    out.set("smsInfo", smsInfo_->toDictionary());
    put("smsType", smsType_);
    put("uuidStr", uuidStr_);
    put("quickPayScene", quickPayScene_);
    put("quickAuthId", quickAuthId_);
    put("signTime", signTime_);
    return out;
}
