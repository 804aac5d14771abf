#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// The app version last seen by the MSA stream, and the one before the last update ("-" while it
// has never seen a start).
// Its line is its fields in the order below, joined by the record base's rule.
class Qx_IOS_AppVersion final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_IOS_AppVersion";
    // Fills the fields from the device information and the main bundle.
    Qx_IOS_AppVersion();
    explicit Qx_IOS_AppVersion(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& currentVersion() const { return currentVersion_; }
    void setCurrentVersion(std::string value) { currentVersion_ = std::move(value); }
    const std::string& previousVersion() const { return previousVersion_; }
    void setPreviousVersion(std::string value) { previousVersion_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record made fresh (its own creation time and defaults), then given this record's values.
    std::shared_ptr<Qx_IOS_AppVersion> mutableCopy() const;

private:
    static const TextFields<Qx_IOS_AppVersion>& fields();

    std::string currentVersion_;
    std::string previousVersion_;
};
