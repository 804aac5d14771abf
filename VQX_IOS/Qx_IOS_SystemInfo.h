#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <string>

// The system facts of one MSA-stream session. One shared instance besides the per-session ones.
// Its line is its fields in the order below, joined by the record base's rule.
class Qx_IOS_SystemInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_IOS_SystemInfo";
    // Fills the fields from the device information and the main bundle.
    Qx_IOS_SystemInfo();
    explicit Qx_IOS_SystemInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }
    // A process-wide record, made on first use.
    static const std::shared_ptr<Qx_IOS_SystemInfo>& shareInstance();

    const std::string& appID() const { return appID_; }
    void setAppID(std::string value) { appID_ = std::move(value); }
    const std::string& appVersion() const { return appVersion_; }
    void setAppVersion(std::string value) { appVersion_ = std::move(value); }
    const std::string& appType() const { return appType_; }
    void setAppType(std::string value) { appType_ = std::move(value); }
    const std::string& sysVersion() const { return sysVersion_; }
    void setSysVersion(std::string value) { sysVersion_ = std::move(value); }
    const std::string& deviceDes() const { return deviceDes_; }
    void setDeviceDes(std::string value) { deviceDes_ = std::move(value); }
    const std::string& deviceId() const { return deviceId_; }
    void setDeviceId(std::string value) { deviceId_ = std::move(value); }
    const std::string& channelName() const { return channelName_; }
    void setChannelName(std::string value) { channelName_ = std::move(value); }
    const std::string& myIp() const { return myIp_; }
    void setMyIp(std::string value) { myIp_ = std::move(value); }
    const std::string& SessionID() const { return SessionID_; }
    void setSessionID(std::string value) { SessionID_ = std::move(value); }
    const std::string& city() const { return city_; }
    void setCity(std::string value) { city_ = std::move(value); }
    const std::string& simOperators() const { return simOperators_; }
    void setSimOperators(std::string value) { simOperators_ = std::move(value); }
    const std::string& loginUserId() const { return loginUserId_; }
    void setLoginUserId(std::string value) { loginUserId_ = std::move(value); }
    const std::string& networkType() const { return networkType_; }
    void setNetworkType(std::string value) { networkType_ = std::move(value); }
    const std::string& appVersionBeforeUpdate() const { return appVersionBeforeUpdate_; }
    void setAppVersionBeforeUpdate(std::string value) { appVersionBeforeUpdate_ = std::move(value); }
    const std::string& deviceResolution() const { return deviceResolution_; }
    void setDeviceResolution(std::string value) { deviceResolution_ = std::move(value); }
    const std::string& currentCoordinate2D() const { return currentCoordinate2D_; }
    void setCurrentCoordinate2D(std::string value) { currentCoordinate2D_ = std::move(value); }
    const std::string& province() const { return province_; }
    void setProvince(std::string value) { province_ = std::move(value); }
    const std::string& SDKVersion() const { return SDKVersion_; }
    void setSDKVersion(std::string value) { SDKVersion_ = std::move(value); }
    const std::string& InfoVersion() const { return InfoVersion_; }
    void setInfoVersion(std::string value) { InfoVersion_ = std::move(value); }

    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;
    // A new record made fresh (its own creation time and defaults), then given this record's values.
    std::shared_ptr<Qx_IOS_SystemInfo> mutableCopy() const;

private:
    static const TextFields<Qx_IOS_SystemInfo>& fields();

    std::string appID_;
    std::string appVersion_;
    std::string appType_;
    std::string sysVersion_;
    std::string deviceDes_;
    std::string deviceId_;
    std::string channelName_;
    std::string myIp_;
    std::string SessionID_;
    std::string city_;
    std::string simOperators_;
    std::string loginUserId_;
    std::string networkType_;
    std::string appVersionBeforeUpdate_;
    std::string deviceResolution_;
    std::string currentCoordinate2D_;
    std::string province_;
    std::string SDKVersion_;
    std::string InfoVersion_;
};
