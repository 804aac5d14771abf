/*
 * Makes a web page object, registers its class on the first call and hands it the address to show.
 */
#include "Src/RealName/Controller/RealNameConfirmdelegateViewController.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <mutex>

std::shared_ptr<RealNameConfirmdelegateViewController> RealNameConfirmdelegateViewController::initWithUrl(
    const std::string& url)
{
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<RealNameConfirmdelegateViewController>(
            kClassName, "KVWebViewController", [] {
                // The registry's factory takes no address, so a page made this way starts
                // unconfigured; initWithUrl() configures its own below.
                return std::shared_ptr<RealNameConfirmdelegateViewController>(
                    new RealNameConfirmdelegateViewController());
            });
    });
    auto page
        = std::shared_ptr<RealNameConfirmdelegateViewController>(new RealNameConfirmdelegateViewController());
    page->configureWithUrl(url);
    return page;
}
