/*
 * Turns a page's dictionary into a button record; callers tell a refused value by the null
 * pointer, since a record may itself hold three empty texts.
 */
#include "Src/UIWebView/KVJSButtonsDTO.h"

#include "Platform/Foundation/ValueText.h"

std::shared_ptr<KVJSButtonsDTO> KVJSButtonsDTO::parserFromDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary() || dictionary.size() == 0)
        return nullptr;
    auto dto = std::make_shared<KVJSButtonsDTO>();
    dto->title = platform::textOrNonBoolNumber(dictionary["title"]);
    dto->callBack = platform::textOrNonBoolNumber(dictionary["callBack"]);
    dto->params = platform::textOrNonBoolNumber(dictionary["params"]);
    dto->setEmpty();
    return dto;
}
