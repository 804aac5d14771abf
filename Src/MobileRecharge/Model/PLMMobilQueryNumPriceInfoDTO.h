#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <string>
#include <vector>

class PLMParDTO;

// A priced phone number with its credit and data offers (two separate lists, both empty from
// creation). It is also the contact entry of the contact utilities, which use only `mobileNum` and
// `remark`. The owner sets `isFlow` before reading a price reply: the reply fills that kind's list.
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
    const std::vector<std::shared_ptr<PLMParDTO>>& goodsListBill() const { return goodsListBill_; }
    const std::vector<std::shared_ptr<PLMParDTO>>& goodsListFlow() const { return goodsListFlow_; }

    std::string ispType;
    std::string ispName;
    std::string provinceId;
    std::string provinceName;
    std::string facePrice;
    std::string salePrice;
    std::string promotion;
    bool isFlow = false;
    bool isSelectedDefaultBill = false;
    bool isSelectedDefaultFlow = false;
    int indexOfBillSelectedDefault = 0;
    int indexOfFlowSelectedDefault = 0;

    // Reads a price reply's "response": the list of the current kind is emptied and refilled (entries
    // that are not objects skipped); the other kind's list stays. Data: the last "100" offer is the
    // default; credit: the last "10000" offer, a default only when in stock.
    void encodeFromDictionary(const platform::Value& dictionary) override;
    // The position of the offer to preselect in the current kind's list (marked selected), -2 for none.
    int getSelectedItem();

private:
    std::string mobileNum_;
    std::string remark_;
    std::vector<std::shared_ptr<PLMParDTO>> goodsListBill_;
    std::vector<std::shared_ptr<PLMParDTO>> goodsListFlow_;
};
