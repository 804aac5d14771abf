#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"

#include "Platform/Device/Screen.h"

bool KVSystemInfo::is_iPhone_5()
{
    return platform::device::Screen::mainBoundsSize().height == 568;
}
