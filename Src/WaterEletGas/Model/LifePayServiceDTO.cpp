#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"

void LifePayServiceDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    struct Key {
        const char* name;
        std::string LifePayServiceDTO::*field;
    };
    static const Key kKeys[] = { { "typeCode", &LifePayServiceDTO::typeCode },
        { "cityCode", &LifePayServiceDTO::cityCode }, { "cityName", &LifePayServiceDTO::cityName },
        { "companyCode", &LifePayServiceDTO::companyCode }, { "companyId", &LifePayServiceDTO::companyId },
        { "companyName", &LifePayServiceDTO::companyName }, { "modeCode", &LifePayServiceDTO::modeCode },
        { "isChargeTime", &LifePayServiceDTO::isChargeTime },
        { "chargeTimeMessage", &LifePayServiceDTO::chargeTimeMessage },
        { "accountRule", &LifePayServiceDTO::accountRule },
        { "accountRuleMessage", &LifePayServiceDTO::accountRuleMessage },
        { "accountLabel", &LifePayServiceDTO::accountLabel },
        { "payAmountRule", &LifePayServiceDTO::payAmountRule },
        { "payAmountRuleMsg", &LifePayServiceDTO::payAmountRuleMsg },
        { "nowMonth", &LifePayServiceDTO::nowMonth }, { "modelId", &LifePayServiceDTO::modelId },
        { "providerCode", &LifePayServiceDTO::providerCode },
        { "productCode", &LifePayServiceDTO::productCode } };
    for (const auto& key : kKeys)
        readString(dictionary, key.name, this->*key.field);
    if (dictionary["ext1List"].isArray())
        ext1List = dictionary["ext1List"];
}
