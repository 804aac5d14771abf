#include "Src/WaterEletGas/Model/PayServiceQueryDTO.h"

#include "Platform/Foundation/Value.h"

void PayServiceQueryDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    const std::pair<const char*, std::optional<std::string>*> fields[]
        = { { "companyName", &companyName }, { "orderId", &orderId }, { "orderName", &orderName },
              { "orderNo", &orderNo }, { "payAmount", &payAmount }, { "payTime", &payTime },
              { "status", &status }, { "statusName", &statusName } };
    for (const auto& [key, field] : fields) {
        const platform::Value& value = dictionary[key];
        if (!value.isString() && !value.isNumber())
            continue;
        const std::string text = value.isString() ? value.string() : value.description();
        if (text == "null" || text == "(null)")
            continue;
        *field = text;
    }
}
