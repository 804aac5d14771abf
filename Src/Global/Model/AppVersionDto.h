#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// The switch list's version record ("updateInfo"). Update flags: "00" up to date, "01" an update is
// offered, "02" an update is required, "03" offered but needs a newer system, "04" required and needs
// a newer system.
class AppVersionDto : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    const std::string& updateFlag() const { return updateFlag_; }
    void setUpdateFlag(std::string value) { updateFlag_ = std::move(value); }
    const std::string& updateDesc() const { return updateDesc_; }
    void setUpdateDesc(std::string value) { updateDesc_ = std::move(value); }
    const std::string& updateTitle() const { return updateTitle_; }
    void setUpdateTitle(std::string value) { updateTitle_ = std::move(value); }
    const std::string& latestVersion() const { return latestVersion_; }
    void setLatestVersion(std::string value) { latestVersion_ = std::move(value); }

private:
    std::string updateFlag_;
    std::string updateDesc_;
    std::string updateTitle_;
    std::string latestVersion_;
};
