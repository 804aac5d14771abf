#pragma once

#include "Platform/Foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// Reader of localized string tables in the ".strings" form:
//     /* comment */  "key" = "value";   // comment
// Keys and values are quoted texts (or bare words of letters, digits and _$+/:.-) with the escapes
// \" \\ \n \t \r \' and \uXXXX (\UXXXX too; surrogate pairs join). `"key";` maps a key to itself.
// Files are UTF-8 (with or without a byte-order mark) or UTF-16 with a byte-order mark.
// A later entry for the same key replaces the earlier one.
class StringsFile {
public:
    using Table = std::unordered_map<std::string, std::string>;

    static std::optional<Table> parse(const Data& bytes, std::string* error = nullptr);
    // `text` is UTF-8.
    static std::optional<Table> parseText(std::string_view text, std::string* error = nullptr);
    static std::optional<Table> read(const std::string& path, std::string* error = nullptr);

    // The file's text as UTF-8, following its byte-order mark; nullopt when the bytes are no valid text.
    static std::optional<std::string> decode(const Data& bytes, std::string* error = nullptr);
};

} // namespace platform
