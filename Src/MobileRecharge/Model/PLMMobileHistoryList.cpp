/*
 * Reads the top-up history into three parallel lists and removes single items from them, touching
 * all three each time so that one index keeps meaning one item.
 */
#include "Src/MobileRecharge/Model/PLMMobileHistoryList.h"

#include "Src/MobileRecharge/Model/PLMParDTO.h"

using platform::Value;

void PLMMobileHistoryList::encodeFromDictionary(const Value& dictionary)
{
    CommonDTO::encodeFromDictionary(dictionary);
    if (!dictionary.isDictionary())
        return;
    const Value& entries = dictionary["historyList"];
    for (std::size_t i = 0; entries.isArray() && i < entries.size(); ++i) {
        const Value& entry = entries[i];
        // Skipped before anything is pushed, so no list gains an entry the others lack.
        if (!entry.isDictionary())
            continue;
        // A missing field is pushed as an empty text, which keeps the lists equally long.
        mobileList.push_back(PLMReplyText(entry, "mobileNo"));
        remarkList.push_back(PLMReplyText(entry, "remark"));
        historyId.push_back(PLMReplyText(entry, "historyId"));
    }
}

bool PLMMobileHistoryList::removeAtIndex(std::size_t index)
{
    // The lists are public and could differ in length, so all three are checked before the first
    // erase; a refusal changes nothing.
    if (index >= mobileList.size() || index >= remarkList.size() || index >= historyId.size())
        return false;
    mobileList.erase(mobileList.begin() + static_cast<std::ptrdiff_t>(index));
    remarkList.erase(remarkList.begin() + static_cast<std::ptrdiff_t>(index));
    historyId.erase(historyId.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}
