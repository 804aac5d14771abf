#pragma once

#include "Platform/Foundation/Value.h"

#include <cstddef>
#include <string>

// A share from a content dictionary under the share sheet's keys ("shareTitleKey", "shareContentKey",
// "shareImageKey" (a picture's name), "shareURLKey"): the app's share sheet and the red-packet pages
// send their shares this way. Main thread.
class ShareKitContent {
public:
    static constexpr const char* kSessionScene = "WXShareSession";
    static constexpr const char* kTimelineScene = "WXShareTimeline";
    // A link's picture of this many PNG bytes or more goes as a 150 x 150 thumbnail.
    static constexpr std::size_t kThumbnailBytesLimit = 32768;

    // The chat ways by scene key (kSessionScene a contact, kTimelineScene the timeline): title, text,
    // picture and link to the share kit with the thumbnail rule; any other scene sets the kit's fields
    // and sends nothing.
    static void weixinShare(const std::string& scene, const platform::Value& content);
    // The micro-blog's one text of content and link, with the picture.
    static void sinaWeiboShare(const platform::Value& content);
};
