/*
 * Carries one ready-joined event text and passes it through the shared field-table helpers for
 * output, archiving and copying.
 */
#include "VQX_IOS/VQx_IOS_CustomInfo.h"

const Qx_Pf_Info::TextFields<VQx_IOS_CustomInfo>& VQx_IOS_CustomInfo::fields()
{
    // The quoted name belongs to the archive format and the pointer to this class, so the member
    // can be renamed without touching old archives.
    static const TextFields<VQx_IOS_CustomInfo> list {
        { "customString", &VQx_IOS_CustomInfo::customString_ },
    };
    return list;
}

std::string VQx_IOS_CustomInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_CustomInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_CustomInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<VQx_IOS_CustomInfo> VQx_IOS_CustomInfo::mutableCopy() const
{
    auto copy = std::make_shared<VQx_IOS_CustomInfo>();
    copyTexts(*this, *copy, fields());
    return copy;
}
