/*
 * Asks the back end for an offer picture and a rules link, then builds one of two layouts: the
 * scrolling picture with its claim and rule buttons, or the coming-soon view. The picture is
 * fetched only after its layout exists, since the finished download is drawn into that layout's
 * image view. A claim goes straight to the service for a signed-in user and through the login
 * otherwise. The asynchronous handlers hold the page weakly, so a reply that comes after it has
 * gone is dropped. The click recorder and the picture limit are shared by all pages of this class.
 */
#include "Src/Coupon/Controller/KVNewUserAreaViewController.h"

#include "KVCommonLibs/KVCommon/Protocols/KVLoginProtocol.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Injection/Injector.h"
#include "Platform/Net/URL.h"
#include "Platform/Net/URLRequest.h"
#include "Platform/Net/HTTPURLResponse.h"
#include "Platform/Net/URLSession.h"
#include "Platform/Net/URLSessionConfiguration.h"
#include "Platform/Net/URLSessionTask.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Window.h"
#include "Src/Coupon/Model/CouponLinkPolicy.h"
#include "Src/Coupon/Model/KVNewUserAreaService.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>
#include <atomic>
#include <mutex>

using namespace platform;

namespace {

// Kept inside a function so that it is constructed on first use, whatever the order of static
// initialisation. It starts empty, which getAction() takes as nobody listening.
KVNewUserAreaViewController::EventRecorder& nuaRecorder()
{
    static KVNewUserAreaViewController::EventRecorder recorder;
    return recorder;
}

// Atomic so that a limit can be set on one thread while a picture's reply is checked on another. 0
// stands for no limit set.
std::atomic<std::int64_t>& nuaByteLimit()
{
    static std::atomic<std::int64_t> limit { 0 };
    return limit;
}

// One session for the offer pictures: its own time-out and a cap on what a reply may bring.
const std::shared_ptr<net::URLSession>& nuaPictureSession()
{
    // Built once and shared by every page. The session's cap is the fixed kPictureByteLimit; a
    // smaller limit set later takes effect only in the size check of getImageByUrl().
    static std::shared_ptr<net::URLSession> session = [] {
        auto configuration = net::URLSessionConfiguration::defaultSessionConfiguration();
        configuration.setTimeoutIntervalForRequest(KVNewUserAreaViewController::kPictureTimeout);
        configuration.setMaximumResponseBodyBytes(KVNewUserAreaViewController::kPictureByteLimit);
        return net::URLSession::create(configuration);
    }();
    return session;
}

} // namespace

void KVNewUserAreaViewController::registerClass()
{
    // create() comes through here each time, so the flag is what makes repeated calls and an
    // earlier call at launch harmless.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<KVNewUserAreaViewController>(
            kClassName, "CommonViewController", [] { return KVNewUserAreaViewController::create(); });
    });
}

std::shared_ptr<KVNewUserAreaViewController> KVNewUserAreaViewController::create()
{
    registerClass();
    return std::shared_ptr<KVNewUserAreaViewController>(new KVNewUserAreaViewController());
}

void KVNewUserAreaViewController::setEventRecorder(EventRecorder recorder)
{
    nuaRecorder() = std::move(recorder);
}

std::int64_t KVNewUserAreaViewController::pictureByteLimit()
{
    // Read once, so that the value tested is the value returned. The setting can only lower the
    // cap: 1000 gives 1000, while 0, a negative number or anything from 4194304 upwards gives
    // 4194304.
    const std::int64_t set = nuaByteLimit().load();
    return set > 0 && set < kPictureByteLimit ? set : kPictureByteLimit;
}

void KVNewUserAreaViewController::setPictureByteLimit(std::int64_t bytes)
{
    nuaByteLimit() = bytes;
}

KVNewUserAreaViewController::KVNewUserAreaViewController()
{
    setTitle("新人福利");
}

bool KVNewUserAreaViewController::isUsableLink(const std::optional<std::string>& link)
{
    // The two literals are textual forms of a missing value and count as no link. The host and
    // scheme rules are left to the policy, which is asked only once there is text to check.
    if (!link || link->empty() || *link == "null" || *link == "(null)")
        return false;
    return CouponLinkPolicy::isAllowed(*link);
}

void KVNewUserAreaViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setPageTitle(kPageName);
    ruleUrl_.reset();
    view()->setBackgroundColor(gfx::Color::fromHex(0xF2F2F2));
    getBgImageRequest();
}

void KVNewUserAreaViewController::getBgImageRequest()
{
    // Stays up until one of the two handlers below takes it down, so each path with a living page
    // has to remove it.
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVNewUserAreaViewController> weak
        = std::static_pointer_cast<KVNewUserAreaViewController>(sharedController());
    KVNewUserAreaService::sendGetCouponsListRequsetWithSuccess(
        [weak](const std::optional<std::string>& picture, const std::optional<std::string>& rules) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            // Stored as it came, even when the picture turns out unusable; ruleAction() checks it
            // at the moment of the tap.
            page->ruleUrl_ = rules;
            if (!isUsableLink(picture)) {
                page->creatDefaultView();
                return;
            }
            // The order matters: updateView() ignores a picture while there is no image view. If
            // the download then fails, the page keeps this layout with an empty picture area and a
            // working claim button.
            page->creatView();
            page->getImageByUrl(*picture);
        },
        [weak](const std::optional<std::string>&, const std::string&) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            page->creatDefaultView();
        });
}

double KVNewUserAreaViewController::barBottom()
{
    // The views come after the reply, when the page may already sit under the navigation bar rather
    // than behind it: the offset is what of the bar still covers the page.
    auto root = view();
    const auto window = root->window();
    const double top
        = window ? root->convertRectToView(root->bounds(), window.get()).origin.y : root->frame().origin.y;
    // 64 is the height of the status and navigation bars together. A page starting at the window's
    // top gets 64, one starting at 20 gets 44, and one starting at 64 or lower gets 0. Without a
    // window the view's own frame stands in for its position.
    return std::max(0.0, 64 - top);
}

void KVNewUserAreaViewController::creatView()
{
    const auto bounds = view()->bounds();
    const double width = bounds.size.width;
    const double height = bounds.size.height;
    const double top = barBottom();
    // Reaches down to the page's bottom edge, so the picture passes behind the translucent bar,
    // which is added afterwards in order to lie on top.
    myScrollView_ = ui::ScrollView::create({ { 0, top }, { width, height - top } });
    myScrollView_->setScrollEnabled(true);
    myScrollView_->setShowsVerticalScrollIndicator(false);
    myScrollView_->setAccessibilityIdentifier("newUserArea.scroll");
    bgImageView_ = ui::ImageView::create(myScrollView_->bounds());
    bgImageView_->setBackgroundColor(gfx::Color::clearColor());
    myScrollView_->addSubview(bgImageView_);
    view()->addSubview(myScrollView_);

    auto bar = ui::View::create({ { 0, height - 60 }, { width, 60 } });
    bar->setBackgroundColor(gfx::Color(1, 1, 1, 0.9));
    view()->addSubview(bar);
    std::weak_ptr<KVNewUserAreaViewController> weak
        = std::static_pointer_cast<KVNewUserAreaViewController>(sharedController());
    // Placed in the bar's coordinates: (60 - 41) / 2 leaves 9.5 points above and below.
    getCouponsBtn_ = ui::Button::create({ { 14, (60 - 41) / 2.0 }, { width - 28, 41 } });
    getCouponsBtn_->setBackgroundColor(gfx::Color::colorWithRed(255 / 255.0, 53 / 255.0, 53 / 255.0));
    getCouponsBtn_->setTitle(std::string("一键领取"));
    getCouponsBtn_->setTitleColor(gfx::Color::whiteColor());
    getCouponsBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(17));
    getCouponsBtn_->layer().setCornerRadius(4);
    getCouponsBtn_->layer().setMasksToBounds(true);
    getCouponsBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->getAction();
        },
        ui::ControlEventTouchUpInside);
    bar->addSubview(getCouponsBtn_);

    // Leaves 36 points to the right edge, x = 304 on a 375-point page. Added after the scroll view
    // so that the picture cannot cover it.
    ruleBtn_ = ui::Button::create({ { width - 35 - 36, top }, { 35, 56 } });
    ruleBtn_->setImage(gfx::Image::imageNamed("newuserarea_rule"));
    ruleBtn_->setAccessibilityIdentifier("newUserArea.rule");
    ruleBtn_->addAction(
        [weak](ui::Control&) {
            if (auto page = weak.lock())
                page->ruleAction();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(ruleBtn_);
}

void KVNewUserAreaViewController::creatDefaultView()
{
    const auto bounds = view()->bounds();
    const double width = bounds.size.width;
    // A non-null defaultView_ is also what showsComingSoon() reports.
    defaultView_ = ui::ImageView::create(gfx::Image::imageNamed("newUserArea_default"));
    // Centred in the page's height under the bar, wherever the page itself begins.
    const double hidden = 64 - barBottom();
    const double fullHeight = bounds.size.height + hidden;
    // The picture keeps its place in the window wherever the page starts. A 667-point page at the
    // window's top has hidden = 0 and y = 240; a 603-point page starting at 64 has hidden = 64,
    // the same full height of 667 and y = 176, which is again 240 from the window's top.
    defaultView_->setFrame({ { (width - 123) / 2, (fullHeight - 64 - 123) / 2 - hidden }, { 123, 123 } });
    defaultView_->setBackgroundColor(gfx::Color::clearColor());
    view()->addSubview(defaultView_);
    auto label = ui::Label::create({ { 0, defaultView_->frame().origin.y + 123 + 18 }, { width, 20 } });
    label->setText(kComingSoon);
    label->setTextColor(gfx::Color::fromHex(0x353D44));
    label->setFont(gfx::Font::systemFontOfSize(16));
    label->setTextAlignment(gfx::TextAlignment::Center);
    view()->addSubview(label);
}

void KVNewUserAreaViewController::getImageByUrl(const std::string& url)
{
    // An address that cannot be parsed ends the load quietly, and the layout stays up without its
    // picture.
    auto address = net::URL::parse(url);
    if (!address)
        return;
    net::URLRequest request(*address);
    request.setTimeoutInterval(kPictureTimeout);
    std::weak_ptr<KVNewUserAreaViewController> weak
        = std::static_pointer_cast<KVNewUserAreaViewController>(sharedController());
    auto task = nuaPictureSession()->dataTask(request,
        [weak](const Data& data, const std::shared_ptr<const net::URLResponse>& response,
            const net::URLError* error) {
            // The cast gives null for a reply that is not HTTP. Such a reply has no status to test
            // and is judged by the error, emptiness and size alone. A body of exactly the limit is
            // accepted.
            auto http = std::dynamic_pointer_cast<const net::HTTPURLResponse>(response);
            if (error || (http && http->statusCode() != 200) || data.empty()
                || static_cast<std::int64_t>(data.size()) > pictureByteLimit())
                return;
            // The picture is decoded away from the main thread and shown on it.
            DispatchQueue::global().async([weak, data] {
                // Null when the bytes are not a picture that can be decoded.
                auto picture = gfx::Image::imageWithData(data);
                if (!picture)
                    return;
                // The worker only passes the weak pointer on and never locks it, so the last
                // reference to the page cannot be dropped, and its views destroyed, off the main
                // thread.
                RunLoop::main().post([weak, picture] {
                    if (auto page = weak.lock())
                        page->updateView(picture);
                });
            });
        });
    task->resume();
}

void KVNewUserAreaViewController::updateView(const std::shared_ptr<gfx::Image>& picture)
{
    // This method is public and may be called before the layout exists. The width test also
    // protects the division below.
    if (!bgImageView_ || !picture || picture->size().width <= 0)
        return;
    bgImageView_->setImage(picture);
    const double width = bgImageView_->frame().size.width;
    // Fits the picture to the view's width and keeps its proportions: 750 by 1500 in a 375-point
    // view becomes 750 points high.
    const double height = width / picture->size().width * picture->size().height;
    auto frame = bgImageView_->frame();
    frame.size.height = height;
    bgImageView_->setFrame(frame);
    // A picture that fits leaves the content size alone, so there is nothing to scroll.
    if (height > myScrollView_->frame().size.height)
        myScrollView_->setContentSize({ myScrollView_->frame().size.width, height });
}

void KVNewUserAreaViewController::getAction()
{
    // Keys and values are parallel arrays matched by position. The click is reported before the
    // login check, so a tap counts even if the user never signs in.
    const Value keys = Value::array({ Value("clickno") });
    const Value values = Value::array({ Value(kClaimClick) });
    VQXIOSKVDataCollection::CustomEventCollection("click", keys, values);
    if (nuaRecorder())
        nuaRecorder()("click", keys, values);
    if (UserCenter::defaultCenter().isLogined()) {
        putCouponsRequest();
        return;
    }
    // Without a registered login provider the tap ends here, with the click already reported.
    auto login = Injector::defaultInjector().getObject<KVLoginProtocol>();
    if (!login)
        return;
    std::weak_ptr<KVNewUserAreaViewController> weak
        = std::static_pointer_cast<KVNewUserAreaViewController>(sharedController());
    // The claim follows only a login that reports success and only if the page is still there;
    // otherwise the page stays as it was and the user can tap again.
    login->loginFromViewController(
        sharedController(),
        [weak](bool signedIn) {
            auto page = weak.lock();
            if (page && signedIn)
                page->putCouponsRequest();
        },
        [] {});
}

void KVNewUserAreaViewController::putCouponsRequest()
{
    // Covers the page for the length of the claim. Either outcome removes it and shows the message
    // handed over by the service in a sheet.
    displayImageGifOverFlowView(sharedController());
    std::weak_ptr<KVNewUserAreaViewController> weak
        = std::static_pointer_cast<KVNewUserAreaViewController>(sharedController());
    KVNewUserAreaService::sendPutCouponsListRequsetWithSuccess(
        [weak](const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            presentSheet(page, message);
            removeImageGifOverFlowView(page);
        },
        [weak](const std::optional<std::string>&, const std::string& message) {
            auto page = weak.lock();
            if (!page)
                return;
            removeImageGifOverFlowView(page);
            presentSheet(page, message);
        });
}

void KVNewUserAreaViewController::ruleAction()
{
    // The link came from the server and was stored unchecked, so it has to pass here before it is
    // dereferenced and opened. A page outside a navigation controller does nothing.
    if (!isUsableLink(ruleUrl_))
        return;
    if (auto navigation = navigationController())
        navigation->pushViewController(KVWebViewController::initWithUrl(*ruleUrl_), true);
}
