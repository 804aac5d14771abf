#pragma once

#include "Platform/Foundation/Value.h"

#include <functional>
#include <string>

// What the coupon and reward services share on the way to the back end: the operation's address, the
// sealed `data` and the reading of reply values.
namespace CouponRequestSupport {
// The back end's base address followed by "/ridozaze/" and the path.
std::string operationURL(const std::string& path);
// The "k=v" text of the fields joined by "&", encrypted; the empty text when encryption gives nothing.
std::string sealedData(const platform::Value& fields);
// A value that is missing, null, "null" or "(null)" reads as the empty text; a number as its digits.
std::string text(const platform::Value& value);
std::string text(const platform::Value& reply, const char* key);
// Null-like texts ("", "null", "(null)") go out as the empty text.
std::string plain(const std::optional<std::string>& text);
// true, "true", or a non-zero number.
bool isTrue(const platform::Value& value);
// Sends {service, data} to the address; the reply dictionary or the client's failure.
void send(const std::string& url, const std::string& method, const std::string& service,
    const platform::Value& fields, std::function<void(const platform::Value&)> success,
    std::function<void(long code, const std::string& message)> failure);
} // namespace CouponRequestSupport
