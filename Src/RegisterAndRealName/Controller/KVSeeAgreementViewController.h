#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"

#include <memory>
#include <string>

// The two agreement pages registration links to: the wallet's ("普路摩钱包服务协议",
// "<static base>/qavClientApp/accountDoc/QavAccountProtocol.html") and the shopping site's
// (".../accountDoc/TessaroMember.html"). Each shows its document's address until the web container
// hosts it. The back button is hidden; the opener gives them a "关闭" button.
class KVAgreementPage : public CommonViewController {
public:
    const std::string& documentURL() const { return documentURL_; }
    // "%@/accountDoc/%@.html" under the static page base.
    static std::string agreementURL(const std::string& document);

protected:
    KVAgreementPage(std::string title, std::string document);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::string documentURL_;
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
