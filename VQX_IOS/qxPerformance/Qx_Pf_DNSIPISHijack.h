/*
 * Holds the four texts of a DNS finding, which the setters fill and the base's table routines
 * render and archive.
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <string>

// A DNS hijack finding.
class Qx_Pf_DNSIPISHijack final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_Pf_DNSIPISHijack";
    Qx_Pf_DNSIPISHijack() = default;
    explicit Qx_Pf_DNSIPISHijack(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    // No address syntax is checked here; the text is stored as given.
    const std::string& validIP() const { return validIP_; }
    void setValidIP(std::string value) { validIP_ = std::move(value); }
    const std::string& host() const { return host_; }
    void setHost(std::string value) { host_ = std::move(value); }
    const std::string& HijackIP() const { return HijackIP_; }
    void setHijackIP(std::string value) { HijackIP_ = std::move(value); }

    // A finding without a valid IP keeps that column: watch time "T", host "h" and hijack IP "x"
    // give `T||h|x`.
    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    static const TextFields<Qx_Pf_DNSIPISHijack>& fields();

    // Line order follows `fields()`, not these declarations, even though the two agree.
    std::string watchTime_;
    std::string validIP_;
    std::string host_;
    std::string HijackIP_;
};
