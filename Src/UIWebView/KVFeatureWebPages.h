#pragma once

#include "Src/Fund/Model/FundHomeService.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Platform/UI/Application.h"

#include <optional>

// The app's web pages that have a class of their own. Each is opened with create(address) (the
// container's initWithUrl) unless said otherwise; registerAll() registers them by class name.
class KVFeatureWebPages {
public:
    static void registerAll();
};

// The wealth tab's portal: a tab root without back or close button. A link the portal marks as a new
// page ("navigationType=LinkClicked" in its query) opens a new purchase page and does not load in the
// tab; other requests go through the container's own filters. Its address's host is a wealth host.
class LicaiRootViewController : public KVWebViewController {
public:
    static std::shared_ptr<LicaiRootViewController> create(const std::string& url);
    // The page's address (the container's webUrlStr).
    const std::string& address() const { return webUrlStr(); }
    static bool isNewPageLink(const platform::net::URLRequest& request);
    bool shouldStartDecidePolicy(const platform::net::URLRequest& request) override;
    void finishLoadOrNavigation(const platform::net::URLRequest& request) override;
    void failLoadOrNavigation(
        const platform::net::URLRequest& request, const platform::net::URLError& error) override;

protected:
    void viewDidLoad() override;
};

// A wealth purchase page. Its script handler "fundZhuanRu" starts a purchase: "1" or "2" reads that
// product's record and opens the transfer-in page on it, "0", empty or nothing opens the company choice.
// Only pages of a wealth host may ask; other callers are ignored. Its close returns to the tab's root.
class LicaiBuyWebViewController : public KVWebViewController, public FundHomeServiceDelegate {
public:
    static std::shared_ptr<LicaiBuyWebViewController> create(const std::string& url);
    // The hosts whose pages may start a purchase (the wealth portal's host is added by the tab).
    static void addWealthHost(const std::string& host);
    static bool isWealthAddress(const std::string& address);

    // The handler's body, with the calling page's address.
    void fundZhuanRu(const platform::Value& data, const std::string& callerAddress);
    void getFundHomeRequestInfo(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::vector<std::shared_ptr<FundHomeDTO>>>& productDetails) override;
    void finishLoadOrNavigation(const platform::net::URLRequest& request) override;
    void closeWebView() override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<FundHomeService> homeService_;
};

// The information tab: no navigation bar, no back button, the web view 49 points shorter for the tab
// bar, the loading overlay until the first load ends.
class KVInformationViewController : public KVWebViewController {
public:
    static std::shared_ptr<KVInformationViewController> create(const std::string& url);
    const std::string& address() const { return webUrlStr(); }
    void finishLoadOrNavigation(const platform::net::URLRequest& request) override;
    void failLoadOrNavigation(
        const platform::net::URLRequest& request, const platform::net::URLError& error) override;

protected:
    void viewDidLoad() override;
    // The page has no bar under the status bar: its dark text shows on the page's light top while the
    // page is in front, and the style before it comes back when it goes.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::optional<platform::ui::StatusBarStyle> statusBarBefore_;
};

// The insurance home: overlay from the start; a failed payment only shows its tip; a finished real
// name calls the page's "jumpToInput()".
class KVBaoXianHomeViewController : public KVWebViewController {
public:
    static std::shared_ptr<KVBaoXianHomeViewController> create(const std::string& url);
    void finishLoadOrNavigation(const platform::net::URLRequest& request) override;
    void failLoadOrNavigation(
        const platform::net::URLRequest& request, const platform::net::URLError& error) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void realNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;

protected:
    void viewDidLoad() override;
};

// The group-purchase site: its home stays on the first page, other pages open a second-level page,
// and a second-level page that goes back home pops to the first page, which then shows that address.
class GroupPurchaseViewController : public KVWebViewController {
public:
    static std::shared_ptr<GroupPurchaseViewController> create(const std::string& url);
    static bool isHomePage(const std::string& url);
    const std::string& homeUrl() const { return homeUrl_; }
    bool shouldStartDecidePolicy(const platform::net::URLRequest& request) override;

protected:
    void viewDidLoad() override;

private:
    std::string homeUrl_;
};

class GroupPurchaseNextViewController : public KVWebViewController {
public:
    static std::shared_ptr<GroupPurchaseNextViewController> create(const std::string& url);
    bool shouldStartDecidePolicy(const platform::net::URLRequest& request) override;
};

// Pages that only name their feature.
class KVCityCardViewController : public KVWebViewController {
public:
    static std::shared_ptr<KVCityCardViewController> create(const std::string& url);
};
class TessaroCardViewController : public KVWebViewController {
public:
    static std::shared_ptr<TessaroCardViewController> create(const std::string& url);
};
class OrBookViewController : public KVWebViewController {
public:
    static std::shared_ptr<OrBookViewController> create(const std::string& url);
};
class QingHeViewController : public KVWebViewController {
public:
    static std::shared_ptr<QingHeViewController> create(const std::string& url);
};

// The web page that carries the wallet session over to the back end's web session: it closes itself
// when the passport redirects to the finishing address and reports YES to the flow's trust-login
// delegate after the dismissal; its close reports NO.
class KVTrustLoginWebViewController : public KVWebViewController {
public:
    static std::shared_ptr<KVTrustLoginWebViewController> create(const std::string& url);
    // The back end's base followed by "finishMobileTrustLogin.do".
    static std::string finishingAddress();
    // The passport's trust-login address whose target is the finishing address.
    static std::string startAddress();
    bool shouldStartDecidePolicy(const platform::net::URLRequest& request) override;
    void finishLoadOrNavigation(const platform::net::URLRequest& request) override;
    void failLoadOrNavigation(
        const platform::net::URLRequest& request, const platform::net::URLError& error) override;
    void updateLeftBarButtonItems();
    void closeWebView() override;

protected:
    void viewDidLoad() override;

private:
    void finish(bool result);
    bool finished_ = false;
};
