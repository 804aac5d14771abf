#include "Platform/Foundation/ValueText.h"
#include "Src/UIWebView/KVJSButtonsDTO.h"

namespace {

std::string kvButtonsText(const platform::Value& value)
{
    return platform::textOrNonBoolNumber(value);
}

} // namespace

std::shared_ptr<KVJSButtonsDTO> KVJSButtonsDTO::parserFromDictionary(const platform::Value& dictionary)
{
    if (!dictionary.isDictionary() || dictionary.size() == 0)
        return nullptr;
    auto dto = std::make_shared<KVJSButtonsDTO>();
    dto->title = kvButtonsText(dictionary["title"]);
    dto->callBack = kvButtonsText(dictionary["callBack"]);
    dto->params = kvButtonsText(dictionary["params"]);
    dto->setEmpty();
    return dto;
}
