#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVAdvertisementDataSource;
class KVHomeFloorDTO;

// The home tab's layout and its version from the content host ("app/home/plumoratop_5.6.0.json",
// "app/version/plumoratop_5.6.0.json"), and the advert list of a page from the back end. A layout
// whose "code" is "1" is written to "/homeModule.json" and its version stored under
// "KVHomeModuelVersion" only once the file was written (a failed write removes the stored version, so
// a later check never pairs a new version with an old file). A reply that is not a JSON object fails
// with no code and no message, so every request ends exactly once. Blocks run on the main queue.
class KVHomeDataService {
public:
    using Floors = std::vector<std::shared_ptr<KVHomeFloorDTO>>;
    using Failure = std::function<void(
        const std::optional<std::string>& code, const std::optional<std::string>& message)>;

    static constexpr const char* kVersionKey = "KVHomeModuelVersion";
    static constexpr const char* kDocumentName = "plumoratop_5.6.0.json";

    // "service" "queryAdvertView" and the plain compact JSON {"advertType": page type} in "data";
    // "responseCode" "0000" gives the adverts, anything else failure(none, none).
    static void beginGetBannerInfoRequestWithPageType(const std::string& pageType,
        std::function<void(std::shared_ptr<KVAdvertisementDataSource>)> success, Failure failure);
    static void beginGetHomeFloorInfoRequestWithSuccess(std::function<void(Floors)> success, Failure failure);
    // The version read as an integer (absent reads as 0).
    static void beginGetHomeFloorVersionRequestWithSuccess(
        std::function<void(long long)> success, Failure failure);

    static constexpr const char* kAdvertPath = "preview/queryAdvertView.do";

    // What the two tabs share: where their documents are and where they are kept.
    struct Tab {
        const char* documentName;
        const char* versionKey;
        const char* cachePath;
    };
    static const Tab& homeTab();
    static const Tab& lifeTab();
    static void requestLayout(const Tab& tab, std::function<void(Floors)> success, Failure failure);
    static void requestVersion(const Tab& tab, std::function<void(long long)> success, Failure failure);
};

// The life tab's layout and version: the home tab's protocol with "plumoralife_5.6.0.json",
// "KVLifeHomeModuelVersion" and "/lifeHomeModule.json"; its adverts are the home service's with
// "lifepage".
class KVLifeHomeDataService {
public:
    static constexpr const char* kVersionKey = "KVLifeHomeModuelVersion";
    static constexpr const char* kDocumentName = "plumoralife_5.6.0.json";

    static void beginGetLifeHomeFloorInfoRequestWithSuccess(
        std::function<void(KVHomeDataService::Floors)> success, KVHomeDataService::Failure failure);
    static void beginGetLifeHomeFloorVersionRequestWithSuccess(
        std::function<void(long long)> success, KVHomeDataService::Failure failure);
};
