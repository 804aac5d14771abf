/*
 * Decodes one participant row, passing the identity and status texts through a null-word filter
 * and the remaining texts through the plain string reader, with empty text as the fallback. The
 * amount is converted from fen to yuan.
 */
#include "KVRedPaper/Model/KVRedPaperDetailListInfoDTO.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "Platform/Foundation/ValueText.h"

using platform::Value;

void KVRedPaperDetailListInfoDTO::encodeFromDictionary(const Value& d)
{
    CommonDTO::encodeFromDictionary(d);
    subTaskOrderNo = platform::withoutNullWord(platform::textOrNumber(d, "subTaskOrderNo"));
    userNo = platform::withoutNullWord(platform::textOrNumber(d, "userNo"));
    userAlias = platform::withoutNullWord(platform::textOrNumber(d, "userAlias"));
    // When the value is absent or null-like the field is not written: a new object keeps 0, a
    // reused one its earlier amount.
    if (d.contains("getAmount") && !isNullLikeValue(d["getAmount"]))
        getAmount = static_cast<double>(d["getAmount"].integerValue()) / 100.0;
    payedTime = EncodeStringFromDictionary(d, "payedTime").value_or("");
    isBest = EncodeStringFromDictionary(d, "isBest").value_or("");
    subTaskStatus = platform::withoutNullWord(platform::textOrNumber(d, "subTaskStatus"));
    failCode = EncodeStringFromDictionary(d, "failCode").value_or("");
    failReason = EncodeStringFromDictionary(d, "failReason").value_or("");
}
