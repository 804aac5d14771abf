/*
 * Holds one process-wide environment number, -1 until the first set. It is atomic, so threads can
 * set and read it without a lock.
 */
#include "Src/Neighbours/VAZUdoVAD.h"

#include "Src/Neighbours/NeighbourCallLog.h"

#include <atomic>
#include <string>

namespace {
std::atomic<long> gPaymentEnvironment { -1 };
}

void VAZUdoVAD::setSDKRemoteAPIEnv(long environment)
{
    gPaymentEnvironment = environment;
    NeighbourCallLog::shared().record("VAZUdoVAD setSDKRemoteAPIEnv " + std::to_string(environment));
}

long VAZUdoVAD::sdkRemoteAPIEnv()
{
    return gPaymentEnvironment;
}
