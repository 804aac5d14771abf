#pragma once

#include <string>

// A new gesture handed to the keeper: the pattern text as drawn (not digested), the login name (not
// written to the file) and the two switches as "1"/"0".
struct GesturePasswordDTO {
    std::string password;
    std::string userId;
    std::string isStartLock;
    std::string isShowGesture;
};
