/*
 * Opens a link in the web container and, when closed, pops the whole navigation stack to its root
 * instead of one page; outside a navigation controller closing does nothing.
 */
#include "Src/KVQRCodeScan/Controller/KVScanWebViewController.h"

#include "Platform/UI/NavigationController.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

std::shared_ptr<KVScanWebViewController> KVScanWebViewController::initWithUrl(const std::string& url)
{
    if (!KVPageClassRegistry::isRegistered(kClassName))
        KVPageClassRegistry::registerType<KVScanWebViewController>(kClassName, "KVWebViewController",
            [] { return std::shared_ptr<KVScanWebViewController>(new KVScanWebViewController()); });
    // The link is set before the page is handed out.
    auto page = std::shared_ptr<KVScanWebViewController>(new KVScanWebViewController());
    page->configureWithUrl(url);
    return page;
}

void KVScanWebViewController::closeWebView()
{
    if (navigationController())
        navigationController()->popToRootViewControllerAnimated(true);
}
