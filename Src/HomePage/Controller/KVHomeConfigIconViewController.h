#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>
#include <string>

// A web page of the home feature that adds nothing to the web container. Until the web container is
// part of the app it is a named page of class "KVHomeConfigIconViewController" (a kind of
// "KVWebViewController") that keeps its address.
class KVHomeConfigIconViewController : public KVNamedPage {
public:
    static std::shared_ptr<KVHomeConfigIconViewController> initWithUrl(const std::string& url);
    static void registerClass();

protected:
    KVHomeConfigIconViewController();
};
