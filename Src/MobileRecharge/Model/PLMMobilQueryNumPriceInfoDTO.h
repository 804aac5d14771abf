#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <string>
#include <vector>

class PLMParDTO;

// The top-up subsystem's phone-number record: a number with its remark (the contact pickers put the
// contact's name there) and the credit and data offers for it, both empty lists from creation.
class PLMMobilQueryNumPriceInfoDTO : public CommonDTO {
public:
    PLMMobilQueryNumPriceInfoDTO();
    ~PLMMobilQueryNumPriceInfoDTO() override;

    const std::string& mobileNum() const { return mobileNum_; }
    void setMobileNum(std::string mobileNum) { mobileNum_ = std::move(mobileNum); }
    const std::string& remark() const { return remark_; }
    void setRemark(std::string remark) { remark_ = std::move(remark); }

    std::vector<std::shared_ptr<PLMParDTO>>& goodsListBill() { return goodsListBill_; }
    std::vector<std::shared_ptr<PLMParDTO>>& goodsListFlow() { return goodsListFlow_; }

private:
    std::string mobileNum_;
    std::string remark_;
    std::vector<std::shared_ptr<PLMParDTO>> goodsListBill_;
    std::vector<std::shared_ptr<PLMParDTO>> goodsListFlow_;
};
