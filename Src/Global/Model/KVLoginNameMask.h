#pragma once

#include <string>

// How a login name is shown on screen: a phone number keeps its first 3 and last 2 of 11 characters
// around "******"; an e-mail keeps two characters, "***" and the last character before "@"; other
// names are shown as they are.
class KVLoginNameMask {
public:
    static std::string masked(const std::string& name);
};
