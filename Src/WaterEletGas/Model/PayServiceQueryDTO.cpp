/*
 * Copies a payment order out of a reply by walking one table that pairs each key with the address
 * of its field, after the base class has read its own part; a new field needs an entry in that
 * table as well.
 */
#include "Src/WaterEletGas/Model/PayServiceQueryDTO.h"

#include "Platform/Foundation/Value.h"
#include "Platform/Foundation/ValueText.h"

void PayServiceQueryDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    const std::pair<const char*, std::optional<std::string>*> fields[]
        = { { "companyName", &companyName }, { "orderId", &orderId }, { "orderName", &orderName },
              { "orderNo", &orderNo }, { "payAmount", &payAmount }, { "payTime", &payTime },
              { "status", &status }, { "statusName", &statusName } };
    // A field the reply leaves out, or sends as null, keeps what it held.
    for (const auto& [key, field] : fields)
        if (auto text = platform::presentWithoutNullWord(platform::presentTextOrNumber(dictionary, key)))
            *field = std::move(*text);
}
