/*
 * Holds the three channel settings in one process-wide object that starts from the built-in
 * defaults. Getters return copies, so a caller's string does not follow later changes.
 */
#include "Src/HomePage/Model/KVOpenAccountSettings.h"

#include <algorithm>
#include <cctype>

namespace {

struct KVOpenAccountSettingValues {
    std::string channelURL = "https://kh.plumorasec.example/channel/";
    std::string channelKey = "6f1e3c9a2b7d4e5f8a0b1c2d3e4f5a6b";
    std::string channelUserID = "plumora_wallet";
};

KVOpenAccountSettingValues& openAccountSettingValues()
{
    static KVOpenAccountSettingValues values;
    return values;
}

} // namespace

std::string KVOpenAccountSettings::channelURL()
{
    return openAccountSettingValues().channelURL;
}

bool KVOpenAccountSettings::setChannelURL(std::string url)
{
    if (url.rfind("https://", 0) != 0 || url.size() <= 8)
        return false;
    openAccountSettingValues().channelURL = std::move(url);
    return true;
}

std::string KVOpenAccountSettings::channelKey()
{
    return openAccountSettingValues().channelKey;
}

bool KVOpenAccountSettings::setChannelKey(std::string key)
{
    // Taking unsigned char keeps isxdigit defined for bytes above 127; upper and lower case digits
    // both pass.
    if (key.size() != 32
        || !std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isxdigit(c) != 0; }))
        return false;
    openAccountSettingValues().channelKey = std::move(key);
    return true;
}

std::string KVOpenAccountSettings::channelUserID()
{
    return openAccountSettingValues().channelUserID;
}

void KVOpenAccountSettings::setChannelUserID(std::string id)
{
    openAccountSettingValues().channelUserID = std::move(id);
}

void KVOpenAccountSettings::reset()
{
    // Assigning a fresh object restores all three defaults together.
    openAccountSettingValues() = KVOpenAccountSettingValues();
}
