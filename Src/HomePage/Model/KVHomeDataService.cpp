/*
 * Fetches the layout, the layout version and the adverts, and turns each reply into a call of
 * either the success or the failure block. The home and life entry points differ only in the Tab
 * they pass to requestLayout and requestVersion, which hold the shared protocol. A layout reply is
 * also saved to the tab's cache file, and the stored version is kept in step with that file.
 * Requesting a version stores nothing, so the caller can compare the answer with the stored one.
 */
#include "Src/HomePage/Model/KVHomeDataService.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"
#include "Src/HomePage/Model/KVAdvertisementDataSource.h"
#include "Src/HomePage/Model/KVHomeFloorDTO.h"
#include "Src/HomePage/Model/KVHomeModuleDataCache.h"
#include "Src/HomePage/Model/KVHomePageSettings.h"
#include "Src/KVHttpClient/KVHttpClient.h"

namespace {

using platform::Value;

// The code must be the text "1"; a reply with the number 1 is refused.
bool homeDataCodeIsOne(const Value& reply)
{
    const auto& code = reply["code"];
    return code.isString() && code.string() == "1";
}

// The code handed on is absent in every case; a message is present only when the caller passes
// one, as the two transport failure blocks of the tab requests do.
void homeDataFail(
    const KVHomeDataService::Failure& failure, std::optional<std::string> message = std::nullopt)
{
    if (failure)
        failure(std::nullopt, std::move(message));
}

} // namespace

// The Tab is a static, so the reference stays valid; the request blocks still capture a copy of
// it.
const KVHomeDataService::Tab& KVHomeDataService::homeTab()
{
    static const Tab tab { kDocumentName, kVersionKey, KVHomeModuleDataCache::kHomeCachePath };
    return tab;
}

const KVHomeDataService::Tab& KVHomeDataService::lifeTab()
{
    static const Tab tab { KVLifeHomeDataService::kDocumentName, KVLifeHomeDataService::kVersionKey,
        KVHomeModuleDataCache::kLifeCachePath };
    return tab;
}

void KVHomeDataService::requestLayout(const Tab& tab, std::function<void(Floors)> success, Failure failure)
{
    const std::string url = KVHomePageSettings::contentHostBaseURL() + "app/home/" + tab.documentName;
    KVHttpClient::sendRequest(
        url, "GET", std::nullopt,
        [tab, success, failure](const Value& reply) {
            if (!reply.isDictionary() || !homeDataCodeIsOne(reply)) {
                homeDataFail(failure);
                return;
            }
            auto& defaults = platform::UserDefaults::standard();
            const Value& version = reply["version"];
            // The whole reply is written, not just its "data", so the file can go through the same
            // floor assembly as a fresh reply. It has to come before the version is stored,
            // because its result decides that.
            const bool written
                = KVHomeModuleDataCache::writeDataToCacheWithData(reply.toJSON(true), tab.cachePath);
            // A stored version vouches for the cache file. If version 7 is stored and writing
            // version 8 fails, the key is removed, and the next load asks for the layout instead
            // of trusting the file. A reply without a version also removes the key.
            if (written && !version.isNull())
                defaults.setObject(version, tab.versionKey);
            else
                defaults.removeObjectForKey(tab.versionKey);
            defaults.synchronize();
            // The floors come from the reply itself, so a failed write does not keep the new
            // layout from being shown.
            if (success)
                success(KVHomeFloorDTO::floorsFromLayout(reply));
        },
        [failure](long, const std::string& message) { homeDataFail(failure, message); });
}

void KVHomeDataService::requestVersion(
    const Tab& tab, std::function<void(long long)> success, Failure failure)
{
    const std::string url = KVHomePageSettings::contentHostBaseURL() + "app/version/" + tab.documentName;
    KVHttpClient::sendRequest(
        url, "GET", std::nullopt,
        [success, failure](const Value& reply) {
            if (!reply.isDictionary() || !homeDataCodeIsOne(reply)) {
                homeDataFail(failure);
                return;
            }
            // A missing version arrives as 0, which a caller holding a stored version such as 7
            // sees as a difference and answers with a layout request.
            if (success)
                success(reply["version"].integerValue());
        },
        [failure](long, const std::string& message) { homeDataFail(failure, message); });
}

// The parameters nest JSON as text: for "lifepage", "data" is the string
// {"advertType":"lifepage"}, not a dictionary. Unlike the tab requests, a transport failure drops
// the client's message here.
void KVHomeDataService::beginGetBannerInfoRequestWithPageType(const std::string& pageType,
    std::function<void(std::shared_ptr<KVAdvertisementDataSource>)> success, Failure failure)
{
    const Value data = Value::dictionary({ { "advertType", pageType } });
    KVHttpClient::sendRequest(
        KVHomePageSettings::backEndURL(kAdvertPath), "GET",
        Value::dictionary({ { "service", "queryAdvertView" }, { "data", data.toJSON() } }),
        [success, failure](const Value& reply) {
            const auto& code = reply["responseCode"];
            if (!reply.isDictionary() || !code.isString() || code.string() != "0000") {
                homeDataFail(failure);
                return;
            }
            if (success)
                success(CommonDTO::dtoFromDic<KVAdvertisementDataSource>(reply));
        },
        [failure](long, const std::string&) { homeDataFail(failure); });
}

void KVHomeDataService::beginGetHomeFloorInfoRequestWithSuccess(
    std::function<void(Floors)> success, Failure failure)
{
    requestLayout(homeTab(), std::move(success), std::move(failure));
}

void KVHomeDataService::beginGetHomeFloorVersionRequestWithSuccess(
    std::function<void(long long)> success, Failure failure)
{
    requestVersion(homeTab(), std::move(success), std::move(failure));
}

// Passing lifeTab keeps the life tab's file and version key apart from the home tab's, so loading
// one never invalidates the other.
void KVLifeHomeDataService::beginGetLifeHomeFloorInfoRequestWithSuccess(
    std::function<void(KVHomeDataService::Floors)> success, KVHomeDataService::Failure failure)
{
    KVHomeDataService::requestLayout(KVHomeDataService::lifeTab(), std::move(success), std::move(failure));
}

void KVLifeHomeDataService::beginGetLifeHomeFloorVersionRequestWithSuccess(
    std::function<void(long long)> success, KVHomeDataService::Failure failure)
{
    KVHomeDataService::requestVersion(KVHomeDataService::lifeTab(), std::move(success), std::move(failure));
}
