/*
 * Holds four texts and a flag, set from the archive in `initWithCoder`, that decides whether
 * `description` renders them at all.
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <string>

// One custom performance value of a feature.
// A record whose watch time was archived as a date (not as text) renders an empty line.
class Qx_Pf_CustomInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_Pf_CustomInfo";
    Qx_Pf_CustomInfo() = default;
    explicit Qx_Pf_CustomInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& valueType() const { return valueType_; }
    void setValueType(std::string value) { valueType_ = std::move(value); }
    const std::string& key() const { return key_; }
    void setKey(std::string value) { key_ = std::move(value); }
    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

    // With watch time "T", type "n", key "k" and an empty value the line is `T|n|k|`: the last
    // column stays, though empty.
    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    static const TextFields<Qx_Pf_CustomInfo>& fields();

    std::string watchTime_;
    std::string valueType_;
    std::string key_;
    std::string value_;
    // False for a record filled through the setters alone, so it renders normally; reading an
    // archive overwrites the flag either way.
    bool watchTimeIsDate_ = false;
};
