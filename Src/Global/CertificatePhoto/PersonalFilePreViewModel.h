#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/Graphics/Color.h"

#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

// One certificate photo slot: its state (1 photo missing, 2 chosen, 3 rejected by the last review;
// any other shows no icon or text), the document's code and prompt, the sample or chosen picture, the
// tint over it, and what an upload needs (the server's file identifier and the detected type).
class PersonalFilePreViewModel {
public:
    // The picture and colour keys hold platform objects, so they come apart from the Value.
    struct Objects {
        platform::Value fields
            = platform::Value::dictionary(); // type, fileCode, fileType, fileID, promptText, replaceEnable
        std::shared_ptr<platform::gfx::Image> backgroundImage;
        std::optional<platform::gfx::Color> promptColor;
        std::optional<platform::gfx::Color> blurColor;
        std::shared_ptr<platform::gfx::Image> addIcon;
        std::shared_ptr<platform::gfx::Image> addAgainIcon;
        std::shared_ptr<platform::gfx::Image> replaceIcon;
        std::shared_ptr<platform::gfx::Image> denyIcon;
    };
    static std::shared_ptr<PersonalFilePreViewModel> viewModelWithObjects(const Objects& objects);

    long type = 0;
    std::string promptText;
    std::string fileCode;
    std::string fileType;
    std::string fileID;
    platform::gfx::Color promptColor = platform::gfx::Color::whiteColor();
    std::optional<platform::gfx::Color> blurColor = platform::gfx::Color::colorWithWhite(0, 0.6);
    std::shared_ptr<platform::gfx::Image> backgroundImage;
    std::shared_ptr<platform::gfx::Image> addIcon;
    std::shared_ptr<platform::gfx::Image> addAgainIcon;
    std::shared_ptr<platform::gfx::Image> replaceIcon;
    std::shared_ptr<platform::gfx::Image> denyIcon;
    bool replaceEnable = true;
};
