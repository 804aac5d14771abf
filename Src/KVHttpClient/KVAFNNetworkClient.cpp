#include "Src/KVHttpClient/KVAFNNetworkClient.h"

#include "Platform/Device/Device.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Transliteration.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "Platform/Net/JSONResponseSerializer.h"
#include "Platform/Net/RequestSerializer.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <cstdio>

namespace {

std::string infoText(const char* key)
{
    return platform::Bundle::main().objectForInfoDictionaryKey(key).string();
}

bool isASCII(const std::string& text)
{
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

} // namespace

KVAFNNetworkClient& KVAFNNetworkClient::shareAFNNetworkClient()
{
    static KVAFNNetworkClient instance;
    return instance;
}

const std::vector<std::string>& KVAFNNetworkClient::protocolClassNames()
{
    static const std::vector<std::string> names { "KVURLProtocol", "NQSessionProtocol" };
    return names;
}

std::string KVAFNNetworkClient::userAgent()
{
    std::string executable = infoText("CFBundleExecutable");
    if (executable.empty())
        executable = platform::Bundle::main().bundleIdentifier();
    std::string version = infoText("CFBundleShortVersionString");
    if (version.empty())
        version = infoText("CFBundleVersion");
    auto& device = platform::device::Device::current();
    char scale[32];
    std::snprintf(scale, sizeof scale, "%0.2f", KVHttpClientSettings::screenScale());
    std::string agent = executable + "/" + version + " (" + device.model() + "; iPhone iOS "
        + device.systemVersion() + "; Scale/" + scale + ")";
    if (!isASCII(agent)) {
        if (auto ascii
            = platform::Transliteration::transform(agent, "Any-Latin; Latin-ASCII; [:^ASCII:] Remove"))
            agent = *ascii;
    }
    return agent;
}

KVAFNNetworkClient::KVAFNNetworkClient()
{
    auto configuration = platform::net::URLSessionConfiguration::defaultSessionConfiguration();
    configuration.setProtocolClassNames(protocolClassNames());
    manager_ = platform::net::HTTPSessionManager::create(std::nullopt, configuration);

    auto serializer = std::make_shared<platform::net::RequestSerializer>();
    serializer->setCachePolicy(platform::net::URLRequest::CachePolicy::ReloadIgnoringLocalCacheData);
    serializer->setTimeoutInterval(kTimeoutInterval);
    const std::string agent = userAgent();
    serializer->setValueForHTTPHeaderField(agent, "User-Agent");
    serializer->setValueForHTTPHeaderField(agent, "qavUserAgent");
    serializer->setValueForHTTPHeaderField(infoText("CFBundleShortVersionString"), "qavVersion");
    serializer->setValueForHTTPHeaderField(std::string("12"), "terminal");
    serializer->setValueForHTTPHeaderField(std::string("QAV_IOS"), "terminalType");
    manager_->setRequestSerializer(serializer);

    auto replies = std::make_shared<platform::net::JSONResponseSerializer>();
    auto types = replies->acceptableContentTypes().value_or(std::set<std::string> {});
    types.insert("text/plain");
    types.insert("text/html");
    replies->setAcceptableContentTypes(types);
    manager_->setResponseSerializer(replies);
}
