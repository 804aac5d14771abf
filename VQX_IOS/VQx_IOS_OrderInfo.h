#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// One paid order of the classic stream.
// Its line is its fields in the order below, joined by the record base's rule.
class VQx_IOS_OrderInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "VQx_IOS_OrderInfo";
    VQx_IOS_OrderInfo() = default;
    explicit VQx_IOS_OrderInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& orderSerial() const { return orderSerial_; }
    void setOrderSerial(std::string value) { orderSerial_ = std::move(value); }
    const std::string& pageID() const { return pageID_; }
    void setPageID(std::string value) { pageID_ = std::move(value); }
    const std::string& productCode() const { return productCode_; }
    void setProductCode(std::string value) { productCode_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record (with its own creation time) holding the same field values.
    std::shared_ptr<VQx_IOS_OrderInfo> mutableCopy() const;

private:
    static const TextFields<VQx_IOS_OrderInfo>& fields();

    std::string watchTime_;
    std::string orderSerial_;
    std::string pageID_;
    std::string productCode_;
};
