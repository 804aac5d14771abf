/*
 * Asks the back end for the start page picture and decides whether it may still be shown. A
 * dictionary reply or a failed request ends in parseLaunchAdDic, which compares a counter kept in
 * the user defaults with the server's maximum and passes the outcome to block_. The block must
 * therefore be set before the reply arrives.
 */
#include "Src/HomePage/Model/LaunchAdService.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Logger.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/Screen.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/KVHttpClient/KVHttpClientSettings.h"

#include <cstdio>

using platform::Value;

std::shared_ptr<LaunchAdService> LaunchAdService::create()
{
    return std::shared_ptr<LaunchAdService>(new LaunchAdService());
}

std::string LaunchAdService::iphoneResplution()
{
    const auto& screen = platform::ui::Screen::mainScreen();
    const double scale = screen.scale();
    char text[64];
    // Bounds times scale gives pixels, printed without decimals: 390 by 844 at scale 3 becomes
    // "1170*2532".
    std::snprintf(text, sizeof text, "%.f*%.f", screen.bounds().size.width * scale,
        screen.bounds().size.height * scale);
    PLATFORM_LOG_DEBUG("resplution = %s", text);
    return text;
}

std::string LaunchAdService::requestURL()
{
    return KVHttpClientSettings::backEndRootURL() + kPath;
}

void LaunchAdService::beginGetLaunchInfoRequest()
{
    const Value birthday = platform::UserDefaults::standard().objectForKey("birthday");
    const Value version = platform::Bundle::main().objectForInfoDictionaryKey("CFBundleShortVersionString");
    // A version or birthday that is missing or no string is sent as empty text, so the parameter
    // names stay the same.
    Value parameters = Value::dictionary({ { "service", "start_page_config_query" },
        { "versionName", version.isString() ? version.string() : std::string() }, { "platformType", "00" },
        { "resolution", iphoneResplution() },
        { "birthday", birthday.isString() ? birthday.string() : std::string() } });
    // Needs an object owned by a shared_ptr, as create() returns; the handlers' copies keep it
    // alive while they exist.
    auto self = shared_from_this();
    KVHttpClient::sendRequest(
        requestURL(), "GET", parameters,
        [self](const Value& reply) {
            // A reply that is no dictionary says nothing: the page's own fallback removes it.
            if (!reply.isDictionary())
                return;
            const Value& code = reply["errorCode"];
            // Only the string "0000" means success; a numeric code does not. Any other code is
            // passed on as a failure with an empty message.
            const bool success = code.isString() && code.string() == "0000";
            self->parseLaunchAdDic(success ? std::optional<Value>(reply) : std::nullopt, success, "");
        },
        [self](long, const std::string& message) { self->parseLaunchAdDic(std::nullopt, false, message); });
}

void LaunchAdService::parseLaunchAdDic(
    const std::optional<Value>& reply, bool isSuccess, const std::string& errorMsg)
{
    std::string imageUrl;
    std::string linkUrl;
    long long maximum = 0;
    bool addressPresent = false;
    if (isSuccess && reply) {
        const Value& body = (*reply)["respMsg"];
        const Value& image = body["imgUrl"];
        // A non-string address counts as present here but leaves imageUrl empty, so the emptiness
        // test below still stops it.
        addressPresent = !image.isNull() && body.contains("imgUrl");
        imageUrl = image.isString() ? image.string() : std::string();
        linkUrl = platform::stringOnly(body, "imgLinkUrl");
        maximum = body["startPageMax"].integerValue();
    }
    auto& defaults = platform::UserDefaults::standard();
    if (defaults.objectForKey(kCurrentCountKey).isNull()) {
        defaults.setInteger(0, kCurrentCountKey);
        defaults.synchronize();
    }
    const long long count = defaults.objectForKey(kCurrentCountKey).integerValue();
    bool success = isSuccess;
    // With a maximum of 3, counts 0, 1 and 2 pass and store 1, 2 and 3; the next reply fails.
    // After a failed request no address is present, so the counter stays untouched.
    if (addressPresent && count < maximum && !imageUrl.empty()) {
        defaults.setInteger(count + 1, kCurrentCountKey);
        defaults.synchronize();
    } else {
        // A used-up counter also reports failure, though the request succeeded; linkUrl and
        // errorMsg are passed on unchanged.
        success = false;
        imageUrl.clear();
    }
    if (block_) {
        // The local copy keeps the callable alive even if the call replaces or clears block_.
        auto block = block_;
        block(success, errorMsg, imageUrl, linkUrl);
    }
}
