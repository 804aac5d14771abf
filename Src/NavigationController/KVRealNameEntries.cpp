#include "Src/NavigationController/KVRealNameEntries.h"

#include "Src/NavigationController/CompleteInfoDelegate.h"

namespace {

struct InstalledEntries {
    KVRealNameEntries::Gate gate;
    KVRealNameEntries::FlowRoot flowRoot;
    KVRealNameEntries::Opener homeOpener;
    KVRealNameEntries::IdentityPage identityPage;
    KVRealNameEntries::SeniorPage seniorPage;
};

InstalledEntries& installed()
{
    static InstalledEntries entries;
    return entries;
}

} // namespace

void KVRealNameEntries::install(Gate gate, FlowRoot flowRoot, Opener homeOpener)
{
    auto& entries = installed();
    entries.gate = std::move(gate);
    entries.flowRoot = std::move(flowRoot);
    entries.homeOpener = std::move(homeOpener);
}

void KVRealNameEntries::setIdentityPage(IdentityPage maker)
{
    installed().identityPage = std::move(maker);
}

void KVRealNameEntries::setSeniorRealNamePage(SeniorPage maker)
{
    installed().seniorPage = std::move(maker);
}

void KVRealNameEntries::doWhenAccountNotActive(const std::shared_ptr<platform::ui::ViewController>& page,
    const std::optional<std::string>& key, std::weak_ptr<CompleteInfoDelegate> delegate)
{
    if (const auto& gate = installed().gate)
        gate(page, key, std::move(delegate));
}

std::shared_ptr<platform::ui::ViewController> KVRealNameEntries::rootViewControllerWithType(
    unsigned long type)
{
    const auto& flowRoot = installed().flowRoot;
    return flowRoot ? flowRoot(type) : nullptr;
}

void KVRealNameEntries::openRealNameHome(const std::shared_ptr<platform::ui::ViewController>& opener)
{
    if (const auto& open = installed().homeOpener)
        open(opener);
}

std::shared_ptr<platform::ui::ViewController> KVRealNameEntries::identityPage(int verifyMode)
{
    const auto& maker = installed().identityPage;
    return maker ? maker(verifyMode) : nullptr;
}

std::shared_ptr<platform::ui::ViewController> KVRealNameEntries::seniorRealNamePage(
    const std::string& title, bool pushType)
{
    const auto& maker = installed().seniorPage;
    return maker ? maker(title, pushType) : nullptr;
}
