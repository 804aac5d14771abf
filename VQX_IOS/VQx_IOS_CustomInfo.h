#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// One custom event of the classic stream: event ID, keys and values already joined into one text.
// Its line is its fields in the order below, joined by the record base's rule.
class VQx_IOS_CustomInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "VQx_IOS_CustomInfo";
    VQx_IOS_CustomInfo() = default;
    explicit VQx_IOS_CustomInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& customString() const { return customString_; }
    void setCustomString(std::string value) { customString_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record (with its own creation time) holding the same field values.
    std::shared_ptr<VQx_IOS_CustomInfo> mutableCopy() const;

private:
    static const TextFields<VQx_IOS_CustomInfo>& fields();

    std::string customString_;
};
