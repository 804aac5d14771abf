#include "Src/HomePage/Controller/BazaroGuideViewController.h"

#include "Platform/Foundation/Text.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

BazaroGuideViewController::BazaroGuideViewController()
    : KVNamedPage("BazaroGuideViewController", "普路摩商城")
{
}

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
    page->setAddress(platform::Text::trimmed(url));
    return page;
}

bool BazaroGuideViewController::shouldStartDecidePolicy(const std::string&) const
{
    return true;
}
