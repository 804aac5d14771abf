#include "Src/Coupon/Model/ChargeListDTO.h"

#include "Platform/Foundation/Text.h"

void ChargeListDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    readString(dictionary, "userAlias", qavLoginId);
    readString(dictionary, "bindDate", bindDate);
    readString(dictionary, "amount", amount);
}

std::string ChargeListDTO::monthKey() const
{
    if (platform::Text::length(bindDate) <= 7)
        return bindDate;
    return platform::Text::substringTo(bindDate, 7);
}
