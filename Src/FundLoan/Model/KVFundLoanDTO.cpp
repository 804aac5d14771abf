#include "Src/FundLoan/Model/KVFundLoanDTO.h"

#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundRequest.h"

void KVFundLoanDTO::encodeFundLoanDTOFromDictionary(const platform::Value& dictionary)
{
    using Setter = void (KVFundLoanDTO::*)(std::string);
    const std::pair<const char*, Setter> fields[] = { { "totalLimit", &KVFundLoanDTO::setTotalLimit },
        { "responseCode", &KVFundLoanDTO::setResponseCode },
        { "availableLimit", &KVFundLoanDTO::setAvailableLimit }, { "instID", &KVFundLoanDTO::setInstID },
        { "usedLimit", &KVFundLoanDTO::setUsedLimit }, { "responseMsg", &KVFundLoanDTO::setResponseMsg },
        { "status", &KVFundLoanDTO::setStatus }, { "version", &KVFundLoanDTO::setVersion },
        { "transTime", &KVFundLoanDTO::setTransTime } };
    for (const auto& [key, setter] : fields)
        (this->*setter)(FundRequest::replyText(dictionary, key));
}
