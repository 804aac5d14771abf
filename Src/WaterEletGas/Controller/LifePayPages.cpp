/*
 * Registers the saved accounts page under its class name and keeps one process-wide callback that
 * leads back to the home tab; until setBackToHome has supplied it, backToHome does nothing.
 */
#include "Src/WaterEletGas/Controller/LifePayPages.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/WaterEletGas/Controller/LifePayHistoryViewController.h"

namespace {

LifePayPages::BackToHome& lifePayBackToHome()
{
    static LifePayPages::BackToHome back;
    return back;
}

} // namespace

void LifePayPages::registerAll()
{
    // The check lets registerAll run more than once, leaving the first registration in place.
    if (!KVPageClassRegistry::isRegistered("LifePayHistoryViewController"))
        KVPageClassRegistry::registerType<LifePayHistoryViewController>(
            "LifePayHistoryViewController", "", [] { return LifePayHistoryViewController::create(); });
}

void LifePayPages::setBackToHome(BackToHome back)
{
    lifePayBackToHome() = std::move(back);
}

bool LifePayPages::backToHome(bool animated, int toWhere, const platform::Value& object)
{
    auto& back = lifePayBackToHome();
    if (!back)
        return false;
    back(animated, toWhere, object);
    return true;
}
