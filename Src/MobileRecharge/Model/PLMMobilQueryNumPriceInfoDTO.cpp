/*
 * Reads a price reply into a phone number record and picks the offer to preselect.
 * encodeFromDictionary fills the list chosen by isFlow and notes a default position;
 * getSelectedItem later uses that position or falls back to another offer. Both look at isFlow, so
 * it has to be set before either call. The same record type also serves as a contact entry, built
 * by the maker installed at start-up.
 */
#include "Src/MobileRecharge/Model/PLMMobilQueryNumPriceInfoDTO.h"

#include "KVCommonLibs/KVFoundation/Pinyin/PLMChineseToPinyin.h"
#include "Src/MobileRecharge/Model/PLMParDTO.h"

using platform::Value;

namespace {

// The contact pickers' address-book entries are this record: the common library's reader makes them
// through this maker, installed before the program's entry runs (the records library is linked whole).
const bool kPLMContactRecordMakerInstalled = [] {
    PLMChineseToPinyin::setContactRecordMaker([](const std::string& remark, const std::string& mobileNum) {
        auto record = std::make_shared<PLMMobilQueryNumPriceInfoDTO>();
        record->setRemark(remark);
        record->setMobileNum(mobileNum);
        return record;
    });
    return true;
}();

} // namespace

PLMMobilQueryNumPriceInfoDTO::PLMMobilQueryNumPriceInfoDTO() = default;
PLMMobilQueryNumPriceInfoDTO::~PLMMobilQueryNumPriceInfoDTO() = default;

void PLMMobilQueryNumPriceInfoDTO::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    indexOfBillSelectedDefault = 0;
    indexOfFlowSelectedDefault = 0;
    auto& list = isFlow ? goodsListFlow_ : goodsListBill_;
    list.clear();
    mobileNum_ = PLMReplyText(dictionary, "mobileNum");
    ispType = PLMReplyText(dictionary, "ispType");
    ispName = PLMReplyText(dictionary, "ispName");
    provinceId = PLMReplyText(dictionary, "provinceId");
    provinceName = PLMReplyText(dictionary, "provinceName");
    // Both kinds' defaults are reset although only one list is refilled, so reading a data reply
    // also drops the credit default.
    isSelectedDefaultFlow = false;
    isSelectedDefaultBill = false;
    // A missing or non-array "goodsList" leaves the current list empty.
    const Value goods = dictionary.isDictionary() ? dictionary["goodsList"] : Value();
    for (std::size_t i = 0; goods.isArray() && i < goods.size(); ++i) {
        if (!goods[i].isDictionary())
            continue;
        auto offer = std::make_shared<PLMParDTO>();
        // Has to precede the read below, since the offer chooses its reply fields by this flag.
        offer->isFlow = isFlow;
        offer->encodeFromDictionary(goods[i]);
        // Positions count the offers kept, so a default points into the list.
        const int position = static_cast<int>(list.size());
        // The loop goes on after a match, so a later "100" replaces an earlier one. With entries
        // "50", a non-object and "100", the position is 1, not 2.
        if (isFlow && offer->facePrice == "100") {
            isSelectedDefaultFlow = true;
            indexOfFlowSelectedDefault = position;
        } else if (!isFlow && offer->facePrice == "10000") {
            // The position is kept even when the offer is out of stock, but the flag then stays
            // false and getSelectedItem searches the list instead.
            indexOfBillSelectedDefault = position;
            isSelectedDefaultBill = offer->isHaveGoods;
        }
        list.push_back(std::move(offer));
    }
    facePrice = PLMReplyText(dictionary, "facePrice");
    salePrice = PLMReplyText(dictionary, "salePrice");
    promotion = PLMReplyText(dictionary, "promotion");
    remark_ = PLMReplyText(dictionary, "remark");
}

int PLMMobilQueryNumPriceInfoDTO::getSelectedItem()
{
    auto& list = isFlow ? goodsListFlow_ : goodsListBill_;
    int chosen = -2;
    if (isFlow) {
        // Stock is not tested for data, as reading a data offer always marks it in stock. The size
        // test guards against a list changed since the read.
        if (isSelectedDefaultFlow && indexOfFlowSelectedDefault < static_cast<int>(list.size()))
            chosen = indexOfFlowSelectedDefault;
        else if (!list.empty())
            chosen = 0;
    } else if (isSelectedDefaultBill && indexOfBillSelectedDefault < static_cast<int>(list.size())) {
        chosen = indexOfBillSelectedDefault;
    } else {
        // Without a usable credit default the first offer in stock wins: for out, in, in the
        // result is 1. If none is in stock, -2 remains.
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->isHaveGoods) {
                chosen = static_cast<int>(i);
                break;
            }
    }
    if (chosen >= 0)
        list[static_cast<std::size_t>(chosen)]->isSelected = true;
    return chosen;
}
