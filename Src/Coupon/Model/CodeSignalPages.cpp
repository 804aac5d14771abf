#include "Src/Coupon/Model/CodeSignalPages.h"

#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"

std::string CodeSignalPages::staticBase()
{
    std::string base = KVNetworkSettings::staticBaseURL();
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string CodeSignalPages::rulesURL()
{
    return staticBase() + kRulesPath;
}

std::string CodeSignalPages::inviteDownloadURL()
{
    return staticBase() + kInvitePath;
}

std::string CodeSignalPages::redbagDownloadURL()
{
    return staticBase() + kRedbagPath;
}

std::string CodeSignalPages::registerRulesURL()
{
    return staticBase() + kRegisterRulesPath;
}
