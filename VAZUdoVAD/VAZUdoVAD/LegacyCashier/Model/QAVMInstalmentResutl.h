#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// One instalment plan of the legacy plan query: the count (1 means paying at once) and its amounts in
// yuan as the server wrote them.
class QAVMInstalmentInfo {
public:
    QAVMInstalmentInfo() = default;
    explicit QAVMInstalmentInfo(const platform::Value& dictionary);

    long instalments() const { return instalments_; }
    void setInstalments(long count) { instalments_ = count; }
    const std::optional<std::string>& eachWareAmount() const { return eachWareAmount_; }
    const std::optional<std::string>& eachWareFee() const { return eachWareFee_; }
    const std::optional<std::string>& finalAmount() const { return finalAmount_; }
    void setFinalAmount(std::optional<std::string> amount) { finalAmount_ = std::move(amount); }
    const std::optional<std::string>& firstWareAmount() const { return firstWareAmount_; }
    const std::optional<std::string>& totalFee() const { return totalFee_; }

private:
    long instalments_ = 0;
    std::optional<std::string> eachWareAmount_;
    std::optional<std::string> eachWareFee_;
    std::optional<std::string> finalAmount_;
    std::optional<std::string> firstWareAmount_;
    std::optional<std::string> totalFee_;
};

// The reply of the legacy plan query, with what the cashier adds: the pay mode's proposed count and the
// title its instalment button takes after a choice.
class QAVMInstalmentResutl {
public:
    QAVMInstalmentResutl() = default;
    explicit QAVMInstalmentResutl(const platform::Value& dictionary);

    bool able() const { return able_; }
    bool canInstalment() const { return canInstalment_; }
    const std::vector<std::shared_ptr<QAVMInstalmentInfo>>& instalmentInfos() const
    {
        return instalmentInfos_;
    }
    const platform::Value& warning() const { return warning_; }
    // "我要分期>" while unset.
    std::string instalmentButtonText() const { return instalmentButtonText_.value_or("我要分期>"); }
    void setInstalmentButtonText(std::string text) { instalmentButtonText_ = std::move(text); }
    const std::optional<std::string>& defaultInstalments() const { return defaultInstalments_; }
    void setDefaultInstalments(std::optional<std::string> count) { defaultInstalments_ = std::move(count); }
    // The panel row to select first (row 0 pays at once).
    long defaultSelectIndex() const;

private:
    bool able_ = false;
    bool canInstalment_ = false;
    std::vector<std::shared_ptr<QAVMInstalmentInfo>> instalmentInfos_;
    platform::Value warning_;
    std::optional<std::string> instalmentButtonText_;
    std::optional<std::string> defaultInstalments_;
};
