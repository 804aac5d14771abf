#include "Src/CardManagement/Module/OpenFastSendMessageDTO.h"

#include "Src/CardManagement/Module/CardSignRequireInfoBackDTO.h"

std::shared_ptr<OpenFastSendMessageDTO> quickSignFormForCard(const CardSignRequireInfoBackDTO& card)
{
    auto dto = std::make_shared<OpenFastSendMessageDTO>();
    dto->identifier = card.bankNameAbbr;
    dto->cardNO = card.cardNO;
    dto->cardType = card.cardType;
    dto->bankRescId = card.bankRescID;
    dto->certType = "01";
    dto->scene = "QUICK_SIGN";
    dto->payChannelCode = card.payChannelCode;
    dto->rcsCode = card.rcsCode;
    dto->providerCode = card.providerCode;
    dto->payTypeCode = card.payTypeCode;
    return dto;
}
