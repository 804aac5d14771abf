#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::net {

// HTTP header fields: names compare without regard to case (as HTTP says), the first spelling of a
// name is kept, and fields keep the order they were set in. A copy shares the fields until one side
// changes them: every request of a serializer starts with the serializer's fields, and most go out
// with them as they are.
class HTTPHeaderFields {
public:
    using Field = std::pair<std::string, std::string>;

    HTTPHeaderFields() = default;
    HTTPHeaderFields(std::initializer_list<Field> fields);

    std::optional<std::string> value(std::string_view name) const;
    // The value in place, nullptr when absent; valid until the fields change.
    const std::string* find(std::string_view name) const;
    // The value, or the empty text when absent.
    std::string valueOr(std::string_view name, std::string fallback = {}) const;
    bool contains(std::string_view name) const;
    // Sets (replaces) a field; the place of an existing field is kept.
    void set(std::string_view name, std::string value);
    // Adds to a field: a second value of the same name is joined with ", ", as the platform folds them.
    void add(std::string_view name, std::string_view value);
    bool remove(std::string_view name);
    void clear() { fields_.reset(); }
    void reserve(std::size_t count) { mutableFields().reserve(count); }

    std::size_t size() const { return fields().size(); }
    bool empty() const { return fields().empty(); }
    std::vector<Field>::const_iterator begin() const { return fields().begin(); }
    std::vector<Field>::const_iterator end() const { return fields().end(); }

    // The fields as a dictionary of texts, in their order.
    Value toValue() const;
    // "{\n    Name = value;\n}", the platform's description of a header dictionary.
    std::string description() const;

    static bool namesEqual(std::string_view a, std::string_view b);
    // Whether a field can go on the wire as written: a name is an HTTP token (letters, digits and
    // !#$%&'*+-.^_`|~), a value holds no CR, LF or NUL, so neither can start another header line.
    static bool isValidName(std::string_view name);
    static bool isValidValue(std::string_view value);
    // The name of the first field that may not go on the wire, or nullopt when all may.
    std::optional<std::string> firstInvalidField() const;

    bool operator==(const HTTPHeaderFields& other) const
    {
        return fields_ == other.fields_ || fields() == other.fields();
    }

private:
    const std::vector<Field>& fields() const;
    // The fields for a change: a list shared with a copy is copied first.
    std::vector<Field>& mutableFields();

    // Null while there are none.
    std::shared_ptr<std::vector<Field>> fields_;
};

} // namespace platform::net
