/*
 * Requests a page's icon configuration, decodes it on a serial queue and delivers it on the main
 * thread. Decoding does not touch the corner store: it collects the codes to forget in a list,
 * which the main-thread block works through before calling success. The all-apps list is the
 * exception, as it is replaced during decoding, so it already holds the new groups when success
 * runs.
 */
#include "Src/HomePage/Model/KVHomeIconImageService.h"

#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/ValueText.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/HomePage/Model/KVItemCornerDTOManager.h"
#include "Src/KVHttpClient/KVHttpClient.h"

#include <memory>

namespace {

// One reply at a time: a serial queue of its own stands for the request's lock.
platform::DispatchQueue& iconDecodingQueue()
{
    // The static keeps one queue for the life of the process, which is what makes replies from
    // separate requests wait for each other.
    static auto queue = platform::DispatchQueue::createSerial("home.icon.decoding");
    return *queue;
}

// The page name chosen at request time picks the decoder, not anything in the reply; an unknown
// name leaves all three results unset and the codes to forget empty.
KVHomeIconImageService::Result iconServiceDecode(
    const std::string& iconType, const platform::Value& reply, KVItemDataSource::Forgets& forgets)
{
    KVHomeIconImageService::Result result;
    if (iconType == "homepage") {
        result.home = KVItemDataSource::encodeHomeFromDictionary(reply, &forgets);
    } else if (iconType == "lifepage") {
        result.lifeItems = KVItemDataSource::encodeLifeHomeFromDictionary(reply, &forgets);
    } else if (iconType == "apppage") {
        result.appGroups = KVItemDataSource::encodeAllAppFromDictionary(reply, &forgets);
        // A reply without groups publishes an empty list, so the former apps do not stay on, while
        // result.appGroups remains unset for the page to tell the difference.
        auto groups = std::make_shared<const KVAppItemDataSource::Groups>(
            result.appGroups.value_or(KVAppItemDataSource::Groups {}));
        KVAppItemDataSource::shareInstance().setItemDataArray(std::move(groups));
    }
    return result;
}

} // namespace

void KVHomeIconImageService::sendGetHomeIconImageRequsetWithIconType(
    const std::string& iconType, Success success, Failure failure)
{
    using platform::Value;
    const Value data = Value::dictionary({ { "iconType", iconType } });
    KVHttpClient::sendRequest(
        KVHomePageSettings::backEndURL(kIconPath), "GET",
        Value::dictionary({ { "service", "getAppIconByType" }, { "data", data.toJSON() } }),
        [iconType, success, failure](const Value& reply) {
            const auto& code = reply["responseCode"];
            // Only the text "0000" passes. A code of another type, such as a number, is turned
            // into text for the failure block, and a missing code is passed as none.
            if (!code.isString() || code.string() != "0000") {
                if (failure)
                    failure(code.isNull() ? std::nullopt : std::optional<std::string>(code.description()),
                        platform::stringOnly(reply, "responseMsg"));
                return;
            }
            iconDecodingQueue().async([iconType, reply, success] {
                // Shared ownership carries both objects from the decoding block into the
                // main-thread block, which runs after this one's locals may be gone.
                auto forgets = std::make_shared<KVItemDataSource::Forgets>();
                auto result = std::make_shared<Result>(iconServiceDecode(iconType, reply, *forgets));
                // The store's forgetting and the page's answer both happen on the main thread, in
                // this order, so a grid never checks a list the decoder is changing.
                platform::RunLoop::main().post([forgets, result, success] {
                    auto& corners = KVItemCornerDTOManager::shareInstance();
                    for (const auto& code : *forgets)
                        corners.deleteDataWithFunctionCode(code);
                    if (success)
                        success(*result);
                });
            });
        },
        [failure](long, const std::string& message) {
            if (failure)
                failure(std::nullopt, message);
        });
}
