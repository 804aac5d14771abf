#pragma once

#include <string>

// What a success page or the detail page spreads: the title of a chat share, the text, the thumbnail
// of a link share (by image name, under the module's pictures) and the task's link as the server sent it.
class KVRedPaperShareDTO {
public:
    std::string shareTitle = "普路摩拼手气红包";
    std::string shareContent;
    std::string shareImage = "repaper_share";
    std::string shareURL;
};
