#include "Src/HomePage/Controller/BazaroGuideViewController.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"

void BazaroGuideViewController::registerClass()
{
    if (!KVPageClassRegistry::isRegistered("BazaroGuideViewController"))
        KVPageClassRegistry::registerType<BazaroGuideViewController>("BazaroGuideViewController",
            "KVWebViewController",
            [] { return std::shared_ptr<BazaroGuideViewController>(new BazaroGuideViewController()); });
}

std::shared_ptr<BazaroGuideViewController> BazaroGuideViewController::initWithUrl(const std::string& url)
{
    registerClass();
    auto page = std::shared_ptr<BazaroGuideViewController>(new BazaroGuideViewController());
    page->configureWithUrl(url);
    return page;
}

bool BazaroGuideViewController::shouldStartDecidePolicy(const platform::net::URLRequest&)
{
    return true;
}
