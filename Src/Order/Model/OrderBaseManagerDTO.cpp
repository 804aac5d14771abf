/*
 * Merges the pages of a bill list into one shared store that serves table sections. Groups are
 * joined by heading into `orderDateArr` and `orderDataDic`; `rowsOfSection` needs both, since the
 * map sorts by heading while the vector keeps arrival order. `resetData` has to run before another
 * list's first page, or its rows are appended to the old ones.
 */
#include "Src/Order/Model/OrderBaseManagerDTO.h"

#include "Src/Order/Model/OrderBaseDTO.h"

using platform::Value;

OrderBaseManagerDTO& OrderBaseManagerDTO::shareInstance()
{
    static OrderBaseManagerDTO* instance = new OrderBaseManagerDTO();
    return *instance;
}

void OrderBaseManagerDTO::resetData()
{
    orderDateArr.clear();
    orderDataDic.clear();
}

void OrderBaseManagerDTO::encodeFromArray(const Value& groups, std::int64_t orderMode)
{
    if (!groups.isArray())
        return;
    for (const Value& group : groups.arrayItems()) {
        // A numeric heading is turned into text; any other kind becomes the empty heading, which
        // still gets its section.
        const Value& heading = group["group"];
        const std::string title = heading.isString() ? heading.string()
            : heading.isNumber()                     ? heading.description()
                                                     : "";
        bool known = false;
        for (const auto& existing : orderDateArr)
            known = known || existing == title;
        if (!known)
            orderDateArr.push_back(title);
        const Value& list = group["list"];
        if (!list.isArray() || list.size() == 0)
            continue;
        auto& rows = orderDataDic[title];
        for (const Value& item : list.arrayItems()) {
            auto row = std::make_shared<OrderBaseDTO>();
            row->encodeFromDictionary(item, orderMode);
            rows.push_back(std::move(row));
        }
    }
}

const std::vector<std::shared_ptr<OrderBaseDTO>>& OrderBaseManagerDTO::rowsOfSection(std::size_t index) const
{
    // Returned by reference, so the empty list must outlive the call.
    static const std::vector<std::shared_ptr<OrderBaseDTO>> kNone;
    if (index >= orderDateArr.size())
        return kNone;
    const auto found = orderDataDic.find(orderDateArr[index]);
    return found == orderDataDic.end() ? kNone : found->second;
}

std::size_t OrderBaseManagerDTO::rowCount() const
{
    std::size_t count = 0;
    for (const auto& [heading, rows] : orderDataDic)
        count += rows.size();
    return count;
}
