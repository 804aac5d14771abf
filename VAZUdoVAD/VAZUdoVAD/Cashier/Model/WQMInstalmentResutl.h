#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WQMInstalmentInfo;

// The instalment offer of the consumer-credit method for the order: whether it may be split and one row
// per offered period count. defaultInstalments is the pay mode's own period count, set by the caller.
class WQMInstalmentResutl {
public:
    WQMInstalmentResutl() = default;
    explicit WQMInstalmentResutl(const platform::Value& dictionary);

    bool able() const { return able_; }
    bool canInstalment() const { return canInstalment_; }
    void setCanInstalment(bool v) { canInstalment_ = v; }
    // Unset when the reply had no "instalmentInfos".
    const std::optional<std::vector<std::shared_ptr<WQMInstalmentInfo>>>& instalmentInfos() const
    {
        return instalmentInfos_;
    }
    void setInstalmentInfos(std::optional<std::vector<std::shared_ptr<WQMInstalmentInfo>>> v)
    {
        instalmentInfos_ = std::move(v);
    }
    const platform::Value& warning() const { return warning_; }
    const std::optional<std::string>& defaultInstalments() const { return defaultInstalments_; }
    void setDefaultInstalments(std::optional<std::string> v) { defaultInstalments_ = std::move(v); }

    // The row of the default period count; 0 when none matches.
    long defaultSelectIndex() const;
    platform::Value toDictionary() const;

private:
    bool able_ = false;
    bool canInstalment_ = false;
    std::optional<std::vector<std::shared_ptr<WQMInstalmentInfo>>> instalmentInfos_;
    platform::Value warning_;
    std::optional<std::string> defaultInstalments_;
};
