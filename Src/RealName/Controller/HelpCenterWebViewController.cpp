/*
 * Builds the help-centre page titled "帮助中心" and stores the given address in it before the caller
 * receives it.
 */
#include "Src/RealName/Controller/HelpCenterWebViewController.h"

std::shared_ptr<HelpCenterWebViewController> HelpCenterWebViewController::initWithUrl(const std::string& url)
{
    auto page = std::shared_ptr<HelpCenterWebViewController>(new HelpCenterWebViewController());
    page->setAddress(url);
    return page;
}

HelpCenterWebViewController::HelpCenterWebViewController()
    : KVNamedPage(kClassName, "帮助中心")
{
}
