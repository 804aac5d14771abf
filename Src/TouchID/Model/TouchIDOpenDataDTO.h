#pragma once

#include <string>

// The fingerprint switch handed to the manager; only `isOpen` is read.
struct TouchIDOpenDataDTO {
    std::string userId;
    bool isOpen = false;
};
