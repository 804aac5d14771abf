#include "Src/CreditCardRepayment/Model/KVCCRWriteInfoDTO.h"

const std::shared_ptr<KVCCRWriteInfoDTO>& KVCCRWriteInfoDTO::shareInstance()
{
    static const std::shared_ptr<KVCCRWriteInfoDTO> instance = [] {
        auto record = std::shared_ptr<KVCCRWriteInfoDTO>(new KVCCRWriteInfoDTO());
        record->initData();
        return record;
    }();
    return instance;
}

void KVCCRWriteInfoDTO::initData()
{
    for (std::string* field :
        { &cardNo, &bankName, &bankCode, &cardHolderName, &remindDay, &productdId, &bankIconUrl })
        field->clear();
}
