#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSDictionary+KVMPay.h"

#include "Platform/Foundation/NumberFormatter.h"

platform::Value wq_dictionaryByRemovingNull(const platform::Value& dictionary)
{
    return wq_dictionaryByRemovingNullRecursively(dictionary, true);
}

platform::Value wq_dictionaryByRemovingNullRecursively(const platform::Value& dictionary, bool recursive)
{
    if (!dictionary.isDictionary())
        return dictionary;
    platform::Value::Dictionary cleaned;
    for (const auto& [key, value] : dictionary.dictionaryItems()) {
        if (value.isNull())
            continue;
        if (recursive && value.isDictionary())
            cleaned.set(key, wq_dictionaryByRemovingNullRecursively(value, true));
        else if (recursive && value.isArray())
            cleaned.set(key, wq_arrayByRemovingNullRecursively(value, true));
        else
            cleaned.set(key, value);
    }
    return platform::Value(std::move(cleaned));
}

platform::Value wq_arrayByRemovingNull(const platform::Value& array)
{
    return wq_arrayByRemovingNullRecursively(array, true);
}

platform::Value wq_arrayByRemovingNullRecursively(const platform::Value& array, bool recursive)
{
    if (!array.isArray())
        return array;
    platform::Value::Array cleaned;
    for (const auto& item : array.arrayItems()) {
        if (item.isNull())
            continue;
        if (recursive && item.isDictionary())
            cleaned.push_back(wq_dictionaryByRemovingNullRecursively(item, true));
        else if (recursive && item.isArray())
            cleaned.push_back(wq_arrayByRemovingNullRecursively(item, true));
        else
            cleaned.push_back(item);
    }
    return platform::Value(std::move(cleaned));
}

std::string wq_currencyText(double number)
{
    // The currency style with an empty symbol: the locale's grouping and two decimals.
    platform::NumberFormatter formatter(platform::NumberFormatter::Style::Decimal);
    formatter.setMinimumFractionDigits(2);
    formatter.setMaximumFractionDigits(2);
    formatter.setUsesGroupingSeparator(true);
    return formatter.string(number);
}
