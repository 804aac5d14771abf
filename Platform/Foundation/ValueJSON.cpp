// JSON reading and writing of Value. The JSON library is included here only, so the many sources that
// read and build replies never pay for it.
#include "Platform/Foundation/Value.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace platform {

namespace {

// Deeper documents are refused: destroying and writing values recurses once per level.
constexpr std::size_t kMaxDepth = 512;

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
    bool number_float(json::number_float_t d, const json::string_t&) { return add(Value(static_cast<double>(d))); }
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

nlohmann::ordered_json toTree(const Value& value)
{
    using json = nlohmann::ordered_json;
    switch (value.type()) {
    case Value::Type::Null: return nullptr;
    case Value::Type::Bool: return value.boolValue();
    case Value::Type::Integer: return static_cast<std::int64_t>(value.integerValue());
    case Value::Type::Double: return value.doubleValue();
    case Value::Type::String: return value.string();
    case Value::Type::Data: return base64(value.data());
    case Value::Type::Date: return value.date().timeIntervalSince1970();
    case Value::Type::Array: {
        json array = json::array();
        for (const auto& item : value.arrayItems())
            array.push_back(toTree(item));
        return array;
    }
    case Value::Type::Dictionary: {
        json object = json::object();
        for (const auto& [key, item] : value.dictionaryItems())
            object.emplace(key, toTree(item));
        return object;
    }
    }
    return nullptr;
}

} // namespace

std::optional<Value> Value::fromJSON(std::string_view text, std::string* error)
{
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

std::string Value::toJSON(bool indented) const
{
    try {
        // Invalid UTF-8 in a text is replaced rather than refused: a writer has no way to report it.
        return toTree(*this).dump(indented ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace platform
