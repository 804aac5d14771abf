#include "Src/MessageCenter/Controller/MessageWebDetailVC.h"

#include "Src/MessageCenter/Push/APNSLogic.h"

std::shared_ptr<MessageWebDetailVC> MessageWebDetailVC::initWithURL(const std::string& url)
{
    std::shared_ptr<MessageWebDetailVC> page(new MessageWebDetailVC());
    page->webUrl_ = webAddress(url);
    page->configureWithUrl(page->webUrl_);
    return page;
}

std::string MessageWebDetailVC::webAddress(const std::string& url)
{
    // The same rule as a web push: "http://%@" first, then only http and https open.
    return APNSLogic::webAddress(url);
}
