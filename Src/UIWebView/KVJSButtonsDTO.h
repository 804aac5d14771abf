#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

// One button a web page puts on the navigation bar: its title, the script function it calls and the
// parameter. None of the texts is ever missing: absent values read as the empty text.
class KVJSButtonsDTO {
public:
    std::string title;
    std::string callBack;
    std::string params;

    void setEmpty() { }
    // Nothing for an absent or empty dictionary, the null object, "null" or "(null)".
    static std::shared_ptr<KVJSButtonsDTO> parserFromDictionary(const platform::Value& dictionary);
};
