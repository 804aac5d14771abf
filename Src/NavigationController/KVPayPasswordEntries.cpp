#include "Src/NavigationController/KVPayPasswordEntries.h"

namespace {

KVPayPasswordEntries::Recovery& installedRecovery()
{
    static KVPayPasswordEntries::Recovery recovery;
    return recovery;
}

} // namespace

void KVPayPasswordEntries::install(Recovery recovery)
{
    installedRecovery() = std::move(recovery);
}

void KVPayPasswordEntries::startRecovery(
    const std::shared_ptr<CommonViewController>& page, long kind, Configure configure)
{
    if (const auto& recovery = installedRecovery())
        recovery(page, kind, std::move(configure));
}
