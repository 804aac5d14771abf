#include "Platform/Net/HTTPHeaderFields.h"

#include "Platform/Net/HeaderText.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform::net {

HTTPHeaderFields::HTTPHeaderFields(std::initializer_list<Field> fields)
{
    for (const auto& [name, value] : fields)
        set(name, value);
}

bool HTTPHeaderFields::namesEqual(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return lowercaseASCIIChar(x) == lowercaseASCIIChar(y);
    });
}

std::optional<std::string> HTTPHeaderFields::value(std::string_view name) const
{
    for (const auto& field : fields_) {
        if (namesEqual(field.first, name))
            return field.second;
    }
    return std::nullopt;
}

const std::string* HTTPHeaderFields::find(std::string_view name) const
{
    for (const auto& field : fields_) {
        if (namesEqual(field.first, name))
            return &field.second;
    }
    return nullptr;
}

std::string HTTPHeaderFields::valueOr(std::string_view name, std::string fallback) const
{
    auto found = value(name);
    return found ? *found : std::move(fallback);
}

bool HTTPHeaderFields::contains(std::string_view name) const
{
    return std::any_of(
        fields_.begin(), fields_.end(), [&](const Field& field) { return namesEqual(field.first, name); });
}

void HTTPHeaderFields::set(std::string_view name, std::string value)
{
    for (auto& field : fields_) {
        if (namesEqual(field.first, name)) {
            field.second = std::move(value);
            return;
        }
    }
    fields_.emplace_back(std::string(name), std::move(value));
}

void HTTPHeaderFields::add(std::string_view name, std::string_view value)
{
    for (auto& field : fields_) {
        if (namesEqual(field.first, name)) {
            field.second += ", ";
            field.second += value;
            return;
        }
    }
    fields_.emplace_back(std::string(name), std::string(value));
}

bool HTTPHeaderFields::remove(std::string_view name)
{
    auto it = std::remove_if(
        fields_.begin(), fields_.end(), [&](const Field& field) { return namesEqual(field.first, name); });
    bool removed = it != fields_.end();
    fields_.erase(it, fields_.end());
    return removed;
}

Value HTTPHeaderFields::toValue() const
{
    Value::Dictionary dictionary;
    for (const auto& [name, value] : fields_)
        dictionary.set(name, Value(value));
    return Value(std::move(dictionary));
}

std::string HTTPHeaderFields::description() const
{
    auto quoted = [](const std::string& text) {
        bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
        });
        return plain ? text : "\"" + text + "\"";
    };
    std::string out = "{\n";
    for (const auto& [name, value] : fields_)
        out += "    " + quoted(name) + " = " + quoted(value) + ";\n";
    out += "}";
    return out;
}

bool HTTPHeaderFields::isValidName(std::string_view name)
{
    if (name.empty())
        return false;
    // The characters of an HTTP token, by byte.
    static constexpr auto kToken = [] {
        std::array<bool, 256> table {};
        for (int c = '0'; c <= '9'; ++c)
            table[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c)
            table[c] = table[c - 'A' + 'a'] = true;
        for (char c : std::string_view("!#$%&'*+-.^_`|~"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    for (char c : name) {
        if (!kToken[static_cast<unsigned char>(c)])
            return false;
    }
    return true;
}

bool HTTPHeaderFields::isValidValue(std::string_view value)
{
    for (char c : value) {
        // One compare for the usual bytes: the three refused ones are all below a space.
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\r' || c == '\n' || c == '\0'))
            return false;
    }
    return true;
}

std::optional<std::string> HTTPHeaderFields::firstInvalidField() const
{
    for (const auto& [name, value] : fields_) {
        if (!isValidName(name) || !isValidValue(value))
            return name;
    }
    return std::nullopt;
}

} // namespace platform::net
