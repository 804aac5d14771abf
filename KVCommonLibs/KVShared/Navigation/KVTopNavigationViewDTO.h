#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::gfx {
class Image;
}

// One row of the drop-down "more" menu: a local icon or a remote one (the remote address wins when
// it is not empty), a title, and what choosing the row runs.
struct KVTopNavigationViewDTO {
    std::shared_ptr<platform::gfx::Image> image;
    std::string title;
    std::function<void()> blockForCell;
    std::optional<std::string> imageURL;
    std::function<void(const std::string&)> customButtonsBlock;
    std::string blockString;
};
