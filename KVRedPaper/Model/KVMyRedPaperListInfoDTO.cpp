/*
 * Turns one history record into display texts. Decoding copies the plain texts, formats the two
 * amounts from fen, then derives the status text from the code just stored. Both kinds of task end
 * in the same code table.
 */
#include "KVRedPaper/Model/KVMyRedPaperListInfoDTO.h"

#include "KVRedPaper/Model/KVMyRedPaperTopInfoDTO.h"

using platform::Value;

void KVMyRedPaperListInfoDTO::encodeFromDictionary(const Value& d)
{
    CommonDTO::encodeFromDictionary(d);
    auto text = [&d](const char* key) { return EncodeStringFromDictionary(d, key).value_or(""); };
    taskOrderNo = text("taskOrderNo");
    createdTime = text("createdTime");
    hongbaoName = text("hongbaoName");
    getAmount = redPaperYuanText(d["getAmount"].integerValue());
    payedAmount = redPaperYuanText(d["payedAmount"].integerValue());
    subTaskStatus = text("subTaskStatus");
    isReceive = text("isReceive");
    hbType = text("hbType");
    showType = text("showType");
    // Needs hbType and subTaskStatus filled above. A type other than "1", an empty one included,
    // takes the time branch.
    if (hbType == "1")
        setPersonSubTaskStatusStrByCode(subTaskStatus);
    else
        setTimeSubTaskStatusStrByCode(subTaskStatus);
}

std::optional<std::string> KVMyRedPaperListInfoDTO::statusText(const std::string& code)
{
    if (code == "WCY" || code == "11")
        return "进行中";
    if (code == "12")
        return "退款中";
    // No text at all, which a reader of subTaskStatusString can tell apart from the "--" of an
    // unknown code.
    if (code == "13" || code == "15")
        return std::nullopt;
    if (code == "14")
        return "已退款";
    return "--";
}

void KVMyRedPaperListInfoDTO::setPersonSubTaskStatusStrByCode(const std::string& code)
{
    subTaskStatusString = statusText(code);
}

void KVMyRedPaperListInfoDTO::setTimeSubTaskStatusStrByCode(const std::string& code)
{
    subTaskStatusString = statusText(code);
}
