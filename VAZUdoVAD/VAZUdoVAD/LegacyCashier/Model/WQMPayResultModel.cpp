/*
 * Reads a payment submission's reply into flags, a token and an SMS session, and writes it back as
 * a dictionary. The session is held twice: as a parsed record for callers, and as the raw value,
 * so toDictionary returns keys the record does not keep.
 */
#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMPayResultModel.h"

#include "VAZUdoVAD/VAZUdoVAD/LegacyCashier/Model/WQMSmsInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"

namespace {

// Text is matched exactly, so "True" or "yes" reads as false.
bool wqPayResultFlag(const platform::Value& value)
{
    if (value.isBool())
        return value.boolValue();
    if (value.isString())
        return value.string() == "true" || value.string() == "1" || value.string() == "YES";
    return value.isNumber() && value.integerValue() != 0;
}

} // namespace

WQMPayResultModel::WQMPayResultModel()
    : smsInfoModel_(std::make_shared<WQMSmsInfo>())
{
}

// Building the SMS record hands a pay order id found in it to the data centre, so reading a reply
// also changes shared state.
WQMPayResultModel::WQMPayResultModel(const platform::Value& dictionary)
    : smsInfoModel_(std::make_shared<WQMSmsInfo>(dictionary["smsInfo"]))
{
    if (!dictionary.isDictionary())
        return;
    reqCheckSmsCode_ = wqPayResultFlag(dictionary["reqCheckSmsCode"]);
    sendSmsCodeSucces_ = wqPayResultFlag(dictionary["sendSmsCodeSucces"]);
    const auto& security = dictionary["securityStr"];
    if (security.isString() && !wq_isNullMarker(security))
        securityStr_ = security.string();
    // smsInfo_ is an empty dictionary by default, so only the flag tells an empty session that was
    // sent from none at all.
    if (dictionary["smsInfo"].isDictionary()) {
        smsInfo_ = dictionary["smsInfo"];
        hasSmsInfo_ = true;
    }
}

platform::Value WQMPayResultModel::toDictionary() const
{
    auto out = platform::Value::dictionary(
        { { "reqCheckSmsCode", reqCheckSmsCode_ }, { "sendSmsCodeSucces", sendSmsCodeSucces_ } });
    if (securityStr_)
        out.set("securityStr", *securityStr_);
    if (hasSmsInfo_)
        out.set("smsInfo", smsInfo_);
    return out;
}
