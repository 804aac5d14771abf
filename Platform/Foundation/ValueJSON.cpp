// JSON reading and writing of Value. The JSON library is included here only, so the many sources that
// read and build replies never pay for it.
#include "Platform/Foundation/Value.h"

#include "Platform/Foundation/Text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <optional>
#include <string>
#include <vector>

namespace platform {

namespace {

// Deeper documents are refused: destroying and writing values recurses once per level.
constexpr std::size_t kMaxDepth = Value::kMaxJSONDepth;

std::string base64(const Data& data)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        unsigned n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += alphabet[n & 63];
    }
    if (i + 1 == data.size()) {
        unsigned n = data[i] << 16;
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == data.size()) {
        unsigned n = (data[i] << 16) | (data[i + 1] << 8);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += alphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

// Reads JSON (RFC 8259) straight into values, as the JSON library's reader would accept it: a UTF-8
// byte-order mark at the start is skipped, texts must be valid UTF-8 with paired surrogate escapes,
// integers that fit 64 bits stay integers, numbers beyond a double's range are refused (tiny ones
// become 0), and a later duplicate key replaces the value in the first one's place. A reader of its
// own, since the library's lexer reads a character at a time and its events copy every text twice.
class Reader {
public:
    Reader(std::string_view text)
        : p_(text.data())
        , end_(text.data() + text.size())
        , start_(text.data())
    {
    }

    std::optional<Value> read(std::string& error)
    {
        if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF
            && static_cast<unsigned char>(p_[1]) == 0xBB && static_cast<unsigned char>(p_[2]) == 0xBF)
            p_ += 3;
        Value value;
        if (!readValue(value, 0)) {
            error = error_;
            return std::nullopt;
        }
        skipBlanks();
        if (p_ != end_) {
            fail("unexpected text after the value");
            error = error_;
            return std::nullopt;
        }
        return value;
    }

private:
    const char* p_;
    const char* end_;
    const char* start_;
    std::string error_;

    bool fail(const char* what)
    {
        if (error_.empty())
            error_ = "JSON parse error at byte " + std::to_string(p_ - start_) + ": " + what;
        return false;
    }

    void skipBlanks()
    {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    bool literal(std::string_view word)
    {
        if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return fail("invalid literal");
        p_ += word.size();
        return true;
    }

    bool readValue(Value& out, std::size_t depth)
    {
        skipBlanks();
        if (p_ == end_)
            return fail("unexpected end of input");
        switch (*p_) {
        case '{':
            return readObject(out, depth);
        case '[':
            return readArray(out, depth);
        case '"': {
            std::string text;
            if (!readString(text))
                return false;
            out = Value(std::move(text));
            return true;
        }
        case 't':
            out = Value(true);
            return literal("true");
        case 'f':
            out = Value(false);
            return literal("false");
        case 'n':
            out = Value();
            return literal("null");
        default:
            return readNumber(out);
        }
    }

    bool enter(std::size_t depth)
    {
        if (depth >= kMaxDepth) {
            error_ = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        return true;
    }

    bool readObject(Value& out, std::size_t depth)
    {
        if (!enter(depth))
            return false;
        ++p_;
        Value::Dictionary dictionary;
        skipBlanks();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            out = Value(std::move(dictionary));
            return true;
        }
        for (;;) {
            skipBlanks();
            if (p_ == end_ || *p_ != '"')
                return fail("expected a key");
            std::string key;
            if (!readString(key))
                return false;
            skipBlanks();
            if (p_ == end_ || *p_ != ':')
                return fail("expected ':'");
            ++p_;
            Value item;
            if (!readValue(item, depth + 1))
                return false;
            dictionary.set(std::move(key), std::move(item));
            skipBlanks();
            if (p_ == end_)
                return fail("unexpected end of input");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != '}')
                return fail("expected ',' or '}'");
            ++p_;
            out = Value(std::move(dictionary));
            return true;
        }
    }

    bool readArray(Value& out, std::size_t depth)
    {
        if (!enter(depth))
            return false;
        ++p_;
        Value::Array array;
        skipBlanks();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            out = Value(std::move(array));
            return true;
        }
        for (;;) {
            Value item;
            if (!readValue(item, depth + 1))
                return false;
            array.push_back(std::move(item));
            skipBlanks();
            if (p_ == end_)
                return fail("unexpected end of input");
            if (*p_ == ',') {
                ++p_;
                continue;
            }
            if (*p_ != ']')
                return fail("expected ',' or ']'");
            ++p_;
            out = Value(std::move(array));
            return true;
        }
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool readHex4(unsigned& unit)
    {
        if (end_ - p_ < 4)
            return fail("incomplete \\u escape");
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexDigit(p_[i]);
            if (digit < 0)
                return fail("invalid \\u escape");
            unit = unit * 16 + static_cast<unsigned>(digit);
        }
        p_ += 4;
        return true;
    }

    static void appendUTF8(std::string& out, unsigned c)
    {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    // One UTF-8 sequence of two to four bytes at p_, in the ranges of well-formed UTF-8 (no
    // surrogates, nothing over U+10FFFF, no overlong forms).
    bool skipMultiByte()
    {
        const auto byte = [this](std::ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
        const unsigned char lead = byte(0);
        std::ptrdiff_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return fail("invalid UTF-8 in a text");
        }
        if (end_ - p_ < length)
            return fail("invalid UTF-8 in a text");
        if (byte(1) < low || byte(1) > high)
            return fail("invalid UTF-8 in a text");
        for (std::ptrdiff_t i = 2; i < length; ++i) {
            if (byte(i) < 0x80 || byte(i) > 0xBF)
                return fail("invalid UTF-8 in a text");
        }
        p_ += length;
        return true;
    }

    bool readString(std::string& out)
    {
        ++p_; // the opening quote
        const char* plain = p_;
        for (;;) {
            // Plain bytes are copied in one piece up to a quote, an escape or a control character.
            while (p_ != end_) {
                const auto c = static_cast<unsigned char>(*p_);
                if (c == '"' || c == '\\' || c < 0x20)
                    break;
                if (c < 0x80) {
                    ++p_;
                } else if (!skipMultiByte()) {
                    return false;
                }
            }
            out.append(plain, static_cast<std::size_t>(p_ - plain));
            if (p_ == end_)
                return fail("unterminated text");
            const char c = *p_;
            if (c == '"') {
                ++p_;
                return true;
            }
            if (c != '\\')
                return fail("control character in a text");
            ++p_;
            if (p_ == end_)
                return fail("unterminated text");
            switch (*p_++) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned unit = 0;
                if (!readHex4(unit))
                    return false;
                if (unit >= 0xDC00 && unit <= 0xDFFF)
                    return fail("a low surrogate with no high one before it");
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    unsigned low = 0;
                    if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
                        return fail("a high surrogate with no low one after it");
                    p_ += 2;
                    if (!readHex4(low))
                        return false;
                    if (low < 0xDC00 || low > 0xDFFF)
                        return fail("a high surrogate with no low one after it");
                    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUTF8(out, unit);
                break;
            }
            default:
                --p_;
                return fail("invalid escape");
            }
            plain = p_;
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    bool readNumber(Value& out)
    {
        const char* begin = p_;
        const bool negative = *p_ == '-';
        if (negative)
            ++p_;
        if (p_ == end_ || !isDigit(*p_))
            return fail("invalid number");
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && isDigit(*p_))
                ++p_;
        }
        bool integral = true;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (p_ == end_ || !isDigit(*p_))
                return fail("invalid number");
            while (p_ != end_ && isDigit(*p_))
                ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-'))
                ++p_;
            if (p_ == end_ || !isDigit(*p_))
                return fail("invalid number");
            while (p_ != end_ && isDigit(*p_))
                ++p_;
        }
        if (integral) {
            if (negative) {
                long long i = 0;
                if (std::from_chars(begin, p_, i).ec == std::errc()) {
                    out = Value(i);
                    return true;
                }
            } else {
                unsigned long long u = 0;
                if (std::from_chars(begin, p_, u).ec == std::errc()) {
                    out = Value(u);
                    return true;
                }
            }
        }
        double d = 0;
        const auto [stop, ec] = std::from_chars(begin, p_, d);
        (void)stop;
        if (ec == std::errc::result_out_of_range) {
            // A number too small for a double reads as the nearest one, as strtod gives it (in the C
            // locale, whatever the process's is); one too large is refused.
            static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
            d = strtod_l(std::string(begin, p_).c_str(), nullptr, c);
        } else if (ec != std::errc()) {
            return fail("invalid number");
        }
        if (!std::isfinite(d))
            return fail("number overflow");
        out = Value(d);
        return true;
    }
};

// Writes JSON straight from the value, in the library's own layout: compact, or indented by two
// blanks with ": " after keys. Texts that are not valid UTF-8 go through the library's writer, which
// replaces the invalid bytes.
class Writer {
public:
    Writer(std::string& out, bool indented)
        : out_(out)
        , indented_(indented)
    {
    }

    void write(const Value& value, int depth)
    {
        switch (value.type()) {
        case Value::Type::Null:
            out_ += "null";
            return;
        case Value::Type::Bool:
            out_ += value.boolValue() ? "true" : "false";
            return;
        case Value::Type::Integer: {
            char buffer[24];
            auto end = std::to_chars(buffer, buffer + sizeof buffer, value.integerValue()).ptr;
            out_.append(buffer, end);
            return;
        }
        case Value::Type::Double:
            writeDouble(value.doubleValue());
            return;
        case Value::Type::String:
            writeText(value.string());
            return;
        case Value::Type::Data:
            writeText(base64(value.data()));
            return;
        case Value::Type::Date:
            writeDouble(value.date().timeIntervalSince1970());
            return;
        case Value::Type::Array: {
            const auto& items = value.arrayItems();
            if (items.empty()) {
                out_ += "[]";
                return;
            }
            out_ += '[';
            bool first = true;
            for (const auto& item : items) {
                separate(first, depth + 1);
                write(item, depth + 1);
            }
            close(depth, ']');
            return;
        }
        case Value::Type::Dictionary: {
            const auto& entries = value.dictionaryItems();
            if (entries.empty()) {
                out_ += "{}";
                return;
            }
            out_ += '{';
            bool first = true;
            for (const auto& [key, item] : entries) {
                separate(first, depth + 1);
                writeText(key);
                out_ += indented_ ? ": " : ":";
                write(item, depth + 1);
            }
            close(depth, '}');
            return;
        }
        }
    }

private:
    std::string& out_;
    bool indented_;

    void newLine(int depth)
    {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(depth) * 2, ' ');
    }

    void separate(bool& first, int depth)
    {
        if (!first)
            out_ += ',';
        first = false;
        if (indented_)
            newLine(depth);
    }

    void close(int depth, char bracket)
    {
        if (indented_)
            newLine(depth);
        out_ += bracket;
    }

    // The library's number form (shortest digits that read back the same, "1.0" for whole numbers);
    // JSON has no NaN or infinity, so they are written as null, as the library does.
    void writeDouble(double d)
    {
        if (!std::isfinite(d)) {
            out_ += "null";
            return;
        }
        char buffer[64];
        char* end = nlohmann::detail::to_chars(buffer, buffer + sizeof buffer, d);
        out_.append(buffer, end);
    }

    void writeText(std::string_view text)
    {
        bool ascii = true;
        for (unsigned char c : text) {
            if (c >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (!ascii && !Text::isValidUTF8(text)) {
            out_ += nlohmann::json(std::string(text))
                        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            return;
        }
        out_ += '"';
        std::size_t plainFrom = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x20 && c != '"' && c != '\\')
                continue;
            out_.append(text.data() + plainFrom, i - plainFrom);
            plainFrom = i + 1;
            switch (c) {
            case '"':
                out_ += "\\\"";
                break;
            case '\\':
                out_ += "\\\\";
                break;
            case '\b':
                out_ += "\\b";
                break;
            case '\f':
                out_ += "\\f";
                break;
            case '\n':
                out_ += "\\n";
                break;
            case '\r':
                out_ += "\\r";
                break;
            case '\t':
                out_ += "\\t";
                break;
            default: {
                static const char digits[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += digits[c >> 4];
                out_ += digits[c & 15];
            }
            }
        }
        out_.append(text.data() + plainFrom, text.size() - plainFrom);
        out_ += '"';
    }
};

} // namespace

std::optional<Value> Value::fromJSON(std::string_view text, std::string* error)
{
    std::string reason;
    std::optional<Value> value;
    try {
        value = Reader(text).read(reason);
    } catch (const std::exception& ex) {
        reason = ex.what();
        value.reset();
    }
    if (!value && error)
        *error = reason.empty() ? "invalid JSON" : reason;
    return value;
}

std::optional<Value> Value::fromJSON(const Data& data, std::string* error)
{
    return fromJSON(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()), error);
}

// Invalid UTF-8 in a text is replaced rather than refused: a writer has no way to report it.
std::string Value::toJSON(bool indented) const
{
    std::string out;
    try {
        Writer(out, indented).write(*this, 0);
    } catch (const std::exception&) {
        return {};
    }
    return out;
}

} // namespace platform
