#pragma once

#include "Platform/Foundation/Value.h"

// A copy of a list without null values (the category "RemoveNull"), the other elements in order; with
// `recursively` nested dictionaries and lists are cleaned too. A value that is no list comes back
// unchanged, and so does a list without nulls (the same value, not a copy).
platform::Value arrayByRemovingNull(const platform::Value& array);
platform::Value arrayByRemovingNullRecursively(const platform::Value& array, bool recursively);
