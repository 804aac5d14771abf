/*
 * Renders and archives eight device-state texts from one table, so the upload line and the archive
 * cannot list different fields; the creation time is left to the base's own methods.
 */
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashExtraInfo.h"

const Qx_Pf_Info::TextFields<Qx_Pf_CrashExtraInfo>& Qx_Pf_CrashExtraInfo::fields()
{
    // Row order is column order in the line. The key is the name in the archive, so a changed key
    // no longer finds values archived under the old one.
    static const TextFields<Qx_Pf_CrashExtraInfo> list {
        { "OtherThread", &Qx_Pf_CrashExtraInfo::OtherThread_ },
        { "SystemLog", &Qx_Pf_CrashExtraInfo::SystemLog_ },
        { "ScreenOrientation", &Qx_Pf_CrashExtraInfo::ScreenOrientation_ },
        { "currentPageName", &Qx_Pf_CrashExtraInfo::currentPageName_ },
        { "freeMemory", &Qx_Pf_CrashExtraInfo::freeMemory_ },
        { "freeDisk", &Qx_Pf_CrashExtraInfo::freeDisk_ },
        { "freeBattery", &Qx_Pf_CrashExtraInfo::freeBattery_ },
        { "Charging", &Qx_Pf_CrashExtraInfo::Charging_ },
    };
    return list;
}

std::string Qx_Pf_CrashExtraInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void Qx_Pf_CrashExtraInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_Pf_CrashExtraInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}
