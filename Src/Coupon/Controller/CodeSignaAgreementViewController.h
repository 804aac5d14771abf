#pragma once

#include "Src/UIWebView/KVWebViewController.h"

#include <memory>
#include <string>

// The rules of the invitation programme in the web container; it adds nothing to the container.
class CodeSignaAgreementViewController : public KVWebViewController {
public:
    static constexpr const char* kClassName = "CodeSignaAgreementViewController";
    static std::shared_ptr<CodeSignaAgreementViewController> initWithUrl(const std::string& url);
    static void registerClass();

protected:
    CodeSignaAgreementViewController() = default;
};
