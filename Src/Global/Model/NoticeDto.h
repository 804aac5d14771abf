#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// The switch list's notice record ("noticeInfo").
class NoticeDto : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    const std::string& noticeFlag() const { return noticeFlag_; }
    const std::string& noticeDesc() const { return noticeDesc_; }
    const std::string& noticeTitle() const { return noticeTitle_; }
    const std::string& noticeURL() const { return noticeURL_; }

private:
    std::string noticeFlag_;
    std::string noticeDesc_;
    std::string noticeTitle_;
    std::string noticeURL_;
};
