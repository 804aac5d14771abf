/*
 * Makes a plain web container page under its own class name: initWithUrl registers the name on
 * first use, then hands the address to the inherited configureWithUrl.
 */
#include "Src/HomePage/Controller/KVHomeConfigIconViewController.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"

void KVHomeConfigIconViewController::registerClass()
{
    // Makes repeated calls harmless, as initWithUrl comes here for every page it creates.
    if (!KVPageClassRegistry::isRegistered("KVHomeConfigIconViewController"))
        KVPageClassRegistry::registerType<KVHomeConfigIconViewController>(
            "KVHomeConfigIconViewController", "KVWebViewController", [] {
                return std::shared_ptr<KVHomeConfigIconViewController>(new KVHomeConfigIconViewController());
            });
}

std::shared_ptr<KVHomeConfigIconViewController> KVHomeConfigIconViewController::initWithUrl(
    const std::string& url)
{
    registerClass();
    auto page = std::shared_ptr<KVHomeConfigIconViewController>(new KVHomeConfigIconViewController());
    page->configureWithUrl(url);
    return page;
}
