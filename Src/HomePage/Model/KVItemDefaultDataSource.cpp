/*
 * Expands one constant table into three lookups: the list of codes in table order, code to icon
 * and code to operation. The constructor fills them in a single pass and the lookup methods only
 * read them afterwards. Whether a code is native is answered from the list alone, so "qhe", which
 * has no operation, still counts as native.
 */
#include "Src/HomePage/Model/KVItemDefaultDataSource.h"

#include <algorithm>

namespace {

// No pointer here may be null: the constructor dereferences the icon and operation and builds
// strings from the fields.
struct KVBuiltInItem {
    const char* code;
    const char* icon; // "" for none
    const char* operation; // "" for none
};

// Keep codes unique: for a repeated code the maps would keep the first row's entries, while the
// list would hold the code twice.
constexpr KVBuiltInItem kBuiltInItems[] = {
    { "cyn", "chengyuan_icon", "fundDetail" },
    { "shy", "fundloan_icon", "fundLoanDetail" },
    { "sjcz", "chongzhi_icon", "mobileRechargeDeal" },
    { "zz", "transfer_icon", "transferAction" },
    { "xykhk", "xinyongka_icon", "creditCardRepaymentDeal" },
    { "qhe", "home_qinghe_icon", "" },
    { "lc", "home_licai_icon", "licaiDeal" },
    { "bx", "baoxian_icon", "" },
    { "zc", "zhongchou_icon", "" },
    { "shjf", "lifepay_icon", "lifePayDeal" },
    { "xyzq", "campus_area_icon", "campusAreaDeal" },
    { "sjyl", "yunling_icon", "boundPhone" },
    { "kvbz", "bazaro_icon", "bazaroGuideDeal" },
    { "mfsc", "orBook_icon", "" },
    { "gp", "stock_icon", "stockDeal" },
    { "csykt", "CityCard", "" },
    { "kvk", "tesSaroCard", "" },
    { "traintickets", "home_huochepiao_icon", "" },
    { "hongbao", "pinshouqi_icon", "hongbao" },
    { "customerService", "home_kefu_icon", "onlineServiceAction" },
    { "more", "home_more", "moreDeal" },
    { "xrlq", "", "newUserAreaAction" },
};

} // namespace

KVItemDefaultDataSource::KVItemDefaultDataSource()
{
    for (const auto& item : kBuiltInItems) {
        itemCodeArr_.emplace_back(item.code);
        // Tests the first character, so an empty text leaves no key in the map: "mfsc" gets an
        // icon entry but no operation entry.
        if (*item.icon)
            iconImageNameDic_.emplace(item.code, item.icon);
        if (*item.operation)
            itemFunctionNameDic_.emplace(item.code, item.operation);
    }
}

const KVItemDefaultDataSource& KVItemDefaultDataSource::shareInstance()
{
    static const KVItemDefaultDataSource instance;
    return instance;
}

bool KVItemDefaultDataSource::isNativeCode(const std::string& code) const
{
    return std::find(itemCodeArr_.begin(), itemCodeArr_.end(), code) != itemCodeArr_.end();
}

std::string KVItemDefaultDataSource::iconImageNameForCode(const std::string& code) const
{
    // Uses find because operator[] would insert missing codes and cannot be called on a const map.
    auto found = iconImageNameDic_.find(code);
    return found == iconImageNameDic_.end() ? std::string() : found->second;
}

std::string KVItemDefaultDataSource::functionNameForCode(const std::string& code) const
{
    auto found = itemFunctionNameDic_.find(code);
    return found == itemFunctionNameDic_.end() ? std::string() : found->second;
}
