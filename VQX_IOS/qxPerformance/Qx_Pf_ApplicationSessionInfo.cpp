#include "VQX_IOS/qxPerformance/Qx_Pf_ApplicationSessionInfo.h"

const Qx_Pf_Info::TextFields<Qx_Pf_ApplicationSessionInfo>& Qx_Pf_ApplicationSessionInfo::fields()
{
    static const TextFields<Qx_Pf_ApplicationSessionInfo> list {
        { "watchTime", &Qx_Pf_ApplicationSessionInfo::watchTime_ },
        { "appActiviTime", &Qx_Pf_ApplicationSessionInfo::appActiviTime_ },
        { "appBackgroundTime", &Qx_Pf_ApplicationSessionInfo::appBackgroundTime_ },
    };
    return list;
}

std::string Qx_Pf_ApplicationSessionInfo::description() const
{
    if (timeIsDate_)
        return {};
    std::string line = lineOfTexts(*this, fields());
    JointFloat(line, cpu_sys_avg_);
    JointFloat(line, cpu_app_avg_);
    JointInt(line, mem_sys_);
    JointInt(line, mem_app_avg_);
    return line;
}

void Qx_Pf_ApplicationSessionInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    encodeTexts(*this, fields(), coder);
    coder.set("cpu_sys_avg", platform::Value(static_cast<double>(cpu_sys_avg_)));
    coder.set("cpu_app_avg", platform::Value(static_cast<double>(cpu_app_avg_)));
    coder.set("mem_sys", platform::Value(mem_sys_));
    coder.set("mem_app_avg", platform::Value(mem_app_avg_));
}

void Qx_Pf_ApplicationSessionInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    decodeTexts(*this, fields(), coder);
    timeIsDate_ = false;
    for (const auto& [key, member] : fields())
        timeIsDate_ = timeIsDate_ || coder.get(key).isDate();
    cpu_sys_avg_ = static_cast<float>(coder.get("cpu_sys_avg").doubleValue());
    cpu_app_avg_ = static_cast<float>(coder.get("cpu_app_avg").doubleValue());
    mem_sys_ = coder.get("mem_sys").intValue();
    mem_app_avg_ = coder.get("mem_app_avg").intValue();
}
