#include "Platform/Foundation/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace platform {

namespace {

// Deeper property lists are refused when read: converting them recurses once per level.
constexpr int kMaxDepth = 512;

struct NodeDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Property-list dates are made of whole seconds since 2001 in 32 bits plus microseconds; dates beyond
// that range (before 1933 or after 2069) are kept at its ends. The XML form keeps whole seconds only,
// as the platform's does.
plist_t makeDate(Date date)
{
    double seconds = date.timeIntervalSinceReferenceDate();
    if (std::isnan(seconds))
        seconds = 0;
    double whole = std::floor(seconds);
    long long usec = std::llround((seconds - whole) * 1e6);
    if (usec >= 1000000) {
        whole += 1;
        usec -= 1000000;
    }
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (whole < lowest) {
        whole = lowest;
        usec = 0;
    } else if (whole > highest) {
        whole = highest;
        usec = 0;
    }
    return plist_new_date(static_cast<std::int32_t>(whole), static_cast<std::int32_t>(usec));
}

// Null values have no property-list form: nullptr, and containers leave them out.
plist_t toNode(const Value& value)
{
    switch (value.type()) {
    case Value::Type::Null:
        return nullptr;
    case Value::Type::Bool:
        return plist_new_bool(value.boolValue() ? 1 : 0);
    case Value::Type::Integer:
        return plist_new_uint(static_cast<std::uint64_t>(value.integerValue()));
    case Value::Type::Double:
        return plist_new_real(value.doubleValue());
    case Value::Type::String:
        return plist_new_string(value.string().c_str());
    case Value::Type::Data:
        return plist_new_data(reinterpret_cast<const char*>(value.data().data()), value.data().size());
    case Value::Type::Date:
        return makeDate(value.date());
    case Value::Type::Array: {
        plist_t array = plist_new_array();
        for (const auto& item : value.arrayItems()) {
            if (plist_t node = toNode(item))
                plist_array_append_item(array, node);
        }
        return array;
    }
    case Value::Type::Dictionary: {
        // {"CF$UID": n} is how a keyed-archive reference reads (and is written in XML): keep it one.
        const Value& uid = value["CF$UID"];
        if (value.size() == 1 && uid.isInteger() && uid.integerValue() >= 0)
            return plist_new_uid(static_cast<std::uint64_t>(uid.integerValue()));
        plist_t dict = plist_new_dict();
        for (const auto& [key, item] : value.dictionaryItems()) {
            if (plist_t node = toNode(item))
                plist_dict_set_item(dict, key.c_str(), node);
        }
        return dict;
    }
    }
    return nullptr;
}

bool fromNode(plist_t node, int depth, Value& out, std::string& error)
{
    if (depth > kMaxDepth) {
        error = "property list nested too deeply";
        return false;
    }
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = Value(b != 0);
        return true;
    }
    case PLIST_UINT: {
        // Stored as 64 bits; negative integers come back as their two's complement.
        std::uint64_t u = 0;
        plist_get_uint_val(node, &u);
        out = Value(static_cast<long long>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        out = Value(d);
        return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        out = Value(text ? std::string(text, length) : std::string());
        return true;
    }
    case PLIST_DATA: {
        std::uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
        out = Value(bytes ? Data(begin, begin + length) : Data());
        return true;
    }
    case PLIST_DATE: {
        std::int32_t sec = 0;
        std::int32_t usec = 0;
        // The library keeps a date as one double and answers it cut toward zero, with the fraction's
        // magnitude: a negative date's fraction goes the other way. (Within the last second before
        // 2001 the sign is lost; such dates read as the same fraction after 2001.)
        plist_get_date_val(node, &sec, &usec);
        double fraction = std::abs(usec) / 1e6;
        out = Value(Date::fromTimeIntervalSinceReferenceDate(sec < 0 ? sec - fraction : sec + fraction));
        return true;
    }
    case PLIST_UID: {
        // The XML form of a keyed-archive reference.
        std::uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        out = Value::dictionary({ { "CF$UID", Value(static_cast<unsigned long long>(uid)) } });
        return true;
    }
    case PLIST_ARRAY: {
        Value::Array items;
        std::uint32_t count = plist_array_get_size(node);
        items.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            Value item;
            if (!fromNode(plist_array_get_item(node, i), depth + 1, item, error))
                return false;
            items.push_back(std::move(item));
        }
        out = Value(std::move(items));
        return true;
    }
    case PLIST_DICT: {
        Value::Dictionary entries;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        bool ok = true;
        while (iter) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            if (!item) {
                std::free(key);
                break;
            }
            Value converted;
            ok = fromNode(item, depth + 1, converted, error);
            if (ok)
                entries.set(key ? key : "", std::move(converted));
            std::free(key);
            if (!ok)
                break;
        }
        std::free(iter);
        if (!ok)
            return false;
        out = Value(std::move(entries));
        return true;
    }
    case PLIST_NONE:
    default:
        error = "unknown property-list node";
        return false;
    }
}

} // namespace

Data PropertyList::write(const Value& value, Format format)
{
    Node root(toNode(value));
    if (!root)
        return {};
    char* bytes = nullptr;
    std::uint32_t length = 0;
    Data result;
    if (format == Format::Binary) {
        plist_to_bin(static_cast<plist_t>(root.get()), &bytes, &length);
        if (bytes)
            result.assign(bytes, bytes + length);
        plist_to_bin_free(bytes);
    } else {
        plist_to_xml(static_cast<plist_t>(root.get()), &bytes, &length);
        if (bytes)
            result.assign(bytes, bytes + length);
        plist_to_xml_free(bytes);
    }
    return result;
}

std::optional<Value> PropertyList::read(const Data& bytes, std::string* error)
{
    auto fail = [&](std::string message) -> std::optional<Value> {
        if (error)
            *error = std::move(message);
        return std::nullopt;
    };
    if (bytes.empty())
        return fail("empty property list");
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return fail("property list too large");
    plist_t parsed = nullptr;
    const auto* text = reinterpret_cast<const char*>(bytes.data());
    auto length = static_cast<std::uint32_t>(bytes.size());
    if (plist_is_binary(text, length))
        plist_from_bin(text, length, &parsed);
    else
        plist_from_xml(text, length, &parsed);
    Node root(parsed);
    if (!root)
        return fail("not a property list");
    Value value;
    std::string message;
    if (!fromNode(parsed, 0, value, message))
        return fail(message);
    return value;
}

} // namespace platform
