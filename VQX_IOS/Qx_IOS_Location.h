#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// The last known place of the device, as both analytics streams keep it.
// Its line is its fields in the order below, joined by the record base's rule.
class Qx_IOS_Location final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_IOS_Location";
    Qx_IOS_Location() = default;
    explicit Qx_IOS_Location(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }

    const std::string& city() const { return city_; }
    void setCity(std::string value) { city_ = std::move(value); }
    const std::string& province() const { return province_; }
    void setProvince(std::string value) { province_ = std::move(value); }
    const std::string& currentCoordinate2D() const { return currentCoordinate2D_; }
    void setCurrentCoordinate2D(std::string value) { currentCoordinate2D_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

private:
    static const TextFields<Qx_IOS_Location>& fields();

    std::string city_;
    std::string province_;
    std::string currentCoordinate2D_;
};
