#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>
#include <vector>

// The loaded income and expense list, one record for the process: it outlives the list page, so a new
// visit shows the previous rows until its first reply. Main thread.
class KVPayDetailDTo : public CommonDTO {
public:
    static KVPayDetailDTo& shareInstance();

    std::string currentPage;
    // The number of records in the latest reply (one page's count, not a page count).
    std::string totalPage;
    std::vector<platform::Value> payDetailList;

    void resetInfoArr() { payDetailList.clear(); }
    // Appends the reply's "payDetailDtoList" unchanged.
    void encodeFromDictionary(const platform::Value& dictionary) override;
};
