#include "Src/WaterEletGas/Model/LifePayServiceDTO.h"

#include "Platform/Foundation/ValueText.h"

void LifePayServiceDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    struct Key {
        const char* name;
        std::string LifePayServiceDTO::*field;
    };
    struct OptionalKey {
        const char* name;
        std::optional<std::string> LifePayServiceDTO::*field;
    };
    auto take = [&](const char* key, std::string& field) {
        if (auto text = platform::presentWithoutNullWord(platform::presentTextOrNumber(dictionary, key)))
            field = *text;
    };
    take("cityCode", cityCode);
    take("cityName", cityName);
    for (const OptionalKey& key : { OptionalKey { "cityFullPinyin", &LifePayServiceDTO::cityFullPinyin },
             OptionalKey { "cityShortPinyin", &LifePayServiceDTO::cityShortPinyin },
             OptionalKey { "cityFirstLetter", &LifePayServiceDTO::cityFirstLetter } })
        if (auto text = platform::presentWithoutNullWord(platform::presentTextOrNumber(dictionary, key.name)))
            this->*key.field = *text;
    static const Key kKeys[] = { { "companyCode", &LifePayServiceDTO::companyCode },
        { "companyId", &LifePayServiceDTO::companyId }, { "companyName", &LifePayServiceDTO::companyName },
        { "modeCode", &LifePayServiceDTO::modeCode }, { "accountRule", &LifePayServiceDTO::accountRule },
        { "accountRuleMsg", &LifePayServiceDTO::accountRuleMessage },
        { "invoice_rule_message", &LifePayServiceDTO::invoiceRuleMessage },
        { "accountLabel", &LifePayServiceDTO::accountLabel },
        { "need_invoice_code", &LifePayServiceDTO::needInvoiceCode },
        { "isChargeTime", &LifePayServiceDTO::isChargeTime },
        { "chargeTimeMessage", &LifePayServiceDTO::chargeTimeMessage },
        { "chargeRuleMsg", &LifePayServiceDTO::chargeRuleMessage },
        { "chargeUserName", &LifePayServiceDTO::customerName }, { "balance", &LifePayServiceDTO::balance },
        { "payAmount", &LifePayServiceDTO::payAmount } };
    for (const auto& key : kKeys)
        take(key.name, this->*key.field);
    // The contract number is taken whenever it is a non-empty text, "null" included.
    if (auto text = EncodeStringFromDictionary(dictionary, "contractNo"); text && !text->empty())
        contractNo = *text;
    static const Key kLaterKeys[] = { { "begin_date", &LifePayServiceDTO::beginDate },
        { "end_date", &LifePayServiceDTO::endDate }, { "account_term", &LifePayServiceDTO::accountTerm },
        { "payInfo", &LifePayServiceDTO::payInfo } };
    for (const auto& key : kLaterKeys)
        take(key.name, this->*key.field);
    const platform::Value& list = dictionary["ext1List"];
    const bool listUsable
        = list.isArray() || (list.isString() && list.string() != "null" && list.string() != "(null)");
    ext1List = listUsable ? list : platform::Value();
    ext2 = platform::presentWithoutNullWord(platform::presentTextOrNumber(dictionary, "ext2")).value_or("");
    static const Key kLastKeys[] = { { "areaCode", &LifePayServiceDTO::areaCode },
        { "payAmountRule", &LifePayServiceDTO::payAmountRule },
        { "payAmountRuleMsg", &LifePayServiceDTO::payAmountRuleMsg },
        { "modelId", &LifePayServiceDTO::modelId }, { "providerCode", &LifePayServiceDTO::providerCode },
        { "nowMonth", &LifePayServiceDTO::nowMonth }, { "productCode", &LifePayServiceDTO::productCode } };
    for (const auto& key : kLastKeys)
        take(key.name, this->*key.field);
}
