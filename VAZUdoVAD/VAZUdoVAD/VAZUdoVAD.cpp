#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"

std::string VAZUdoVAD::getSDKVersion()
{
    return "1.5.1";
}
