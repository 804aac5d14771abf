/*
 * Each entry point follows the same path: an empty address ends the call, the router makes the
 * page, and a task holding the page and its controller goes to the main thread. Route handlers
 * therefore run on the caller's thread, and only the push or present changes threads. The caller
 * gets no sign when no page is shown.
 */
#include "Src/Application/Routes/KVRoutes.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ViewController.h"
#include "Src/Application/Routes/ZtRoutes.h"

namespace {

// Off the main thread the call returns before the page is shown; on it the task has run by then.
void kvRoutesOnMain(std::function<void()> task)
{
    auto& main = platform::RunLoop::main();
    if (main.isCurrent())
        task();
    else
        main.post(std::move(task));
}

} // namespace

std::shared_ptr<platform::ui::ViewController> KVRoutes::routeURL(
    const std::string& url, const ZtRouteParameters& parmas)
{
    return ZtRoutes::kv_routeURL(platform::net::URL::parse(url), parmas);
}

void KVRoutes::pushViewControllerWithRoutesUrl(const std::string& url, const ZtRouteParameters& params,
    const std::shared_ptr<platform::ui::NavigationController>& fromNav, bool animate)
{
    if (url.empty())
        return;
    auto page = routeURL(url, params);
    if (!page || !fromNav)
        return;
    kvRoutesOnMain([fromNav, page, animate] { fromNav->pushViewController(page, animate); });
}

void KVRoutes::presentViewControllerWithRoutesUrl(const std::string& url, const ZtRouteParameters& params,
    const std::shared_ptr<platform::ui::ViewController>& fromViewController, bool animate,
    std::function<void()> completion)
{
    if (url.empty())
        return;
    auto page = routeURL(url, params);
    if (!page || !fromViewController)
        return;
    // The task shares ownership of both controllers, so they live until it runs. The early returns
    // above leave the completion uncalled.
    kvRoutesOnMain([fromViewController, page, animate, completion = std::move(completion)] {
        fromViewController->presentViewController(page, animate, completion);
    });
}
