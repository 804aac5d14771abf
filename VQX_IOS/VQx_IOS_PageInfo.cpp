/*
 * Writes a page visit as one line and saves, restores or copies it, each through the same table of
 * texts.
 */
#include "VQX_IOS/VQx_IOS_PageInfo.h"

const Qx_Pf_Info::TextFields<VQx_IOS_PageInfo>& VQx_IOS_PageInfo::fields()
{
    // Both times are plain texts: nothing here parses them or checks that the exit follows the
    // entry.
    static const TextFields<VQx_IOS_PageInfo> list {
        { "watchTime", &VQx_IOS_PageInfo::watchTime_ },
        { "pageName", &VQx_IOS_PageInfo::pageName_ },
        { "pageInTime", &VQx_IOS_PageInfo::pageInTime_ },
        { "pageOutTime", &VQx_IOS_PageInfo::pageOutTime_ },
        { "pageID", &VQx_IOS_PageInfo::pageID_ },
    };
    return list;
}

std::string VQx_IOS_PageInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_PageInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_PageInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    // The base restores its own part first; the table below covers only the texts of this class.
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<VQx_IOS_PageInfo> VQx_IOS_PageInfo::mutableCopy() const
{
    auto copy = std::make_shared<VQx_IOS_PageInfo>();
    copyTexts(*this, *copy, fields());
    return copy;
}
