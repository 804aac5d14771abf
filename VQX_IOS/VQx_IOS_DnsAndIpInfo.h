#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// A host name and the addresses it resolved to (kept for the archive format; the classic channel makes none).
// Its line is its fields in the order below, joined by the record base's rule.
class VQx_IOS_DnsAndIpInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "VQx_IOS_DnsAndIpInfo";
    VQx_IOS_DnsAndIpInfo() = default;
    explicit VQx_IOS_DnsAndIpInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& url() const { return url_; }
    void setUrl(std::string value) { url_ = std::move(value); }
    const std::string& inputIP() const { return inputIP_; }
    void setInputIP(std::string value) { inputIP_ = std::move(value); }
    const std::string& requestIP() const { return requestIP_; }
    void setRequestIP(std::string value) { requestIP_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    static const TextFields<VQx_IOS_DnsAndIpInfo>& fields();

    std::string url_;
    std::string inputIP_;
    std::string requestIP_;
};
