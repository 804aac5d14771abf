#include "Src/OnlineCustomerService/Model/KVOSSessionDTO.h"

KVOSSessionDTO& KVOSSessionDTO::sharedManager()
{
    // Made once under the language's one-time guard, never released.
    static KVOSSessionDTO* const instance = new KVOSSessionDTO();
    return *instance;
}
