#include "Src/Application/HotPatch/KVHotPatchSettings.h"

#include <algorithm>

namespace {

struct KVHotPatchSettingValues {
    std::string password = "318264590";
    std::string packageFileName = "hotpatch.pkg";
    bool allowsPlainDownload = false;
};

KVHotPatchSettingValues& hotPatchSettingValues()
{
    static KVHotPatchSettingValues values;
    return values;
}

} // namespace

std::string KVHotPatchSettings::password()
{
    return hotPatchSettingValues().password;
}

bool KVHotPatchSettings::setPassword(std::string password)
{
    if (password.size() != 9
        || !std::all_of(password.begin(), password.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    hotPatchSettingValues().password = std::move(password);
    return true;
}

std::string KVHotPatchSettings::packageFileName()
{
    return hotPatchSettingValues().packageFileName;
}

void KVHotPatchSettings::setPackageFileName(std::string name)
{
    // A bare name: the package stays in Documents.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return;
    hotPatchSettingValues().packageFileName = std::move(name);
}

std::string KVHotPatchSettings::versionKey()
{
    return "KVHotPatchVersion";
}

std::string KVHotPatchSettings::digestKey()
{
    return "KVHotPatchDigest";
}

bool KVHotPatchSettings::allowsPlainDownload()
{
    return hotPatchSettingValues().allowsPlainDownload;
}

void KVHotPatchSettings::setAllowsPlainDownload(bool allowed)
{
    hotPatchSettingValues().allowsPlainDownload = allowed;
}

void KVHotPatchSettings::reset()
{
    hotPatchSettingValues() = KVHotPatchSettingValues();
}
