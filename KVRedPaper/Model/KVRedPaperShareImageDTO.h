#pragma once

#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

// The secret-code picture: the background at half its size with the invitation line and the code in
// large white figures, rendered at the main screen's scale.
class KVRedPaperShareImageDTO {
public:
    static std::shared_ptr<platform::gfx::Image> composeImageByImage(
        const std::shared_ptr<platform::gfx::Image>& background, const std::string& text);

    static constexpr const char* kInvitation = "打开“普路摩-拼手气红包”输入暗号，领任务";
};
