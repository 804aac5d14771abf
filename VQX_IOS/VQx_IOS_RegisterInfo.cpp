/*
 * Holds a registration as three texts and uses one table to print, archive, restore and copy them.
 */
#include "VQX_IOS/VQx_IOS_RegisterInfo.h"

const Qx_Pf_Info::TextFields<VQx_IOS_RegisterInfo>& VQx_IOS_RegisterInfo::fields()
{
    // A text left out of this table would vanish from the line, the archive and copies alike.
    static const TextFields<VQx_IOS_RegisterInfo> list {
        { "watchTime", &VQx_IOS_RegisterInfo::watchTime_ },
        { "registerName", &VQx_IOS_RegisterInfo::registerName_ },
        { "pageID", &VQx_IOS_RegisterInfo::pageID_ },
    };
    return list;
}

std::string VQx_IOS_RegisterInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_RegisterInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    // The base part has to be written too, because initWithCoder asks the base to read it back.
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_RegisterInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}

std::shared_ptr<VQx_IOS_RegisterInfo> VQx_IOS_RegisterInfo::mutableCopy() const
{
    auto copy = std::make_shared<VQx_IOS_RegisterInfo>();
    copyTexts(*this, *copy, fields());
    return copy;
}
