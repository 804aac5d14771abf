#pragma once

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

// An activity's share settings: the link, the picture's address, the title and the text, and the
// picture itself once it is there (not part of the reply).
class ShareDTO {
public:
    void initWithDictionaryData(const platform::Value& data);
    // Title, text, picture address and link all given.
    bool isUsable() const;

    std::string url;
    std::string imgUrl;
    std::string activityTitle;
    std::string activityContent;
    std::string activityKey;
    std::shared_ptr<platform::gfx::Image> image;
};
