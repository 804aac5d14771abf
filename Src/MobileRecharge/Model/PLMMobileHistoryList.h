#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>
#include <vector>

// The numbers the user topped up before, as three parallel lists: entry i of each belongs to one
// history item. Reading appends (the page reads once per visit).
class PLMMobileHistoryList : public CommonDTO {
public:
    std::vector<std::string> mobileList;
    std::vector<std::string> remarkList;
    std::vector<std::string> historyId;

    // Entries of "historyList" that are not objects are skipped, so the lists stay parallel.
    void encodeFromDictionary(const platform::Value& dictionary) override;
    // Takes entry `index` out of all three lists; false when there is none.
    bool removeAtIndex(std::size_t index);
};
