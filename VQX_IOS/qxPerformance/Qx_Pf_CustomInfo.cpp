/*
 * Renders and archives a custom value through a four-row table, with one extra flag for a watch
 * time archived as a date.
 */
#include "VQX_IOS/qxPerformance/Qx_Pf_CustomInfo.h"

const Qx_Pf_Info::TextFields<Qx_Pf_CustomInfo>& Qx_Pf_CustomInfo::fields()
{
    static const TextFields<Qx_Pf_CustomInfo> list {
        { "watchTime", &Qx_Pf_CustomInfo::watchTime_ },
        { "valueType", &Qx_Pf_CustomInfo::valueType_ },
        { "key", &Qx_Pf_CustomInfo::key_ },
        { "value", &Qx_Pf_CustomInfo::value_ },
    };
    return list;
}

std::string Qx_Pf_CustomInfo::description() const
{
    // The record gives no text at all, not a row of separators; `format_info` still keeps its
    // place among the joined lines.
    if (watchTimeIsDate_)
        return {};
    return lineOfTexts(*this, fields());
}

void Qx_Pf_CustomInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_Pf_CustomInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
    // Looks at the archived value itself, because `watchTime_` is a text and cannot tell which
    // type was stored.
    watchTimeIsDate_ = coder.get("watchTime").isDate();
}
