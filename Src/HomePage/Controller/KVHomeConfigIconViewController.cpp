#include "Src/HomePage/Controller/KVHomeConfigIconViewController.h"

#include "Platform/Foundation/Text.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

KVHomeConfigIconViewController::KVHomeConfigIconViewController()
    : KVNamedPage("KVHomeConfigIconViewController", "首页配置")
{
}

void KVHomeConfigIconViewController::registerClass()
{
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
    page->setAddress(platform::Text::trimmed(url));
    return page;
}
