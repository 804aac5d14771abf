#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// What the bill services share on the way to the wallet back end.
namespace KVOrderRequestSupport {
// The configured back-end base (its https form) followed by "/ridozaze/" and the path.
std::string operationURL(const std::string& path);
// The session's wallet account number; the empty text when none.
std::string sessionAccountNo();
// The fields as "k=v" pairs joined by "&" and encrypted for `data`. Nothing when a value holds "&" or
// "=" (an order number from a reply could otherwise add or change a pair); the empty text when the
// encryption gives nothing.
std::optional<std::string> sealedPairs(const platform::Value& fields);
} // namespace KVOrderRequestSupport
