#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMInstalmentResutl.h"

#include "VAZUdoVAD/VAZUdoVAD/Cashier/Model/WQMInstalmentInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Model/WQMReadingRules.h"

using platform::Value;

WQMInstalmentResutl::WQMInstalmentResutl(const Value& d)
{
    able_ = wqReadFlag(d["able"]);
    canInstalment_ = wqReadFlag(d["canInstalment"]);
    // A list of objects is what the server sends; anything else gives no rows rather than odd ones.
    if (d.contains("instalmentInfos")) {
        std::vector<std::shared_ptr<WQMInstalmentInfo>> rows;
        if (d["instalmentInfos"].isArray()) {
            for (const auto& item : d["instalmentInfos"].arrayItems())
                if (item.isDictionary())
                    rows.push_back(std::make_shared<WQMInstalmentInfo>(item));
        }
        instalmentInfos_ = std::move(rows);
    }
    warning_ = d["warning"];
}

long WQMInstalmentResutl::defaultSelectIndex() const
{
    if (!defaultInstalments_ || !instalmentInfos_)
        return 0;
    const long wanted = static_cast<long>(Value(*defaultInstalments_).integerValue());
    for (std::size_t i = 0; i < instalmentInfos_->size(); ++i)
        if ((*instalmentInfos_)[i]->instalments() == wanted)
            return static_cast<long>(i);
    return 0;
}

Value WQMInstalmentResutl::toDictionary() const
{
    Value out = Value::dictionary({ { "able", able_ }, { "canInstalment", canInstalment_ } });
    if (instalmentInfos_) {
        Value rows = Value::array();
        for (const auto& row : *instalmentInfos_)
            rows.append(row->toDictionary());
        out.set("instalmentInfos", rows);
    }
    if (!warning_.isNull())
        out.set("warning", warning_);
    return out;
}
