/*
 * Holds the texts of one timing record behind plain getters and setters, with overrides for
 * rendering, encoding and decoding. Sizes and times are texts too, so the record neither checks
 * nor computes anything and takes whatever its caller sets.
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <string>

// A small timing record.
// A record whose watch time was archived as a date (not as text) renders an empty line.
class Qx_Pf_Perf_Info final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_Pf_Perf_Info";
    Qx_Pf_Perf_Info() = default;
    // The texts stay empty after this constructor; initWithCoder() has to be called to fill them.
    explicit Qx_Pf_Perf_Info(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& perfName() const { return perfName_; }
    void setPerfName(std::string value) { perfName_ = std::move(value); }
    const std::string& simSignalStrength() const { return simSignalStrength_; }
    void setSimSignalStrength(std::string value) { simSignalStrength_ = std::move(value); }
    const std::string& invokeTime() const { return invokeTime_; }
    void setInvokeTime(std::string value) { invokeTime_ = std::move(value); }
    const std::string& requestBodySize() const { return requestBodySize_; }
    void setRequestBodySize(std::string value) { requestBodySize_ = std::move(value); }
    const std::string& responseBodySize() const { return responseBodySize_; }
    void setResponseBodySize(std::string value) { responseBodySize_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    // A field added below must be listed in this table as well, or it is neither rendered nor
    // archived.
    static const TextFields<Qx_Pf_Perf_Info>& fields();

    std::string watchTime_;
    std::string perfName_;
    std::string simSignalStrength_;
    std::string invokeTime_;
    std::string requestBodySize_;
    std::string responseBodySize_;
    // Written only by initWithCoder(), so setWatchTime() has no influence on whether the line is
    // empty.
    bool watchTimeIsDate_ = false;
};
