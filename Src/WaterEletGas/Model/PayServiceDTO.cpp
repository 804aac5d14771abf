#include "Src/WaterEletGas/Model/PayServiceDTO.h"

#include "Platform/Foundation/ValueText.h"

void PayServiceDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    struct Key {
        const char* name;
        std::string PayServiceDTO::*field;
    };
    static const Key kKeys[] = { { "company_code", &PayServiceDTO::companyCode },
        { "company_id", &PayServiceDTO::companyId }, { "company_name", &PayServiceDTO::companyName },
        { "mode_code", &PayServiceDTO::modeCode }, { "account_rule", &PayServiceDTO::accountRule },
        { "account_rule_message", &PayServiceDTO::accountRuleMessage },
        { "invoice_rule_message", &PayServiceDTO::invoiceRuleMessage },
        { "account_label", &PayServiceDTO::accountLabel },
        { "need_invoice_code", &PayServiceDTO::needInvoiceCode },
        { "is_charge_time", &PayServiceDTO::isChargeTime },
        { "charge_time_message", &PayServiceDTO::chargeTimeMessage },
        { "charge_rule_message", &PayServiceDTO::chargeRuleMessage },
        { "customer_name", &PayServiceDTO::customerName }, { "balance", &PayServiceDTO::balance },
        { "pay_amount", &PayServiceDTO::payAmount }, { "begin_date", &PayServiceDTO::beginDate },
        { "end_date", &PayServiceDTO::endDate }, { "account_term", &PayServiceDTO::accountTerm },
        { "payInfo", &PayServiceDTO::payInfo }, { "cityCode", &PayServiceDTO::cityCode },
        { "cityName", &PayServiceDTO::cityName } };
    for (const auto& key : kKeys)
        if (auto text = platform::presentWithoutNullWord(platform::presentTextOrNumber(dictionary, key.name)))
            this->*key.field = *text;
    if (auto text = EncodeStringFromDictionary(dictionary, "contract_no"); text && !text->empty())
        contractNo = *text;
    for (const auto& [name, field] : { std::pair { "cityFullPinyin", &PayServiceDTO::cityFullPinyin },
             std::pair { "cityShortPinyin", &PayServiceDTO::cityShortPinyin },
             std::pair { "cityFirstLetter", &PayServiceDTO::cityFirstLetter } })
        if (auto text = platform::presentWithoutNullWord(platform::presentTextOrNumber(dictionary, name)))
            this->*field = *text;
}
