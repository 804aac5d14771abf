#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}

// A chat message on the wire: a received entry decoded into a display kind (0 image, 1 emoji, 2 text,
// 3 the server asks for a rating, 4 the agent changed), or an outgoing message with its protocol code
// ("100" text or emoji code, "101" picture), content and the list row its result updates.
class OnlineServiceReviceMessageDTO : public CommonDTO {
public:
    void encodeFromDictionary(const platform::Value& dictionary) override;

    // The emoji name of a bracketed code of "faceMap_ch", or none.
    static std::optional<std::string> getEmojiNameByCode(const std::string& code);

    std::int32_t msgType = 0;
    std::string msgcode;
    std::string msgContent;
    std::string msgID;
    std::int64_t messageIndex = 0;
    std::shared_ptr<platform::gfx::Image> msgImage;
};
