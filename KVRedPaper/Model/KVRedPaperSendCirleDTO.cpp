#include "KVRedPaper/Model/KVRedPaperSendCirleDTO.h"

void KVRedPaperSendCirleDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    statue = EncodeStringFromDictionary(dictionary, "status").value_or("");
    shareUrl = EncodeStringFromDictionary(dictionary, "shareUrl").value_or("");
    taskOrderNo = EncodeStringFromDictionary(dictionary, "taskOrderNo").value_or("");
    secretCode = EncodeStringFromDictionary(dictionary, "secretCode").value_or("");
    taskEndTime = EncodeStringFromDictionary(dictionary, "taskEndTime").value_or("");
    maxGetAmount = static_cast<float>(dictionary["maxGetAmount"].doubleValue());
}
