#pragma once

#include "Platform/Foundation/Data.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Bytes as text: hexadecimal and Base64 (RFC 4648 standard alphabet with "=" padding).
// Decoding is strict and answers nullopt for malformed text, so a caller never works on
// half-decoded bytes; only line breaks inside Base64 (as in PEM and MIME bodies) are skipped.
class DataEncoding {
public:
    enum class HexCase { Upper, Lower };

    // Two digits per byte ("%02X" or "%02x").
    static std::string hexString(const Data& bytes, HexCase letterCase = HexCase::Upper);
    // Digits of either case, two per byte; odd length or any other character gives nullopt.
    static std::optional<Data> dataFromHex(std::string_view hex);
    // One hexadecimal digit of either case as 0-15; -1 for any other character. The one reading of
    // a digit for every decoder of hexadecimal text (percent escapes, \u escapes, hex strings).
    static constexpr int hexDigitValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // No line breaks in the output.
    static std::string base64(const Data& bytes);
    static std::string base64(std::string_view bytes);
    // CR and LF are skipped; the rest must be whole groups of four with correct padding.
    static std::optional<Data> dataFromBase64(std::string_view text);
};

} // namespace platform
