/*
 * Takes a snapshot of the app and device at construction, which the caller completes with facts of
 * the session such as its identifier and channel. Printing, archiving and copying go through one
 * field table that mixes inherited members with the two declared by this class.
 */
#include "VQX_IOS/Qx_IOS_SystemInfo.h"

#include "VQX_IOS/QXIOSSystemInfo.h"

Qx_IOS_SystemInfo::Qx_IOS_SystemInfo()
{
    // Computed afresh for every record: a keychain read for the identifier, a probe for the network.
    auto& info = QXIOSSystemInfo::shareInstance();
    // Session identifier, channel, login and place are not set in this constructor; they have to
    // come from outside.
    appID_ = info.appkey();
    appVersion_ = info.AppShortVersion();
    appType_ = info.DeviceMode();
    sysVersion_ = info.OsSysVersion();
    deviceResolution_ = info.DeviceResolution();
    simOperators_ = info.Carrier();
    networkType_ = info.NetStatus();
    deviceDes_ = info.PlatformString();
    deviceId_ = info.UUID();
    myIp_ = info.IPAddress();
    appVersionBeforeUpdate_ = "-";
    SDKVersion_ = "1.7.3";
    InfoVersion_ = "V1";
}

const std::shared_ptr<Qx_IOS_SystemInfo>& Qx_IOS_SystemInfo::shareInstance()
{
    // Initialised once even when several threads ask at the same time. Its device facts are those
    // of that moment and do not follow later changes, such as a different network.
    static const std::shared_ptr<Qx_IOS_SystemInfo> instance = std::make_shared<Qx_IOS_SystemInfo>();
    return instance;
}

const Qx_Pf_Info::TextFields<Qx_IOS_SystemInfo>& Qx_IOS_SystemInfo::fields()
{
    // The line follows this order, in which the base's and this class's members are mixed, so the
    // place of a new field matters to a reader that goes by position.
    static const TextFields<Qx_IOS_SystemInfo> list {
        { "appID", &Qx_IOS_SystemInfo::appID_ },
        { "appVersion", &Qx_IOS_SystemInfo::appVersion_ },
        { "appType", &Qx_IOS_SystemInfo::appType_ },
        { "sysVersion", &Qx_IOS_SystemInfo::sysVersion_ },
        { "deviceDes", &Qx_IOS_SystemInfo::deviceDes_ },
        { "deviceId", &Qx_IOS_SystemInfo::deviceId_ },
        { "channelName", &Qx_IOS_SystemInfo::channelName_ },
        { "myIp", &Qx_IOS_SystemInfo::myIp_ },
        { "SessionID", &Qx_IOS_SystemInfo::SessionID_ },
        { "city", &Qx_IOS_SystemInfo::city_ },
        { "simOperators", &Qx_IOS_SystemInfo::simOperators_ },
        { "loginUserId", &Qx_IOS_SystemInfo::loginUserId_ },
        { "networkType", &Qx_IOS_SystemInfo::networkType_ },
        { "appVersionBeforeUpdate", &Qx_IOS_SystemInfo::appVersionBeforeUpdate_ },
        { "deviceResolution", &Qx_IOS_SystemInfo::deviceResolution_ },
        { "currentCoordinate2D", &Qx_IOS_SystemInfo::currentCoordinate2D_ },
        { "province", &Qx_IOS_SystemInfo::province_ },
        { "SDKVersion", &Qx_IOS_SystemInfo::SDKVersion_ },
        { "InfoVersion", &Qx_IOS_SystemInfo::InfoVersion_ },
    };
    return list;
}

std::string Qx_IOS_SystemInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void Qx_IOS_SystemInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_IOS_SystemInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    // Archives of older builds may lack keys; those fields read back as the empty text.
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<Qx_IOS_SystemInfo> Qx_IOS_SystemInfo::mutableCopy() const
{
    // Building the copy runs the whole device lookup again, keychain read and network probe
    // included, before copyTexts replaces the results.
    auto copy = std::make_shared<Qx_IOS_SystemInfo>();
    copyTexts(*this, *copy, fields());
    return copy;
}
