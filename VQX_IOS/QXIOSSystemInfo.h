#pragma once

#include "VQX_IOS/QXIOSLocationManagerSingleton.h"

#include "Platform/Foundation/Data.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What every record and manager of the monitoring component needs to know about the device, the app
// and the running session: the identity and stream switches the façade sets, the location facts the
// location service fills in, and device facts computed on each call (system, model, address, carrier,
// screen, network type, the keychain-kept identifiers, uptime).
//
// The managers read it from their own queues while the façade's callers write it, so every property is
// guarded by one lock; the computed facts read the platform on the caller's thread.
class QXIOSSystemInfo final : public QXIOSLocationManagerSingletonDelegate {
public:
    static QXIOSSystemInfo& shareInstance();

    // Keychain entries: (account, service).
    static constexpr const char* kDeviceIdAccount = "VQXUUID";
    static constexpr const char* kDeviceIdService = "zur.irevudedu";
    static constexpr const char* kHttpIdAccount = "HTTPUUID";
    static constexpr const char* kHttpIdService = "HTTPFor201";
    static constexpr const char* kVersionAccount = "VersionOfApp";

    // Properties.
    std::string province() const;
    void setProvince(std::string value);
    std::string city() const;
    void setCity(std::string value);
    std::string currentCoordinate2D() const;
    void setCurrentCoordinate2D(std::string value);
    std::string detailLocation() const;
    void setDetailLocation(std::string value);
    std::string appkey() const;
    void setAppkey(std::string value);
    std::string IPaddress() const;
    void setIPaddress(std::string value);
    std::string channelName() const;
    void setChannelName(std::string value);
    std::string memberId() const;
    void setMemberId(std::string value);
    std::string userName() const;
    void setUserName(std::string value);
    std::string aDDataSource() const;
    void setADDataSource(std::string value);
    std::string appType() const;
    void setAppType(std::string value);
    std::string appNameStr() const;
    void setAppNameStr(std::string value);
    bool VQXIOSIsCityPermission() const;
    void setVQXIOSIsCityPermission(bool value);
    bool IsAppIDEmpty() const;
    void setIsAppIDEmpty(bool value);
    bool IsCollectCrash() const;
    void setIsCollectCrash(bool value);
    bool IsContainVQX() const;
    void setIsContainVQX(bool value);
    bool IsContainMSA() const;
    void setIsContainMSA(bool value);

    // Device facts, computed on each call.
    std::string OsVersion() const;
    std::string OsSysVersion() const; // "iPhone OS 9.3"
    std::string DeviceMode() const; // "iPhone"
    std::string Platform() const; // raw machine identifier, "iPhone8,1"
    std::string PlatformString() const; // marketing name, or the raw identifier
    // The address of the device's primary interface ("en0" on the phone), or "error".
    std::string IPAddress() const;
    // The keychain device identifier, made and stored on first need; read from the keychain each call.
    std::string UUID() const;
    std::string UUIDForHttp() const;
    bool IsAppUUIDEmpty() const;
    bool IsAppUUIDForHttpEmpty() const;
    std::optional<std::string> getBeforVersionOfApp() const;
    void BeforVersionOfApp(const std::string& version) const;
    std::string Carrier() const;
    std::string DeviceResolution() const; // "1334x750": twice the points, height first
    std::string AppName() const; // CFBundleDisplayName
    std::string AppId() const; // CFBundleIdentifier
    std::string AppVersion() const; // CFBundleVersion (the build number)
    std::string AppShortVersion() const; // CFBundleShortVersionString, which the records report
    std::string NetStatus() const; // "wifi", "2G", "3G", "4G" or "无网络"
    std::optional<std::string> wifiSSID() const;
    // Whole seconds since boot, -1 when unknown.
    long long uptime() const;
    bool isJailBreak() const;
    std::string encodeBase64Data(const std::string& text) const;
    std::string decodeBase64Data(const platform::Data& base64) const;

    // The interface whose address IPAddress reports. A phone's is "en0"; a Linux host names its own.
    std::string addressInterfaceName() const;
    void setAddressInterfaceName(std::string name);

    // Location: one fix per start, reverse-geocoded into the location facts (while
    // VQXIOSIsCityPermission holds), then both managers are told and "getCitySuccess" is posted.
    void GetLocation();
    void locationUpdate(const platform::device::Coordinate& location) override;
    void geocodingCompleted(
        const std::vector<platform::device::Placemark>& placemarks, const std::optional<std::string>& error);

    // The text of a network-type code of QXIOSNetworkDetect.
    static std::string netStatusText(int code);
    // The marketing name of a machine identifier, or empty when the table has none.
    static std::string modelName(const std::string& machine);

private:
    QXIOSSystemInfo();
    ~QXIOSSystemInfo() override;
    struct State;
    std::unique_ptr<State> state_;
};
