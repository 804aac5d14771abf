/*
 * Builds a web container page for a given address: initWithUrl registers the class, constructs the
 * page and then configures it with the address.
 */
#include "Src/Coupon/Controller/CodeSignaAgreementViewController.h"

#include "Src/Global/PageClass/KVPageClassRegistry.h"

void CodeSignaAgreementViewController::registerClass()
{
    // Runs for each page built, so the name is registered only when it is still missing.
    if (!KVPageClassRegistry::isRegistered(kClassName))
        KVPageClassRegistry::registerType<CodeSignaAgreementViewController>(
            kClassName, "KVWebViewController", [] {
                return std::shared_ptr<CodeSignaAgreementViewController>(
                    new CodeSignaAgreementViewController());
            });
}

std::shared_ptr<CodeSignaAgreementViewController> CodeSignaAgreementViewController::initWithUrl(
    const std::string& url)
{
    registerClass();
    auto page = std::shared_ptr<CodeSignaAgreementViewController>(new CodeSignaAgreementViewController());
    page->configureWithUrl(url);
    return page;
}
