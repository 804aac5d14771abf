#pragma once

#include "Src/HomePage/Model/KVItemDataSource.h"

#include <functional>
#include <optional>
#include <string>

// The icon configuration request of a page ("homepage", "lifepage" or "apppage"): GET
// "/ridozaze/preview/getAppIconByType.do" with "service" "getAppIconByType" and the plain compact JSON
// {"iconType": page} in "data". A "0000" reply is decoded off the main thread, one reply at a time; an
// "apppage" result then replaces the all-apps list, the corner marks of items without a corner picture
// are forgotten on the main thread, and the result reaches success on the main queue. Another code
// reaches failure with that code and "responseMsg"; a transport failure with no code and the client's
// message. Called on the main thread.
class KVHomeIconImageService {
public:
    // The decoded configuration, by page: one of the three is set ("apppage" without "apppageIcons",
    // "lifepage" without "lifepageIcons" and other page names give none).
    struct Result {
        std::optional<KVItemDataSource::HomeIcons> home;
        std::optional<KVItemDataSource::Items> lifeItems;
        std::optional<KVAppItemDataSource::Groups> appGroups;
    };
    using Success = std::function<void(const Result& result)>;
    using Failure = std::function<void(const std::optional<std::string>& code, const std::string& message)>;

    static void sendGetHomeIconImageRequsetWithIconType(
        const std::string& iconType, Success success, Failure failure);
    static constexpr const char* kIconPath = "preview/getAppIconByType.do";
};
