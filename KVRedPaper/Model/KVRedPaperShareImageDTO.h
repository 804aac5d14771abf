#pragma once

#include <functional>
#include <memory>
#include <optional>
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

    // Saves the picture to the saved-photos album: the app's own folder (owner-only), one JPEG file of
    // a generated name per save, written on a worker thread. The completion comes on the main queue with
    // the saved asset's address, or nothing when the album did not take it; only the address is logged.
    using SaveCompletion = std::function<void(const std::optional<std::string>& assetURL)>;
    static void savePhotosAlbum(
        const std::shared_ptr<platform::gfx::Image>& image, SaveCompletion completion = {});
    // <home>/Library/PhotoAlbum.
    static std::string albumFolder();

    static constexpr const char* kInvitation = "打开“普路摩-拼手气红包”输入暗号，领任务";
};
