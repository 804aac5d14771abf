#include "VAZUdoVAD/VAZUdoVAD/Account/Model/WQMBankBinVerityModel.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQPromotion.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

#include "Platform/Foundation/Text.h"

using platform::Value;

namespace {

// A text field takes the value under its key as it is; a missing key (or JSON null) leaves it unset.
std::optional<std::string> wqBinText(const Value& dictionary, std::string_view key)
{
    if (!dictionary.contains(key))
        return std::nullopt;
    return wqReadText(dictionary[key]);
}

// The integer reading: a number unchanged, a text by its leading decimal integer.
long long wqBinInteger(const Value& value)
{
    if (value.isNumber())
        return value.integerValue();
    if (value.isString())
        return Value(value.string()).integerValue();
    if (value.isBool())
        return value.boolValue() ? 1 : 0;
    return 0;
}

bool wqBinFlag(const Value& value)
{
    if (value.isBool())
        return value.boolValue();
    return wqReadFlag(value);
}

} // namespace

WQMBankPropertyInfoList::WQMBankPropertyInfoList(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    if (dictionary.contains("defultVale"))
        setDefultVale(dictionary["defultVale"]);
    elementKey_ = wqBinText(dictionary, "elementKey");
    elementKind_ = wqBinText(dictionary, "elementKind");
    validateRule_ = wqBinText(dictionary, "validateRule");
}

void WQMBankPropertyInfoList::setDefultVale(const Value& value)
{
    defultVale_ = value.isNull() ? std::string() : wqReadText(value).value_or("");
}

Value WQMBankPropertyInfoList::toDictionary() const
{
    Value out = Value::dictionary();
    if (defultVale_)
        out.set("defultVale", *defultVale_);
    if (elementKey_)
        out.set("elementKey", *elementKey_);
    if (elementKind_)
        out.set("elementKind", *elementKind_);
    if (validateRule_)
        out.set("validateRule", *validateRule_);
    return out;
}

WQBankDealInfo::WQBankDealInfo(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    dealName_ = wqBinText(dictionary, "dealName");
    dealURL_ = wqBinText(dictionary, "dealURL");
}

WQMBankBinVerityModel::WQMBankBinVerityModel(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    bankIconUrl_ = wqBinText(dictionary, "bankIconUrl");
    bankName_ = wqBinText(dictionary, "bankName");
    bankNameAbbr_ = wqBinText(dictionary, "bankNameAbbr");
    cardType_ = wqBinText(dictionary, "cardType");
    cardTypeCn_ = wqBinText(dictionary, "cardTypeCn");
    payChannelCode_ = wqBinText(dictionary, "payChannelCode");
    payTypeCode_ = wqBinText(dictionary, "payTypeCode");
    providerCode_ = wqBinText(dictionary, "providerCode");
    rcsCode_ = wqBinText(dictionary, "rcsCode");
    finalPayAmount_ = wqBinText(dictionary, "finalPayAmount");
    const Value& inputs = dictionary["bankPropertyInfoList"];
    if (inputs.isArray()) {
        std::vector<std::shared_ptr<WQMBankPropertyInfoList>> list;
        // Entries that are no objects are skipped: they name no input.
        for (const auto& entry : inputs.arrayItems())
            if (entry.isDictionary())
                list.push_back(std::make_shared<WQMBankPropertyInfoList>(entry));
        bankPropertyInfoList_ = std::move(list);
    }
    bankRescId_ = wqBinInteger(dictionary["bankRescId"]);
    readOnly_ = wqBinFlag(dictionary["readOnly"]);
    if (dictionary["dealInfo"].isDictionary())
        dealInfo_ = std::make_shared<WQBankDealInfo>(dictionary["dealInfo"]);
    if (dictionary["promotion"].isDictionary())
        promotion_ = std::make_shared<WQPromotion>(dictionary["promotion"]);
    if (dictionary["bankCardTips"].isString())
        bankCardTips_ = dictionary["bankCardTips"].string();
}

void WQMBankBinVerityModel::setCardNumber(const std::string& number)
{
    bankCardNum_ = number;
    const long length = platform::Text::length(number);
    if (length > 4)
        cardTailNum_ = platform::Text::substringFrom(number, length - 4);
}

Value WQMBankBinVerityModel::toDictionary() const
{
    Value out = Value::dictionary();
    const std::pair<const char*, const std::optional<std::string>*> texts[] = {
        { "bankIconUrl", &bankIconUrl_ },
        { "bankName", &bankName_ },
        { "bankNameAbbr", &bankNameAbbr_ },
        { "cardType", &cardType_ },
        { "cardTypeCn", &cardTypeCn_ },
    };
    for (const auto& [key, field] : texts)
        if (*field)
            out.set(key, **field);
    if (bankPropertyInfoList_) {
        Value list = Value::array();
        for (const auto& entry : *bankPropertyInfoList_)
            list.append(entry->toDictionary());
        out.set("bankPropertyInfoList", list);
    }
    out.set("bankRescId", bankRescId_);
    out.set("readOnly", readOnly_);
    return out;
}
