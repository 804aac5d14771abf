#include "Src/Fund/Model/FundHomeDTO.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundRequest.h"

using platform::Value;

namespace {

bool fundGroupIsAbsent(const Value& group)
{
    if (group.isNull())
        return true;
    if (group.isString())
        return true; // "null", "(null)" or any other text is no group
    return !group.isDictionary();
}

} // namespace

void FundHomeDTO::encodeFromDictionary(const Value& dictionary)
{
    if (!dictionary.isDictionary())
        return;
    using Setter = void (FundHomeDTO::*)(std::string);
    struct Field {
        const char* key;
        Setter setter;
    };
    const Field open[] = { { "isOpen", &FundHomeDTO::setIsOpen }, { "companyId", &FundHomeDTO::setCompanyId },
        { "productId", &FundHomeDTO::setProductId }, { "companyName", &FundHomeDTO::setCompanyName },
        { "fundCode", &FundHomeDTO::setFundCode }, { "fundName", &FundHomeDTO::setFundName },
        { "imgUrl", &FundHomeDTO::setImgUrl }, { "protocolUrl", &FundHomeDTO::setProtocolUrl },
        { "cynProtocolUrl", &FundHomeDTO::setCynProtocolUrl } };
    const Field seven[] = { { "date", &FundHomeDTO::setDate }, { "benefit", &FundHomeDTO::setBenefit },
        { "tenThoudBenefit", &FundHomeDTO::setTenThoudBenefit } };
    const Field income[] = { { "holdingFundAmount", &FundHomeDTO::setHoldingFundAmount },
        { "freezeAmount", &FundHomeDTO::setFreezeAmount }, { "incomeAmount", &FundHomeDTO::setIncomeAmount },
        { "yestodayIncome", &FundHomeDTO::setYestodayIncome }, { "flag", &FundHomeDTO::setFlag } };
    auto read = [this](const Value& group, const auto& fields) {
        if (fundGroupIsAbsent(group))
            return;
        for (const auto& field : fields)
            if (auto text = FundRequest::replyOptionalText(group, field.key))
                (this->*field.setter)(*text);
    };
    read(dictionary["openAccountInfo"], open);
    read(dictionary["sevenDayBenefitInfo"], seven);
    read(dictionary["incomeAndBalanceInfo"], income);
    if (productId_ == "1" || productId_ == "2")
        isFundOpen_ = isOpen_ == "T";
}

long long FundHomeDTO::availableFen() const
{
    return platform::Text::longLongValue(holdingFundAmount_) - platform::Text::longLongValue(freezeAmount_);
}
