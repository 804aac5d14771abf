/*
 * Answers both questions with one depth-first walk over the view trees of the visible windows,
 * stopping at the first view that passes the caller's test; nothing is remembered between calls.
 */
#include "Apps/WalletHost/WalletHostEnginePages.h"

#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/View.h"
#include "Platform/UI/WebView/WebView.h"

#include <functional>

namespace {

// The engine's kind offers no script context in this process: that is how its views are told apart.
const platform::ui::WebView* asEnginePage(const platform::ui::View& view)
{
    auto* web = dynamic_cast<const platform::ui::WebView*>(&view);
    return web && !web->offersScriptContexts() ? web : nullptr;
}

// Callers check visibility before descending, so a hidden view takes its whole subtree out of the
// search. Only the hidden flag counts: a transparent or covered view is still tested.
bool anyShownView(const platform::ui::View& view, const std::function<bool(const platform::ui::View&)>& test)
{
    if (test(view))
        return true;
    for (const auto& child : view.subviews()) {
        if (child && !child->isHidden() && anyShownView(*child, test))
            return true;
    }
    return false;
}

bool anyShownWindowView(const std::function<bool(const platform::ui::View&)>& test)
{
    for (const auto& window : platform::ui::Application::shared().windows()) {
        if (window && window->isVisible() && anyShownView(*window, test))
            return true;
    }
    return false;
}

} // namespace

bool walletHostScreenShowsEnginePage()
{
    return anyShownWindowView([](const platform::ui::View& view) { return asEnginePage(view) != nullptr; });
}

bool walletHostEnginePageIsLoading()
{
    // A loaded page does not end the search: with one page loaded and a second still loading, the
    // answer is true.
    return anyShownWindowView([](const platform::ui::View& view) {
        auto* page = asEnginePage(view);
        return page && page->isLoading();
    });
}
