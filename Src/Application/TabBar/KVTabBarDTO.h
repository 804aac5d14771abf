#pragma once

#include "KVCommonLibs/KVCommon/DTO/CommonDTO.h"

#include <memory>
#include <string>

namespace platform::gfx {
class Image;
}

// One tab of the custom bar: its title and its icons when not selected and when selected.
class KVTabBarDTO : public CommonDTO {
public:
    std::string title;
    std::shared_ptr<platform::gfx::Image> normalImage;
    std::shared_ptr<platform::gfx::Image> selectedImage;
    // Reported with the monitoring event "click" when the tab is chosen.
    std::string clickCode;
    // The tab's name in the server's navigation icons ("appFunction").
    std::string serverName;
};
