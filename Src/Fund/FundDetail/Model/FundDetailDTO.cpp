#include "Src/Fund/FundDetail/Model/FundDetailDTO.h"

#include "Src/Fund/Model/FundRequest.h"

void FundDetailDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    setTypeCode(FundRequest::replyText(dictionary, "typeCode"));
    setAmount(FundRequest::replyText(dictionary, "amount"));
    setCreateTime(FundRequest::replyText(dictionary, "createTime"));
}

void FundDetailDTO::encodeFreezeDTOFromDictionary(const platform::Value& dictionary)
{
    setFreezeTitle(FundRequest::replyText(dictionary, "title"));
    setFreezeAmount(FundRequest::replyText(dictionary, "amount"));
    setFreezeDays(FundRequest::replyText(dictionary, "freezeTime"));
    setFreezeEndDate(FundRequest::replyText(dictionary, "endDate"));
}
