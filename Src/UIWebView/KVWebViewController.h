#pragma once

#include "Src/NavigationController/AddBankCardDelegate.h"
#include "Src/NavigationController/CompleteInfoDelegate.h"
#include "Src/NavigationController/RealNameDelegate.h"
#include "Src/NavigationController/TrustLoginDelegate.h"
#include "Src/UIWebView/BaseWebViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KVJSButtonsDTO;
class KVTopNavigationView;
class KVWebTrustLoginService;
class WebViewErrorView;
namespace platform::net {
class URL;
} // namespace platform::net
namespace platform::ui {
class BarButtonItem;
class Button;
} // namespace platform::ui

// The target address inside a passport login address ("service=", then "targetUrl=").
class KVWebViewUtil {
public:
    static std::string getTargetWithUrl(const std::string& url);
};

// The app's web page container: loads its start address, keeps the page address current, covers a
// load with the loading overlay (30 s at most), shows the not-available view when offline, refuses
// blank pages and the shopping app's scheme, signs the user in natively before passport login pages,
// runs the ticket trust login, shows the page title and reports page views, grows back and close
// buttons, registers the page's script-bridge handlers and passes payment and flow results back to
// the page by calling its script functions. Main thread only.
class KVWebViewController : public BaseWebViewController,
                            public RealNameDelegate,
                            public CompleteInfoDelegate,
                            public TrustLoginDelegate,
                            public AddBankCardDelegate,
                            public VAZUdoVADDelegate {
public:
    // A page on the address (blanks and line ends trimmed from both ends).
    static std::shared_ptr<KVWebViewController> initWithUrl(const std::string& url);
    // A page without an address.
    static std::shared_ptr<KVWebViewController> create();
    ~KVWebViewController() override;

    std::shared_ptr<KVWebViewController> sharedWebPage()
    {
        return std::static_pointer_cast<KVWebViewController>(sharedController());
    }

    const std::string& webUrlStr() const { return webUrlStr_; }
    void setWebUrlStr(std::string url) { webUrlStr_ = std::move(url); }
    const std::string& lastTitle() const { return lastTitle_; }
    void setLastTitle(std::string title) { lastTitle_ = std::move(title); }
    bool isNavigationBarHidden() const { return isNavigationBarHidden_; }
    void setIsNavigationBarHidden(bool hidden) { isNavigationBarHidden_ = hidden; }
    bool isNeedCloseBtn() const { return isNeedCloseBtn_; }
    void setIsNeedCloseBtn(bool need) { isNeedCloseBtn_ = need; }
    bool isReloadWeb() const { return isReloadWeb_; }
    void setIsReloadWeb(bool reload) { isReloadWeb_ = reload; }
    bool isLoadFinished() const { return isLoadFinished_; }
    void setIsLoadFinished(bool finished) { isLoadFinished_ = finished; }
    const std::string& callBackStr() const { return callBackStr_; }
    const std::shared_ptr<KVTopNavigationView>& moreView() const { return moreView_; }
    double topOffset() const { return topOffset_; }

    virtual void setupWebView();
    virtual void loadWeb();
    const std::shared_ptr<WebViewErrorView>& webErrorView();
    void tapErrorView();
    void networkAnomalyNotificationObserver();
    void reachabilityChanged();

    void webViewDisplayImageGifOverFlowView();
    void webViewRemoveImageGifOverFlowView();
    // The page's own remove at its time-out: every loading indicator of the page and its timer.
    void removeImageGifOverFlowViewEverywhere();

    // Template overrides.
    bool shouldStartDecidePolicy(const platform::net::URLRequest& request) override;
    void finishLoadOrNavigation(const platform::net::URLRequest& request) override;
    void failLoadOrNavigation(
        const platform::net::URLRequest& request, const platform::net::URLError& error) override;

    // Filters: YES takes the request away from the web view.
    bool filterBlankRequest(const platform::net::URLRequest& request);
    bool filterLoginRequest(const platform::net::URLRequest& request);
    bool filterThirdAppRequest(const platform::net::URLRequest& request);
    bool needLoginPassportWithRequest(const platform::net::URLRequest& request);

    virtual void requestAutoLogin(const std::string& url);
    virtual void requestTrustLogin(const std::string& url);
    void beginTrustLogin(const std::string& url, bool isAgain);
    const std::shared_ptr<KVWebTrustLoginService>& webTrustLoginService();

    void setupNavigationTitle(const std::string& url);
    const std::shared_ptr<platform::ui::BarButtonItem>& backButtonItem();
    const std::shared_ptr<platform::ui::BarButtonItem>& closeButtonItem();
    void backNavItemTapped() override;
    virtual void closeWebView();

    // Results of what the page started: the payments its payment handlers started report here as
    // the payment component's caller.
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;
    void realNameFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;
    void completeInfoFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;
    void addBankCardFinishedByNavigationController(KVProtocolNavigationController& navigationController,
        bool result, const platform::Value& data) override;
    void trustLoginFinishedByNavigationController(
        KVProtocolNavigationController& navigationController, bool result) override;

    // Calls the page's script function `name` with one text argument (escaped as a string literal).
    void callPageFunction(const std::string& name, const std::string& argument);
    // Evaluates a script in the page, with no answer wanted.
    void evaluatePageScript(const std::string& script);

    // The script bridge (handlers, buttons, menu, units).
    void jsBridgeEngineStart();
    void updateTitle();
    void showRightButtonMenu();
    void addNavRightButton(const platform::Value& dictionary);
    void rightBtnDeal(const platform::Value& array);
    void rightBtnMenuDeal(const platform::Value& array);
    void setButtonItem(const std::vector<std::shared_ptr<KVJSButtonsDTO>>& items,
        std::function<void(const std::string& callBack)> block);
    void showRightBarButtonItem();
    void hideRightBarButtonItem();
    void moreBarBtnClick();
    void navBtnTapped();
    virtual void openUnit(const std::string& unitName, const std::string& dataString);
    virtual void pushViewControllerNextUrl(const std::string& nextUrl);
    void callCloudOpenAccountServiceWithSecName(const std::string& secNameEn);
    void webViewCallshare(const platform::Value& dictionary);
    void callRealName();
    // Whether the document that sent a bridge message may use the sensitive handlers: its committed
    // address is HTTPS on an allow-listed host. The sender is asked, never the address being loaded.
    static bool pageHostIsTrusted(const platform::net::URL& senderDocument);
    // The device record of "getDeviceInfo" as JSON text and the licence of "getIMEIByEncrypt".
    static std::string deviceInfoJSON();
    static std::string encryptedDeviceLicence();
    // initWithUrl's set-up, for subclasses made with their own factory.
    void configureWithUrl(const std::string& url);

protected:
    KVWebViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    // The lottery page's hook after its own login; does nothing here.
    virtual void changeLocationURL(const std::string& url) { (void)url; }

    void popAfterCancelledLogin();
    void pushNamedPage(const std::string& className);
    // The fund's entries: its home and a transfer-in of the page's product ("ShuoYue", the fund-backed
    // loan, goes through the app's routes).
    void fundDetail();
    void chengYuanTransferInto(const std::string& dataString);

private:
    void registerPageHandlers();
    void makeRightButton(const std::string& param, const std::string& title);

    std::string webUrlStr_;
    std::string lastTitle_;
    bool isNavigationBarHidden_ = false;
    bool isNeedCloseBtn_ = false;
    bool isReloadWeb_ = false;
    bool isLoadFinished_ = false;
    bool hasCloseItem_ = false;
    double topOffset_ = 64;
    std::string callBackStr_;
    std::shared_ptr<KVTopNavigationView> moreView_;
    std::shared_ptr<platform::ui::BarButtonItem> backButtonItem_;
    std::shared_ptr<platform::ui::BarButtonItem> closeButtonItem_;
    std::shared_ptr<WebViewErrorView> webErrorView_;
    std::shared_ptr<KVWebTrustLoginService> webTrustLoginService_;
    std::string deviceKind_;
    bool observesReachability_ = false;
};
