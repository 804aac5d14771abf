/*
 * Turns one crash into a seventeen-column line and into archive entries, and reads it back. Seven
 * leading fields of mixed types are handled by hand; the ten texts after them go through one
 * shared table. A new leading field therefore has to be added to the line, the encoder and the
 * decoder together.
 */
#include "VQX_IOS/qxPerformance/Qx_Pf_CrashInfo.h"

const Qx_Pf_Info::TextFields<Qx_Pf_CrashInfo>& Qx_Pf_CrashInfo::trailingFields()
{
    // `pageTrack` is column 8 and `userCustomLog` column 17; moving a row moves its column.
    static const TextFields<Qx_Pf_CrashInfo> list {
        { "pageTrack", &Qx_Pf_CrashInfo::pageTrack_ },
        { "OtherThread", &Qx_Pf_CrashInfo::OtherThread_ },
        { "SystemLog", &Qx_Pf_CrashInfo::SystemLog_ },
        { "ScreenOrientation", &Qx_Pf_CrashInfo::ScreenOrientation_ },
        { "pageCurrent", &Qx_Pf_CrashInfo::pageCurrent_ },
        { "freeMemory", &Qx_Pf_CrashInfo::freeMemory_ },
        { "freeDisk", &Qx_Pf_CrashInfo::freeDisk_ },
        { "freeBattery", &Qx_Pf_CrashInfo::freeBattery_ },
        { "Charging", &Qx_Pf_CrashInfo::Charging_ },
        { "userCustomLog", &Qx_Pf_CrashInfo::userCustomLog_ },
    };
    return list;
}

std::string Qx_Pf_CrashInfo::description() const
{
    // With watch time "T", no crash data, `appActiviTime` "A" and the numbers 12.34, 5, 800 and
    // 90, the line starts `T||A|12.3|5.0|800|90|`.
    std::string line;
    JointSourceStr(line, watchTime_);
    // Base64 has no "|" in its alphabet, so a report containing separators still fills one column.
    JointData(line, crashData_);
    JointSourceStr(line, appActiviTime_);
    JointFloat(line, cpu_sys_avg_);
    JointFloat(line, cpu_app_avg_);
    JointInt(line, mem_sys_);
    JointInt(line, mem_app_avg_);
    for (const auto& [key, member] : trailingFields())
        JointSourceStr(line, this->*member);
    return line;
}

void Qx_Pf_CrashInfo::encodeWithCoder(platform::Value::Dictionary& coder) const
{
    Qx_Pf_Info::encodeWithCoder(coder);
    coder.set("watchTime", platform::Value(watchTime_));
    // Absent data sets no entry, and the decoder takes anything that is not data as nullopt.
    if (crashData_)
        coder.set("crashData", platform::Value(*crashData_));
    coder.set("appActiviTime", platform::Value(appActiviTime_));
    // A double holds any float value exactly, so widening here and narrowing on reading lose
    // nothing.
    coder.set("cpu_sys_avg", platform::Value(static_cast<double>(cpu_sys_avg_)));
    coder.set("cpu_app_avg", platform::Value(static_cast<double>(cpu_app_avg_)));
    coder.set("mem_sys", platform::Value(mem_sys_));
    coder.set("mem_app_avg", platform::Value(mem_app_avg_));
    encodeTexts(*this, trailingFields(), coder);
}

void Qx_Pf_CrashInfo::initWithCoder(const platform::Value::Dictionary& coder)
{
    Qx_Pf_Info::initWithCoder(coder);
    watchTime_ = coder.get("watchTime").string();
    const platform::Value& data = coder.get("crashData");
    crashData_ = data.isData() ? std::optional<platform::Data>(data.data()) : std::nullopt;
    appActiviTime_ = coder.get("appActiviTime").string();
    cpu_sys_avg_ = static_cast<float>(coder.get("cpu_sys_avg").doubleValue());
    cpu_app_avg_ = static_cast<float>(coder.get("cpu_app_avg").doubleValue());
    mem_sys_ = coder.get("mem_sys").intValue();
    mem_app_avg_ = coder.get("mem_app_avg").intValue();
    decodeTexts(*this, trailingFields(), coder);
}
