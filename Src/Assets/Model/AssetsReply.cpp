/*
 * Holds the reading rules shared by code that handles replies: status codes are compared strictly
 * as strings, while amounts go through a text step first, so string and number values take the
 * same path.
 */
#include "Src/Assets/Model/AssetsReply.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Money.h"
#include "Platform/Foundation/ValueText.h"

using platform::Value;

namespace AssetsReply {

bool isNull(const Value& value)
{
    if (value.isNull())
        return true;
    return value.isString() && (value.string() == "null" || value.string() == "(null)");
}

bool isValidBlock(const Value& block)
{
    if (!block.isDictionary())
        return false;
    // A numeric code is refused, even one equal to zero.
    const Value& code = block["responseCode"];
    return code.isString() && code.string() == "0000";
}

std::string text(const Value& value)
{
    return platform::textOrNonBoolNumber(value);
}

std::string yuan(const Value& value, bool cutFraction)
{
    std::string fen = text(value);
    // For example "1234.56" becomes "1234" before conversion; text without a dot is untouched.
    if (cutFraction) {
        if (auto dot = fen.find('.'); dot != std::string::npos)
            fen.erase(dot);
    }
    return convertedIntoYuan(fen);
}

bool isZero(const std::string& yuanText)
{
    // The comparison is literal, so an empty text or "0.0" does not count as zero.
    return yuanText == "0.00" || yuanText == "0";
}

} // namespace AssetsReply
