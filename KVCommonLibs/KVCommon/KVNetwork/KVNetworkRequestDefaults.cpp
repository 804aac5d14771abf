/*
 * Builds the user agent from the bundle's information, the current device and the screen scale
 * held in KVNetworkSettings, and supplies the session protocol names and the app version. The
 * agent is put together anew on each call, so a changed scale shows in the next one.
 */
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkRequestDefaults.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Device/Device.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Transliteration.h"

#include <cstdio>

namespace {

std::string bundleInfoText(const char* key)
{
    return platform::Bundle::main().objectForInfoDictionaryKey(key).string();
}

bool isPlainASCII(const std::string& text)
{
    // The bytes are read as unsigned: where char is signed, a byte of 0x80 or above would be
    // negative and slip through the test.
    for (unsigned char c : text) {
        if (c >= 0x80)
            return false;
    }
    return true;
}

} // namespace

const std::vector<std::string>& KVNetworkRequestDefaults::protocolClassNames()
{
    static const std::vector<std::string> names { "KVURLProtocol", "NQSessionProtocol" };
    return names;
}

std::string KVNetworkRequestDefaults::shortVersion()
{
    return bundleInfoText("CFBundleShortVersionString");
}

std::string KVNetworkRequestDefaults::userAgent()
{
    std::string executable = bundleInfoText("CFBundleExecutable");
    if (executable.empty())
        executable = platform::Bundle::main().bundleIdentifier();
    // The build version stands in only here; shortVersion() returns an empty text when the key has
    // none.
    std::string version = bundleInfoText("CFBundleShortVersionString");
    if (version.empty())
        version = bundleInfoText("CFBundleVersion");
    auto& device = platform::device::Device::current();
    char scale[32];
    // A scale of 2.0 is written as "2.00".
    std::snprintf(scale, sizeof scale, "%0.2f", KVNetworkSettings::screenScale());
    std::string agent = executable + "/" + version + " (" + device.model() + "; iPhone iOS "
        + device.systemVersion() + "; Scale/" + scale + ")";
    // Characters are turned into Latin, then ASCII, and whatever is left outside ASCII is removed.
    // If the transform gives no result, the agent stays as it was.
    if (!isPlainASCII(agent)) {
        if (auto ascii
            = platform::Transliteration::transform(agent, "Any-Latin; Latin-ASCII; [:^ASCII:] Remove"))
            agent = *ascii;
    }
    return agent;
}
