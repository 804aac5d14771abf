#include "Src/KVHttpClient/KVAFNNetworkClient.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkRequestDefaults.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Net/HTTPSessionManager.h"
#include "Platform/Net/JSONResponseSerializer.h"
#include "Platform/Net/RequestSerializer.h"

namespace {

std::string infoText(const char* key)
{
    return platform::Bundle::main().objectForInfoDictionaryKey(key).string();
}

} // namespace

KVAFNNetworkClient& KVAFNNetworkClient::shareAFNNetworkClient()
{
    static KVAFNNetworkClient instance;
    return instance;
}

const std::vector<std::string>& KVAFNNetworkClient::protocolClassNames()
{
    return KVNetworkRequestDefaults::protocolClassNames();
}

std::string KVAFNNetworkClient::userAgent()
{
    return KVNetworkRequestDefaults::userAgent();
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
