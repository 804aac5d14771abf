#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ShareDTO;

// The back end's share settings of an activity ("preview/shareSetSearch.do" by "activityKey"). Success
// hears (usable, the server's message when not, the settings); failure the client's (code, message).
// The picture is the app's "redpacket_share": the share sheet takes its own picture from the link.
class ShareToOthersService {
public:
    using Success = std::function<void(
        bool ok, const std::optional<std::string>& message, const std::shared_ptr<ShareDTO>& share)>;
    using Failure = std::function<void(long code, const std::string& message)>;
    static void getShareResourceWithKey(
        const std::optional<std::string>& key, Success success, Failure failure);
};
