#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// JSON text helpers (the string categories "Json", "KVAdditions" and "Additions"). Pure; any thread.

// The top-level dictionary without null values at any depth; an empty dictionary (and one verbose log
// line) for absent, blank, non-JSON or non-object text.
platform::Value dictionaryFromJson(const std::optional<std::string>& text);
// The parsed dictionary or list as it is (nulls kept), or nothing (with a verbose log line).
std::optional<platform::Value> objectFromJSONString(std::string_view text);
// The JSON laid out on lines indented by four blanks per level; strings are copied unchanged.
std::string formatJSON(std::string_view text);
