#pragma once

#include "Src/Global/PageClass/KVNamedPage.h"

#include <memory>
#include <string>

// The help-centre web page, opened on an address of the static-page host; until the customer-service
// pages are built it is a named page that keeps the address it was opened with.
class HelpCenterWebViewController : public KVNamedPage {
public:
    static constexpr const char* kClassName = "HelpCenterWebViewController";
    static std::shared_ptr<HelpCenterWebViewController> initWithUrl(const std::string& url);

protected:
    HelpCenterWebViewController();
};
