/*
 * Shows the red-packet agreement in a web view that fills the page below the navigation bar. The
 * address is built from the static base URL, and the guard made from that same address then
 * decides which loads may start. The page also reports its appearing and disappearing to the data
 * collection.
 */
#include "KVRedPaper/Controller/KVRedPaperProtocolViewViewController.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/WebView/WebView.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

using platform::gfx::Rect;

namespace {

// Keeps the page on the static host over https: the agreement has no business elsewhere.
class ProtocolHostGuard : public platform::ui::WebViewDelegate {
public:
    ProtocolHostGuard(std::string host, std::optional<int> port)
        : host_(std::move(host))
        , port_(port)
    {
    }
    bool shouldStartLoadWithRequest(
        platform::ui::WebView&, const platform::net::URLRequest& request, NavigationType) override
    {
        const auto& url = request.url();
        // All three must match. Ports are compared as optionals, so an absent port equals only an
        // absent one.
        return url.scheme() == "https" && url.host() == host_ && url.port() == port_;
    }

private:
    std::string host_;
    std::optional<int> port_;
};

} // namespace

std::shared_ptr<KVRedPaperProtocolViewViewController> KVRedPaperProtocolViewViewController::create()
{
    return std::shared_ptr<KVRedPaperProtocolViewViewController>(new KVRedPaperProtocolViewViewController());
}

std::string KVRedPaperProtocolViewViewController::documentURL()
{
    std::string base = KVNetworkSettings::addresses().staticBaseURL;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + kDocumentPath;
}

void KVRedPaperProtocolViewViewController::viewDidLoad()
{
    setTitle(kTitle);
    CommonViewController::viewDidLoad();
    if (auto navigation = navigationController()) {
        auto& bar = navigation->navigationBar();
        bar->setBackgroundImage(imageWithColor(redPaperColor("F15641"), { 4, 4 }));
        bar->setTranslucent(false);
    }
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    // The bar is opaque, so the content starts beneath it and the height is cut by that much.
    webView_ = platform::ui::WebView::create(Rect(0, 0, screen.width, screen.height - kRedPaperContentTop));
    view()->addSubview(webView_);
    const auto url = platform::net::URL::parse(documentURL());
    // Without a valid https address the page keeps its title and an empty web view.
    if (!url || url->scheme() != "https")
        return;
    // Set before the load, so that the first request passes through the guard too.
    guard_ = std::make_shared<ProtocolHostGuard>(url->host(), url->port());
    webView_->setDelegate(guard_);
    webView_->loadRequest(platform::net::URLRequest(*url));
}

void KVRedPaperProtocolViewViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    VQXIOSKVDataCollection::PagesInCollection(kPageName);
}

// Closes the visit opened in viewDidAppear(); both must use the same page name to pair up.
void KVRedPaperProtocolViewViewController::viewDidDisappear(bool animated)
{
    CommonViewController::viewDidDisappear(animated);
    VQXIOSKVDataCollection::PagesOutCollection(kPageName);
}
