#pragma once

#include <string>

// The account-opening channel of the securities kit: the channel service's base address (https), the
// app's channel key (32 hexadecimal digits) and its channel user id. Configuration supplied with the
// build, replaceable at start. Main thread.
class KVOpenAccountSettings {
public:
    static std::string channelURL();
    // Refuses an address that is not https and keeps the one before.
    static bool setChannelURL(std::string url);
    static std::string channelKey();
    // Refuses anything but 32 hexadecimal digits.
    static bool setChannelKey(std::string key);
    static std::string channelUserID();
    static void setChannelUserID(std::string id);
    static void reset();
};
