/*
 * Renders and archives a hijack finding as four texts driven by one table, with the creation time
 * handled by the base.
 */
#include "VQX_IOS/qxPerformance/Qx_Pf_DNSIPISHijack.h"

const Qx_Pf_Info::TextFields<Qx_Pf_DNSIPISHijack>& Qx_Pf_DNSIPISHijack::fields()
{
    // Built on the first call, one time even if several threads arrive together, then shared by
    // reference.
    static const TextFields<Qx_Pf_DNSIPISHijack> list {
        { "watchTime", &Qx_Pf_DNSIPISHijack::watchTime_ },
        { "validIP", &Qx_Pf_DNSIPISHijack::validIP_ },
        { "host", &Qx_Pf_DNSIPISHijack::host_ },
        { "HijackIP", &Qx_Pf_DNSIPISHijack::HijackIP_ },
    };
    return list;
}

std::string Qx_Pf_DNSIPISHijack::description() const
{
    return lineOfTexts(*this, fields());
}

void Qx_Pf_DNSIPISHijack::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_Pf_DNSIPISHijack::initWithCoder(const platform::Value::Dictionary& coder)
{
    // Restores the creation time, which the table does not list.
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}
