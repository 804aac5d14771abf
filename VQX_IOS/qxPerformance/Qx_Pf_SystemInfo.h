#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <memory>
#include <mutex>
#include <string>

// The device, app and user facts of the performance channel: the system part of every performance
// upload and of a crash report. One shared record; each line request first refreshes the facts that
// change during a run (address, network, carrier, location, login, channel). Line requests of the
// shared record are serialised, so concurrent uploads never see a half-refreshed record.
class Qx_Pf_SystemInfo final : public Qx_Pf_Info {
public:
    static constexpr const char* kClassName = "Qx_Pf_SystemInfo";
    static constexpr const char* kManufacturer = "苹果";
    static constexpr const char* kSDKVersion = "1.7.3";

    Qx_Pf_SystemInfo();
    explicit Qx_Pf_SystemInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }
    const char* className() const override { return kClassName; }
    static const std::shared_ptr<Qx_Pf_SystemInfo>& shareInstance();

    // Refreshes, then renders the 23 fields.
    std::string description() const override;
    void encodeWithCoder(platform::Value::Dictionary& coder) const override;
    void initWithCoder(const platform::Value::Dictionary& coder) override;

    std::string appName() const { return get(&Qx_Pf_SystemInfo::appName_); }
    std::string manufacturer() const { return get(&Qx_Pf_SystemInfo::manufacturer_); }
    std::string myIp() const { return get(&Qx_Pf_SystemInfo::myIp_); }
    std::string province() const { return get(&Qx_Pf_SystemInfo::province_); }
    std::string city() const { return get(&Qx_Pf_SystemInfo::city_); }
    std::string networkType() const { return get(&Qx_Pf_SystemInfo::networkType_); }
    std::string loginUserId() const { return get(&Qx_Pf_SystemInfo::loginUserId_); }
    std::string channelName() const { return get(&Qx_Pf_SystemInfo::channelName_); }
    std::string SDKVersion() const { return get(&Qx_Pf_SystemInfo::SDKVersion_); }
    std::string locationCode() const { return get(&Qx_Pf_SystemInfo::locationCode_); }
    std::string isRoot() const { return get(&Qx_Pf_SystemInfo::isRoot_); }
    std::string packageName() const { return get(&Qx_Pf_SystemInfo::packageName_); }

private:
    static const TextFields<Qx_Pf_SystemInfo>& fields();
    std::string get(std::string Qx_Pf_SystemInfo::*member) const
    {
        std::lock_guard lock(mutex_);
        return this->*member;
    }
    void refresh();

    mutable std::mutex mutex_;
    std::string appName_, appVersion_, appType_, manufacturer_, sysVersion_, deviceDes_, deviceId_, myIp_,
        province_, city_, networkType_, simOperators_, loginUserId_, channelName_, SDKVersion_, locationCode_,
        resolution_, appNameStr_, appBuildVersion_, packageName_, sysVersionName_, isRoot_, ApiLevel_;
};

// JSON text of strings, arrays and dictionaries. Strings (keys too) are escaped as JSON strings;
// values of other kinds are left out.
class QxHXAddtions {
public:
    static std::string jsonStringWithString(std::string_view text);
    static std::string jsonStringWithArray(const platform::Value::Array& array);
    static std::string jsonStringWithDictionary(const platform::Value::Dictionary& dictionary);
    // Nothing for numbers, nulls, dates and data.
    static std::optional<std::string> jsonStringWithObject(const platform::Value& object);
};
