#include "KVRedPaper/Model/KVRedPaperDetailListInfoDTO.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"

using platform::Value;

namespace {

std::string redPaperListText(const Value& dictionary, const char* key)
{
    if (isNullLikeValue(dictionary[key]))
        return {};
    return EncodeStringFromDictionary(dictionary, key).value_or("");
}

} // namespace

void KVRedPaperDetailListInfoDTO::encodeFromDictionary(const Value& d)
{
    CommonDTO::encodeFromDictionary(d);
    subTaskOrderNo = redPaperListText(d, "subTaskOrderNo");
    userNo = redPaperListText(d, "userNo");
    userAlias = redPaperListText(d, "userAlias");
    if (d.contains("getAmount") && !isNullLikeValue(d["getAmount"]))
        getAmount = static_cast<double>(d["getAmount"].integerValue()) / 100.0;
    payedTime = EncodeStringFromDictionary(d, "payedTime").value_or("");
    isBest = EncodeStringFromDictionary(d, "isBest").value_or("");
    subTaskStatus = redPaperListText(d, "subTaskStatus");
    failCode = EncodeStringFromDictionary(d, "failCode").value_or("");
    failReason = EncodeStringFromDictionary(d, "failReason").value_or("");
}
