/*
 * Closes a real-name flow from whichever page ends it. markFirstPage() records where a pushed flow
 * began, in a list shared by the whole process, and finish() searches the closing page's stack for
 * such a mark when no flow controller surrounds it. Secrets are wiped while the pages are still on
 * the stack.
 */
#include "Src/RealName/Controller/RealNameFlow.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/NavigationController.h"
#include "Src/NavigationController/KVProtocolNavigationController.h"
#include "Src/NavigationController/RealNameSecretHolder.h"

#include <algorithm>
#include <vector>

namespace {

// The entries are weak, so a mark does not keep a closed page alive.
std::vector<std::weak_ptr<platform::ui::ViewController>>& realNameFirstPages()
{
    static std::vector<std::weak_ptr<platform::ui::ViewController>> pages;
    return pages;
}

void realNameClearSecrets(const platform::ui::NavigationController& navigation)
{
    for (const auto& page : navigation.viewControllers())
        if (auto holder = std::dynamic_pointer_cast<RealNameSecretHolder>(page))
            holder->clearSecrets();
}

} // namespace

void RealNameFlow::markFirstPage(const std::shared_ptr<platform::ui::ViewController>& page)
{
    auto& pages = realNameFirstPages();
    // Dead entries are dropped on each new mark, which keeps the list from growing with every
    // flow.
    pages.erase(std::remove_if(pages.begin(), pages.end(), [](const auto& weak) { return weak.expired(); }),
        pages.end());
    pages.push_back(page);
}

void RealNameFlow::finish(const std::shared_ptr<platform::ui::ViewController>& closingPage)
{
    auto navigation = closingPage->navigationController();
    if (!navigation)
        return;
    realNameClearSecrets(*navigation);
    if (auto flow = std::dynamic_pointer_cast<KVProtocolNavigationController>(navigation)) {
        std::weak_ptr<KVProtocolNavigationController> weak = flow;
        flow->dismissViewControllerAnimated(false, [weak] {
            if (auto finished = weak.lock())
                finished->reportRealNameResult(true, platform::Value());
        });
        return;
    }
    const auto stack = navigation->viewControllers();
    for (std::size_t index = 0; index < stack.size(); ++index) {
        // The lowest marked page wins. An expired mark locks to null and matches no live page.
        const bool first = std::any_of(realNameFirstPages().begin(), realNameFirstPages().end(),
            [&](const auto& weak) { return weak.lock() == stack[index]; });
        if (!first)
            continue;
        // With the stack A, B, F, G and F marked, index is 2 and the pop goes to B; at index 0
        // nothing lies beneath, so the marked page itself stays as the root.
        if (index == 0)
            navigation->popToRootViewControllerAnimated(true);
        else
            navigation->popToViewController(stack[index - 1], true);
        return;
    }
    navigation->popViewControllerAnimated(true);
}
