#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

// The real-name service agreement: a document of the static-page host in the web container, with no
// behaviour of its own.
class RealNameConfirmdelegateViewController : public KVWebViewController {
public:
    static constexpr const char* kClassName = "RealNameConfirmdelegateViewController";
    static std::shared_ptr<RealNameConfirmdelegateViewController> initWithUrl(const std::string& url);

protected:
    RealNameConfirmdelegateViewController() = default;
};
