/*
 * Holds the process-wide session number in an atomic that starts at 0, so a request stamped 0
 * counts as older once endSession() has run.
 */
#include "KVCommonLibs/KVCommon/KVNetwork/KVSavedRequest.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t>& savedRequestSessionNumber()
{
    static std::atomic<std::uint64_t> number { 0 };
    return number;
}

} // namespace

std::uint64_t KVSavedRequest::currentSession()
{
    return savedRequestSessionNumber().load(std::memory_order_acquire);
}

void KVSavedRequest::endSession()
{
    savedRequestSessionNumber().fetch_add(1, std::memory_order_acq_rel);
}
