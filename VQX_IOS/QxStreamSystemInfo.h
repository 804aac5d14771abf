/*
 * Holds the text fields common to both streams' system records, each behind a plain getter and
 * setter. It does no checking, locking or notifying, so callers keep the order of changes and the
 * thread rules. The managers change these records on their work queue, and a changed value reaches
 * the store or an upload only through other code.
 */
#pragma once

#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include <string>

// The facts that the system record of a session holds in both analytics streams: app, device, network,
// login and location. Each stream's record (VQx_IOS_SystemInfo, Qx_IOS_SystemInfo) adds its own
// fields and keeps its own field order, line, archive and defaults; this base only holds the shared
// fields and their accessors.
class QxStreamSystemInfo : public Qx_Pf_Info {
public:
    // The getters return references into the record, so copy the string if it must survive a later
    // setter call or the record itself.
    const std::string& appID() const { return appID_; }
    // The setters take the string by value and move it in, so a temporary is stored without a
    // further copy.
    void setAppID(std::string value) { appID_ = std::move(value); }
    // QxWatchManagerBase::changeAppVersionInfo copies this into the newest version record after
    // classifyVersion has run, so it must be set before that call.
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
    // The newest system record and the copy that starts a combined record own separate strings.
    // That is why startNewSessionAfterAbsence sets a new ID on both; setting one would leave them
    // in different sessions.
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

protected:
    // Protected, so that only a derived record can be constructed, with its own defaults on top of
    // these fields.
    QxStreamSystemInfo() = default;
    explicit QxStreamSystemInfo(Decoding decoding)
        : Qx_Pf_Info(decoding)
    {
    }

    // The strings start empty with either constructor, so a getter cannot tell a field never set
    // from one set to empty text. They are protected so that derived records can reach them
    // directly.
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
};
