/*
 * Reads the SMS fields of a reply and writes them back; a text that was not read leaves its key
 * out.
 */
#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQSmsInfo.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQSmsInfo::WQSmsInfo(const Value& dictionary)
{
    hidePhone_ = wqReadText(dictionary["hidePhone"]);
    paySerialNum_ = wqReadText(dictionary["paySerialNum"]);
    sendSmsStatus_ = wqReadFlag(dictionary["sendSmsStatus"]);
    smsSessionId_ = wqReadText(dictionary["smsSessionId"]);
}

Value WQSmsInfo::toDictionary() const
{
    Value out = Value::dictionary();
    if (hidePhone_)
        out.set("hidePhone", *hidePhone_);
    if (paySerialNum_)
        out.set("paySerialNum", *paySerialNum_);
    // The flag is held as a bool but written as 1 or 0, whatever form it was read from.
    out.set("sendSmsStatus", sendSmsStatus_ ? 1 : 0);
    if (smsSessionId_)
        out.set("smsSessionId", *smsSessionId_);
    return out;
}
