#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

// A message's web page: the container on the message's address, "http://" put before one that does
// not begin with "http". Anything that is then not an http or https address loads nothing.
class MessageWebDetailVC : public KVWebViewController {
public:
    static std::shared_ptr<MessageWebDetailVC> initWithURL(const std::string& url);
    // The address the page loads; empty when the message's one is no web address.
    const std::string& webUrl() const { return webUrl_; }
    static std::string webAddress(const std::string& url);

protected:
    MessageWebDetailVC() = default;

private:
    std::string webUrl_;
};
