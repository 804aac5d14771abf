/*
 * Decodes one received chat entry and, when its text is exactly one emoji code, swaps the code for
 * the emoji's name.
 */
#include "Src/OnlineCustomerService/Model/OnlineServiceReviceMessageDTO.h"

#include "Src/OnlineCustomerService/Model/OnlineServiceEmojiTable.h"

void OnlineServiceReviceMessageDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    msgContent = EncodeStringFromDictionary(dictionary, "msgCentent").value_or("");
    const std::string type = EncodeStringFromDictionary(dictionary, "msgType").value_or("");
    if (type == "100" || type == "110") {
        msgType = 2;
        // The whole text must be bracketed: a code followed by more words stays text. A bracketed
        // text the table does not know also stays text, brackets included.
        if (msgContent.size() > 1 && msgContent.front() == '[' && msgContent.back() == ']') {
            auto name = getEmojiNameByCode(msgContent);
            if (name && !name->empty() && *name != "null" && *name != "(null)") {
                msgType = 1;
                msgContent = *name;
            }
        }
    } else if (type == "101") {
        msgType = 0;
    }
    msgID = EncodeStringFromDictionary(dictionary, "msgID").value_or("");
}

std::optional<std::string> OnlineServiceReviceMessageDTO::getEmojiNameByCode(const std::string& code)
{
    // The table runs from name to code, so this searches it backwards; if two names share a code,
    // the first one wins.
    for (const auto& [name, value] : OnlineServiceEmojiTable::table().dictionaryItems())
        if (value.isString() && value.string() == code)
            return name;
    return std::nullopt;
}
