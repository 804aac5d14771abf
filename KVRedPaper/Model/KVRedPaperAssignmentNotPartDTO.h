#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <optional>

// The reply of the hall's not-joined listing. Every field holds the JSON value exactly as it came (a
// number stays a number, a null stays the null object); an absent key leaves the field empty
// (nullopt). The hall reads `taskOrderList`, `totalNum` and `nowTime`; the single-task fields are
// kept as the server sends them.
class KVRedPaperAssignmentNotPartDTO : public CommonDTO {
public:
    using Field = std::optional<platform::Value>;

    void encodeFromDictionary(const platform::Value& dictionary) override;

    // The rows of the page (JSON objects), in reply order; empty when the list is absent or no list.
    std::vector<platform::Value> rows() const;

    Field taskOrderList;
    Field isOpenNum;
    Field totalNum;
    Field taskOrderNo;
    Field showType;
    Field subTaskOrderNo;
    Field status;
    Field promoterUserAlias;
    Field promoterUserNo;
    Field orderName;
    Field personNum;
    Field singleAmount;
    Field participatedNum;
    Field participatedAmount;
    Field totalAmount;
    Field isOpen;
    Field queryUserSubTaskStatus;
    Field nowTime;

protected:
    void readCommonFields(const platform::Value& dictionary);
};
