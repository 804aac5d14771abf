/*
 * Builds a web container page that decides for itself, once its view has loaded, whether to show
 * an advert's address. initWithHomeAdType stores the type and address, and viewDidLoad then either
 * loads the address or takes the web view off the page.
 */
#include "Src/HomePage/Controller/KVHomeAdvertisementViewController.h"

#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/WebView/WebView.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

void KVHomeAdvertisementViewController::registerClass()
{
    // Each initWithHomeAdType call comes through here, so the check keeps the class from being
    // registered again.
    if (!KVPageClassRegistry::isRegistered("KVHomeAdvertisementViewController"))
        KVPageClassRegistry::registerType<KVHomeAdvertisementViewController>(
            "KVHomeAdvertisementViewController", "KVWebViewController", [] {
                return std::shared_ptr<KVHomeAdvertisementViewController>(
                    new KVHomeAdvertisementViewController());
            });
}

std::shared_ptr<KVHomeAdvertisementViewController> KVHomeAdvertisementViewController::initWithHomeAdType(
    long homeAdWebviewType, const std::string& webUrl)
{
    registerClass();
    auto page = std::shared_ptr<KVHomeAdvertisementViewController>(new KVHomeAdvertisementViewController());
    // The container itself loads nothing: the advert's address is this page's own.
    page->configureWithUrl("");
    // Set before the page is handed out, because viewDidLoad reads both fields.
    page->homeAdWebviewType_ = homeAdWebviewType;
    page->webUrl_ = webUrl;
    return page;
}

void KVHomeAdvertisementViewController::viewDidLoad()
{
    KVWebViewController::viewDidLoad();
    auto web = webView();
    if (!web)
        return;
    const bool webAddress = webUrl_.rfind("https://", 0) == 0 || webUrl_.rfind("http://", 0) == 0;
    auto url = webAddress ? platform::net::URL::parse(webUrl_) : std::nullopt;
    if (homeAdWebviewType_ != 0 || !url) {
        web->removeFromSuperview();
        return;
    }
    web->loadRequest(platform::net::URLRequest(*url));
    view()->addSubview(web);
}
