#pragma once

#include "Platform/Foundation/Value.h"

// Removing the null object from server data. A value of another kind comes back unchanged.
platform::Value wq_dictionaryByRemovingNull(const platform::Value& dictionary);
platform::Value wq_dictionaryByRemovingNullRecursively(const platform::Value& dictionary, bool recursive);
platform::Value wq_arrayByRemovingNull(const platform::Value& array);
platform::Value wq_arrayByRemovingNullRecursively(const platform::Value& array, bool recursive);
// A number in the current locale's currency style without the currency symbol ("1,234.50").
std::string wq_currencyText(double number);
