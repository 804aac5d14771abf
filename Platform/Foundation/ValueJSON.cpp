// JSON reading and writing of Value. The JSON libraries are included here only, so the many sources that
// read and build replies never pay for them: simdjson reads, nlohmann reads what simdjson refuses (so
// every text is accepted or refused, and worded, as it always was) and writes odd texts.
#include "Platform/Foundation/Value.h"

#include "Platform/Foundation/DataEncoding.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/ValueIndex.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace platform {

namespace {

// Deeper documents are refused: destroying and writing values recurses once per level.
constexpr std::size_t kMaxDepth = Value::kMaxJSONDepth;

// Builds values from the tape of simdjson's document in one pass, each constructed in its place in
// its container (the library's documented tape: one word per value with its kind in the top byte and
// a second word for a number; a container's first word holds its count and the index past its end;
// a text's word points at its length and bytes in the string buffer). False when the document is
// deeper than kMaxDepth: the library's builder then reads it, so the refusal is the same as for any
// other document.
class TapeReader {
public:
    explicit TapeReader(const simdjson::dom::document& document)
        : tape_(document.tape.get())
        , strings_(document.string_buf.get())
    {
    }

    bool root(Value& out)
    {
        std::size_t at = 1; // past the root word
        return read(at, 0, [&out](auto&& value) { out = Value(std::forward<decltype(value)>(value)); });
    }

private:
    static constexpr std::uint64_t kPayload = 0x00FFFFFFFFFFFFFFull;
    static constexpr std::uint32_t kCountSaturated = 0xFFFFFF;

    const std::uint64_t* tape_;
    const std::uint8_t* strings_;

    std::string_view text(std::uint64_t word) const
    {
        const std::uint8_t* at = strings_ + (word & kPayload);
        std::uint32_t length;
        std::memcpy(&length, at, sizeof length);
        return { reinterpret_cast<const char*>(at + sizeof length), length };
    }

    // A container's count of items (of key and value pairs for an object), counted on the tape when
    // the tape's count field saturated.
    std::size_t countOf(std::size_t at) const
    {
        const std::uint64_t word = tape_[at];
        const auto count = static_cast<std::uint32_t>(word >> 32) & kCountSaturated;
        if (count != kCountSaturated)
            return count;
        const bool object = static_cast<char>(word >> 56) == '{';
        const std::size_t end = static_cast<std::uint32_t>(word) - 1;
        std::size_t counted = 0;
        for (std::size_t i = at + 1; i < end; ++counted) {
            if (object)
                ++i; // the key
            const std::uint64_t item = tape_[i];
            switch (static_cast<char>(item >> 56)) {
            case '{':
            case '[':
                i = static_cast<std::uint32_t>(item); // past its closing word
                break;
            case 'l':
            case 'u':
            case 'd':
                i += 2;
                break;
            default:
                ++i;
            }
        }
        return counted;
    }

    // Reads the value at `at` and hands it to `put` in the form a Value is constructed from; `at`
    // moves past it.
    template <class Put> bool read(std::size_t& at, std::size_t depth, Put&& put)
    {
        return readScalar(at, put) || readContainer(at, depth, put);
    }

    // A text, number, boolean or null, handed over in place; false (and `at` unmoved) for anything else.
    template <class Put> [[gnu::always_inline]] bool readScalar(std::size_t& at, Put& put) const
    {
        const std::uint64_t word = tape_[at];
        switch (static_cast<char>(word >> 56)) {
        case '"':
            put(text(word));
            ++at;
            return true;
        case 'l':
            put(static_cast<long long>(tape_[at + 1]));
            at += 2;
            return true;
        case 'u':
            put(static_cast<unsigned long long>(tape_[at + 1]));
            at += 2;
            return true;
        case 'd':
            put(std::bit_cast<double>(tape_[at + 1]));
            at += 2;
            return true;
        case 't':
            put(true);
            ++at;
            return true;
        case 'f':
            put(false);
            ++at;
            return true;
        case 'n':
            put(nullptr);
            ++at;
            return true;
        default:
            return false;
        }
    }

    template <class Put> bool readContainer(std::size_t& at, std::size_t depth, Put& put)
    {
        switch (static_cast<char>(tape_[at] >> 56)) {
        case '[': {
            Value::Array items;
            if (!readArray(at, depth, items))
                return false;
            put(std::move(items));
            return true;
        }
        case '{': {
            Value::Dictionary dictionary;
            if (!readObject(at, depth, dictionary))
                return false;
            put(std::move(dictionary));
            return true;
        }
        default:
            return false;
        }
    }

    bool readArray(std::size_t& at, std::size_t depth, Value::Array& items)
    {
        if (depth >= kMaxDepth)
            return false;
        const std::uint64_t word = tape_[at];
        const std::size_t end = static_cast<std::uint32_t>(word) - 1; // the closing word
        items.reserve(countOf(at));
        auto put = [&items](auto&& value) __attribute__((always_inline))
        {
            items.emplace_back(std::forward<decltype(value)>(value));
        };
        for (++at; at < end;) {
            if (!read(at, depth + 1, put))
                return false;
        }
        at = end + 1;
        return true;
    }

    bool readObject(std::size_t& at, std::size_t depth, Value::Dictionary& dictionary)
    {
        if (depth >= kMaxDepth)
            return false;
        const std::size_t end = static_cast<std::uint32_t>(tape_[at]) - 1;
        DictionaryBuilder builder(dictionary, countOf(at));
        // The walk's place and the tape's addresses are held apart from this reader, whose address the
        // nested reads take, so they stay in registers while the entries' bytes are written.
        const TapeReader walk(*this);
        std::size_t i = at + 1;
        if (builder.indexed()) {
            while (i < end) {
                const std::string_view key = walk.text(walk.tape_[i++]);
                const std::uint64_t hash = builder.hash(key);
                auto put = [&builder, key, hash ](auto&& value) __attribute__((always_inline))
                {
                    builder.append(key, hash, std::forward<decltype(value)>(value));
                };
                if (!readValueAt(i, depth, walk, put))
                    return false;
            }
        } else {
            while (i < end) {
                const std::string_view key = walk.text(walk.tape_[i++]);
                bool ok;
                if (Value* earlier = builder.find(key)) {
                    // A later duplicate replaces the value in the first one's place, as the library's
                    // builder does.
                    ok = readValueAt(
                        i, depth, walk, [earlier](auto&& value) __attribute__((always_inline)) {
                            *earlier = Value(std::forward<decltype(value)>(value));
                        });
                } else {
                    ok = readValueAt(
                        i, depth, walk, [&builder, key ](auto&& value) __attribute__((always_inline)) {
                            builder.add(key, std::forward<decltype(value)>(value));
                        });
                }
                if (!ok)
                    return false;
            }
        }
        builder.finish();
        at = end + 1;
        return true;
    }

    // An object's value at `i`, a place of the object's own walk: texts and numbers, most of them, are
    // handed over in place, containers one level deeper.
    template <class Put>
    [[gnu::always_inline]] bool readValueAt(
        std::size_t& i, std::size_t depth, const TapeReader& walk, Put&& put)
    {
        if (walk.readScalar(i, put))
            return true;
        std::size_t nested = i;
        if (!readContainer(nested, depth + 1, put))
            return false;
        i = nested;
        return true;
    }
};

// Reads with simdjson; nullopt when it refuses the text or cannot hold it as the library's builder
// would (integers beyond 64 bits, numbers beyond a double, a leading byte-order mark it does not skip,
// nesting past the limit). The text is copied into the parser's padded buffer: the library reads past
// a text's end, and the bytes after a caller's text are not ours to read. Each thread keeps its parser,
// so its buffers serve one reply after another; a very large text gets a parser of its own, so no
// thread keeps its buffers afterwards.
std::optional<Value> readFast(std::string_view text)
{
    constexpr std::size_t kKeptCapacity = 1 << 20;
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    // No JSON either way; an empty body has no data pointer, which the library would copy from.
    if (text.empty())
        return std::nullopt;
    thread_local simdjson::dom::parser kept;
    std::optional<simdjson::dom::parser> own;
    simdjson::dom::parser& parser = text.size() <= kKeptCapacity ? kept : own.emplace();
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS)
        return std::nullopt;
    Value value;
    if (!TapeReader(parser.doc).root(value))
        return std::nullopt;
    return value;
}

// Builds values straight from the parser's events, without an intermediate JSON tree.
class ValueBuilder {
public:
    using json = nlohmann::json;

    std::optional<Value> result;
    std::string error;

    bool null() { return add(Value()); }
    bool boolean(bool b) { return add(Value(b)); }
    bool number_integer(json::number_integer_t i) { return add(Value(static_cast<long long>(i))); }
    bool number_unsigned(json::number_unsigned_t u) { return add(Value(static_cast<unsigned long long>(u))); }
    bool number_float(json::number_float_t d, const json::string_t&)
    {
        return add(Value(static_cast<double>(d)));
    }
    bool string(json::string_t& s) { return add(Value(std::move(s))); }
    bool binary(json::binary_t& b) { return add(Value(Data(b.begin(), b.end()))); }

    bool start_object(std::size_t) { return open(false); }
    bool key(json::string_t& k)
    {
        frames_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(true); }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex)
    {
        error = ex.what();
        return false;
    }

private:
    struct Frame {
        bool isArray = false;
        Value::Array array;
        Value::Dictionary dictionary;
        std::string key;
    };
    std::vector<Frame> frames_;

    bool open(bool isArray)
    {
        if (frames_.size() >= kMaxDepth) {
            error = "JSON nested deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        frames_.emplace_back();
        frames_.back().isArray = isArray;
        return true;
    }

    bool close()
    {
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        return add(frame.isArray ? Value(std::move(frame.array)) : Value(std::move(frame.dictionary)));
    }

    bool add(Value value)
    {
        if (frames_.empty()) {
            result = std::move(value);
            return true;
        }
        Frame& top = frames_.back();
        if (top.isArray)
            top.array.push_back(std::move(value));
        else
            top.dictionary.set(std::move(top.key), std::move(value));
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
            writeText(DataEncoding::base64(value.data()));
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
    try {
        if (auto value = readFast(text))
            return value;
    } catch (const std::exception&) {
        // Out of memory while building: the library's builder reports it.
    }
    // What simdjson refused is read by the library's builder, which accepts or refuses it, and words
    // the error, exactly as the reader always has.
    ValueBuilder builder;
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& ex) {
        builder.error = ex.what();
        ok = false;
    }
    if (!ok || !builder.result) {
        if (error)
            *error = builder.error.empty() ? "invalid JSON" : builder.error;
        return std::nullopt;
    }
    return std::move(builder.result);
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
