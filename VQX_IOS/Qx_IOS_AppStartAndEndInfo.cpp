/*
 * Prints, writes and reads the three texts of a foreground period through one field table, so the
 * line and the archive cannot drift apart.
 */
#include "VQX_IOS/Qx_IOS_AppStartAndEndInfo.h"

const Qx_Pf_Info::TextFields<Qx_IOS_AppStartAndEndInfo>& Qx_IOS_AppStartAndEndInfo::fields()
{
    static const TextFields<Qx_IOS_AppStartAndEndInfo> list {
        { "watchTime", &Qx_IOS_AppStartAndEndInfo::watchTime_ },
        { "appStartTime", &Qx_IOS_AppStartAndEndInfo::appStartTime_ },
        { "appEndTime", &Qx_IOS_AppStartAndEndInfo::appEndTime_ },
    };
    return list;
}

std::string Qx_IOS_AppStartAndEndInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void Qx_IOS_AppStartAndEndInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    // The base's own state is archived first, then the texts of the table.
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_IOS_AppStartAndEndInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}
