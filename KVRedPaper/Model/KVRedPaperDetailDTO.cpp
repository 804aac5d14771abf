/*
 * Flattens one task's reply into typed fields for display. Identifiers, codes and most times
 * become text, counts become numbers, and most amounts go from fen to yuan. Each field is read
 * independently, so the order of the assignments does not matter.
 */
#include "KVRedPaper/Model/KVRedPaperDetailDTO.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/ValueText.h"

using platform::Value;

namespace {

// Converts to double before dividing, so 1999 fen give 19.99; an integer division would give 19.
double redPaperDetailYuan(const Value& dictionary, const char* key)
{
    return static_cast<double>(dictionary[key].integerValue()) / 100.0;
}

} // namespace

void KVRedPaperDetailDTO::encodeFromDictionary(const Value& d)
{
    CommonDTO::encodeFromDictionary(d);
    singleAmount = redPaperDetailYuan(d, "singleAmount");
    // Read as a double, unlike the other yuan amounts, and narrowed to float only after the
    // division.
    maxGetAmount = static_cast<float>(d["maxGetAmount"].doubleValue() / 100.0);
    hbType = platform::textOrNumber(d, "hbType");
    orderName = platform::textOrNumber(d, "orderName");
    status = platform::textOrNumber(d, "status");
    subTaskCount = static_cast<long>(d["subTaskCount"].integerValue());
    // Checked first so that a null-like link becomes empty text, and a test for an empty string is
    // enough to know there is no link.
    shareUrl = isNullLikeValue(d["shareUrl"]) ? std::string() : platform::textOrNumber(d, "shareUrl");
    promoterUserNo = platform::textOrNumber(d, "promoterUserNo");
    promoterUserAlias = platform::textOrNumber(d, "promoterUserAlias");
    // A float holds whole numbers exactly up to 16777216, which bounds the counts kept this way.
    personNum = static_cast<float>(d["personNum"].doubleValue());
    participatedNum = static_cast<float>(d["participatedNum"].doubleValue());
    participatedAmount = redPaperDetailYuan(d, "participatedAmount");
    totalAmount = redPaperDetailYuan(d, "totalAmount");
    createdTime = platform::textOrNumber(d, "createdTime");
    overTime = platform::textOrNumber(d, "overTime");
    closeTime = platform::textOrNumber(d, "closeTime");
    showType = platform::textOrNumber(d, "showType");
    secretCode = platform::textOrNumber(d, "secretCode");
    nowTime = platform::textOrNumber(d, "nowTime");
    // Milliseconds since 1970 exceed both 32 bits and a float's precision; a double keeps them
    // exact.
    taskEndTime = d["taskEndTime"].doubleValue();
    redPaperGrapTime = static_cast<long>(d["redPaperGrapTime"].integerValue());
    // Not divided here, unlike maxGetAmount: a reader must divide by 100 before showing it as
    // yuan.
    sharedMaxAmount = static_cast<float>(d["sharedMaxAmount"].doubleValue());
    queryUserSubTaskStatus = platform::textOrNumber(d, "queryUserSubTaskStatus");
    queryUserIsPartake = platform::textOrNumber(d, "queryUserIsPartake");
    queryUserGetAmount = redPaperDetailYuan(d, "queryUserGetAmount");
    queryUserSubTaskOrderNo = platform::textOrNumber(d, "queryUserSubTaskOrderNo");
    queryUserIsBest = platform::textOrNumber(d, "queryUserIsBest");
    queryUserFailCode = platform::textOrNumber(d, "queryUserFailCode");
    queryUserFailReason = platform::textOrNumber(d, "queryUserFailReason");
    openedPersonNum = static_cast<long>(d["openedPersonNum"].integerValue());
    queryUserIsFirst = platform::textOrNumber(d, "queryUserIsFirst");
    // "%@" of the value: "(null)" for a missing one.
    redPaperNum = d.contains("redPaperNum") ? d["redPaperNum"].description() : "(null)";
}
