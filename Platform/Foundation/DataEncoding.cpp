#include "Platform/Foundation/DataEncoding.h"

#include <openssl/evp.h>

#include <algorithm>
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
    std::string out((length + 2) / 3 * 4 + 1, '\0'); // the library writes a closing NUL
    // EVP_EncodeBlock takes an int length: very large inputs go in whole groups of three.
    constexpr size_t kChunk = size_t(3) << 28;
    size_t written = 0;
    for (size_t done = 0; done < length;) {
        const size_t count = std::min(kChunk, length - done);
        written += static_cast<size_t>(EVP_EncodeBlock(
            reinterpret_cast<unsigned char*>(out.data()) + written, bytes + done, static_cast<int>(count)));
        done += count;
    }
    out.resize(written);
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

// The library's decoder is lenient (blanks, padding anywhere), so the text is checked here first:
// whole groups of four, the alphabet only, and at most two "=" that close the last group.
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
    size_t padding = 0;
    for (size_t i = 0; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c == '=') {
            if (i + 2 < clean.size())
                return std::nullopt;
            ++padding;
            continue;
        }
        if (padding > 0 || table[static_cast<unsigned char>(c)] < 0)
            return std::nullopt;
    }
    Data out(clean.size() / 4 * 3);
    // EVP_DecodeBlock takes an int length: very large texts go in whole groups of four.
    constexpr size_t kChunk = size_t(4) << 28;
    for (size_t done = 0; done < clean.size();) {
        const size_t count = std::min(kChunk, clean.size() - done);
        const int decoded = EVP_DecodeBlock(out.data() + done / 4 * 3,
            reinterpret_cast<const unsigned char*>(clean.data()) + done, static_cast<int>(count));
        if (decoded < 0 || static_cast<size_t>(decoded) != count / 4 * 3)
            return std::nullopt;
        done += count;
    }
    out.resize(out.size() - padding);
    return out;
}

} // namespace platform
