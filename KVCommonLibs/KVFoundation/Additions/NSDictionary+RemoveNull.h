#pragma once

#include "Platform/Foundation/Value.h"

// A copy of a dictionary without null values (the category "RemoveNull"); with `recursively` nested
// dictionaries and lists are cleaned too. Texts "null" and "(null)" stay. A value that is no
// dictionary comes back unchanged, and so does a dictionary without nulls (the same value, not a copy).
platform::Value dictionaryByRemovingNull(const platform::Value& dictionary);
platform::Value dictionaryByRemovingNullRecursively(const platform::Value& dictionary, bool recursively);
