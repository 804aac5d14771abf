#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

namespace platform::ui {
class WebView;
}

// The two agreement pages registration links to: the wallet's ("普路摩钱包服务协议",
// "<static base>/qavClientApp/accountDoc/QavAccountProtocol.html") and the shopping site's
// (".../accountDoc/TessaroMember.html"). Each loads its static document in a plain web view of its
// own (no script bridge: the document needs nothing of the app). The back button is hidden; the
// opener gives them a "关闭" button. The page shows no loading indicator or error of its own.
class KVAgreementPage : public CommonViewController {
public:
    const std::string& documentURL() const { return documentURL_; }
    // "%@/accountDoc/%@.html" under the static page base.
    static std::string agreementURL(const std::string& document);
    // Made on first use: x 5, y 79, the screen width minus 10 by its height minus 79.
    std::shared_ptr<platform::ui::WebView> protocolWebView();

protected:
    KVAgreementPage(std::string title, std::string document);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::string documentURL_;
    std::shared_ptr<platform::ui::WebView> protocolWebView_;
};

class KVSeeAgreementViewController : public KVAgreementPage {
public:
    static std::shared_ptr<KVSeeAgreementViewController> create();

private:
    KVSeeAgreementViewController();
};

class TesSaroBaZaroAgreementViewController : public KVAgreementPage {
public:
    static std::shared_ptr<TesSaroBaZaroAgreementViewController> create();

private:
    TesSaroBaZaroAgreementViewController();
};
