#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// The router's text helpers for the parts of a URL.

// "+" becomes a blank while `ZtRoutes::shouldDecodePlusSymbols()` is set, then percent escapes are
// replaced as UTF-8; none when an escape is malformed or the bytes are no valid UTF-8.
std::optional<std::string> ZtRoutes_URLDecodedString(std::string_view text);

// A query or fragment text as a dictionary of texts: pieces split at "&", each at "="; the key is taken
// as it stands, the value decoded (the empty text when the piece has not exactly one "=" or the value
// does not decode); a later piece replaces an earlier one of the same key. An empty text or one without
// "=" gives an empty dictionary.
platform::Value ZtRoutes_URLParameterDictionary(std::string_view text);
