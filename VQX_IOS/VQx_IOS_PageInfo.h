#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// One page visit of the classic stream: entry and exit times and the page counter at the exit.
// Its line is its fields in the order below, joined by the record base's rule.
class VQx_IOS_PageInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "VQx_IOS_PageInfo";
    VQx_IOS_PageInfo() = default;
    explicit VQx_IOS_PageInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& pageName() const { return pageName_; }
    void setPageName(std::string value) { pageName_ = std::move(value); }
    const std::string& pageInTime() const { return pageInTime_; }
    void setPageInTime(std::string value) { pageInTime_ = std::move(value); }
    const std::string& pageOutTime() const { return pageOutTime_; }
    void setPageOutTime(std::string value) { pageOutTime_ = std::move(value); }
    const std::string& pageID() const { return pageID_; }
    void setPageID(std::string value) { pageID_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record (with its own creation time) holding the same field values.
    std::shared_ptr<VQx_IOS_PageInfo> mutableCopy() const;

private:
    static const TextFields<VQx_IOS_PageInfo>& fields();

    std::string watchTime_;
    std::string pageName_;
    std::string pageInTime_;
    std::string pageOutTime_;
    std::string pageID_;
};
