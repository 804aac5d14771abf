/*
 * Fills the record from a reply dictionary by walking one table of reply keys and setters, reading
 * the values through `FundRequest::replyText`.
 */
#include "Src/Fund/Model/OpenAccoutDTO.h"

#include "Platform/Foundation/Value.h"
#include "Src/Fund/Model/FundRequest.h"

void OpenAccoutDTO::encodeFromDictionary(const platform::Value& dictionary)
{
    using Setter = void (OpenAccoutDTO::*)(std::string);
    const std::pair<const char*, Setter> fields[] = { { "isAccountExit", &OpenAccoutDTO::setIsOpenAccount },
        { "companyId", &OpenAccoutDTO::setCompanyId }, { "productId", &OpenAccoutDTO::setProductId },
        { "companyName", &OpenAccoutDTO::setCompanyName }, { "fundCode", &OpenAccoutDTO::setFundCode },
        { "fundName", &OpenAccoutDTO::setFundName }, { "imgUrl", &OpenAccoutDTO::setFundImageUrl },
        { "protocolUrl", &OpenAccoutDTO::setFundProtocolUrl },
        { "cynProtocolUrl", &OpenAccoutDTO::setChengyuanProtocolUrl },
        { "sevenDaysReturn", &OpenAccoutDTO::setSevenDaysReturn },
        { "companyCode", &OpenAccoutDTO::setCompanyCode }, { "returnMsg", &OpenAccoutDTO::setReturnMsg } };
    // The setter runs for a missing key too and stores "", so filling the same record again leaves
    // no value from the earlier reply.
    for (const auto& [key, setter] : fields)
        (this->*setter)(FundRequest::replyText(dictionary, key));
}
