#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQRequestSender.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Transliteration.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLError.h"
#include "Platform/Net/URLSession.h"
#include "Platform/UI/Screen.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Device/WQDeviceInfo.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Foundation/NSString+KVMPay.h"
#include "VAZUdoVAD/VAZUdoVAD/Share/Network/WQURLSeesionConfigurationFactory.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADSettings.h"

#include <cstdio>

using platform::net::HTTPURLResponse;
using platform::net::URLError;

std::string WQRequestSender::joinURL(const std::string& base, const std::string& path)
{
    return base + "/" + path;
}

std::string WQRequestSender::formBody(const std::string& cipher)
{
    return "data=" + WQURLEncoding(cipher);
}

std::optional<std::string> WQRequestSender::userAgent()
{
    auto& bundle = platform::Bundle::main();
    std::string name = bundle.objectForInfoDictionaryKey("CFBundleExecutable").string();
    if (name.empty())
        name = bundle.bundleIdentifier();
    const std::string version = bundle.objectForInfoDictionaryKey("CFBundleVersion").description();
    char scale[32];
    std::snprintf(scale, sizeof scale, "%0.2f", platform::ui::Screen::mainScreen().scale());
    std::string text = (name.empty() ? "(null)" : name) + "/"
        + (bundle.objectForInfoDictionaryKey("CFBundleVersion").isNull() ? "(null)" : version) + " ("
        + WQDeviceInfo::platformString() + "; iPhone iOS " + WQDeviceInfo::iosVersion() + "; Scale/" + scale
        + ")";
    const bool ascii
        = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii) {
        if (auto latin
            = platform::Transliteration::transform(text, "Any-Latin; Latin-ASCII; [:^ASCII:] Remove"))
            text = *latin;
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

platform::net::URLRequest WQRequestSender::makeRequest(const std::string& url, const std::string& method)
{
    platform::net::URLRequest request(platform::net::URL::parse(url).value_or(platform::net::URL()));
    request.setHTTPMethod(method);
    request.setTimeoutInterval(kTimeout);
    if (auto agent = userAgent()) {
        request.setValueForHTTPHeaderField(*agent, kUserAgentHeader);
        request.setValueForHTTPHeaderField(*agent, kQAVUserAgentHeader);
    }
    return request;
}

void WQRequestSender::post(const std::string& url, const std::string& cipher, Completion completion)
{
    auto request = makeRequest(url, "POST");
    const std::string body = formBody(cipher);
    request.setHTTPBody(platform::Data(body.begin(), body.end()));
    send(std::move(request), std::move(completion));
}

void WQRequestSender::send(platform::net::URLRequest request, Completion completion)
{
    const std::string url = request.url().absoluteString();
    if (!request.url().isValid() || !VAZUdoVADSettings::shared().isHostAllowed(url)) {
        // Refused before anything leaves the device; reported as a cancelled load, asynchronously.
        platform::RunLoop::main().post([completion = std::move(completion), url] {
            URLError error(URLError::Cancelled, {}, platform::net::URL::parse(url));
            completion({}, nullptr, &error);
        });
        return;
    }
    auto configuration = WQURLSeesionConfigurationFactory::urlSeesionConfigurationWithType(1);
    auto session = platform::net::URLSession::create(*configuration);
    auto task = session->dataTask(std::move(request),
        [completion = std::move(completion)](const platform::Data& data,
            const std::shared_ptr<const platform::net::URLResponse>& response, const URLError* error) {
            completion(data, std::dynamic_pointer_cast<const HTTPURLResponse>(response), error);
        });
    task->resume();
    // The session lets its one task end, then goes.
    session->finishTasksAndInvalidate();
}
