/*
 * Takes a snapshot of app, device and network facts when constructed, then prints, archives and
 * copies it through one field table. Values the device cannot supply, such as the member ID, come
 * later through setters. A process-wide instance exists beside the records made per session, and
 * the snapshot in either is not refreshed by itself.
 */
#include "VQX_IOS/VQx_IOS_SystemInfo.h"

#include "VQX_IOS/QXIOSSystemInfo.h"

VQx_IOS_SystemInfo::VQx_IOS_SystemInfo()
{
    // Each value is read once here; a later change of network or address does not reach this
    // record unless a setter is called.
    auto& info = QXIOSSystemInfo::shareInstance();
    appID_ = info.AppId();
    appVersion_ = info.AppShortVersion();
    appType_ = info.DeviceMode();
    sysVersion_ = info.OsSysVersion();
    deviceDes_ = info.PlatformString();
    deviceId_ = info.UUID();
    myIp_ = info.IPAddress();
    simOperators_ = info.Carrier();
    // A fixed starting value, not read from the device; setLoginType replaces it.
    LoginType_ = "G";
    networkType_ = info.NetStatus();
    deviceResolution_ = info.DeviceResolution();
}

const std::shared_ptr<VQx_IOS_SystemInfo>& VQx_IOS_SystemInfo::shareInstance()
{
    // A function-local static is built once even if several threads arrive together. The pointer
    // is const but the record is not, so changes made through it are seen by all holders.
    static const std::shared_ptr<VQx_IOS_SystemInfo> instance = std::make_shared<VQx_IOS_SystemInfo>();
    return instance;
}

const Qx_Pf_Info::TextFields<VQx_IOS_SystemInfo>& VQx_IOS_SystemInfo::fields()
{
    // Inherited and own members are mixed here because the line's column order differs from the
    // split between the two classes.
    static const TextFields<VQx_IOS_SystemInfo> list {
        { "appID", &VQx_IOS_SystemInfo::appID_ },
        { "appVersion", &VQx_IOS_SystemInfo::appVersion_ },
        { "appType", &VQx_IOS_SystemInfo::appType_ },
        { "sysVersion", &VQx_IOS_SystemInfo::sysVersion_ },
        { "deviceDes", &VQx_IOS_SystemInfo::deviceDes_ },
        { "deviceId", &VQx_IOS_SystemInfo::deviceId_ },
        { "channelName", &VQx_IOS_SystemInfo::channelName_ },
        { "myIp", &VQx_IOS_SystemInfo::myIp_ },
        { "SessionID", &VQx_IOS_SystemInfo::SessionID_ },
        { "city", &VQx_IOS_SystemInfo::city_ },
        { "simOperators", &VQx_IOS_SystemInfo::simOperators_ },
        { "LoginType", &VQx_IOS_SystemInfo::LoginType_ },
        { "loginUserId", &VQx_IOS_SystemInfo::loginUserId_ },
        { "networkType", &VQx_IOS_SystemInfo::networkType_ },
        { "appVersionBeforeUpdate", &VQx_IOS_SystemInfo::appVersionBeforeUpdate_ },
        { "deviceResolution", &VQx_IOS_SystemInfo::deviceResolution_ },
        { "currentCoordinate2D", &VQx_IOS_SystemInfo::currentCoordinate2D_ },
        { "memberID", &VQx_IOS_SystemInfo::memberID_ },
        { "AdID", &VQx_IOS_SystemInfo::AdID_ },
        { "province", &VQx_IOS_SystemInfo::province_ },
        { "other3", &VQx_IOS_SystemInfo::other3_ },
        { "ADDataSource", &VQx_IOS_SystemInfo::ADDataSource_ },
        { "other5", &VQx_IOS_SystemInfo::other5_ },
    };
    return list;
}

std::string VQx_IOS_SystemInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_SystemInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    // Goes straight to the record base: the fields inherited from the stream layer are already in
    // the table.
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_SystemInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    // Archives of older builds may lack keys; those fields read back as the empty text.
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<VQx_IOS_SystemInfo> VQx_IOS_SystemInfo::mutableCopy() const
{
    // Construction reads the device afresh, but the values listed in the table are then
    // overwritten with this record's.
    auto copy = std::make_shared<VQx_IOS_SystemInfo>();
    copyTexts(*this, *copy, fields());
    return copy;
}
