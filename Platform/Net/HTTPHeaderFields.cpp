/*
 * Keeps header fields in an ordered vector behind a shared pointer that copies of the object share
 * until one of them changes. Readers go through fields(), which stands in an empty list for a null
 * pointer, while changes go through mutableFields(), which first makes the list this object's own.
 * Lookups scan the list linearly and compare names by ASCII letters without case. The validity
 * checks are separate and are not applied by set or add, so a sender has to ask for them.
 */
#include "Platform/Net/HTTPHeaderFields.h"

#include "Platform/Net/HeaderText.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>

namespace platform::net {

// Goes through set, so a repeated name keeps its first place and spelling but takes the last
// value: {"A", "1"}, {"a", "2"} gives the single field A with 2.
HTTPHeaderFields::HTTPHeaderFields(std::initializer_list<Field> fields)
{
    for (const auto& [name, value] : fields)
        set(name, value);
}

const std::vector<HTTPHeaderFields::Field>& HTTPHeaderFields::fields() const
{
    static const std::vector<Field> none;
    return fields_ ? *fields_ : none;
}

// Answers a list owned by this object alone. References taken from fields() before the call may
// point to the former list, which the other copies still use.
std::vector<HTTPHeaderFields::Field>& HTTPHeaderFields::mutableFields()
{
    if (!fields_) {
        fields_ = std::make_shared<std::vector<Field>>();
    } else if (fields_.use_count() > 1) {
        fields_ = std::make_shared<std::vector<Field>>(*fields_);
    } else {
        // The last copy that shared the list may have let it go on another thread just now: what it
        // read happens before this change.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *fields_;
}

bool HTTPHeaderFields::namesEqual(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters from b as a holds.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return lowercaseASCIIChar(x) == lowercaseASCIIChar(y);
    });
}

std::optional<std::string> HTTPHeaderFields::value(std::string_view name) const
{
    for (const auto& field : fields()) {
        if (namesEqual(field.first, name))
            return field.second;
    }
    return std::nullopt;
}

const std::string* HTTPHeaderFields::find(std::string_view name) const
{
    for (const auto& field : fields()) {
        if (namesEqual(field.first, name))
            return &field.second;
    }
    return nullptr;
}

std::string HTTPHeaderFields::valueOr(std::string_view name, std::string fallback) const
{
    const std::string* found = find(name);
    return found ? *found : std::move(fallback);
}

bool HTTPHeaderFields::contains(std::string_view name) const
{
    return find(name) != nullptr;
}

void HTTPHeaderFields::set(std::string_view name, std::string value)
{
    const auto& current = fields();
    // Walks by index because mutableFields() may swap in a copied list: the position stays right
    // where an iterator or reference would still point into the shared one.
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (namesEqual(current[i].first, name)) {
            // The same value changes nothing, so a shared list stays shared.
            if (current[i].second != value)
                mutableFields()[i].second = std::move(value);
            return;
        }
    }
    mutableFields().emplace_back(std::string(name), std::move(value));
}

void HTTPHeaderFields::add(std::string_view name, std::string_view value)
{
    // Taken for writing at once, since either outcome changes the list. Adding "br" to a field
    // holding "gzip" gives "gzip, br".
    auto& list = mutableFields();
    for (auto& field : list) {
        if (namesEqual(field.first, name)) {
            field.second += ", ";
            field.second += value;
            return;
        }
    }
    list.emplace_back(std::string(name), std::string(value));
}

bool HTTPHeaderFields::remove(std::string_view name)
{
    // Looked up first so that removing an absent name does not copy a shared list.
    if (!contains(name))
        return false;
    auto& list = mutableFields();
    auto it = std::remove_if(
        list.begin(), list.end(), [&](const Field& field) { return namesEqual(field.first, name); });
    list.erase(it, list.end());
    return true;
}

Value HTTPHeaderFields::toValue() const
{
    Value::Dictionary dictionary;
    for (const auto& [name, value] : fields())
        dictionary.set(name, Value(value));
    return Value(std::move(dictionary));
}

std::string HTTPHeaderFields::description() const
{
    auto quoted = [](const std::string& text) {
        // A text goes bare only when it is not empty and holds just letters, digits, "_" and ".".
        // So Host stays as it is, while "Content-Type" is quoted for its hyphen.
        bool plain = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
        });
        return plain ? text : "\"" + text + "\"";
    };
    std::string out = "{\n";
    for (const auto& [name, value] : fields())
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
        // Sets both cases in one step: for 'C', c - 'A' is 2, and 'a' + 2 is 'c'.
        for (int c = 'A'; c <= 'Z'; ++c)
            table[c] = table[c - 'A' + 'a'] = true;
        for (char c : std::string_view("!#$%&'*+-.^_`|~"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    for (char c : name) {
        // The cast matters where char is signed: a byte above 127 would otherwise become a
        // negative index.
        if (!kToken[static_cast<unsigned char>(c)])
            return false;
    }
    return true;
}

// An empty value passes, unlike an empty name.
bool HTTPHeaderFields::isValidValue(std::string_view value)
{
    for (char c : value) {
        // One compare for the usual bytes: the three refused ones are all below a space.
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\r' || c == '\n' || c == '\0'))
            return false;
    }
    return true;
}

// Answers the name even when the value is what failed, so the text returned may itself be a valid
// name.
std::optional<std::string> HTTPHeaderFields::firstInvalidField() const
{
    for (const auto& [name, value] : fields()) {
        if (!isValidName(name) || !isValidValue(value))
            return name;
    }
    return std::nullopt;
}

} // namespace platform::net
