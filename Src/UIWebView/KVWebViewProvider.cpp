#include "Src/UIWebView/KVWebViewProvider.h"

void KVWebViewProvider::loadRequestFromString(const std::string& address)
{
    auto url = platform::net::URL::parse(address);
    if (!url)
        return;
    loadRequest(platform::net::URLRequest(*url));
}
