/*
 * Holds a custom event as plain texts, set one by one before the record is handed to a manager;
 * printing and archiving go through the field table behind fields().
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// One custom event of the MSA stream.
// Its line is its fields in the order below, joined by the record base's rule.
class Qx_IOS_CustomInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_IOS_CustomInfo";
    Qx_IOS_CustomInfo() = default;
    // Passes the decoding tag to the base and leaves the five texts empty; initWithCoder is what
    // fills them.
    explicit Qx_IOS_CustomInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& watchTime() const { return watchTime_; }
    void setWatchTime(std::string value) { watchTime_ = std::move(value); }
    const std::string& eventID() const { return eventID_; }
    void setEventID(std::string value) { eventID_ = std::move(value); }
    const std::string& eventName() const { return eventName_; }
    void setEventName(std::string value) { eventName_ = std::move(value); }
    const std::string& valueType() const { return valueType_; }
    void setValueType(std::string value) { valueType_ = std::move(value); }
    const std::string& value() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    // Pairs each member below with its key; a member left out of the table would be neither
    // printed nor archived.
    static const TextFields<Qx_IOS_CustomInfo>& fields();

    std::string watchTime_;
    std::string eventID_;
    std::string eventName_;
    // DmCustomInfoCollection writes "N" here and "1" into value_ for each event it files.
    std::string valueType_;
    std::string value_;
};
