#include "VQX_IOS/qxPerformance/KVWebPublicUtils.h"

#include "VQX_IOS/QXIOSSystemInfo.h"
#include "VQX_IOS/qxPerformance/Qx_Pf_Info.h"

std::string KVWebPublicUtils::getTime()
{
    return Qx_Pf_Info::timeStampNow();
}

std::string KVWebPublicUtils::UUID()
{
    // The same item as the device information's identifier, so both report one device.
    return QXIOSSystemInfo::shareInstance().UUID();
}
