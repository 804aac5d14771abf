#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// The reading rules of the cashier data: a text is taken as it comes (unset when absent or null); a
// flag is the value's boolean reading.
std::optional<std::string> wqReadText(const platform::Value& value);
bool wqReadFlag(const platform::Value& value);
