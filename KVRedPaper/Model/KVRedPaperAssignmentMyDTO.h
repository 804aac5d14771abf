#pragma once

#include "KVRedPaper/Model/KVRedPaperAssignmentNotPartDTO.h"

#include <string>

// The reply of the hall's my-tasks listing (launched or joined), read like the not-joined one, with
// the paging cursors `lastDataTimeStamp` and `queryPriority` instead of `nowTime`, and the server's
// clock of the reply in `currentTime` as text ("(null)" when the reply has none).
class KVRedPaperAssignmentMyDTO : public KVRedPaperAssignmentNotPartDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    const std::string& currentTime() const { return currentTime_; }
    void setCurrentTime(std::string text) { currentTime_ = std::move(text); }

    Field lastDataTimeStamp;
    Field queryPriority;

private:
    std::string currentTime_;
};
