#pragma once

#include "Platform/Foundation/Data.h"
#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

namespace platform {

// Property lists in XML and binary form. Integers, doubles, bools, texts, data, dates, arrays and
// dictionaries round-trip; the null object has no property-list form and is left out of containers.
// A keyed-archive reference (UID) reads as the dictionary {"CF$UID": n}, and such a dictionary is
// written as a reference, as the platform's XML form has it.
class PropertyList {
public:
    enum class Format { XML, Binary };
    static Data write(const Value& value, Format format = Format::XML);
    // Reads either form (detected from the bytes); nullopt and `error` set when the bytes are no plist.
    static std::optional<Value> read(const Data& bytes, std::string* error = nullptr);
};

} // namespace platform
