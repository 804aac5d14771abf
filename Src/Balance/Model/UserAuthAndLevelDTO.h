#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <optional>
#include <string>

// The account's payment-limit level and its two texts, as the auth-level query answers them at the top
// level of its reply. A new record holds empty texts; reading a reply replaces every field, so a key the
// reply lacks leaves its field absent (never a value of an earlier reply).
class UserAuthAndLevelDTO : public CommonDTO {
public:
    std::optional<std::string> level = std::string();
    std::optional<std::string> authFlag = std::string();
    std::optional<std::string> tip43LimitMsg = std::string();
    std::optional<std::string> form43LimitMsg = std::string();

    void encodeFromDictionary(const platform::Value& dictionary) override;
    std::shared_ptr<UserAuthAndLevelDTO> copy() const { return std::make_shared<UserAuthAndLevelDTO>(*this); }
    // The level's text, empty when absent.
    std::string levelText() const { return level.value_or(std::string()); }
};
