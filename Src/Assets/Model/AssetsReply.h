#pragma once

#include "Platform/Foundation/Value.h"

#include <string>

// How the assets records read the replies: null-like values, blocks valid by their own "responseCode",
// and fen amounts made into yuan texts.
namespace AssetsReply {

// Missing, the null object, "null" or "(null)".
bool isNull(const platform::Value& value);
// A block with a "responseCode" of exactly "0000".
bool isValidBlock(const platform::Value& block);
// A value as text: texts as they are, numbers by their decimal text, anything else "".
std::string text(const platform::Value& value);
// The yuan text of a fen value; with `cutFraction` whatever follows the first "." is dropped first.
std::string yuan(const platform::Value& value, bool cutFraction);
// "0.00" or "0".
bool isZero(const std::string& yuanText);

} // namespace AssetsReply
