#include "Src/Fund/FundDetail/Model/BenefitDTO.h"

#include "Src/Fund/Model/FundRequest.h"

void BenefitDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    setDate(FundRequest::replyText(dictionary, "date"));
    setBenefit(FundRequest::replyText(dictionary, "benefit"));
    setTenThoudBenifit(FundRequest::replyText(dictionary, "tenThoudBenefit"));
}
