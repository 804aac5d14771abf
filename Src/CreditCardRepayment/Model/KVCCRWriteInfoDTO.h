#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <string>

// The repayment form's card record for the whole process: one object, made by the first call of
// shareInstance and kept until exit. Main thread.
class KVCCRWriteInfoDTO : public CommonDTO {
public:
    static const std::shared_ptr<KVCCRWriteInfoDTO>& shareInstance();

    std::string cardNo;
    std::string bankName;
    std::string bankCode;
    std::string cardHolderName;
    std::string remindDay;
    std::string productdId;
    std::string bankIconUrl;

    // Every field back to the empty text.
    void initData();

private:
    KVCCRWriteInfoDTO() = default;
};
