#pragma once

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

// One bank of the supported-bank list. A JSON null leaves a field unset; the limits arrive in fen and
// are kept as yuan without a trailing ".00" (100 gives "1", 150 "1.50", none "0").
class WQBankListInfo {
public:
    explicit WQBankListInfo(const platform::Value& dictionary);

    const std::optional<std::string>& bankFirstLetter() const { return bankFirstLetter_; }
    const std::optional<std::string>& bankIconUrl() const { return bankIconUrl_; }
    const std::optional<std::string>& bankRescCode() const { return bankRescCode_; }
    const std::optional<std::string>& bankRescName() const { return bankRescName_; }
    const std::optional<std::string>& cardTypeCode() const { return cardTypeCode_; }
    const std::optional<std::string>& cardTypeName() const { return cardTypeName_; }
    const std::optional<std::string>& rcrCode() const { return rcrCode_; }
    const std::optional<std::string>& rcsCode() const { return rcsCode_; }
    const std::optional<std::string>& rcsStatus() const { return rcsStatus_; }
    const std::optional<std::string>& dayLimit() const { return dayLimit_; }
    const std::optional<std::string>& singleLimit() const { return singleLimit_; }
    // "限额：1元/笔,5元/日" and its shorter forms; empty when neither limit is a whole yuan or more.
    std::string limitText() const;

private:
    std::optional<std::string> bankFirstLetter_;
    std::optional<std::string> bankIconUrl_;
    std::optional<std::string> bankRescCode_;
    std::optional<std::string> bankRescName_;
    std::optional<std::string> cardTypeCode_;
    std::optional<std::string> cardTypeName_;
    std::optional<std::string> rcrCode_;
    std::optional<std::string> rcsCode_;
    std::optional<std::string> rcsStatus_;
    std::optional<std::string> dayLimit_;
    std::optional<std::string> singleLimit_;
};
