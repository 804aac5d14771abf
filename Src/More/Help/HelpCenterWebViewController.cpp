#include "Src/More/Help/HelpCenterWebViewController.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

void HelpCenterWebViewController::registerClass()
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<HelpCenterWebViewController>(kClassName, "KVWebViewController",
            [] { return std::shared_ptr<HelpCenterWebViewController>(new HelpCenterWebViewController()); });
    });
}

std::shared_ptr<HelpCenterWebViewController> HelpCenterWebViewController::initWithUrl(const std::string& url)
{
    registerClass();
    auto page = std::shared_ptr<HelpCenterWebViewController>(new HelpCenterWebViewController());
    page->configureWithUrl(url);
    page->address_ = url;
    return page;
}

void HelpCenterWebViewController::viewDidLoad()
{
    // A page made by its class name was given its address through the web container's set-up.
    if (address_.empty())
        address_ = webUrlStr();
    KVWebViewController::viewDidLoad();
    webViewDisplayImageGifOverFlowView();
}

void HelpCenterWebViewController::finishLoadOrNavigation(const platform::net::URLRequest& request)
{
    webViewRemoveImageGifOverFlowView();
    KVWebViewController::finishLoadOrNavigation(request);
}

void HelpCenterWebViewController::failLoadOrNavigation(
    const platform::net::URLRequest& request, const platform::net::URLError& error)
{
    webViewRemoveImageGifOverFlowView();
    KVWebViewController::failLoadOrNavigation(request, error);
}
