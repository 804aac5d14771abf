#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::gfx {
class Image;
class AttributedString;
} // namespace platform::gfx

// One row of the human-agent chat list: whose it is, what it shows (0 image, 1 emoji, 2 text), how far
// its delivery has come (own rows: 0 sending, 1 sent, 2 failed) and how tall its row is.
class KVOnlineMessageDTO : public CommonDTO {
public:
    std::int32_t messageType = 2;
    bool isFromMe = false;
    // Only the queue notice shows styled text.
    bool isAttributedText = false;
    std::string messageText;
    std::shared_ptr<platform::gfx::AttributedString> messageAttributedText;
    std::string messageImageAddress;
    std::shared_ptr<platform::gfx::Image> messageImage;
    std::string messageEmojiName;
    std::string messageEmojiCode;
    std::int32_t messageStatus = 0;
    double bubbleViewheight = 0;
    // Marks the idle warning's row, which does not restart the idle timer.
    bool isWarning = false;
};
