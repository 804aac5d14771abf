#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

// The paying wallet account (one record, despite the name).
class WQMQavAccountUserInfoList {
public:
    WQMQavAccountUserInfoList() = default;
    explicit WQMQavAccountUserInfoList(const platform::Value& dictionary);

    bool isActivate() const { return isActivate_; }
    void setIsActivate(bool activate) { isActivate_ = activate; }
    const std::optional<std::string>& userName() const { return userName_; }
    const std::optional<std::string>& memberId() const { return memberId_; }
    // 3 is a visitor account. Read only from a non-empty text.
    int aliasType() const { return aliasType_; }
    void setAliasType(int type) { aliasType_ = type; }

private:
    bool isActivate_ = false;
    std::optional<std::string> userName_;
    std::optional<std::string> memberId_;
    int aliasType_ = 0;
};
