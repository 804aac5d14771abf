/*
 * Renders and archives a timing record through one table of field names and member pointers, so
 * that description, encoding and decoding all cover the same fields.
 */
#include "VQX_IOS/qxPerformance/Qx_Pf_Perf_Info.h"

const Qx_Pf_Info::TextFields<Qx_Pf_Perf_Info>& Qx_Pf_Perf_Info::fields()
{
    static const TextFields<Qx_Pf_Perf_Info> list {
        { "watchTime", &Qx_Pf_Perf_Info::watchTime_ },
        { "perfName", &Qx_Pf_Perf_Info::perfName_ },
        { "simSignalStrength", &Qx_Pf_Perf_Info::simSignalStrength_ },
        { "invokeTime", &Qx_Pf_Perf_Info::invokeTime_ },
        { "requestBodySize", &Qx_Pf_Perf_Info::requestBodySize_ },
        { "responseBodySize", &Qx_Pf_Perf_Info::responseBodySize_ },
    };
    return list;
}

std::string Qx_Pf_Perf_Info::description() const
{
    if (watchTimeIsDate_)
        return {};
    return lineOfTexts(*this, fields());
}

void Qx_Pf_Perf_Info::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
}

void Qx_Pf_Perf_Info::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
    // The flag itself is not archived: it is derived again at each decoding from the kind of the
    // stored value, and once true it makes description() return an empty line.
    watchTimeIsDate_ = coder.get("watchTime").isDate();
}
