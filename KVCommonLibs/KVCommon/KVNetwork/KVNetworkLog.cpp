#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkLog.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Json.h"
#include "KVCommonLibs/KVFoundation/Log/KVLogRedactor.h"
#include "Platform/Foundation/Logger.h"

std::string KVNetworkLog::loggedAddress(const std::string& url)
{
    const auto end = url.find('#');
    const std::string address = url.substr(0, end);
    const auto mark = address.find('?');
    if (mark == std::string::npos)
        return address;
    std::string result = address.substr(0, mark + 1);
    const std::string query = address.substr(mark + 1);
    std::size_t start = 0;
    bool first = true;
    while (start <= query.size()) {
        auto amp = query.find('&', start);
        if (amp == std::string::npos)
            amp = query.size();
        const std::string component = query.substr(start, amp - start);
        if (!component.empty()) {
            if (!first)
                result += '&';
            result += component.substr(0, component.find('='));
            first = false;
        }
        start = amp + 1;
    }
    return result;
}

void KVNetworkLog::logSuccess(const std::string& method, const std::string& url, const platform::Value& reply)
{
    if (!platform::Logger::isEnabled(platform::LogFlag::Verbose))
        return;
    PLATFORM_LOG_TEXT(platform::LogFlag::Verbose,
        "\n" + method + " SUCCESS: \n" + loggedAddress(url) + "\nRESPONSE: \n"
            + formatJSON(KVLogRedactor::redacted(reply).toJSON()));
}

void KVNetworkLog::logFailure(
    const std::string& method, const std::string& url, long code, const std::string& message)
{
    if (!platform::Logger::isEnabled(platform::LogFlag::Error))
        return;
    PLATFORM_LOG_TEXT(platform::LogFlag::Error,
        "\n" + method + " FAILED: \n" + loggedAddress(url) + "\nERROR_CODE: " + std::to_string(code)
            + "\nERROR: " + message);
}
