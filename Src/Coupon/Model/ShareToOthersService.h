#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ShareDTO;

// The back end's share settings of an activity ("preview/shareSetSearch.do" by "activityKey"). Success
// hears (usable, the server's message when not, the settings), on the main queue; failure the client's
// (code, message). Usable settings come with their picture loaded: fetched from "imgUrl" only when it
// is an http(s) address on one of the app's own hosts (the back end's and the static pages'), within a
// size cap and a time-out; any other address, a failed load or a body that is no picture gives the
// app's "redpacket_share".
class ShareToOthersService {
public:
    using Success = std::function<void(
        bool ok, const std::optional<std::string>& message, const std::shared_ptr<ShareDTO>& share)>;
    using Failure = std::function<void(long code, const std::string& message)>;
    static void getShareResourceWithKey(
        const std::optional<std::string>& key, Success success, Failure failure);

    static constexpr std::size_t kPictureMaxBytes = 2 * 1024 * 1024;
    static constexpr double kPictureTimeout = 15;
    static constexpr const char* kFallbackPicture = "redpacket_share";
    // Whether a picture address may be fetched: http or https, on the back end's or the static pages'
    // host.
    static bool isFetchablePictureURL(const std::string& address);
};
