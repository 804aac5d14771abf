#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <string>
#include <vector>

class ChargeListDTO;

// The state of one commission list: the paging counters of the latest page and the records grouped by
// month. Groups keep the order in which their months first arrived and records their arrival order, so
// a month split over two pages (or interrupted by another month) stays one group.
class ChargeListInfo : public CommonDTO {
public:
    struct MonthGroup {
        std::string month;
        std::vector<std::shared_ptr<ChargeListDTO>> records;
    };

    // Merges one page: the four counters as they come, then each object item of
    // "commisionDetailList" into its month's group (anything else in the list is skipped).
    void encodeFromDictionary(const platform::Value& dictionary) override;
    void removeAllGroups() { infoArray.clear(); }

    std::string totalCount;
    std::string totalPage;
    std::string pageSize;
    std::string currentPage;
    std::vector<MonthGroup> infoArray;
};
