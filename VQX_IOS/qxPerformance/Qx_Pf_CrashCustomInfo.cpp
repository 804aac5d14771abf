#include "VQX_IOS/qxPerformance/Qx_Pf_CrashCustomInfo.h"

const Qx_Pf_Info::TextFields<Qx_Pf_CrashCustomInfo>& Qx_Pf_CrashCustomInfo::fields()
{
    static const TextFields<Qx_Pf_CrashCustomInfo> list {
        { "watchTime", &Qx_Pf_CrashCustomInfo::watchTime_ },
        { "customCrashStr", &Qx_Pf_CrashCustomInfo::customCrashStr_ },
    };
    return list;
}

std::string Qx_Pf_CrashCustomInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void Qx_Pf_CrashCustomInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_Pf_CrashCustomInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}
