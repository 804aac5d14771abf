#pragma once

#include <cstdint>
#include <string>

// One line of the robot conversation: 0 typed or tapped by the user, 1 the robot's.
class OnlineServiceIntelligentMessageDTO {
public:
    std::int32_t type = 0;
    std::string icon;
    std::string time;
    std::string content;
};
