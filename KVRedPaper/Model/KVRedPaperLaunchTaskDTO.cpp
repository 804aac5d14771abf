#include "KVRedPaper/Model/KVRedPaperLaunchTaskDTO.h"

void KVRedPaperLaunchTaskDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    strsubTaskOrderNo = EncodeStringFromDictionary(dictionary, "subTaskOrderNo").value_or("");
    const platform::Value& payInfo = dictionary["subTaskPayInfo"];
    orderInfo = payInfo.isDictionary() ? EncodeStringFromDictionary(payInfo, "orderInfo").value_or("") : "";
}
