/*
 * Shows a payment code as a bar code and a QR code, renews it on one timer and asks on another
 * whether an order has been placed against it. updatePaymentCode chooses between a code made on
 * the device and one from the service, and both end in refreshCodeView. Replies to the order query
 * lead to the cashier, the coupon page or the lottery query, and from there to a result page or
 * back home. Timers, the payment service's delegate and the screen brightness follow the page's
 * appearance, so what startShowingCode begins viewWillDisappear has to end.
 */
#include "Src/KVQRCodeScan/Controller/PaymentCodeViewController.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Reachability/KVNetworkStatusManager.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Device/Screen.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/AttributedString.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Screen.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "Src/Global/GlobalDataCenter.h"
#include "Src/Global/Model/AppsSwitch.h"
#include "Src/Global/Model/QavSwitchDTO.h"
#include "Src/GesturePassword/Model/GesturePasswordDataSourceManager.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Controller/KVPaySuccessViewController.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"
#include "Src/KVQRCodeScan/Model/KVSetBrightNessOperationModel.h"
#include "Src/KVQRCodeScan/Model/OfflinePaymentCode.h"
#include "Src/KVQRCodeScan/View/ShowImageFullScreen.h"
#include "Src/TouchID/Model/KVTouchIDManager.h"
#include "Src/TouchID/Service/KVTouchIDService.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <algorithm>
#include <cctype>
#include <mutex>

using namespace platform;

namespace {

// The card sits under the navigation bar, which the page's full-screen view runs beneath.
constexpr double kCardTop = 77;

// Guards the home-return handler. Being a local static, it is built on first use, so a caller that
// runs during static initialisation still finds it ready.
std::mutex& pcvHomeReturnMutex()
{
    static std::mutex mutex;
    return mutex;
}

PaymentCodeViewController::HomeReturn& pcvHomeReturnHandler()
{
    static PaymentCodeViewController::HomeReturn handler;
    return handler;
}

// Set once at launch on the main thread, read there.
PaymentCodeViewController::PayTypesQuery& pcvPayTypesQuery()
{
    static PaymentCodeViewController::PayTypesQuery query;
    return query;
}

// Set once at launch on the main thread, read there.
PaymentCodeViewController::CouponWonPage& pcvCouponWonPage()
{
    static PaymentCodeViewController::CouponWonPage page;
    return page;
}

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string pcvLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

void PaymentCodeViewController::setHomeReturn(HomeReturn handler)
{
    std::lock_guard lock(pcvHomeReturnMutex());
    pcvHomeReturnHandler() = std::move(handler);
}

void PaymentCodeViewController::setPayTypesQuery(PayTypesQuery query)
{
    pcvPayTypesQuery() = std::move(query);
}

void PaymentCodeViewController::setCouponWonPage(CouponWonPage page)
{
    pcvCouponWonPage() = std::move(page);
}

// Copies the handler under the lock and calls it after the lock is released, so a handler that
// itself calls setHomeReturn does not block on the same mutex. Without a handler the call does
// nothing.
void PaymentCodeViewController::returnHome(int toWhere, const Value& object)
{
    HomeReturn handler;
    {
        std::lock_guard lock(pcvHomeReturnMutex());
        handler = pcvHomeReturnHandler();
    }
    if (handler)
        handler(toWhere, object);
}

std::shared_ptr<PaymentCodeViewController> PaymentCodeViewController::create()
{
    // The first page made also registers the class by name. The once flag keeps later calls,
    // including those the registry's own factory makes, from registering it again.
    static std::once_flag once;
    std::call_once(once, [] {
        KVPageClassRegistry::registerType<PaymentCodeViewController>(
            kClassName, "", [] { return PaymentCodeViewController::create(); });
    });
    return std::shared_ptr<PaymentCodeViewController>(new PaymentCodeViewController());
}

PaymentCodeViewController::PaymentCodeViewController()
{
    setTitle("付款码");
}

// The timers and the login observer capture the page weakly and would do nothing after its death,
// but the repeating timers would go on firing. The login observer is added in viewDidLoad and,
// unlike the screenshot one, is not removed when the page disappears.
PaymentCodeViewController::~PaymentCodeViewController()
{
    stopRefreshCodeTimer();
    stopQueryPayOrderTimer();
    NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<PaymentCodeViewController> PaymentCodeViewController::sharedCodePage()
{
    return std::static_pointer_cast<PaymentCodeViewController>(sharedController());
}

// Made on first use, because the delegate needs the page's shared pointer, which does not exist
// yet while the constructor runs.
QRCodeService& PaymentCodeViewController::qrCodeService()
{
    if (!qrCodeService_) {
        qrCodeService_ = QRCodeService::create();
        qrCodeService_->setDelegate(std::static_pointer_cast<QRCodeServiceDelegate>(sharedCodePage()));
    }
    return *qrCodeService_;
}

// Gives the width at which the bar image is generated, not the width of the view that shows it.
// Codes of 18 and 19 characters have fixed widths; other lengths fill the view in pixels, so a
// 166-point view at scale 3 gives 498.
double PaymentCodeViewController::barCodeWidth(const std::string& code, double viewWidth, double screenScale)
{
    if (code.size() == 18)
        return 288;
    if (code.size() == 19)
        return 332;
    return viewWidth * screenScale;
}

std::string PaymentCodeViewController::resultPageURL(const std::string& link, const std::string& orderId)
{
    // A link that already has a query is continued with an ampersand. For example, "page?a=1" with
    // order "77" becomes "page?a=1&channelCode=01&acqId=77&acqType=01", while plain "page" gets a
    // question mark first.
    const char* joint = link.find('?') == std::string::npos ? "?" : "&";
    return link + joint + "channelCode=01&acqId=" + orderId + "&acqType=01";
}

// Builds the whole page once but shows no code yet; that waits for startShowingCode. The card
// holds, from top to bottom, the bar code at 24, its digits at 90, the QR code at 122 and the
// refresh button at 296, which leaves 30 of its 350 points free below.
void PaymentCodeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle("付款码");
    setPageTitle("普路摩-首页-付款码");
    view()->setBackgroundColor(gfx::Color::clearColor());
    const double width = view()->bounds().size.width;
    const double height = view()->bounds().size.height;
    const double cardHeight = 350;
    const double qrSide = 154;

    displayCodeView_ = ui::View::create({ { 10, kCardTop }, { width - 20, cardHeight } });
    displayCodeView_->setBackgroundColor(gfx::Color::whiteColor());
    displayCodeView_->layer().setCornerRadius(4);
    displayCodeView_->setClipsToBounds(true);
    const double cardWidth = width - 20;
    // 166 points: the 332-pixel bar code of a 19-character code one to one on a 2x screen, so a
    // scanner sees even bars.
    const double barWidth = std::min(166.0, cardWidth - 40);
    // On a 375-point view the card is 355 wide, so the bar code keeps its 166 points and starts at
    // x 94.5. It shrinks only on cards narrower than 206.
    barCodeImageView_ = ui::ImageView::create({ { (cardWidth - barWidth) / 2, 24 }, { barWidth, 61 } });
    barCodeImageView_->setAccessibilityIdentifier("paymentcode.bar");
    displayCodeView_->addSubview(barCodeImageView_);
    barCodeLbl_ = ui::Label::create({ { 0, 90 }, { cardWidth, 20 } });
    barCodeLbl_->setTextAlignment(gfx::TextAlignment::Center);
    barCodeLbl_->setFont(gfx::Font::systemFontOfSize(15));
    barCodeLbl_->setTextColor(gfx::Color::fromHex(0x333333));
    barCodeLbl_->setAccessibilityIdentifier("paymentcode.digits");
    displayCodeView_->addSubview(barCodeLbl_);
    qrCodeImageView_ = ui::ImageView::create({ { (cardWidth - qrSide) / 2, 122 }, { qrSide, qrSide } });
    qrCodeImageView_->setAccessibilityIdentifier("paymentcode.qr");
    displayCodeView_->addSubview(qrCodeImageView_);
    refreshBtn_ = ui::Button::create({ { (cardWidth - 140) / 2, 122 + qrSide + 20 }, { 140, 24 } });
    refreshBtn_->setTitle(std::string(kRefreshTitle));
    refreshBtn_->setImage(gfx::Image::imageNamed(kRefreshImage));
    refreshBtn_->setTitleColor(gfx::Color::fromHex(0x999999));
    refreshBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(12));
    refreshBtn_->layer().setCornerRadius(10);
    refreshBtn_->setClipsToBounds(true);
    // This one weak pointer is copied into the actions below. The page owns the buttons, so a
    // strong capture would form a cycle and the destructor would not run.
    std::weak_ptr<PaymentCodeViewController> weak = sharedCodePage();
    refreshBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->codeRefreshAction();
        },
        ui::ControlEventTouchUpInside);
    displayCodeView_->addSubview(refreshBtn_);
    view()->addSubview(displayCodeView_);

    // Covers much the same area as the card; refreshCodeView and getPaymentCodeWithResult show one
    // of the two and hide the other. The max keeps the height from going negative on a very low
    // view.
    networkErrorView_ = ui::View::create({ { 10, 64 }, { width - 20, std::max(0.0, height - 150) } });
    networkErrorView_->setBackgroundColor(gfx::Color::whiteColor());
    networkErrorView_->layer().setCornerRadius(4);
    auto errorLabel = ui::Label::create({ { 0, 60 }, { width - 20, 20 } });
    errorLabel->setText("付款码获取失败");
    errorLabel->setTextAlignment(gfx::TextAlignment::Center);
    errorLabel->setTextColor(gfx::Color::fromHex(0x666666));
    networkErrorView_->addSubview(errorLabel);
    refreshNowBtn_ = ui::Button::create({ { (width - 20 - 120) / 2, 100 }, { 120, 34 } });
    refreshNowBtn_->setTitle(std::string("立即刷新"));
    refreshNowBtn_->setBackgroundColor(gfx::Color::fromHex(0x1F86ED));
    refreshNowBtn_->setTitleColor(gfx::Color::whiteColor());
    refreshNowBtn_->layer().setCornerRadius(8);
    refreshNowBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->refreshNowAction();
        },
        ui::ControlEventTouchUpInside);
    networkErrorView_->addSubview(refreshNowBtn_);
    view()->addSubview(networkErrorView_);

    introduceLbl_ = ui::Label::create({ { 10, kCardTop + cardHeight + 10 }, { width - 20, 20 } });
    introduceLbl_->setText("向商家出示付款码即可付款");
    introduceLbl_->setTextAlignment(gfx::TextAlignment::Center);
    introduceLbl_->setFont(gfx::Font::systemFontOfSize(13));
    introduceLbl_->setTextColor(gfx::Color::whiteColor());
    view()->addSubview(introduceLbl_);

    // The account is read once here and used again when the authorisation is deleted, so the entry
    // removed belongs to the account it was loaded for.
    currentUserAccountNO_ = Config::currentConfig().accountNo();
    const auto stored = PaymentCodeService::storedAuthorisation(currentUserAccountNO_);
    paymentAuthID_ = stored.value_or("");
    // The flag and the ID change together throughout: the flag is true exactly when the ID is not
    // empty, and createPaymentCode relies on that.
    isHaveAuthCode_ = !paymentAuthID_.empty();
    paymentCodeService_ = PaymentCodeService::create();
    // Both views stay hidden until the first code or the first failure decides which one the user
    // sees.
    networkErrorView_->setHidden(true);
    displayCodeView_->setHidden(true);

    // Taps on either code show it over the whole screen.
    auto catchTaps = [](const std::shared_ptr<ui::ImageView>& imageView, const char* identifier,
                         std::function<void()> action) {
        auto button = ui::Button::create({ { 0, 0 }, imageView->bounds().size });
        button->setBackgroundColor(gfx::Color::clearColor());
        button->setAccessibilityIdentifier(identifier);
        button->addAction(
            [action = std::move(action)](ui::Control&) { action(); }, ui::ControlEventTouchUpInside);
        // A subview receives touches only if its parent accepts them, and image views ignore them
        // by default, so without this the clear button on top would stay dead.
        imageView->setUserInteractionEnabled(true);
        imageView->addSubview(button);
    };
    catchTaps(barCodeImageView_, "paymentcode.bar.tap", [weak] {
        if (auto self = weak.lock())
            self->clickBarCodeView();
    });
    catchTaps(qrCodeImageView_, "paymentcode.qr.tap", [weak] {
        if (auto self = weak.lock())
            self->clickQRCodeView();
    });

    chanageBankBtn_ = ui::Button::create({ { 10, kCardTop + cardHeight + 34 }, { width - 20, 24 } });
    // The line's grey name and blue "| 更换" are drawn on a white pill: on the page's blue they would
    // not be read.
    chanageBankBtn_->setBackgroundColor(gfx::Color::whiteColor());
    chanageBankBtn_->layer().setCornerRadius(12);
    chanageBankBtn_->setClipsToBounds(true);
    chanageBankBtn_->setAccessibilityIdentifier("paymentcode.payMethod");
    chanageBankBtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->changeBankAction();
        },
        ui::ControlEventTouchUpInside);
    // Stays hidden until queryUserPayType has a name to put on it.
    chanageBankBtn_->setHidden(true);
    view()->addSubview(chanageBankBtn_);

    // An automatic sign-in after a session time-out gets a fresh code at once.
    NotificationCenter::defaultCenter().addObserver(std::static_pointer_cast<void>(sharedCodePage()),
        kLoginOKNotification, nullptr, [weak](const Notification& notification) {
            if (auto self = weak.lock())
                self->notiLoginSuccessed(notification.userInfo);
        });
}

void PaymentCodeViewController::notiLoginSuccessed(const Value& userInfo)
{
    const Value& type = userInfo["LoginSuccessType"];
    // The type may arrive as text or as a number, so "4" and 4 both give kind 4. Other kinds leave
    // the current code alone.
    const long kind = type.isString() ? Value(type.string()).integerValue() : type.integerValue();
    if (kind == 4)
        refreshNowAction();
}

void PaymentCodeViewController::clickBarCodeView()
{
    // The digits go along as the label shows them, already spaced for reading.
    ShowImageFullScreen::showBarImageFullScreen(barCodeImageView_->image(), barCodeLbl_->text());
}

void PaymentCodeViewController::clickQRCodeView()
{
    ShowImageFullScreen::showQRImageFullScreen(qrCodeImageView_->image());
}

// Turns a pay type into the text for the change button. Four codes have fixed names; the two card
// codes are put together from the reply, so bank "甲银行" with cardNoLater "1234" gives "甲银行储蓄卡1234"
// for a debit card. The result may be empty, which the caller takes as nothing to show.
std::string PaymentCodeViewController::getFirstPayTypeName(const Value& payType)
{
    static const std::pair<const char*, const char*> kNames[] = { { "QAV_BALANCE", "账户余额" },
        { "ZOZ_BALANCE", "澄苑" }, { "ZOZ_CREDITPAYMENT", "朔月" }, { "QAV_CREDITPAYMENT", "青禾" } };
    auto text = [&payType](const char* key) { return platform::stringOnly(payType, key); };
    const std::string code = text("rcrCode");
    for (const auto& [known, name] : kNames)
        if (code == known)
            return name;
    if (code == "DEBIT_QUICKPAYMENT")
        return text("bankName") + "储蓄卡" + text("cardNoLater");
    if (code == "CREDIT_QUICKPAYMENT")
        return text("bankName") + "信用卡" + text("cardNoLater");
    // A kind this version does not know by name shows the bank's own name, if any.
    return text("bankName");
}

// Runs at each appearance, so an order changed on the pay-method page shows after coming back. A
// failed or empty reply leaves the button as it was.
void PaymentCodeViewController::queryUserPayType()
{
    const PayTypesQuery& query = pcvPayTypesQuery();
    if (!query)
        return;
    std::weak_ptr<PaymentCodeViewController> weak = sharedCodePage();
    query(
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            const Value& data = reply["responseData"];
            const Value& types = data["sortpayTypes"];
            if (!types.isArray() || types.size() == 0)
                return;
            self->payTypeArr_ = types;
            self->sortIsAvailable_ = platform::stringOnly(data, "isAvailable");
            // The list comes sorted, and its first entry is the one named on the button.
            const std::string name = getFirstPayTypeName(types[0]);
            if (name.empty())
                return;
            self->displayChangeBankWithBankName(name);
            self->chanageBankBtn_->setHidden(false);
        },
        [](long, const std::string&) {});
}

void PaymentCodeViewController::displayChangeBankWithBankName(const std::string& name)
{
    gfx::AttributedString title;
    gfx::TextAttributes nameLook;
    nameLook.font = gfx::Font::systemFontOfSize(14);
    nameLook.foregroundColor = gfx::Color::colorWithRed(144 / 255.0, 144 / 255.0, 144 / 255.0);
    gfx::TextAttributes changeLook;
    changeLook.font = gfx::Font::systemFontOfSize(14);
    changeLook.foregroundColor = gfx::Color::colorWithRed(31 / 255.0, 134 / 255.0, 237 / 255.0);
    title.append(name + " ", nameLook);
    title.append("| 更换", changeLook);
    chanageBankBtn_->setAttributedTitle(title);
    // As wide as its text with a margin, centred under the card.
    auto frame = chanageBankBtn_->frame();
    const double full = view()->bounds().size.width - 20;
    // The 28 points are the margin, 14 on each side. On a 375-point view full is 355; a text 122
    // wide gives a pill of 150 starting at x 112.5. A long bank name is capped at the full width.
    const double wanted = std::min(full, gfx::TextLayout::boundingSize(title, { full, 0 }).width + 28);
    frame.origin.x = 10 + (full - wanted) / 2;
    frame.size.width = wanted;
    chanageBankBtn_->setFrame(frame);
}

void PaymentCodeViewController::changeBankAction()
{
    // The pay-method order page belongs to the payment settings and is opened by its class name; it
    // reads the pay types itself.
    auto page = KVPageClassRegistry::makePage(kSortBankPageClass);
    // When the page sits inside a container, the container's navigation controller is the one to
    // push on.
    auto navigation
        = parentViewController() ? parentViewController()->navigationController() : navigationController();
    if (page && navigation)
        navigation->pushViewController(page, true);
}

void PaymentCodeViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Set here and cleared in viewWillDisappear, so the service reports to the page only between
    // the two.
    paymentCodeService_->setDelegate(
        std::static_pointer_cast<PaymentCodeServiceServiceDelegate>(sharedCodePage()));
    std::weak_ptr<PaymentCodeViewController> weak = sharedCodePage();
    // Removing first keeps a single observer even if the page appears twice without disappearing
    // in between; two would call the screenshot handler twice.
    NotificationCenter::defaultCenter().removeObserver(this, kScreenshotNotification);
    NotificationCenter::defaultCenter().addObserver(std::static_pointer_cast<void>(sharedCodePage()),
        kScreenshotNotification, nullptr, [weak](const Notification&) {
            if (auto self = weak.lock())
                self->userDidTakeScreenshot();
        });
    // Has to be reset before a code is drawn, since refreshCodeView raises the brightness only
    // while this is false.
    isDismissCurrentView_ = false;
    queryUserPayType();
}

void PaymentCodeViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    startShowingCode();
}

// Starts the code, both timers and the brightness handling together. It may be called more than
// once: it does nothing while a code is already being shown, or while the view is not loaded, is
// hidden or is not visible.
void PaymentCodeViewController::startShowingCode()
{
    if (isShowingCode_ || !isViewLoaded() || view()->isHidden() || !isVisible())
        return;
    // The container's sign-in gate brings the user here signed in; without the token there is no code.
    if (!Config::currentConfig().hasAutoLoginToken())
        return;
    isShowingCode_ = true;
    // The present brightness has to be noted before updatePaymentCode, which may make a code on
    // the spot and raise the brightness at once. Noted later, the raised value would pass for the
    // user's own.
    KVSetBrightNessOperationModel::shareInstance().setCurrentBrightness(
        platform::device::Screen::brightness());
    // The repeating timer first fires after a full interval, so the first code is asked for
    // directly.
    updatePaymentCode();
    startRefreshCodeTimer();
    startQueryPayOrderTimer();
}

void PaymentCodeViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    NotificationCenter::defaultCenter().removeObserver(this, kScreenshotNotification);
    stopRefreshCodeTimer();
    stopQueryPayOrderTimer();
    // Tells late callbacks that the page is going: refreshCodeView then leaves the brightness
    // alone and didFailLoadSDKWithError does not restart the timers.
    isDismissCurrentView_ = true;
    // The brightness is lowered only if startShowingCode ran, since that is where the earlier
    // value was noted.
    if (isShowingCode_)
        KVSetBrightNessOperationModel::shareInstance().setLowBrightnessOperation();
    isShowingCode_ = false;
    paymentCodeService_->setDelegate({});
}

// Says whether the device may make codes itself, online as well as offline. The sign-in token is
// needed in both cases. With a network that is enough; without one the user must also have a
// gesture password or have Touch ID supported and switched on.
bool PaymentCodeViewController::cancreatePaymentCodeInOffline() const
{
    if (!Config::currentConfig().hasAutoLoginToken())
        return false;
    if (KVNetworkStatusManager::sharedInstance().isReachable())
        return true;
    const auto gesture = GesturePasswordDataSourceManager::sharedInstance().getGesturePassword();
    if (gesture && !gesture->empty())
        return true;
    return KVTouchIDService::isSupportTouchID() && KVTouchIDManager::sharedInstance().isOpenedTouchID() == 1;
}

// Renews the code, from the refresh timer, the refresh button or a fresh authorisation. With an
// authorisation and permission the code is made on the device; otherwise the service is asked and
// the reply arrives in getPaymentCodeWithResult. The button shows its refreshed look for two
// seconds either way.
void PaymentCodeViewController::updatePaymentCode()
{
    refreshBtn_->setTitle(std::string(kRefreshedTitle));
    refreshBtn_->setImage(gfx::Image::imageNamed(kRefreshedImage));
    std::weak_ptr<PaymentCodeViewController> weak = sharedCodePage();
    RunLoop::main().addTimer(2, false, [weak] {
        if (auto self = weak.lock()) {
            self->refreshBtn_->setTitle(std::string(kRefreshTitle));
            self->refreshBtn_->setImage(gfx::Image::imageNamed(kRefreshImage));
        }
    });
    if (isHaveAuthCode_ && cancreatePaymentCodeInOffline()) {
        // The disabled button doubles as a lock: a code was made here less than two seconds ago,
        // so a renewal from any caller is skipped and that code stays.
        if (!refreshBtn_->isEnabled())
            return;
        createPaymentCode();
        refreshBtn_->setEnabled(false);
        RunLoop::main().addTimer(2, false, [weak] {
            if (auto self = weak.lock())
                self->refreshBtn_->setEnabled(true);
        });
        return;
    }
    getPaymentCodeFromService();
}

// The code depends on the device's clock to the second and on the authorisation ID. On a nonzero
// return nothing is drawn and the previous code stays on show.
void PaymentCodeViewController::createPaymentCode()
{
    const std::string moment = DateFormatter::string(Date::now(), "yyyyMMddHHmmss");
    // Zeroed, with room for 23 characters and the terminator. An output of 18 characters becomes a
    // 19-character code with the leading 8, which barCodeWidth draws 332 wide.
    char output[24] = {};
    if (makeOfflinePaymentCode(moment.c_str(), paymentAuthID_.c_str(), output) == 0)
        refreshCodeView(std::string("8") + output);
}

// The common end for codes made here and codes from the service. Both images, the digits and any
// full-screen view are renewed from the same string, so they cannot disagree.
void PaymentCodeViewController::refreshCodeView(const std::string& code)
{
    currentCode_ = code;
    const auto qrSize = qrCodeImageView_->bounds().size;
    qrImage_ = BarCodeCreate::createQRCodeImageWithString(code, qrSize);
    qrCodeImageView_->setImage(qrImage_);
    qrCodeImageView_->setBackgroundColor(gfx::Color::clearColor());
    const auto barSize = barCodeImageView_->bounds().size;
    // The image is generated in pixels while the view is measured in points, hence the screen
    // scale.
    const double barWidth = barCodeWidth(code, barSize.width, ui::Screen::mainScreen().scale());
    barImage_ = BarCodeCreate::createBarCodeImageWithString(code, { barWidth, barSize.height });
    barCodeImageView_->setImage(barImage_);
    barCodeImageView_->setBackgroundColor(gfx::Color::clearColor());
    barCodeLbl_->setText(InsureValidate::addWhiteSpaceForBarCode(code));
    // A code on show over the whole screen follows the renewal.
    ShowImageFullScreen::refreshPaymentCodeInfo(barCodeLbl_->text(), barImage_, qrImage_);
    displayCodeView_->setHidden(false);
    networkErrorView_->setHidden(true);
    // A reply that arrives after the page has begun to leave must not raise the brightness that
    // viewWillDisappear has just lowered.
    if (!isDismissCurrentView_)
        KVSetBrightNessOperationModel::shareInstance().setHightBrightnessOperation();
}

void PaymentCodeViewController::startRefreshCodeTimer()
{
    // Stopping first means there is never a second timer, and calling this again restarts the
    // interval from now.
    stopRefreshCodeTimer();
    std::weak_ptr<PaymentCodeViewController> weak = sharedCodePage();
    refreshCodeTimer_ = RunLoop::main().addTimer(kRefreshInterval, true, [weak] {
        if (auto self = weak.lock())
            self->updatePaymentCode();
    });
}

void PaymentCodeViewController::stopRefreshCodeTimer()
{
    if (refreshCodeTimer_)
        RunLoop::main().cancelTimer(refreshCodeTimer_);
    // Zero stands for no timer, which makes a second stop harmless.
    refreshCodeTimer_ = 0;
}

// Polls for orders while the code is on show. queryNoPayOrderWithResult stops it before the
// cashier opens, and a cancelled or failed payment starts it again.
void PaymentCodeViewController::startQueryPayOrderTimer()
{
    stopQueryPayOrderTimer();
    std::weak_ptr<PaymentCodeViewController> weak = sharedCodePage();
    queryPayOrderTimer_ = RunLoop::main().addTimer(kQueryInterval, true, [weak] {
        if (auto self = weak.lock())
            self->queryNoPayOrderService();
    });
}

void PaymentCodeViewController::stopQueryPayOrderTimer()
{
    if (queryPayOrderTimer_)
        RunLoop::main().cancelTimer(queryPayOrderTimer_);
    queryPayOrderTimer_ = 0;
}

bool PaymentCodeViewController::isRefreshTimerRunning() const
{
    // A kept number alone is not enough; the run loop must still know the timer.
    return refreshCodeTimer_ && RunLoop::main().hasTimer(refreshCodeTimer_);
}

bool PaymentCodeViewController::isQueryTimerRunning() const
{
    return queryPayOrderTimer_ && RunLoop::main().hasTimer(queryPayOrderTimer_);
}

void PaymentCodeViewController::getPaymentCodeFromService()
{
    paymentCodeService_->getPaymentCodeFromService();
}

void PaymentCodeViewController::queryNoPayOrderService()
{
    paymentCodeService_->queryNoPayOrderService();
}

void PaymentCodeViewController::codeRefreshAction()
{
    updatePaymentCode();
    // Restarted so that the next automatic renewal comes a full interval after the press.
    startRefreshCodeTimer();
}

// Unlike codeRefreshAction, this goes straight to the service even when an authorisation is held.
// It serves the button of the error view and the automatic sign-in.
void PaymentCodeViewController::refreshNowAction()
{
    startRefreshCodeTimer();
    getPaymentCodeFromService();
}

void PaymentCodeViewController::showTip(const std::string& message)
{
    presentSheet(sharedController(), message);
}

void PaymentCodeViewController::showOnlineSerial(const Value& data)
{
    refreshCodeView("8" + platform::withoutNullWord(platform::textOrNumber(data, "paySerailNo")));
}

// Takes the service's reply to a code request. A failure swaps the card for the error view, whose
// button asks again. A success either brings an authorisation, from which the device makes the
// code, or shows the serial number in the reply.
void PaymentCodeViewController::getPaymentCodeWithResult(
    bool result, const Value& data, const std::optional<std::string>& errorMsg)
{
    if (!result) {
        showTip(errorMsg.value_or(""));
        networkErrorView_->setHidden(false);
        displayCodeView_->setHidden(true);
        return;
    }
    const std::string authorisation = platform::withoutNullWord(platform::textOrNumber(data, "payAuthID"));
    // Both the word "true" and a non-empty ID are required, so the flag is not set without an ID
    // to make codes from.
    if (platform::withoutNullWord(platform::textOrNumber(data, "isAuthed")) == "true"
        && !authorisation.empty()) {
        paymentAuthID_ = authorisation;
        isHaveAuthCode_ = true;
        startRefreshCodeTimer();
        // The authorisation is kept for when the device may make codes; until then this reply's own
        // online code shows, so the page does not ask again and again.
        if (cancreatePaymentCodeInOffline()) {
            updatePaymentCode();
            return;
        }
    }
    showOnlineSerial(data);
}

// Handles each reply to the order poll in a fixed sequence: remember the order, drop a withdrawn
// authorisation, then act on the status. A failed query changes nothing, and the next tick asks
// again.
void PaymentCodeViewController::queryNoPayOrderWithResult(bool result,
    const std::optional<std::vector<std::string>>& merchantOrderIdList,
    const std::optional<std::string>& payAuthed, const std::shared_ptr<PaymentCodeCoupon>& couponDetail,
    const std::optional<std::string>&)
{
    if (!result)
        return;
    const bool hasOrders = merchantOrderIdList && !merchantOrderIdList->empty();
    // Only the first listed order counts. It is stored before the status is read because
    // presentCashierDesk and the result page take the order from this member.
    if (hasOrders && payedMerchantOrderId_ != merchantOrderIdList->front()) {
        payedMerchantOrderId_ = merchantOrderIdList->front();
        outOrderNo_.clear(); // the pay order of an earlier take is not this one's
    }
    // Both values end the authorisation in storage and in memory, and an online code is requested
    // instead. Requiring isHaveAuthCode_ keeps the following polls from asking again every time.
    // The status below is still handled.
    if (payAuthed && (*payAuthed == "0" || *payAuthed == "2") && isHaveAuthCode_) {
        PaymentCodeService::deleteAuthorisation(currentUserAccountNO_);
        isHaveAuthCode_ = false;
        paymentAuthID_.clear();
        startRefreshCodeTimer();
        getPaymentCodeFromService();
    }
    // Without a coupon or a status the reply counts as "w", so an order listed alone leads to the
    // cashier. Case is ignored: "S" and "s" are the same.
    const std::string status
        = pcvLower(couponDetail && couponDetail->status ? *couponDetail->status : std::string("w"));
    if (status == "w") {
        if (!hasOrders)
            return;
        // Both timers stop before the cashier opens; otherwise the next poll would find the same
        // unpaid order and open it again.
        stopRefreshCodeTimer();
        stopQueryPayOrderTimer();
        presentCashierDesk();
        return;
    }
    if (status != "s")
        return;
    ShowImageFullScreen::hideFullScreenView();
    const std::string orderId = hasOrders ? merchantOrderIdList->front() : std::string();
    // A paid order is followed up once; later replies naming it again change nothing.
    if (!orderId.empty() && !handledOrders_.insert(orderId).second)
        return;
    const auto& discount = couponDetail ? couponDetail->discountAmount : std::nullopt;
    // Suppose "S" comes with order "A1" and discount "5": the coupon page opens. The same reply on
    // the next poll stops at the set above, which already holds "A1". Without a discount the
    // lottery query follows directly.
    if (discount && !discount->empty() && hasOrders) {
        addcouponSuccessView(*couponDetail, orderId);
        return;
    }
    qrCodeService().queryPaySucessLotteryUrl(orderId);
}

// Shows the coupon won and goes on to the lottery query once that page calls closed. The page
// comes from the factory given to setCouponWonPage.
void PaymentCodeViewController::addcouponSuccessView(
    const PaymentCodeCoupon& coupon, const std::string& payOrderId)
{
    std::weak_ptr<PaymentCodeViewController> weak = sharedCodePage();
    auto closed = [weak, payOrderId] {
        if (auto self = weak.lock())
            self->qrCodeService().queryPaySucessLotteryUrl(payOrderId);
    };
    const auto& make = pcvCouponWonPage();
    auto page
        = make ? make(coupon.discountAmount.value_or(""), coupon.couponType.value_or(""), closed) : nullptr;
    // With no factory, or none made, the step is skipped by calling closed at once, so the payment
    // is still followed up.
    if (!page) {
        closed();
        return;
    }
    // Presented over the current context, the code page stays visible behind the coupon.
    page->setModalPresentationStyle(ui::ModalPresentationStyle::OverCurrentContext);
    auto presenter = parentViewController() ? parentViewController() : sharedController();
    presenter->presentViewController(page, true);
}

// Opens the cashier for the order stored in payedMerchantOrderId_, unless the switch data closes
// the module; then its description is shown instead. Missing switch data counts as open.
void PaymentCodeViewController::presentCashierDesk()
{
    const auto switches = GlobalDataCenter::defaultCenter().qavSwitchDTO();
    const auto pay = switches ? switches->paySDKDto() : nullptr;
    if (pay && pay->moduleStatus() == "close") {
        presentSheet(sharedController(), pay->moduleDesc(), view()->bounds().size.height / 2);
        return;
    }
    KvpaySDK::payMerchantOrderWith(payedMerchantOrderId_, std::string(kMerchantAppId),
        std::static_pointer_cast<VAZUdoVADDelegate>(sharedCodePage()));
}

void PaymentCodeViewController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    // A missing result gives an empty number; queryPaySuccessUrlResponse then falls back to the
    // merchant's order number.
    const std::string payOrderId = result ? result->payOrderID() : std::string();
    VQXIOSKVDataCollection::CustomEventCollection("order",
        Value::array({ Value("orderId"), Value("productId") }),
        Value::array({ Value(payOrderId), Value("011001") }));
    removeImageGifOverFlowView(sharedController());
    getPaymentCodeFromService();
    ShowImageFullScreen::hideFullScreenView();
    // Set before the lottery query, whose response reads it to find the bill.
    outOrderNo_ = payOrderId;
    // Marks the order as dealt with, so a later poll that reports it as paid does not start the
    // follow-up a second time.
    handledOrders_.insert(payedMerchantOrderId_);
    qrCodeService().queryPaySucessLotteryUrl(payedMerchantOrderId_);
}

void PaymentCodeViewController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    removeImageGifOverFlowView(sharedController());
    showTip(message.value_or(""));
    // The message is shown in any case, but a page that is leaving must not get its timers back,
    // as viewWillDisappear has already stopped them.
    if (isDismissCurrentView_)
        return;
    startQueryPayOrderTimer();
    startRefreshCodeTimer();
}

// The order was not paid, so the code is renewed and polled again as before the cashier opened.
void PaymentCodeViewController::didCanceSDKPayment()
{
    removeImageGifOverFlowView(sharedController());
    startQueryPayOrderTimer();
    startRefreshCodeTimer();
}

// The last step after a payment. A returned address opens the result page; a failure and an empty
// address are treated alike and lead home. With pay order "P9" and merchant order "M7", home gets
// 2 and "P9"; without "P9" it gets "M7"; with neither it gets 1 and 0.
void PaymentCodeViewController::queryPaySuccessUrlResponse(
    bool success, const std::string&, const std::string& returnUrl)
{
    if (success && !returnUrl.empty()) {
        showLotteryViewWithURL(returnUrl);
        return;
    }
    // The bill detail is found by the pay order's number, which the cashier's result carries; the
    // merchant's own order number names no bill of the member.
    if (!outOrderNo_.empty())
        returnHome(2, Value(outOrderNo_));
    else if (!payedMerchantOrderId_.empty())
        returnHome(2, Value(payedMerchantOrderId_));
    else
        returnHome(1, Value(0LL));
}

void PaymentCodeViewController::showLotteryViewWithURL(const std::string& url)
{
    // The controller is looked up and held before the pop, because popping takes this page off the
    // stack.
    auto navigation = navigationController();
    if (!navigation && parentViewController())
        navigation = parentViewController()->navigationController();
    if (!navigation)
        return;
    // The pop is not animated, so the push is the one transition seen. The result page then lies
    // directly on the root, and going back from it does not return to the used code.
    navigation->popToRootViewControllerAnimated(false);
    navigation->pushViewController(
        KVPaySuccessViewController::initWithUrl(resultPageURL(url, payedMerchantOrderId_)), true);
}

void PaymentCodeViewController::userDidTakeScreenshot()
{
    // True while the warning is up, so a second screenshot does not stack another alert on it.
    if (isDismisTip_)
        return;
    isDismisTip_ = true;
    auto alert = BBAlertView::initWithStyle(
        2, std::nullopt, std::string(kScreenshotWarning), nullptr, {}, std::nullopt, std::string("绝对不给"));
    std::weak_ptr<PaymentCodeViewController> weak = sharedCodePage();
    // Given to both buttons, since either one closes the warning; if one of them left the flag
    // set, later screenshots would go without a warning.
    auto clear = [weak] {
        if (auto self = weak.lock())
            self->isDismisTip_ = false;
    };
    alert->setConfirmBlock(clear);
    alert->setCancelBlock(clear);
    alert->show();
}
