/*
 * Prints and archives a custom event by walking one table of key and member pairs.
 */
#include "VQX_IOS/Qx_IOS_CustomInfo.h"

const Qx_Pf_Info::TextFields<Qx_IOS_CustomInfo>& Qx_IOS_CustomInfo::fields()
{
    // The order here is the order of the line, and the keys name the texts in archives, so a
    // renamed key leaves that text of older archives unread.
    static const TextFields<Qx_IOS_CustomInfo> list {
        { "watchTime", &Qx_IOS_CustomInfo::watchTime_ },
        { "eventID", &Qx_IOS_CustomInfo::eventID_ },
        { "eventName", &Qx_IOS_CustomInfo::eventName_ },
        { "valueType", &Qx_IOS_CustomInfo::valueType_ },
        { "value", &Qx_IOS_CustomInfo::value_ },
    };
    return list;
}

std::string Qx_IOS_CustomInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void Qx_IOS_CustomInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_IOS_CustomInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}
