#include "Platform/Foundation/DataEncoding.h"

#include <array>

namespace platform {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> base64Table()
{
    std::array<int8_t, 256> table {};
    for (auto& v : table)
        v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return table;
}

std::string encode(const uint8_t* bytes, size_t length)
{
    std::string out;
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        const uint32_t n = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    if (const size_t rest = length - i; rest > 0) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (rest == 2)
            n |= uint32_t(bytes[i + 1]) << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace

std::string DataEncoding::hexString(const Data& bytes, HexCase letterCase)
{
    const char* digits = letterCase == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<Data> DataEncoding::dataFromHex(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        return std::nullopt;
    Data out;
    out.reserve(hex.size() / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = DataEncoding::hexDigitValue(hex[i]);
        const int low = DataEncoding::hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return out;
}

std::string DataEncoding::base64(const Data& bytes)
{
    return encode(bytes.data(), bytes.size());
}

std::string DataEncoding::base64(std::string_view bytes)
{
    return encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::optional<Data> DataEncoding::dataFromBase64(std::string_view text)
{
    static constexpr auto table = base64Table();
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n')
            clean += c;
    if (clean.size() % 4 != 0)
        return std::nullopt;
    Data out;
    out.reserve(clean.size() / 4 * 3);
    for (size_t i = 0; i < clean.size(); i += 4) {
        const bool last = i + 4 == clean.size();
        int values[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = clean[i + static_cast<size_t>(k)];
            if (c == '=') {
                // Padding only closes the last group, at most two of it, and nothing follows it.
                if (!last || k < 2)
                    return std::nullopt;
                ++padding;
                values[k] = 0;
                continue;
            }
            if (padding > 0)
                return std::nullopt;
            values[k] = table[static_cast<unsigned char>(c)];
            if (values[k] < 0)
                return std::nullopt;
        }
        const uint32_t n = (uint32_t(values[0]) << 18) | (uint32_t(values[1]) << 12)
            | (uint32_t(values[2]) << 6) | uint32_t(values[3]);
        out.push_back(static_cast<uint8_t>(n >> 16));
        if (padding < 2)
            out.push_back(static_cast<uint8_t>(n >> 8));
        if (padding < 1)
            out.push_back(static_cast<uint8_t>(n));
    }
    return out;
}

} // namespace platform
