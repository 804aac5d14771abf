#include "VQX_IOS/VQx_IOS_AppStartAndEndInfo.h"

const Qx_Pf_Info::TextFields<VQx_IOS_AppStartAndEndInfo>& VQx_IOS_AppStartAndEndInfo::fields()
{
    static const TextFields<VQx_IOS_AppStartAndEndInfo> list {
        { "watchTime", &VQx_IOS_AppStartAndEndInfo::watchTime_ },
        { "appStartTime", &VQx_IOS_AppStartAndEndInfo::appStartTime_ },
        { "appEndTime", &VQx_IOS_AppStartAndEndInfo::appEndTime_ },
    };
    return list;
}

std::string VQx_IOS_AppStartAndEndInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_AppStartAndEndInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_AppStartAndEndInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<VQx_IOS_AppStartAndEndInfo> VQx_IOS_AppStartAndEndInfo::mutableCopy() const
{
    auto copy = std::make_shared<VQx_IOS_AppStartAndEndInfo>();
    copyTexts(*this, *copy, fields());
    return copy;
}
