#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <string>

// One entry of the server switch list: a module's state ("open" switches it on), its description and
// its address.
class AppsSwitch : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    const std::string& moduleStatus() const { return moduleStatus_; }
    void setModuleStatus(std::string value) { moduleStatus_ = std::move(value); }
    const std::string& moduleDesc() const { return moduleDesc_; }
    void setModuleDesc(std::string value) { moduleDesc_ = std::move(value); }
    const std::string& moduleUrl() const { return moduleUrl_; }
    void setModuleUrl(std::string value) { moduleUrl_ = std::move(value); }

    static constexpr const char* kOpenStatus = "open";

private:
    std::string moduleStatus_;
    std::string moduleDesc_;
    std::string moduleUrl_;
};
