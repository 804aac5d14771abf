#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"

using platform::Value;

namespace {

std::string redPaperDetailText(const Value& dictionary, const char* key)
{
    return EncodeStringFromDictionary(dictionary, key).value_or("");
}

double redPaperDetailYuan(const Value& dictionary, const char* key)
{
    return static_cast<double>(dictionary[key].integerValue()) / 100.0;
}

} // namespace

void KVRedPaperDetailDTO::encodeFromDictionary(const Value& d)
{
    CommonDTO::encodeFromDictionary(d);
    singleAmount = redPaperDetailYuan(d, "singleAmount");
    maxGetAmount = static_cast<float>(d["maxGetAmount"].doubleValue() / 100.0);
    hbType = redPaperDetailText(d, "hbType");
    orderName = redPaperDetailText(d, "orderName");
    status = redPaperDetailText(d, "status");
    subTaskCount = static_cast<long>(d["subTaskCount"].integerValue());
    shareUrl = isNullLikeValue(d["shareUrl"]) ? std::string() : redPaperDetailText(d, "shareUrl");
    promoterUserNo = redPaperDetailText(d, "promoterUserNo");
    promoterUserAlias = redPaperDetailText(d, "promoterUserAlias");
    personNum = static_cast<float>(d["personNum"].doubleValue());
    participatedNum = static_cast<float>(d["participatedNum"].doubleValue());
    participatedAmount = redPaperDetailYuan(d, "participatedAmount");
    totalAmount = redPaperDetailYuan(d, "totalAmount");
    createdTime = redPaperDetailText(d, "createdTime");
    overTime = redPaperDetailText(d, "overTime");
    closeTime = redPaperDetailText(d, "closeTime");
    showType = redPaperDetailText(d, "showType");
    secretCode = redPaperDetailText(d, "secretCode");
    nowTime = redPaperDetailText(d, "nowTime");
    taskEndTime = d["taskEndTime"].doubleValue();
    redPaperGrapTime = static_cast<long>(d["redPaperGrapTime"].integerValue());
    sharedMaxAmount = static_cast<float>(d["sharedMaxAmount"].doubleValue());
    queryUserSubTaskStatus = redPaperDetailText(d, "queryUserSubTaskStatus");
    queryUserIsPartake = redPaperDetailText(d, "queryUserIsPartake");
    queryUserGetAmount = redPaperDetailYuan(d, "queryUserGetAmount");
    queryUserSubTaskOrderNo = redPaperDetailText(d, "queryUserSubTaskOrderNo");
    queryUserIsBest = redPaperDetailText(d, "queryUserIsBest");
    queryUserFailCode = redPaperDetailText(d, "queryUserFailCode");
    queryUserFailReason = redPaperDetailText(d, "queryUserFailReason");
    openedPersonNum = static_cast<long>(d["openedPersonNum"].integerValue());
    queryUserIsFirst = redPaperDetailText(d, "queryUserIsFirst");
    // "%@" of the value: "(null)" for a missing one.
    redPaperNum = d.contains("redPaperNum") ? d["redPaperNum"].description() : "(null)";
}
