#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::net {
class URLRequest;
}

// The query parameters of a request's address (the URL request category "Query"). The query is split
// at "&" and each component at its first "=" before names and values are decoded ("+" to a blank, then
// percent escapes as UTF-8), so an escaped "&" or "=" stays inside its value. A component without "=",
// or one that does not decode, ends the parsing: the verbose log line "IllegalArgumentException, the
// query string is invalid" is written and the parameters read before it are kept. Pure functions.

// {name: [values in the order they occur]}; nothing when the address has no query or an empty one.
std::optional<platform::Value> getParameterMap(const platform::net::URLRequest& request);
// The first value of `name`; nothing for an empty name or a name the query does not hold.
std::optional<std::string> getParameterWithName(
    const platform::net::URLRequest& request, std::string_view name);
// The names in the order they first occur; nothing when there is no parameter map.
std::optional<std::vector<std::string>> getParameterNames(const platform::net::URLRequest& request);

// The same parsing over a query text without "?".
std::optional<platform::Value> parameterMapFromQuery(std::string_view query);
