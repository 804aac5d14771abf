/*
 * Turns a host and its two address texts into a line or an archive entry, both driven by one
 * ordered table.
 */
#include "VQX_IOS/VQx_IOS_DnsAndIpInfo.h"

const Qx_Pf_Info::TextFields<VQx_IOS_DnsAndIpInfo>& VQx_IOS_DnsAndIpInfo::fields()
{
    // Swapping entries would swap columns of the line, and a reader that goes by position would
    // misread them.
    static const TextFields<VQx_IOS_DnsAndIpInfo> list {
        { "url", &VQx_IOS_DnsAndIpInfo::url_ },
        { "inputIP", &VQx_IOS_DnsAndIpInfo::inputIP_ },
        { "requestIP", &VQx_IOS_DnsAndIpInfo::requestIP_ },
    };
    return list;
}

std::string VQx_IOS_DnsAndIpInfo::description() const
{
    return lineOfTexts(*this, fields());
}

void VQx_IOS_DnsAndIpInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void VQx_IOS_DnsAndIpInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
}
