#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

#include "VQX_IOS/QxLog.h"
#include "VQX_IOS/VQXIOSSettings.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_SystemInfo.h"

#include "Platform/Foundation/KeyedArchive.h"
#include "Platform/Foundation/UserDefaults.h"

namespace {

Qx_Pf_Info::Body sectionBody(const char* key, const std::string& section)
{
    return platform::Value::dictionary({
        { "sys_data", Qx_Pf_SystemInfo::shareInstance()->description() },
        { key, section },
        { "sign", Qx_Pf_Info::qx_pf_get_md5(section) },
    });
}

Qx_Pf_Info::Body listBody(const char* key, const Qx_Pf_Info::List& records)
{
    if (records.empty())
        return std::nullopt;
    return sectionBody(key, Qx_Pf_Info::format_info(records));
}

} // namespace

std::string Qx_Pf_Info::qx_pf_get_md5(std::string_view text)
{
    if (text.empty())
        return {};
    return md5(std::string(text) + VQXIOSSettings::shared().uploadSalt());
}

Qx_Pf_Info::Body Qx_Pf_Info::format_qxBaseInfo(
    const List& appSessions, const List& httpInvokes, const List& perfs)
{
    std::string run = format_info(appSessions);
    std::string http = format_info(httpInvokes);
    std::string perf = format_info(perfs);
    const std::string& signedText = !run.empty() ? run : !http.empty() ? http : perf;
    return platform::Value::dictionary({
        { "sys_data", Qx_Pf_SystemInfo::shareInstance()->description() },
        { "run_data", run },
        { "http_data", http },
        { "perf_data", perf },
        { "sign", qx_pf_get_md5(signedText) },
    });
}

Qx_Pf_Info::Body Qx_Pf_Info::format_webViewInfo(const std::string& joined)
{
    if (joined.empty())
        return std::nullopt;
    return sectionBody("wv_webview_data", joined);
}

Qx_Pf_Info::Body Qx_Pf_Info::format_JSErrorInfo(const List& records)
{
    return listBody("wv_jserror_data", records);
}

Qx_Pf_Info::Body Qx_Pf_Info::format_customInfo(const List& records)
{
    return listBody("custom_data", records);
}

Qx_Pf_Info::Body Qx_Pf_Info::format_DnsIPHijackInfo(const List& records)
{
    return listBody("dns_data", records);
}

Qx_Pf_Info::Body Qx_Pf_Info::format_CrashInfo(const List& records)
{
    if (records.empty())
        return std::nullopt;
    std::string section = format_info(records);
    const platform::Value& stored = platform::UserDefaults::standard().objectForKey(kCrashSystemInfoKey);
    if (!stored.isData())
        return std::nullopt;
    auto line = platform::KeyedArchive::unarchive(stored.data());
    if (!line || !line->isString() || line->string().empty())
        return std::nullopt;
    QxLog::log("systemInfo = " + line->string());
    return platform::Value::dictionary({
        { "sys_data", line->string() },
        { "crash_data", section },
        { "sign", qx_pf_get_md5(section) },
    });
}

Qx_Pf_Info::Body Qx_Pf_Info::format_SampleConfig()
{
    std::string line = Qx_Pf_SystemInfo::shareInstance()->description();
    QxLog::log("systemInfo = " + line);
    return platform::Value::dictionary({ { "sys_data", line }, { "sign", qx_pf_get_md5(line) } });
}
