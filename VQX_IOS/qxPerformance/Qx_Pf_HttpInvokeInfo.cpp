/*
 * Renders an HTTP load as a line of twelve columns while archiving thirty texts. Both come from
 * one table: `description` takes its front part, the archive methods take the whole. The type of
 * the archived watch time is checked on reading and acted on when rendering.
 */
#include "VQX_IOS/qxPerformance/Qx_Pf_HttpInvokeInfo.h"

Qx_Pf_HttpInvokeInfo::Qx_Pf_HttpInvokeInfo()
{
    // For a load that is not marked otherwise, the tenth column reads "0" instead of being empty.
    // The decoding constructor skips this, since `initWithCoder` assigns the field from the
    // archive.
    IsAccelerated_ = "0";
}

const Qx_Pf_Info::TextFields<Qx_Pf_HttpInvokeInfo>& Qx_Pf_HttpInvokeInfo::fields()
{
    // The first twelve rows are the upload columns by position. A row inserted among them pushes
    // `errorInformation` out of the line, so a field that is not uploaded belongs after it.
    static const TextFields<Qx_Pf_HttpInvokeInfo> list {
        { "watchTime", &Qx_Pf_HttpInvokeInfo::watchTime_ },
        { "url", &Qx_Pf_HttpInvokeInfo::url_ },
        { "simSignalStrength", &Qx_Pf_HttpInvokeInfo::simSignalStrength_ },
        { "responseCode", &Qx_Pf_HttpInvokeInfo::responseCode_ },
        { "firstPackageTime", &Qx_Pf_HttpInvokeInfo::firstPackageTime_ },
        { "responseTime", &Qx_Pf_HttpInvokeInfo::responseTime_ },
        { "responseDataLength", &Qx_Pf_HttpInvokeInfo::responseDataLength_ },
        { "responseHeader", &Qx_Pf_HttpInvokeInfo::responseHeader_ },
        { "errorCode", &Qx_Pf_HttpInvokeInfo::errorCode_ },
        { "IsAccelerated", &Qx_Pf_HttpInvokeInfo::IsAccelerated_ },
        { "errorName", &Qx_Pf_HttpInvokeInfo::errorName_ },
        { "errorInformation", &Qx_Pf_HttpInvokeInfo::errorInformation_ },
        { "dnsStartTime", &Qx_Pf_HttpInvokeInfo::dnsStartTime_ },
        { "dnsEndTime", &Qx_Pf_HttpInvokeInfo::dnsEndTime_ },
        { "redirectStartTime", &Qx_Pf_HttpInvokeInfo::redirectStartTime_ },
        { "redirectEndTime", &Qx_Pf_HttpInvokeInfo::redirectEndTime_ },
        { "JLStartTime", &Qx_Pf_HttpInvokeInfo::JLStartTime_ },
        { "JLEndTime", &Qx_Pf_HttpInvokeInfo::JLEndTime_ },
        { "tlsStartTime", &Qx_Pf_HttpInvokeInfo::tlsStartTime_ },
        { "tlsEndTime", &Qx_Pf_HttpInvokeInfo::tlsEndTime_ },
        { "requestStartTime", &Qx_Pf_HttpInvokeInfo::requestStartTime_ },
        { "requestEndTime", &Qx_Pf_HttpInvokeInfo::requestEndTime_ },
        { "receiveFirstPackageStartTime", &Qx_Pf_HttpInvokeInfo::receiveFirstPackageStartTime_ },
        { "receiveFirstPackageEndTime", &Qx_Pf_HttpInvokeInfo::receiveFirstPackageEndTime_ },
        { "receiveLeftStartTime", &Qx_Pf_HttpInvokeInfo::receiveLeftStartTime_ },
        { "receiveLeftEndTime", &Qx_Pf_HttpInvokeInfo::receiveLeftEndTime_ },
        { "requestHeader", &Qx_Pf_HttpInvokeInfo::requestHeader_ },
        { "pingValue", &Qx_Pf_HttpInvokeInfo::pingValue_ },
        { "dnsValue", &Qx_Pf_HttpInvokeInfo::dnsValue_ },
        { "tracerouteValue", &Qx_Pf_HttpInvokeInfo::tracerouteValue_ },
    };
    return list;
}

std::string Qx_Pf_HttpInvokeInfo::description() const
{
    if (watchTimeIsDate_)
        return {};
    const auto& all = fields();
    // Copies the rows from `watchTime` to `errorInformation` into a short table; at least twelve
    // rows have to exist. A new record with just watch time "T" and url "u" set gives
    // `T|u||||||||0||`.
    return lineOfTexts(*this, TextFields<Qx_Pf_HttpInvokeInfo>(all.begin(), all.begin() + 12));
}

void Qx_Pf_HttpInvokeInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    // Takes the whole table, so the timing and diagnosis texts reach the archive though the line
    // omits them.
    encodeTexts(*this, fields(), coder);
}

void Qx_Pf_HttpInvokeInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
    // Assigned on each read, so a record decoded twice follows the later archive.
    watchTimeIsDate_ = coder.get("watchTime").isDate();
}
