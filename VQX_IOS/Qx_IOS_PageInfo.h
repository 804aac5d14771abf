/*
 * Carries one page visit from entry to exit: the name and entry time are set when the page opens,
 * the remaining texts when it closes, just before the record is filed.
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// One page visit of the MSA stream.
// Its line is its fields in the order below, joined by the record base's rule.
class Qx_IOS_PageInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_IOS_PageInfo";
    Qx_IOS_PageInfo() = default;
    // Leaves the texts empty for initWithCoder to fill, since a restored record takes its values
    // from the archive.
    explicit Qx_IOS_PageInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& pageName() const { return pageName_; }
    void setPageName(std::string value) { pageName_ = std::move(value); }
    const std::string& pageInTime() const { return pageInTime_; }
    // Called at entry, and again at exit when wall clock and uptime disagree by more than 20
    // seconds about the visit's length.
    void setPageInTime(std::string value) { pageInTime_ = std::move(value); }
    const std::string& pageOutTime() const { return pageOutTime_; }
    void setPageOutTime(std::string value) { pageOutTime_ = std::move(value); }
    const std::string& pageID() const { return pageID_; }
    void setPageID(std::string value) { pageID_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    static const TextFields<Qx_IOS_PageInfo>& fields();

    std::string watchTime_;
    std::string pageName_;
    std::string pageInTime_;
    std::string pageOutTime_;
    // The stream's page counter as text, taken when the visit closes.
    std::string pageID_;
};
