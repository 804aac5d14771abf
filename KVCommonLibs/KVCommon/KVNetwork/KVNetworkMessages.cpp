/*
 * Turns the URL and numeric code of a failed request into text for the user. hostTag() picks a
 * letter by comparing the URL with the hosts in use, and messageForError() sets such a letter
 * right after the code.
 */
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkMessages.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Net/URL.h"

namespace {

bool sameHostAs(const std::string& url, const std::string& base)
{
    // An address that does not parse matches no host, so its tag stays empty.
    auto a = platform::net::URL::parse(url);
    auto b = platform::net::URL::parse(base);
    if (!a || !b)
        return false;
    return a->host() == b->host() && a->effectivePort() == b->effectivePort();
}

} // namespace

std::string KVNetworkMessages::hostTag(const std::string& url)
{
    // One copy serves all three comparisons; if two hosts coincide, the earlier test wins.
    const auto hosts = KVNetworkSettings::addresses();
    if (sameHostAs(url, hosts.backEndBaseURL))
        return "f";
    if (sameHostAs(url, hosts.payPassportBaseURL))
        return "p";
    if (sameHostAs(url, hosts.passportBaseURL))
        return "e";
    return {};
}

std::string KVNetworkMessages::messageForError(long code, const std::string& tag, bool withTag)
{
    // Code -1004 with tag "f" reads "-1004f" and gets the cannot-connect text; -1001 and -1007
    // stay outside that group because they have their own texts.
    const std::string number = std::to_string(code) + (withTag ? tag : std::string());
    const bool cannotConnect = code == -1000 || (code <= -1002 && code >= -1006) || code == -1009
        || code == -1012 || code == -1013 || (code <= -1200 && code >= -1206);
    if (code == -1001)
        return "连接服务器超时(" + number + "), 请检查你的网络或稍后重试";
    if (code == -1007)
        return "太多HTTP重定向(" + number + "), 请检查你的网络或稍后重试";
    if (cannotConnect)
        return "无法连接到服务器(" + number + "), 请检查你的网络或稍后重试";
    return "系统繁忙, 请稍后再试(" + number + ")";
}

std::string KVNetworkMessages::emptyReplyMessage(long code)
{
    return "系统繁忙，请稍后再试(N" + std::to_string(code) + ")";
}
