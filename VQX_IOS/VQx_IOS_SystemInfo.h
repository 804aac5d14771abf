#pragma once

#include "VQX_IOS/QxStreamSystemInfo.h"

#include <memory>
#include <string>

// The system facts of one classic-stream session: app, device, network, login, location and the
// version-change code. One shared instance besides the per-session ones.
// Its line is its fields (the shared ones and its own) in the order of its field table, joined by the
// record base's rule.
class VQx_IOS_SystemInfo final : public QxStreamSystemInfo {
public:
    static constexpr const char* kClassName = "VQx_IOS_SystemInfo";
    // Fills the fields from the device information and the main bundle.
    VQx_IOS_SystemInfo();
    explicit VQx_IOS_SystemInfo(Decoding decoding)
        : QxStreamSystemInfo(decoding)
    {
    }
    const char* className() const override { return kClassName; }
    // A process-wide record, made on first use.
    static const std::shared_ptr<VQx_IOS_SystemInfo>& shareInstance();

    const std::string& LoginType() const { return LoginType_; }
    void setLoginType(std::string value) { LoginType_ = std::move(value); }
    const std::string& memberID() const { return memberID_; }
    void setMemberID(std::string value) { memberID_ = std::move(value); }
    const std::string& AdID() const { return AdID_; }
    void setAdID(std::string value) { AdID_ = std::move(value); }
    const std::string& other3() const { return other3_; }
    void setOther3(std::string value) { other3_ = std::move(value); }
    const std::string& ADDataSource() const { return ADDataSource_; }
    void setADDataSource(std::string value) { ADDataSource_ = std::move(value); }
    const std::string& other5() const { return other5_; }
    void setOther5(std::string value) { other5_ = std::move(value); }
    // The same as setMyIp.
    void setmyIp(std::string value) { setMyIp(std::move(value)); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record made fresh (its own creation time and defaults), then given this record's values.
    std::shared_ptr<VQx_IOS_SystemInfo> mutableCopy() const;

private:
    static const TextFields<VQx_IOS_SystemInfo>& fields();

    std::string LoginType_;
    std::string memberID_;
    std::string AdID_;
    std::string other3_;
    std::string ADDataSource_;
    std::string other5_;
};
