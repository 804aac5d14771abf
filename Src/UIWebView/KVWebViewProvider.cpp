#include "Src/UIWebView/KVWebViewProvider.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/UI/WebView/WebEngine.h"
#include "Src/UIWebView/KVUIWebView.h"
#include "Src/UIWebView/KVWKWebView.h"
#include "Src/UIWebView/KVWebSettings.h"

std::shared_ptr<KVWebViewProvider> KVWebViewProvider::createOfChosenKind(const platform::gfx::Rect& frame)
{
    std::string reason;
    if (KVWebSettings::usesWebEngine() && platform::ui::web_engine::isAvailable(&reason))
        return KVWKWebView::create(frame);
    if (KVWebSettings::usesWebEngine())
        PLATFORM_LOG_WARNING("web pages on the classic web view: %s", reason.c_str());
    return KVUIWebView::create(frame);
}

void KVWebViewProvider::loadRequestFromString(const std::string& address)
{
    auto url = platform::net::URL::parse(address);
    if (!url)
        return;
    loadRequest(platform::net::URLRequest(*url));
}
