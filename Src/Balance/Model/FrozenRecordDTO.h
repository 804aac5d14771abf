#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// The page count of the frozen records as a process-wide record. The records page reads "pages" from
// its reply itself; this record is kept for callers that want the last count.
class FrozenRecordDTO : public CommonDTO {
public:
    static FrozenRecordDTO& shareInstance();
    // "pages" as decimal text (a number is written out, never kept as a number in a text).
    std::string pages;
    void encodeFromDictionary(const platform::Value& dictionary) override;
};
