#pragma once

#include "Platform/Foundation/Value.h"

#include <string>
#include <string_view>

// What the request log lines may show of parameters, replies and addresses. It works from an
// allow-list: only the values of the keys named there (the envelope's service and version, result
// codes and messages, paging counts and the like) are shown; every other value is replaced by "***"
// at any depth, so identity and account numbers, names, phone numbers, SMS and verification codes,
// session ids, passwords, keys and the encrypted payload never reach a log, whatever a feature calls
// its fields. Even a shown text has its e-mail addresses and runs of six or more digits masked
// (a phone number in a message). Keys compare without case, "_" and "-". Nulls stay null, so the
// shape of a reply can still be read.
class KVLogRedactor {
public:
    static constexpr const char* kMask = "***";

    // Whether the value under `key` may be shown.
    static bool isShownKey(std::string_view key);
    static bool isSensitiveKey(std::string_view key) { return !isShownKey(key); }

    static platform::Value redacted(const platform::Value& value);
    // An address as a log shows it: user and password, the values of query parameters not on the
    // allow-list and the fragment are masked; e-mail addresses and long digit runs too.
    static std::string redactedAddress(std::string_view address);
    // A text with its e-mail addresses and runs of six or more digits masked, and the web addresses in
    // it (a transport's error names one) redacted as by redactedAddress.
    static std::string redactedText(std::string_view text);
};
