/*
 * Prints and archives a page visit through one field table.
 */
#include "VQX_IOS/Qx_IOS_PageInfo.h"

const Qx_Pf_Info::TextFields<Qx_IOS_PageInfo>& Qx_IOS_PageInfo::fields()
{
    // The table's order, not the order in which the setters are called, decides the line; moving
    // an entry moves its value for a reader that goes by position.
    static const TextFields<Qx_IOS_PageInfo> list {
        { "watchTime", &Qx_IOS_PageInfo::watchTime_ },
        { "pageName", &Qx_IOS_PageInfo::pageName_ },
        { "pageInTime", &Qx_IOS_PageInfo::pageInTime_ },
        { "pageOutTime", &Qx_IOS_PageInfo::pageOutTime_ },
        { "pageID", &Qx_IOS_PageInfo::pageID_ },
    };
    return list;
}

std::string Qx_IOS_PageInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void Qx_IOS_PageInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_IOS_PageInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}
