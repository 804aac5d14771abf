/*
 * Runs the launch page from its first picture to its removal from the window. showOnWindow puts
 * the view up and starts a one-second fallback; an advert accepted through setLaunchAdImageUrl
 * sets isSucess_, which disarms that fallback and leaves the timing to the image load. When the
 * load ends, the skip button appears and a two-second dismissal starts. Timeout, skip and an
 * accepted tap all end in dimissAnimate, where gone_ lets only the first one through.
 */
#include "Src/HomePage/Controller/LaunchAdViewController.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/Window.h"
#include "Src/Application/Routes/ZtRouteParameters.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

namespace ui = platform::ui;
namespace gfx = platform::gfx;

namespace {
// The match is exact: "null" and "(null)" count as no link, while "NULL" would count as one.
bool launchAdNullLike(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)";
}
} // namespace

std::shared_ptr<LaunchAdViewController> LaunchAdViewController::create()
{
    return std::shared_ptr<LaunchAdViewController>(new LaunchAdViewController());
}

LaunchAdViewController::LaunchAdViewController()
{
    const gfx::Size mode = ui::Screen::mainScreen().currentModeSize();
    imageName_ = launchImageNameForMode(mode.width, mode.height);
}

std::shared_ptr<LaunchAdViewController> LaunchAdViewController::self()
{
    return std::static_pointer_cast<LaunchAdViewController>(sharedController());
}

std::string LaunchAdViewController::launchImageNameForMode(double width, double height)
{
    // Both sides must match in pixels, width first: 750 x 1334 gives "LaunchImage-800-667h", while
    // 1334 x 750 or an unlisted size falls through to "LaunchImage-700".
    if (width == 640 && height == 1136)
        return "LaunchImage-700-568h";
    if (width == 750 && height == 1334)
        return "LaunchImage-800-667h";
    if (width == 1242 && height == 2208)
        return "LaunchImage-800-Portrait-736h";
    return "LaunchImage-700";
}

void LaunchAdViewController::viewDidLoad()
{
    // These resets run when the view loads, so showOnWindow belongs before setLaunchAdImageUrl. A
    // success recorded earlier would be wiped here, and the fallback would then dismiss an
    // accepted advert.
    isSucess_ = false;
    isClick_ = false;
    view()->setBackgroundColor(gfx::Color::whiteColor());
}

const std::shared_ptr<EGOImageView>& LaunchAdViewController::adImageView()
{
    if (!adImageView_) {
        adImageView_ = EGOImageView::create(ui::Screen::mainScreen().bounds());
        adImageView_->setContentMode(ui::ContentMode::ScaleAspectFill);
        adImageView_->setClipsToBounds(true);
        adImageView_->setImage(gfx::Image::imageNamed(imageName_));
        adImageView_->setUserInteractionEnabled(true);
        adImageView_->setAccessibilityIdentifier("launchAd.image");
        std::weak_ptr<LaunchAdViewController> weak = self();
        adImageView_->addGestureRecognizer(ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer&) {
            if (auto page = weak.lock())
                page->clickAction();
        }));
    }
    return adImageView_;
}

const std::shared_ptr<ui::Button>& LaunchAdViewController::skipButton()
{
    if (!skipButton_) {
        const double width = view()->bounds().size.width;
        // Keeps 10 points free at the right edge: in a view 375 wide, x is 375 - 45 - 10 = 320 and
        // the button ends at 365. The width is read once, when the button is first asked for.
        skipButton_ = ui::Button::create({ width - 45 - 10, 25, 45, 25 });
        skipButton_->setBackgroundColor(gfx::Color::colorWithWhite(0, 0.7));
        skipButton_->setTitle("跳过");
        skipButton_->setTitleColor(gfx::Color::whiteColor());
        skipButton_->titleLabel()->setFont(gfx::Font::systemFontOfSize(14));
        skipButton_->layer().setCornerRadius(4);
        skipButton_->setClipsToBounds(true);
        std::weak_ptr<LaunchAdViewController> weak = self();
        skipButton_->addAction(
            [weak](ui::Control&) {
                if (auto page = weak.lock())
                    page->skipAction();
            },
            ui::ControlEventTouchUpInside);
    }
    return skipButton_;
}

void LaunchAdViewController::showOnWindow(const std::shared_ptr<ui::Window>& window)
{
    if (!window)
        return;
    view()->setFrame(ui::Screen::mainScreen().bounds());
    view()->addSubview(adImageView());
    window->addSubview(view());
    window->bringSubviewToFront(view());
    // Added to a window rather than presented: this is the page's appearance.
    VQXIOSKVDataCollection::PagesInCollection(kPageName);
    std::weak_ptr<LaunchAdViewController> weak = self();
    platform::RunLoop::main().addTimer(1.0, false, [weak] {
        if (auto page = weak.lock())
            page->dimissAction();
    });
}

void LaunchAdViewController::dimissAction()
{
    // The fallback timer is not cancelled when an advert is accepted; it still fires and finds
    // isSucess_ set.
    if (!isSucess_)
        dismissAd();
}

void LaunchAdViewController::setLaunchAdImageUrl(const std::string& imageUrl, const std::string& linkUrl)
{
    // A reply after the fallback's fade finds the page gone.
    if (gone_)
        return;
    // An empty address means there is no advert, so the page fades at once instead of waiting out
    // the fallback.
    if (imageUrl.empty()) {
        dismissAd();
        return;
    }
    isSucess_ = true;
    imageUrl_ = imageUrl;
    // A link that counts as missing leaves imgLinkUrl_ alone. While that is empty, clickAction
    // ignores taps and the page stays until its timer or the skip button.
    if (!launchAdNullLike(linkUrl))
        imgLinkUrl_ = linkUrl;
    // Set before the address is handed over, as is the delegate: loadingEnded ignores calls while
    // loading_ is false, so an image delivered during setImageURL would otherwise never start the
    // dismissal.
    loading_ = true;
    adImageView()->setPlaceholderImage(gfx::Image::imageNamed(imageName_));
    adImageView()->setDelegate(std::static_pointer_cast<EGOImageViewDelegate>(self()));
    adImageView()->setImageURL(imageUrl);
}

void LaunchAdViewController::imageViewLoadedImage(EGOImageView&)
{
    loadingEnded();
}

void LaunchAdViewController::imageViewFailedToLoadImage(EGOImageView&, const std::string&)
{
    // A failed load must also lead to the dismissal, because the accepted advert has already
    // disarmed the one-second fallback and the page would otherwise wait for a tap.
    loadingEnded();
}

void LaunchAdViewController::loadingEnded()
{
    if (!loading_ || gone_)
        return;
    loading_ = false;
    view()->addSubview(skipButton());
    scheduleDismiss(2.0);
}

void LaunchAdViewController::scheduleDismiss(double seconds)
{
    // The timer acts only if its number is still current. The first schedule takes 1; if dismissAd
    // then raises the counter to 2, the timer finds 2 instead of 1 and does nothing.
    const unsigned long generation = ++dismissGeneration_;
    std::weak_ptr<LaunchAdViewController> weak = self();
    platform::RunLoop::main().addTimer(seconds, false, [weak, generation] {
        auto page = weak.lock();
        if (page && page->dismissGeneration_ == generation)
            page->dismissAd();
    });
}

void LaunchAdViewController::dismissAd()
{
    ++dismissGeneration_; // pending delayed dismissals of this page are cancelled
    dimissAnimate();
}

void LaunchAdViewController::skipAction()
{
    VQXIOSKVDataCollection::CustomEventCollection(
        "click", platform::Value::array({ "clickno" }), platform::Value::array({ "900001" }));
    // Leaves the pending timer running; when it fires, gone_ turns its dismissal into a no-op.
    dimissAnimate();
}

void LaunchAdViewController::clickAction()
{
    if (gone_ || launchAdNullLike(imgLinkUrl_) || isClick_)
        return;
    isClick_ = true;
    const std::string link = imgLinkUrl_;
    auto home = homePage_.lock();
    if (!appScheme_.empty() && link.rfind(appScheme_, 0) == 0) {
        const std::size_t restStart = appScheme_.size() + 4;
        const std::string rest = link.size() > restStart ? link.substr(restStart) : std::string();
        if (rest.rfind("key=", 0) == 0 && home) {
            ZtRouteParameters parameters;
            parameters.setController("sourceViewController", home);
            ZtRoutes::routeURL(platform::net::URL::parse(appScheme_ + "://" + rest.substr(4)), parameters);
        }
    } else if (link.rfind("https://", 0) == 0 || link.rfind("http://", 0) == 0) {
        // Only web addresses open in the web container.
        if (home && home->navigationController())
            home->navigationController()->pushViewController(KVWebViewController::initWithUrl(link), true);
    }
    dimissAnimate();
}

void LaunchAdViewController::dimissAnimate()
{
    if (gone_)
        return;
    gone_ = true;
    // Also stops a fallback still to come, so a true isSucess_ on a page that is gone does not
    // prove an advert was accepted.
    isSucess_ = true;
    imgLinkUrl_.clear();
    view()->setUserInteractionEnabled(false);
    std::weak_ptr<LaunchAdViewController> weak = self();
    auto keep = self();
    ui::View::animateWithDuration(
        0.5, [keep] { keep->view()->setAlpha(0); },
        [weak](bool) {
            auto page = weak.lock();
            if (!page)
                return;
            page->view()->removeFromSuperview();
            page->removed_ = true;
            VQXIOSKVDataCollection::PagesOutCollection(kPageName);
            // The block is moved out before it runs, so it cannot run twice and may itself set a
            // new one. A moved-from std::function has an unspecified value, hence the explicit
            // reset.
            if (auto block = std::move(page->goneBlock_)) {
                page->goneBlock_ = nullptr;
                block();
            }
        });
}
