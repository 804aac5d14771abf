// The scan as a user reaches it: the home's "扫一扫", a camera picture of a receiving code, the back
// end's record of the code and the transfer page to its owner; the own code refused. Against the
// sandbox over HTTPS on the manual clock.

#include "Tests/Src/KVQRCodeScan/PayContainerAppTest.h"
#include "Tests/Src/KVQRCodeScan/ScanTestSupport.h"

#include "Platform/Device/Camera.h"
#include "Platform/Device/DeviceStatus.h"
#include "Platform/Device/PhotoLibrary/PhotoLibrary.h"
#include "Platform/Device/SystemSound.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Screen.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Sandbox/Backend/Coupon/CouponRole.h"
#include "Sandbox/Backend/QRCode/QRCodeRole.h"
#include "Sandbox/PaymentServer/PaymentServer.h"
#include "Src/KVQRCodeScan/Controller/KVScanWebViewController.h"
#include "Src/KVQRCodeScan/Controller/PayCodeContainerCommonViewController.h"
#include "Src/KVQRCodeScan/Controller/PayScanQRCodeViewController.h"
#include "Src/KVQRCodeScan/Controller/ScanQRCodeController.h"
#include "Src/KVQRCodeScan/Controller/ScanQRCodeRemoteHTMLController.h"
#include "Src/KVQRCodeScan/Model/BarCodeCreate.h"
#include "Src/KVQRCodeScan/View/ScanAnimationView.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ContentLayer.h"
#include "Platform/UI/LayerAnimation.h"
#include "Src/MerchantCode/Controller/MerchantCodePayViewController.h"
#include "Platform/UI/Button.h"
#include "PlumoraCommonLibs/Config/Config.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "Platform/UI/CaptureVideoPreviewLayer.h"
#include "Src/Transfer/Controller/KVTransferByCodeViewController.h"

#include <cstring>
#include <numbers>
#include <vector>

namespace {

using platform::device::Camera;
using platform::device::CameraAuthorization;
using platform::device::VideoFrame;
using sandbox::QRCodeRole;

class ScanFlowTest : public paycodetest::PayContainerAppTest {
protected:
    void SetUp() override
    {
        MoneyAppTest::SetUp();
        // A fatal assertion in the base only returns from the base's own SetUp. Without this check
        // the lines below would go on to use a server and a login role that may not have been set
        // up.
        if (HasFatalFailure())
            return;
        QRCodeRole::install(apptest::appServer(), apptest::appEnvelope(), apptest::appLoginRole());
        // The default for the tests, since openScanner waits for a page that is reading. A test
        // about permissions sets another status before it taps the scan entry.
        Camera::setAuthorizationStatus(CameraAuthorization::Authorized);
        platform::device::PhotoLibrary::reset();
        platform::device::SystemSound::reset();
    }
    void TearDown() override
    {
        // These are static settings shared by the whole process, so anything left here would reach
        // the next test. They are put back before the base tears down the app.
        Camera::setAuthorizationStatus(CameraAuthorization::NotDetermined);
        Camera::setRequestAnswer(true);
        Camera::setSourceAvailable(true);
        platform::device::CameraSettings::useNone();
        platform::device::DeviceStatus::reset();
        platform::device::CaptureDevice::defaultVideoDevice()->reset();
        platform::device::PhotoLibrary::reset();
        platform::device::SystemSound::reset();
        MoneyAppTest::TearDown();
    }
    // Feeds the picture until the session takes it (a frame still in hand drops the next).
    bool feed(const std::shared_ptr<ScanQRCodeController>& scan, const VideoFrame& frame)
    {
        // The session is asked for again on each try, because it can be null or replaced while the
        // main loop runs. Use this and not show() when frames follow each other closely, as show()
        // offers its frame once and reports a refusal as failure.
        return runMainUntil([&] {
            auto session = scan->captureSession();
            return session && session->feedFrame(frame);
        });
    }
    // The album picker from the page's album button, opened on the saved photos.
    bool pickFromAlbum(int index)
    {
        if (!driver().tap(driver().findByAccessibilityId("scan.album")))
            return false;
        settle(1);
        const std::string album = std::string(platform::device::PhotoLibrary::kSavedPhotosAlbumName) + "  (";
        std::shared_ptr<platform::ui::View> row;
        // The row is assigned inside the condition, so the view tapped afterwards is the one found
        // by the successful poll. The photo below is looked up in the same way.
        if (!runMainUntil(
                [&] { return static_cast<bool>(row = driver().findByAccessibilityId("ImagePickerAlbum0")); }))
            return false;
        if (!driver().tap(row))
            return false;
        settle(1);
        std::shared_ptr<platform::ui::View> photo;
        // Photos are counted from zero within the album. The library is reset in SetUp, so the
        // first picture a test adds is index 0.
        const std::string id = "ImagePickerPhoto" + std::to_string(index);
        if (!runMainUntil([&] { return static_cast<bool>(photo = driver().findByAccessibilityId(id)); }))
            return false;
        return driver().tap(photo);
    }

    // Launches the app and signs in, so it is for the first visit of a test. Later visits start
    // from the home page with tapScan or with a tap on the scan entry.
    std::shared_ptr<ScanQRCodeController> openScanner()
    {
        launchApp();
        signInDemo();
        settle();
        return tapScan();
    }
    // Camera access refused: the home's "扫一扫" shows the page's tip.
    bool openWithoutCameraAccess()
    {
        // Set before the scan entry is tapped, because the page decides from the status when it
        // opens. The result is false both when the tap fails and when the tip doesn't appear.
        Camera::setAuthorizationStatus(CameraAuthorization::Denied);
        launchApp();
        signInDemo();
        settle();
        return driver().tap(driver().findByAccessibilityId("home.scan"))
            && waitForText(ScanQRCodeController::kNoCameraAccess);
    }
    // The home's "扫一扫", and the scan page once it reads.
    std::shared_ptr<ScanQRCodeController> tapScan()
    {
        EXPECT_TRUE(driver().tap(driver().findByAccessibilityId("home.scan"))) << driver().describeScreen();
        std::shared_ptr<ScanQRCodeController> scan;
        EXPECT_TRUE(runMainUntil(
            [&] {
                // The cast gives null while another page is still on top, and the page may be on
                // top before its camera reads, so both are waited for. On a timeout the EXPECT has
                // already failed the test, yet the returned pointer may be null or a page that
                // isn't reading.
                scan = std::dynamic_pointer_cast<ScanQRCodeController>(homeNavigation()->topViewController());
                return scan && scan->isReading();
            },
            10))
            << driver().describeScreen();
        return scan;
    }
    std::string receivingLinkOf(const std::string& alias)
    {
        return QRCodeRole::receivingLink(
            store(), alias, apptest::appServer().baseURL(sandbox::HostRole::BackEnd, true));
    }
    // Draws the text as a code inside the page's scan window and offers that one frame. False
    // means there was no session, so the page wasn't reading, or the session turned the frame
    // down.
    bool show(const std::shared_ptr<ScanQRCodeController>& scan, const std::string& text)
    {
        auto session = scan->captureSession();
        return session && session->feedFrame(cameraPictureOf(text, scan->rectOfInterest()));
    }
    // The transfer page a read receiving code opens, once it is on top of the home tab.
    std::shared_ptr<KVTransferByCodeViewController> transferPageShown()
    {
        std::shared_ptr<KVTransferByCodeViewController> transfer;
        // The result of the wait is dropped on purpose: after a timeout the last failed cast
        // leaves the pointer null, and callers assert on it with a description of the screen.
        runMainUntil(
            [&] {
                return static_cast<bool>(transfer = std::dynamic_pointer_cast<KVTransferByCodeViewController>(
                                             homeNavigation()->topViewController()));
            },
            30);
        return transfer;
    }
};

// An unpaid order of the demo account, as its merchant made it.
sandbox::PaymentCashier::Order demoOrder(
    const std::string& payOrderId, const std::string& merchantOrderId, long long totalFen)
{
    sandbox::PaymentCashier::Order order;
    order.payOrderId = payOrderId;
    order.merchantOrderId = merchantOrderId;
    // The payer is the demo user, so the signed-in account may pay the order. A test that needs
    // another payer overwrites the alias before the order is created.
    order.alias = sandbox::LoginRole::demoAccount().loginName;
    // Amounts are whole fen, a hundredth of a yuan: 1234 shows as ￥12.34.
    order.totalFen = totalFen;
    return order;
}

TEST_F(ScanFlowTest, APictureOfAnotherUsersReceivingCodeOpensTheTransferToThatPayee)
{
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    const auto payee = sandbox::BalanceTransferRole::secondDemoAccount();
    ASSERT_TRUE(show(scan, receivingLinkOf(payee.alias)));
    auto transfer = transferPageShown();
    ASSERT_TRUE(transfer) << driver().describeScreen();
    settle();
    // The payee is the back end's record of the link, not anything the picture said.
    EXPECT_EQ(transfer->userNameLabel()->text(), payee.name);
    // The label hides the middle of the account name and leaves the first three and last two
    // digits.
    EXPECT_EQ(transfer->accountNameLabel()->text(), "139******11");
    auto resolve = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, QRCodeRole::kContentPath);
    ASSERT_TRUE(resolve);
    // The query reads back with no service and no data. What identifies the asker is the account
    // number, which has to match the signed-in configuration.
    EXPECT_EQ(resolve->field("service"), "");
    EXPECT_EQ(resolve->field("data"), "");
    EXPECT_EQ(resolve->field("accountNo"), Config::currentConfig().accountNo());
}

// Pays a wallet order through the new cashier, then shows the same code to a fresh scan page. The
// second read has to end in the paid message, so the outcome depends on the order's state in the
// store and not on anything the first page remembered.
TEST_F(ScanFlowTest, AScannedWalletPayCodeIsPaidOnceAndThenRefusedAsPaid)
{
    auto order = demoOrder("PW0001", "MW0001", 666);
    // The order comes first, then the code that points to it by pay order id. The camera is later
    // shown exactly this code text, which is how the back end finds the order again.
    ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
    const std::string code = "https://pay.plumora.example/w/MW0001";
    ASSERT_TRUE(QRCodeRole::addOrderCode(store(), code, "walletPayQRcodeService", order.payOrderId));
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    ASSERT_TRUE(show(scan, code));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 30))
        << driver().describeScreen();
    // The cashier's title can be found before the panel has finished coming in. Moving the manual
    // clock and draining the main loop lets it come to rest before the button is tapped.
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
    advance(1);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    advance(0.15);
    // The store is polled, not the screen, because the payment is settled in the sandbox and that
    // is the state the second scan depends on.
    ASSERT_TRUE(runMainUntil(
        [&] { return sandbox::PaymentCashier::orderStatus(store(), order.payOrderId) == "paid"; }, 60));
    // No result page for it: the home tab opens the merchant order's bill detail.
    ASSERT_TRUE(runMainUntil([&] { return topClass(homeNavigation()) == "KVBillDetailViewController"; }, 30))
        << topClass(homeNavigation());
    // The success query names the merchant's order id, MW0001, and not the pay order id PW0001
    // that the code was registered with.
    const auto asked = lastFields(QRCodeRole::kPaySuccessPath, "queryPaySuccess");
    EXPECT_EQ(asked["merchantOrderId"].string(), "MW0001");

    // The same code again: already paid.
    homeNavigation()->popToRootViewControllerAnimated(false);
    settle(2);
    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.scan")));
    ASSERT_TRUE(runMainUntil(
        [&] {
            // The variable is pointed at the new page. The first one was popped, and a frame
            // offered to it would reach no reading session.
            scan = std::dynamic_pointer_cast<ScanQRCodeController>(homeNavigation()->topViewController());
            return scan && scan->isReading();
        },
        10));
    ASSERT_TRUE(show(scan, code));
    ASSERT_TRUE(waitForText(ScanQRCodeController::kPaidMessage)) << driver().describeScreen();
}

// A scanned order of one of the order kinds, unpaid, for the signed-in demo account.
void addScannedOrder(sandbox::SandboxStore& store, const std::string& code, const std::string& service,
    const std::string& payOrderId, long long fen)
{
    // The merchant's id is derived from the pay order id, so PQ0001 becomes M-PQ0001 and the two
    // can't be mistaken for each other in a check.
    auto order = demoOrder(payOrderId, "M-" + payOrderId, fen);
    // A fatal assertion here leaves only this helper. Callers therefore look at HasFatalFailure
    // afterwards, or they would go on without an order.
    ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store, order));
    ASSERT_TRUE(QRCodeRole::addOrderCode(store, code, service, payOrderId));
}

// Runs two service kinds through the same password step and lets them part only at the end: qrpay
// goes to the bills page, qrpospay to a web page about the order, whose close button then leads to
// the bills page.
TEST_F(ScanFlowTest, ScannedOrdersArePaidInTheLegacyCashierAndEndOnTheirOrderView)
{
    // Without a scan reward activity the reward step goes straight on to the order.
    sandbox::CouponRole::Activity off;
    off.kind = "scan";
    off.running = false;
    ASSERT_TRUE(sandbox::CouponRole::setActivity(store(), off));
    // The order page builds its address from this static base, so it is pointed at the sandbox
    // before either case runs.
    ScanQRCodeRemoteHTMLController::setShoppingMobileBaseURL(
        apptest::appServer().baseURL(sandbox::HostRole::StaticResources, false));
    const struct {
        const char* service;
        const char* payOrderId;
        const char* endsOn;
    } cases[] = {
        { "qrpay", "PQ0001", "KVBillManageRootViewController" },
        { "qrpospay", "PQ0002", ScanQRCodeRemoteHTMLController::kClassName },
    };
    // The app is launched by the first case only. The second one goes back to the root and opens a
    // new scan page in the running app.
    bool launched = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        const std::string code = std::string("https://pay.plumora.example/o/") + c.payOrderId;
        addScannedOrder(store(), code, c.service, c.payOrderId, 1234);
        if (HasFatalFailure())
            return;
        std::shared_ptr<ScanQRCodeController> scan;
        if (!launched) {
            scan = openScanner();
            launched = true;
        } else {
            homeNavigation()->popToRootViewControllerAnimated(false);
            settle(2);
            ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.scan")));
            ASSERT_TRUE(runMainUntil(
                [&] {
                    scan = std::dynamic_pointer_cast<ScanQRCodeController>(
                        homeNavigation()->topViewController());
                    return scan && scan->isReading();
                },
                10));
        }
        ASSERT_TRUE(scan);
        // Read anew in each case, since the case before has already taken 1234 fen from the same
        // account.
        const long long before = sandboxBalance(demo().loginName);
        ASSERT_TRUE(show(scan, code));
        // The legacy cashier on the scan page, asking the six digits for the order's amount.
        ASSERT_TRUE(waitForText("请输入普路摩支付密码")) << driver().describeScreen();
        EXPECT_TRUE(driver().findByText("￥12.34")) << driver().describeScreen();
        const auto init
            = sandbox::PaymentServer::receivedTexts(store(), "showCashier/rePayShowCashierNew.do");
        EXPECT_FALSE(init.empty()) << "the new initialisation of the legacy cashier";
        advance(1);
        runMainUntilIdle();
        ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
        advance(0.15);
        ASSERT_TRUE(runMainUntil(
            [&] { return sandbox::PaymentCashier::orderStatus(store(), c.payOrderId) == "paid"; }, 60))
            << driver().describeScreen();
        EXPECT_EQ(sandboxBalance(demo().loginName), before - 1234);
        // The cashier's success moment, then the order view two seconds later.
        advance(kCashierSuccessMoment);
        runMainUntilIdle();
        EXPECT_EQ(homeNavigation()->topViewController(), scan) << "nothing before the 2 s";
        advance(ScanQRCodeController::kOrderDelay);
        // The end page is compared by class name, because the two cases end on different types.
        ASSERT_TRUE(runMainUntil([&] { return topClass(homeNavigation()) == c.endsOn; }, 30))
            << topClass(homeNavigation());
        if (std::string(c.service) == "qrpospay") {
            auto page = std::dynamic_pointer_cast<ScanQRCodeRemoteHTMLController>(
                homeNavigation()->topViewController());
            ASSERT_TRUE(page);
            EXPECT_EQ(page->title(), ScanQRCodeRemoteHTMLController::kOrderTitle);
            // The address carries the pay order id as its only parameter, so the second case ends
            // in payOrderId=PQ0002.
            EXPECT_EQ(page->urlString(),
                ScanQRCodeRemoteHTMLController::shoppingMobileBaseURL()
                    + "tessaro-web-mobile/scanPay/QavPaySuccess.htm?payOrderId=" + c.payOrderId);
            // This page has its own close button in place of the back button, which is why leaving
            // it can lead to the bills page and not back to the scanner.
            ASSERT_TRUE(page->closeButton());
            EXPECT_TRUE(page->navigationItem()->hidesBackButton());
            driver().saveScreenshot(outputPath("scan-order-information.png"));
            ASSERT_TRUE(driver().tap(page->closeButton()));
            ASSERT_TRUE(runMainUntil(
                [&] { return topClass(homeNavigation()) == "KVBillManageRootViewController"; }, 30))
                << topClass(homeNavigation());
        }
    }
}

// Asks the same question twice on one page to try both answers. Yes has to bring the same page
// back to reading, and No has to leave it; neither may touch the order.
TEST_F(ScanFlowTest, ACashierThatCannotStartAsksWhetherToScanOnYesReadsNoLeaves)
{
    // An overseas order of a member without a wallet account on the payment side: the cashier refuses
    // to open it.
    auto order = demoOrder("PQ0009", "M-PQ0009", 100);
    order.overseas = true;
    ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
    const std::string code = "https://pay.plumora.example/o/PQ0009";
    ASSERT_TRUE(QRCodeRole::addOrderCode(store(), code, "qrpay", order.payOrderId));
    auto scan = openScanner();
    // Removed after openScanner has signed the user in and before the code is shown, so sign-in
    // and the scan page work as usual and only the cashier meets the missing account.
    ASSERT_TRUE(store().execute("DELETE FROM payment_accounts WHERE alias = ?", { demo().loginName }));
    ASSERT_TRUE(scan);
    const std::string asked = "您尚未注册钱包账户，请先注册并完成实名认证\n点击‘是’继续扫描";
    ASSERT_TRUE(show(scan, code));
    ASSERT_TRUE(waitForText(asked)) << driver().describeScreen();
    // Reading pauses while the question is up, so a frame can't start a second lookup behind the
    // alert.
    EXPECT_FALSE(scan->isReading());
    ASSERT_TRUE(driver().tapAlertButton("是"));
    settle(2);
    EXPECT_TRUE(scan->isReading());
    EXPECT_EQ(homeNavigation()->topViewController(), scan);
    // The very code that was just refused is accepted again, so the page must not filter out a
    // repeat of the last text it read.
    ASSERT_TRUE(show(scan, code));
    ASSERT_TRUE(waitForText(asked)) << driver().describeScreen();
    ASSERT_TRUE(driver().tapAlertButton("否"));
    settle(2);
    EXPECT_NE(homeNavigation()->topViewController(), scan);
    EXPECT_EQ(sandbox::PaymentCashier::orderStatus(store(), order.payOrderId), "unpaid");
}

// The qrPayById kind uses the new cashier, as the wallet kind does, but ends on the bills page as
// qrpay does.
TEST_F(ScanFlowTest, AScannedPayOrderCodeIsPaidInTheCashierAndEndsOnAllBills)
{
    // Without a scan reward activity the reward step goes straight on to the order.
    sandbox::CouponRole::Activity off;
    off.kind = "scan";
    off.running = false;
    ASSERT_TRUE(sandbox::CouponRole::setActivity(store(), off));
    const std::string code = "https://pay.plumora.example/p/PI0001";
    addScannedOrder(store(), code, "qrPayById", "PI0001", 880);
    if (HasFatalFailure())
        return;
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    const long long before = sandboxBalance(demo().loginName);
    ASSERT_TRUE(show(scan, code));
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 30))
        << driver().describeScreen();
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
    advance(1);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    advance(0.15);
    ASSERT_TRUE(
        runMainUntil([&] { return sandbox::PaymentCashier::orderStatus(store(), "PI0001") == "paid"; }, 60));
    // Exactly the 880 fen of the order are taken, with nothing added or left off.
    EXPECT_EQ(sandboxBalance(demo().loginName), before - 880);
    ASSERT_TRUE(
        runMainUntil([&] { return topClass(homeNavigation()) == "KVBillManageRootViewController"; }, 30))
        << topClass(homeNavigation());
    // The wallet test shows the opposite case, where the success query is sent with the merchant's
    // order id.
    EXPECT_EQ(requestsTo(QRCodeRole::kPaySuccessPath), 0u) << "only the wallet kind asks a result page";
}

TEST_F(ScanFlowTest, AnExpiredCodeSaysSoAndLeaves)
{
    auto order = demoOrder("PW0002", "MW0002", 100);
    ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
    const std::string code = "https://pay.plumora.example/w/MW0002";
    // The code expires 30 seconds from now on the app's clock. The 31 seconds added once the
    // scanner is open put the read past that point, however little time the launch took.
    ASSERT_TRUE(QRCodeRole::addOrderCode(
        store(), code, "qrPayById", order.payOrderId, platform::Clock::current().now() + 30));
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    advance(31);
    runMainUntilIdle();
    ASSERT_TRUE(show(scan, code));
    ASSERT_TRUE(waitForText(ScanQRCodeController::kTimeoutMessage)) << driver().describeScreen();
    EXPECT_TRUE(driver().findByText(ScanQRCodeController::kTimeoutTitle));
    ASSERT_TRUE(driver().tapAlertButton("好"));
    settle(2);
    // A timeout has no way to go on scanning: confirming it leaves the page, unlike the continue
    // answer for the user's own code.
    EXPECT_NE(homeNavigation()->topViewController(), scan);
}

// Switches from the code tab to the scan tab and back again before scanning, to show that reading
// follows the tab that is visible. The transfer then opens on the home navigation, which is where
// transferPageShown looks.
TEST_F(ScanFlowTest, ThePayContainersScanTabReadsWhenShownAndOpensTheTransfer)
{
    // Set before the container opens, since the wait below ends only once the scan button has
    // become enabled.
    ASSERT_TRUE(QRCodeRole::setState(store(), demo().loginName, "1"));
    auto container = openPayContainerUntil(
        [](PayCodeContainerCommonViewController& shown) { return shown.scanQRCodeBtn()->isEnabled(); });
    ASSERT_TRUE(container);
    auto tab = container->scanQRCodecontroller();
    EXPECT_FALSE(tab->isReading()) << "the code tab shows first";
    ASSERT_TRUE(driver().tap(container->scanQRCodeBtn()));
    settle(1);
    ASSERT_TRUE(tab->isReading());
    // The container reports 2 while its scan tab is the one shown.
    EXPECT_EQ(container->payControllerType(), 2);
    // Back on the code tab the camera stops; shown again it reads again.
    ASSERT_TRUE(driver().tap(container->payCodeButn()));
    settle(1);
    EXPECT_FALSE(tab->isReading());
    ASSERT_TRUE(driver().tap(container->scanQRCodeBtn()));
    settle(1);
    ASSERT_TRUE(tab->isReading());
    const auto payee = sandbox::BalanceTransferRole::secondDemoAccount();
    ASSERT_TRUE(show(tab, receivingLinkOf(payee.alias)));
    auto transfer = transferPageShown();
    ASSERT_TRUE(transfer) << driver().describeScreen();
    settle();
    EXPECT_EQ(transfer->userNameLabel()->text(), payee.name);
}

TEST_F(ScanFlowTest, AnAlbumPictureOfAReceivingCodeOpensTheTransferWithoutTheScanSound)
{
    using platform::device::PhotoLibrary;
    const auto payee = sandbox::BalanceTransferRole::secondDemoAccount();
    auto picture = BarCodeCreate::createQRCodeImageWithString(receivingLinkOf(payee.alias), { 60, 60 });
    // Added before the page opens. It is the only picture in the library, so it is found at index
    // 0.
    ASSERT_TRUE(PhotoLibrary::addImage(PhotoLibrary::kSavedPhotosAlbumName, *picture));
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    ASSERT_TRUE(pickFromAlbum(0)) << driver().describeScreen();
    // Picking a picture leaves the camera stopped, so a frame can't compete with the picture that
    // is being looked up.
    EXPECT_FALSE(scan->isReading());
    auto transfer = transferPageShown();
    ASSERT_TRUE(transfer) << driver().describeScreen();
    settle();
    EXPECT_EQ(transfer->userNameLabel()->text(), payee.name);
    // The sound belongs to camera reads. OnlyTheScanWindowIsReadAndAnAcceptedCodeSounds covers the
    // case where it is played.
    EXPECT_TRUE(platform::device::SystemSound::playedSounds().empty());
}

// Opens the picker twice: cancelling has to restart the camera on the same page, while choosing a
// picture without a code ends in an alert that leaves the page.
TEST_F(ScanFlowTest, AnAlbumPictureWithoutACodeSaysSoAndLeavesAndACancelReadsAgain)
{
    using platform::device::PhotoLibrary;
    ASSERT_TRUE(PhotoLibrary::addImage(PhotoLibrary::kSavedPhotosAlbumName,
        *platform::gfx::Image::imageWithColor(platform::gfx::Color::whiteColor(), { 200, 200 })));
    auto scan = openScanner();
    ASSERT_TRUE(scan);

    ASSERT_TRUE(driver().tap(scan->photoLibraryButton()));
    // Tapping the album button is enough to stop reading; it doesn't wait for a choice. The cancel
    // path must therefore start it again.
    EXPECT_FALSE(scan->isReading());
    settle(1);
    ASSERT_TRUE(driver().tapText(platform::ui::ImagePickerController::kCancelTitle))
        << driver().describeScreen();
    settle(1);
    EXPECT_TRUE(scan->isReading());
    EXPECT_EQ(homeNavigation()->topViewController(), scan);

    ASSERT_TRUE(pickFromAlbum(0)) << driver().describeScreen();
    ASSERT_TRUE(waitForText(ScanQRCodeController::kAlbumNoCode)) << driver().describeScreen();
    EXPECT_FALSE(scan->isReading());
    // The picture is found to hold no code within the app, so no content query may reach the back
    // end.
    EXPECT_EQ(
        apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, QRCodeRole::kContentPath), std::nullopt);
    ASSERT_TRUE(driver().tapAlertButton("确定"));
    settle(2);
    EXPECT_NE(homeNavigation()->topViewController(), scan);
}

// Checks the scan window in two ways, by the numbers of the rectangle and by a code drawn outside
// it. The first code is the user's own, so reading it by mistake would bring up the same-account
// alert.
TEST_F(ScanFlowTest, OnlyTheScanWindowIsReadAndAnAcceptedCodeSounds)
{
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    const auto interest = scan->rectOfInterest();
    // The window's vertical values run along the picture's width.
    const auto window = scan->scanAnimationView()->scanFrame();
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    // The axes are swapped and each value is a fraction of the screen. With a window at (40,
    // 131.2) of 240 by 240 on a 320 by 568 screen, x is 131.2 / 568, about 0.231, y is 40 / 320 =
    // 0.125, the width is 240 / 568, about 0.423, and the height is 240 / 320 = 0.75.
    EXPECT_DOUBLE_EQ(interest.origin.x, window.origin.y / screen.height);
    EXPECT_DOUBLE_EQ(interest.origin.y, window.origin.x / screen.width);
    EXPECT_DOUBLE_EQ(interest.size.width, window.size.height / screen.height);
    EXPECT_DOUBLE_EQ(interest.size.height, window.size.width / screen.width);

    // The own code outside the window (the picture's top-left corner) is not read; the payee's inside is.
    ASSERT_TRUE(feed(
        scan, cameraPictureOf(receivingLinkOf(demo().loginName), interest, platform::gfx::Point { 50, 50 })));
    const auto payee = sandbox::BalanceTransferRole::secondDemoAccount();
    // Offered through feed, because the session may still be busy with the first picture and would
    // then drop this one.
    ASSERT_TRUE(feed(scan, cameraPictureOf(receivingLinkOf(payee.alias), interest)));
    ASSERT_TRUE(runMainUntil(
        [&] {
            return std::dynamic_pointer_cast<KVTransferByCodeViewController>(
                       homeNavigation()->topViewController())
                != nullptr;
        },
        30))
        << driver().describeScreen();
    EXPECT_FALSE(driver().findByText(ScanQRCodeController::kSameAccount));
    const auto played = platform::device::SystemSound::playedSounds();
    // One sound for two pictures: the code outside the window has to stay silent as well as
    // unread.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].ends_with("scan_qrcode.au")) << played[0];
}

// Follows button and torch together through on and off, then a return to the foreground, and last
// a device without a flash. The order matters, as the third tap leaves the torch on for the
// foreground step.
TEST_F(ScanFlowTest, TheTorchFollowsItsButtonAndShowsOffBackFromTheBackground)
{
    auto device = platform::device::CaptureDevice::defaultVideoDevice();
    // The default device is one shared object, so its torch and capabilities are set back before
    // the page first uses it.
    device->reset();
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    ASSERT_TRUE(driver().tap(scan->flashlightButton()));
    EXPECT_TRUE(scan->flashlightButton()->isSelected());
    EXPECT_EQ(device->torchMode(), platform::device::CaptureDevice::TorchMode::On);
    // The page has to release the configuration lock once it has changed the torch, or a later
    // change would find the device still locked.
    EXPECT_FALSE(device->isLocked());
    ASSERT_TRUE(driver().tap(scan->flashlightButton()));
    EXPECT_FALSE(scan->flashlightButton()->isSelected());
    EXPECT_EQ(device->torchMode(), platform::device::CaptureDevice::TorchMode::Off);

    // Switched on once more so that the foreground notification has a lit button to clear.
    ASSERT_TRUE(driver().tap(scan->flashlightButton()));
    platform::NotificationCenter::defaultCenter().post(
        platform::ui::ApplicationWillEnterForegroundNotification);
    settle(1);
    EXPECT_FALSE(scan->flashlightButton()->isSelected());
    EXPECT_TRUE(scan->isReading());

    // Without a flash the button does nothing.
    device->setCapabilities(true, true, true, false);
    // The mode can be changed only under the configuration lock. The torch is put out by hand, so
    // that the check after the tap starts from a known Off whatever the steps before left.
    ASSERT_TRUE(device->lockForConfiguration());
    device->setTorchMode(platform::device::CaptureDevice::TorchMode::Off);
    device->unlockForConfiguration();
    ASSERT_TRUE(driver().tap(scan->flashlightButton()));
    EXPECT_FALSE(scan->flashlightButton()->isSelected());
    EXPECT_EQ(device->torchMode(), platform::device::CaptureDevice::TorchMode::Off);
}

// Each row visits the scan page once in the same running app, with the permission state changed in
// between. This shows that the page asks about the camera on every visit and keeps no earlier
// answer.
TEST_F(ScanFlowTest, TheCameraPermissionDecidesAtEachVisit)
{
    struct Case {
        const char* name;
        CameraAuthorization status;
        // The reply to the permission request. It differs only between the two undecided rows.
        bool answer;
        bool sourceAvailable;
        bool reads;
        // Whether the scan page is still on top after the tap. A refusal at the prompt makes it
        // leave at once without a tip.
        bool stays;
        // Null where no tip is expected. The restricted row is such a case: the page stays open
        // and doesn't read, but shows no alert.
        const char* message;
    };
    const Case cases[] = {
        { "undecided, granted", CameraAuthorization::NotDetermined, true, true, true, true, nullptr },
        { "undecided, refused", CameraAuthorization::NotDetermined, false, true, false, false, nullptr },
        { "restricted", CameraAuthorization::Restricted, true, true, false, true, nullptr },
        { "no camera source", CameraAuthorization::Authorized, true, false, false, true,
            ScanQRCodeController::kCameraRestrictionMessage },
        { "denied", CameraAuthorization::Denied, true, true, false, true,
            ScanQRCodeController::kCameraPrivacyMessage },
    };
    launchApp();
    signInDemo();
    settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera::setAuthorizationStatus(c.status);
        Camera::setRequestAnswer(c.answer);
        Camera::setSourceAvailable(c.sourceAvailable);
        ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.scan"))) << driver().describeScreen();
        settle(2);
        auto scan = std::dynamic_pointer_cast<ScanQRCodeController>(homeNavigation()->topViewController());
        EXPECT_EQ(scan != nullptr, c.stays) << driver().describeScreen();
        if (scan) {
            EXPECT_EQ(scan->isReading(), c.reads);
        }
        if (c.message) {
            EXPECT_TRUE(driver().findByText(ScanQRCodeController::kNoCameraAccess));
            EXPECT_TRUE(driver().findByText(c.message)) << driver().describeScreen();
            // Each way through the loop must end on the home page, or the next row couldn't tap
            // the scan entry. Here the alert does it, below the cancel button, and after a refused
            // prompt the page has already gone.
            ASSERT_TRUE(driver().tapAlertButton("好"));
            settle(2);
            EXPECT_FALSE(
                std::dynamic_pointer_cast<ScanQRCodeController>(homeNavigation()->topViewController()));
        } else if (scan) {
            EXPECT_FALSE(driver().findByText(ScanQRCodeController::kNoCameraAccess));
            ASSERT_TRUE(driver().tap(scan->cancelButton()));
            settle(2);
        }
        Camera::setSourceAvailable(true);
    }
}

// Compares the layouts of the two forms. The full page has a cancel button and a tutorial; the tab
// has neither, and the album button takes the left side.
TEST_F(ScanFlowTest, ThePageHasItsButtonsAndTutorialAndTheTabNeitherBackNorTutorial)
{
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    const double width = scan->view()->bounds().size.width;
    ASSERT_TRUE(scan->cancelButton() && scan->scanCourseBtn());
    EXPECT_EQ(scan->cancelButton()->frame(), (platform::gfx::Rect { 10, 30, 60, 60 }));
    // The button is 60 wide with a margin of 10, so on a screen 320 wide it starts at 250. The
    // album button is centred at (320 - 60) / 2 = 130.
    EXPECT_EQ(scan->flashlightButton()->frame(), (platform::gfx::Rect { width - 70, 30, 60, 60 }));
    EXPECT_EQ(scan->photoLibraryButton()->frame(), (platform::gfx::Rect { (width - 60) / 2, 30, 60, 60 }));
    EXPECT_TRUE(driver().findByText(ScanQRCodeController::kHint));
    driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/scan-page.png");
    ASSERT_TRUE(driver().tapText(ScanQRCodeController::kCourseTitle));
    settle(2);
    auto course = std::dynamic_pointer_cast<KVWebViewController>(homeNavigation()->topViewController());
    ASSERT_TRUE(course) << driver().describeScreen();
    EXPECT_EQ(course->webUrlStr(), ScanQRCodeController::scanCourseURL());
    EXPECT_TRUE(ScanQRCodeController::scanCourseURL().ends_with("/qavClientApp/html/scan/index-2.html"));
    // Being covered by the tutorial stops the camera, and coming back has to start it again
    // without any action by the user.
    EXPECT_FALSE(scan->isReading());
    homeNavigation()->popViewControllerAnimated(false);
    settle(2);
    EXPECT_TRUE(scan->isReading()) << "a fresh session after coming back";

    struct Case {
        platform::gfx::Size screen;
        platform::gfx::Rect torch;
        platform::gfx::Rect album;
    };
    // On the 480 point screen both buttons move outwards by 20 and up by 10. The torch goes from x
    // 250 to 270 and the album from 10 to -10, so each reaches 10 points past its edge of the
    // screen.
    const Case cases[] = {
        { { 320, 568 }, { 320 - 70, 64, 60, 60 }, { 10, 64, 60, 60 } },
        { { 320, 480 }, { 320 - 50, 54, 60, 60 }, { -10, 54, 60, 60 } },
    };
    for (const Case& c : cases) {
        // The size is changed before the tab is created, so its views are laid out for the screen
        // of this row.
        platform::ui::Screen::mainScreen().setBoundsSize(c.screen);
        auto tab = PayScanQRCodeViewController::create();
        tab->view()->setFrame({ 0, 0, c.screen.width, c.screen.height - 86 });
        tab->loadViewIfNeeded();
        EXPECT_FALSE(tab->cancelButton());
        EXPECT_FALSE(tab->scanCourseBtn());
        EXPECT_EQ(tab->flashlightButton()->frame(), c.torch);
        EXPECT_EQ(tab->photoLibraryButton()->frame(), c.album);
    }
    // The main screen is shared with later tests. The loop uses only non-fatal checks, so this
    // line is reached even when one of them fails.
    platform::ui::Screen::mainScreen().setBoundsSize({ 320, 568 });
}

TEST_F(ScanFlowTest, WithoutCameraAccessTheScanPageSaysSoAndLeaves)
{
    ASSERT_TRUE(openWithoutCameraAccess()) << driver().describeScreen();
    auto scan = std::dynamic_pointer_cast<ScanQRCodeController>(homeNavigation()->topViewController());
    ASSERT_TRUE(scan);
    EXPECT_FALSE(scan->isReading());
    ASSERT_TRUE(driver().tapAlertButton("好"));
    settle(2);
    // The page can do nothing without a camera, so confirming the tip also takes the page away.
    EXPECT_NE(homeNavigation()->topViewController(), scan);
}

// The user's own code is refused by the page after the lookup, and continuing keeps the same page
// and restarts its camera.
TEST_F(ScanFlowTest, TheOwnReceivingCodeIsRefusedAndReadingGoesOnAfterContinue)
{
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    ASSERT_TRUE(show(scan, receivingLinkOf(demo().loginName)));
    ASSERT_TRUE(waitForText(ScanQRCodeController::kSameAccount)) << driver().describeScreen();
    EXPECT_FALSE(scan->isReading());
    ASSERT_TRUE(driver().tapAlertButton("继续"));
    settle(2);
    EXPECT_TRUE(scan->isReading());
    EXPECT_EQ(homeNavigation()->topViewController(), scan);
}

// Follows a shop's code to the amount page, through the cashier and into the merchant's balance.
// The order's fields are checked while the cashier is open, before any money moves.
TEST_F(ScanFlowTest, AMerchantCodeLeadsToTheCheckoutAndAPaidMerchantOrder)
{
    QRCodeRole::Merchant merchant;
    merchant.codeText = "https://m.plumora.example/mc/7788";
    merchant.merchantNo = "M7788";
    merchant.shopName = "街角咖啡";
    // Travels with the order request next to the merchant number; both are compared with the
    // request further down.
    merchant.receivablesCode = "RC7788";
    ASSERT_TRUE(QRCodeRole::addMerchant(store(), merchant));
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    ASSERT_TRUE(show(scan, merchant.codeText));
    std::shared_ptr<MerchantCodePayViewController> checkout;
    ASSERT_TRUE(runMainUntil(
        [&] {
            return static_cast<bool>(checkout = std::dynamic_pointer_cast<MerchantCodePayViewController>(
                                         homeNavigation()->topViewController()));
        },
        30))
        << driver().describeScreen();
    settle();
    EXPECT_EQ(checkout->title(), MerchantCodePayViewController::kTitle);
    EXPECT_TRUE(driver().findByText("街角咖啡"));
    // There is no amount yet, so paying is not possible. Typing a valid one is what enables the
    // button.
    EXPECT_FALSE(checkout->downButton()->isEnabled());
    ASSERT_TRUE(driver().tap(checkout->textField()));
    // Typed one character at a time, as on a keyboard, so the field judges each key against the
    // text so far, including the decimal point.
    for (char key : std::string("12.5"))
        ASSERT_TRUE(driver().typeText(std::string(1, key)));
    runMainUntilIdle();
    EXPECT_EQ(checkout->textField()->text(), "12.5");
    ASSERT_TRUE(checkout->downButton()->isEnabled());
    (void)driver().pressReturn();
    settle(1);
    const long long before = sandboxBalance(demo().loginName);
    ASSERT_TRUE(driver().tap(checkout->downButton())) << driver().describeScreen();
    ASSERT_TRUE(runMainUntil([&] { return driver().findByText("普路摩收银台") != nullptr; }, 30))
        << driver().describeScreen();
    const auto order = lastFields(QRCodeRole::kMerchantOrderPath, "mcCode");
    // The typed yuan are sent as whole fen in a string: 12.5 becomes 1250.
    EXPECT_EQ(order["orderAmount"].string(), "1250");
    EXPECT_EQ(order["salerMerchantNo"].string(), "M7788");
    EXPECT_EQ(order["receivablesCode"].string(), "RC7788");
    EXPECT_EQ(order["payerUserNo"].string(), Config::currentConfig().accountNo());
    // No remark was entered, and then the key is left out of the request altogether; it isn't sent
    // as an empty text.
    EXPECT_FALSE(order.contains("remark"));
    advance(1);
    runMainUntilIdle();
    ASSERT_TRUE(driver().tapText("确认支付")) << driver().describeScreen();
    advance(1);
    ASSERT_TRUE(driver().typeText(demo().simplePayPassword));
    advance(0.15);
    // Both sides of the payment are checked: 1250 fen arrive at the merchant, and the same 1250
    // leave the demo user's balance.
    ASSERT_TRUE(runMainUntil([&] { return QRCodeRole::merchantBalanceFen(store(), "M7788") == 1250; }, 60));
    EXPECT_EQ(sandboxBalance(demo().loginName), before - 1250);
    // No result page: the home tab opens the order's bill detail.
    ASSERT_TRUE(runMainUntil([&] { return topClass(homeNavigation()) == "KVBillDetailViewController"; }, 30))
        << topClass(homeNavigation());
}

// Shows one link whose host isn't on the list and one whose host is. The first has to raise a
// question, the second opens in the scan web page without one.
TEST_F(ScanFlowTest, ScannedLinksOpenOnlyWhenTheBackEndVouchesForTheirHost)
{
    // Only this host is on the list, so the first link below gets no approval.
    ASSERT_TRUE(QRCodeRole::setSetting(store(), QRCodeRole::kAllowListSetting, "safe.plumora.example"));
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    // At 80 characters it is well past the 57 that are shown whole, so the question contains a
    // shortened form.
    const std::string unsafe
        = "https://elsewhere.example/a/very/long/path/that/keeps/going/and/going/index.html";
    ASSERT_TRUE(show(scan, unsafe));
    const std::string shown
        = "可能存在安全风险,是否打开此链接?\n " + ScanQRCodeController::shortenedLink(unsafe);
    ASSERT_TRUE(waitForText(shown)) << driver().describeScreen();
    auto check = apptest::appServer().lastRequest(sandbox::HostRole::BackEnd, QRCodeRole::kWhiteLinkPath);
    ASSERT_TRUE(check);
    // The back end is asked about the full address. Shortening is for the alert's text only, so a
    // host check never works on a cut link.
    EXPECT_EQ(check->field("url"), unsafe);
    EXPECT_EQ(check->field("platForm"), "00");
    ASSERT_TRUE(driver().tapAlertButton("否"));
    settle(2);
    EXPECT_NE(homeNavigation()->topViewController(), scan) << "no answer pops the scan page";

    ASSERT_TRUE(driver().tap(driver().findByAccessibilityId("home.scan")));
    ASSERT_TRUE(runMainUntil(
        [&] {
            scan = std::dynamic_pointer_cast<ScanQRCodeController>(homeNavigation()->topViewController());
            return scan && scan->isReading();
        },
        10));
    ASSERT_TRUE(show(scan, "https://safe.plumora.example/promo.html"));
    ASSERT_TRUE(
        runMainUntil([&] { return topClass(homeNavigation()) == KVScanWebViewController::kClassName; }, 30))
        << topClass(homeNavigation());
}

// "是" on the unsafe-link question opens a web address only: any other scheme is refused with a message.
TEST_F(ScanFlowTest, AnUnsafeLinkAnsweredYesOpensOnlyAWebAddress)
{
    // The cases call the page's link handler directly with a verdict of not safe, so no picture or
    // back end answer is needed and a single open page serves for all of them.
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    struct LinkCase {
        const char* link;
        bool opens;
    };
    const LinkCase cases[] = {
        { "https://elsewhere.example/a.html", true },
        { "http://elsewhere.example/b.html", true },
        { "tel:10086", false },
        { "otherapp://pay?amount=100", false },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(ScanQRCodeController::isWebLink(c.link), c.opens);
        // The list of opened addresses grows from case to case, so each case compares with the
        // count it started from.
        const std::size_t opened = platform::ui::Application::shared().openedURLs().size();
        scan->whiteLinkDealWithURL(c.link, false);
        settle(1);
        ASSERT_TRUE(driver().tapAlertButton("是")) << driver().describeScreen();
        settle(1);
        const auto& urls = platform::ui::Application::shared().openedURLs();
        if (c.opens) {
            ASSERT_EQ(urls.size(), opened + 1);
            // The address is passed on unchanged, with nothing added or normalised.
            EXPECT_EQ(urls.back(), c.link);
        } else {
            EXPECT_EQ(urls.size(), opened) << "nothing leaves the app";
            ASSERT_TRUE(waitForText(ScanQRCodeController::kNotAWebLink)) << driver().describeScreen();
            ASSERT_TRUE(driver().tapAlertButton("确定"));
            settle(1);
        }
    }
}

// Watches the overlay across one read: sweeping with the panel hidden, then still with the panel
// up, then the panel hidden again once the lookup is done.
TEST_F(ScanFlowTest, TheOverlayStartsLoadingSweepsWhileReadingAndShowsProcessingForARead)
{
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    auto overlay = scan->scanAnimationView();
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->isScanning());
    EXPECT_TRUE(overlay->titleView()->isHidden()) << "the starting panel leaves once reading";
    driver().saveScreenshot(outputPath("scan-overlay.png"));
    const auto payee = sandbox::BalanceTransferRole::secondDemoAccount();
    // The read stops the sweep and shows the processing panel until the back end answers.
    ASSERT_TRUE(show(scan, receivingLinkOf(payee.alias)));
    // The panel is up only while the query is running, so it is polled for straight after the
    // frame. A longer settle here could step over it.
    ASSERT_TRUE(runMainUntil([&] { return !overlay->titleView()->isHidden(); }, 10));
    EXPECT_FALSE(overlay->isScanning());
    EXPECT_EQ(overlay->titleView()->messageTitle()->text(), ScanAnimationView::kLoading);
    ASSERT_TRUE(runMainUntil([&] { return overlay->titleView()->isHidden(); }, 30));
}

TEST(ScanOverlayTest, TheWindowLineAndSweepOfA320PointScreen)
{
    auto overlay = ScanAnimationView::initWithFrame({ { 0, 0 }, { 320, 568 } });
    const auto window = overlay->scanFrame();
    // The window is 240 wide and centred, which leaves 40 on each side of the 320 points.
    EXPECT_DOUBLE_EQ(window.origin.x, 40);
    EXPECT_NEAR(window.origin.y, 131.2, 1e-9);
    EXPECT_DOUBLE_EQ(window.size.width, 240);
    EXPECT_DOUBLE_EQ(window.size.height, 240);
    const auto line = overlay->scanLineLayer()->frame();
    EXPECT_DOUBLE_EQ(line.size.width, 240);
    EXPECT_DOUBLE_EQ(line.size.height, 50);
    EXPECT_EQ(overlay->scanLineLayer()->position(), (platform::gfx::Point { 80, -40 }));
    EXPECT_FALSE(overlay->titleView()->isHidden()) << "loading from the start";
    EXPECT_EQ(overlay->titleView()->messageTitle()->text(), ScanActivityView::kStarting);

    overlay->startScanAnimation();
    // Started twice to show that a repeat does no harm: the sweep lives under a single key, which
    // is also how it is found below.
    overlay->startScanAnimation();
    const auto* sweep = overlay->scanLineLayer()->animationForKey(ScanAnimationView::kSweepKey);
    ASSERT_TRUE(sweep) << "one running sweep";
    // std::get throws if the value holds something other than a point, which would fail the test
    // here.
    const auto from = std::get<platform::gfx::Point>(*sweep->fromValue);
    const auto to = std::get<platform::gfx::Point>(*sweep->toValue);
    EXPECT_DOUBLE_EQ(from.x, 120);
    // The line travels 320 points in all, from -28.8 to 291.2. That is 160 to either side of the
    // window's top edge at 131.2.
    EXPECT_NEAR(from.y, -28.8, 1e-9);
    EXPECT_DOUBLE_EQ(to.x, 120);
    EXPECT_NEAR(to.y, 291.2, 1e-9);
    // The sweep is repeated so many times that it goes on for as long as the page reads; it ends
    // through stopScanAnimation.
    EXPECT_DOUBLE_EQ(sweep->repeatCount, 100000);
    EXPECT_NEAR(sweep->duration, 2.3, 1e-7);
    overlay->stopScanAnimation();
    EXPECT_FALSE(overlay->isScanning());

    // Panel texts: the exception hides the spinner, loading keeps it hidden, stopLoading unhides it.
    overlay->stopLoading();
    EXPECT_TRUE(overlay->titleView()->isHidden());
    // Shown from the hidden state, so this call has to bring the panel back as well as change its
    // text.
    overlay->showNetWorkException();
    EXPECT_FALSE(overlay->titleView()->isHidden());
    EXPECT_EQ(overlay->titleView()->messageTitle()->text(), ScanAnimationView::kNetworkException);
    EXPECT_TRUE(overlay->titleView()->activityView()->isHidden());
    overlay->showLoading();
    EXPECT_EQ(overlay->titleView()->messageTitle()->text(), ScanAnimationView::kLoading);
    EXPECT_TRUE(overlay->titleView()->activityView()->isHidden());
    overlay->stopLoading();
    EXPECT_FALSE(overlay->titleView()->activityView()->isHidden());
}

TEST(ScanLinkTest, LongLinksAreShortenedAndOnlyAClearYesIsSafe)
{
    // The limit falls between 57 and 58 characters. At 58 the last one is replaced by three dots,
    // so the result is 60 long, longer than the link itself.
    const std::string of57(57, 'a');
    EXPECT_EQ(ScanQRCodeController::shortenedLink(of57), of57);
    EXPECT_EQ(ScanQRCodeController::shortenedLink(of57 + "b"), of57 + "...");
    using platform::Value;
    // A link is safe only if the response code is 0000 and the status is the text "true". A
    // missing status, another code or a reply of another type all count as not safe, so a broken
    // answer leads to the question and not to the page.
    const struct {
        Value reply;
        bool safe;
    } cases[] = {
        { Value::dictionary({ { "responseCode", "0000" }, { "status", "true" } }), true },
        { Value::dictionary({ { "responseCode", "0000" }, { "status", "false" } }), false },
        { Value::dictionary({ { "responseCode", "0000" } }), false }, // no status
        { Value::dictionary({ { "responseCode", "0001" }, { "status", "true" } }), false },
        { Value("true"), false }, // not a dictionary
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScanQRCodeController::isSafeLinkReply(c.reply), c.safe) << c.reply.toJSON();
}

} // namespace

namespace {

// The camera as the host sets it up: no camera leaves the picture black; a folder of pictures shows
// in the preview and is read as the frames come, only inside the scan window.
TEST_F(ScanFlowTest, TheCameraFolderShowsInThePreviewAndOnlyItsCodeInsideTheWindowIsRead)
{
    using platform::device::CameraSettings;
    // Set before the page opens. The session still exists and the page reads, but no source is
    // open behind it.
    CameraSettings::useNone();
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    ASSERT_TRUE(scan->preview());
    EXPECT_FALSE(scan->captureSession()->hasOpenSource());
    advance(1);
    runMainUntilIdle();
    EXPECT_FALSE(scan->preview()->currentFrame()) << "no camera: nothing to show";
    auto black = driver().snapshotScreen();
    ASSERT_TRUE(black);
    // The snapshot has two pixels per point, so this is 300 points down and 10 points in from the
    // left, beside the scan window and not inside it. The value is kept as the baseline for the
    // same pixel with a camera picture behind it.
    const double unlit = black->colorAtPixel(20, 300 * 2).red();
    EXPECT_LT(unlit, 0.05) << "the black view under the overlay";
    // Taken from this first page so the pictures can be drawn before the second page opens. Both
    // pages have the same layout, so the fractions fit there too.
    const auto interest = scan->rectOfInterest();

    // The page is closed and opened again, because the folder is to be picked up by a newly
    // started session.
    ASSERT_TRUE(driver().tap(scan->cancelButton()));
    ASSERT_TRUE(runMainUntil([&] { return homeNavigation()->topViewController() != scan; }, 10));
    const auto payee = sandbox::BalanceTransferRole::secondDemoAccount();
    const std::string folder = writeCameraFolder(home() + "/camera",
        { cameraPictureOf(receivingLinkOf(demo().loginName), interest, platform::gfx::Point { 50, 50 }),
            cameraPictureOf(receivingLinkOf(payee.alias), interest) });
    ASSERT_FALSE(folder.empty());
    // The pictures come one second apart. Half a second in, the first is on show; one second
    // later, at 1.5, the second has taken its place.
    CameraSettings::useFolder(folder, 1);

    auto again = tapScan();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->captureSession()->hasOpenSource());
    // The first picture: the own code outside the window, shown but not read.
    advance(0.5);
    runMainUntilIdle();
    ASSERT_TRUE(again->preview()->currentFrame()) << "the preview shows the camera";
    EXPECT_EQ(again->preview()->videoGravity(), platform::ui::VideoGravity::ResizeAspectFill);
    ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/scan-camera.png"));
    auto shown = driver().snapshotScreen();
    ASSERT_TRUE(shown);
    EXPECT_GT(shown->colorAtPixel(20, 300 * 2).red(), unlit + 0.2)
        << "the picture's light scene fills the page";
    // Still reading and without an alert, although the picture holds a valid code: being visible
    // in the preview isn't enough, the code has to lie in the scan window.
    EXPECT_TRUE(again->isReading());
    EXPECT_FALSE(driver().findByText(ScanQRCodeController::kSameAccount));

    // A second later the payee's code inside the window: the transfer to that payee.
    advance(1);
    auto transfer = transferPageShown();
    ASSERT_TRUE(transfer) << driver().describeScreen();
    settle();
    EXPECT_EQ(transfer->userNameLabel()->text(), payee.name);
    EXPECT_FALSE(driver().findByText(ScanQRCodeController::kSameAccount));
    // The session goes away with the read, so the camera isn't held open behind the transfer page.
    EXPECT_FALSE(again->captureSession()) << "reading stopped, the camera closed";
    CameraSettings::useNone();
}

} // namespace

namespace {

// Turning the phone while the scan page's no-camera tip is up: the tip turns with the interface and
// stays centred; upright again it stands straight.
TEST_F(ScanFlowTest, TurningThePhoneTurnsTheOpenTipWithTheInterface)
{
    using platform::ui::Application;
    using platform::ui::InterfaceOrientation;
    // The tip is used because it stays up until answered, so the phone can be turned several times
    // under the same alert.
    ASSERT_TRUE(openWithoutCameraAccess()) << driver().describeScreen();
    auto tip = BBAlertView::getStackTopAlertView();
    ASSERT_TRUE(tip);
    settle(1);
    EXPECT_TRUE(tip->transform().isIdentity());
    // Taken once while upright and compared after each turn, so any drift of the tip away from the
    // middle shows up.
    const auto centre = platform::ui::Screen::mainScreen().bounds().center();

    struct Turn {
        const char* name;
        InterfaceOrientation to;
        // In radians. The two landscape positions are half a turn apart: the cosine is 0 for both,
        // but the sine is -1 at 3π/2 and 1 at π/2, so it is the b and c values that tell them
        // apart.
        double angle; // of the tip's transform
    };
    const std::vector<Turn> turns = {
        { "landscape left", InterfaceOrientation::LandscapeLeft, 3 * std::numbers::pi / 2 },
        { "landscape right", InterfaceOrientation::LandscapeRight, std::numbers::pi / 2 },
        { "upright", InterfaceOrientation::Portrait, 0 },
    };
    for (const auto& turn : turns) {
        EXPECT_TRUE(Application::shared().rotateDevice(turn.to)) << turn.name << ": the scan page turns";
        settle(1); // the re-layout animates over a quarter of a second
        const auto expected = platform::gfx::AffineTransform::makeRotation(turn.angle);
        const auto t = tip->transform();
        // Compared with a small tolerance, because the cosine of π/2 in floating point is a tiny
        // number and not exactly zero.
        EXPECT_NEAR(t.a, expected.a, 1e-9) << turn.name;
        EXPECT_NEAR(t.b, expected.b, 1e-9) << turn.name;
        EXPECT_NEAR(t.c, expected.c, 1e-9) << turn.name;
        EXPECT_NEAR(t.d, expected.d, 1e-9) << turn.name;
        EXPECT_NEAR(tip->center().x, centre.x, 1e-9) << turn.name;
        EXPECT_NEAR(tip->center().y, centre.y, 1e-9) << turn.name;
        // There are only two picture names, so the second landscape turn is left out; it would
        // overwrite the first one's file.
        if (turn.to != InterfaceOrientation::LandscapeRight) {
            ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/scan-tip-"
                + (turn.to == InterfaceOrientation::Portrait ? "upright" : "turned") + ".png"));
        }
    }
    ASSERT_TRUE(driver().tapAlertButton("好"));
    settle(2);
}

} // namespace

namespace {

// The pay container's scan tab opens the camera only while it is the tab shown.
TEST_F(ScanFlowTest, ThePayContainersScanTabOpensTheCameraOnlyWhileShown)
{
    using platform::device::CameraSettings;
    const std::string folder = home() + "/camera-scene";
    ASSERT_TRUE(platform::FileManager::createDirectory(folder).ok);
    // A plain grey picture without a code, so the tab keeps reading and the camera closes only
    // because the tab is left.
    ASSERT_TRUE(platform::gfx::Image::imageWithColor(platform::gfx::Color(0.9, 0.9, 0.9), { 64, 48 })
                    ->writePNG(folder + "/scene.png"));
    CameraSettings::useFolder(folder, 5);
    ASSERT_TRUE(QRCodeRole::setState(store(), demo().loginName, "1"));
    auto container = openPayContainerUntil(
        [](PayCodeContainerCommonViewController& shown) { return shown.scanQRCodeBtn()->isEnabled(); });
    ASSERT_TRUE(container);
    auto tab = container->scanQRCodecontroller();
    EXPECT_FALSE(tab->captureSession()) << "the code tab shows first: no camera open";
    ASSERT_TRUE(driver().tap(container->scanQRCodeBtn()));
    settle(1);
    ASSERT_TRUE(tab->captureSession() && tab->captureSession()->hasOpenSource());
    ASSERT_TRUE(tab->preview() && tab->preview()->currentFrame()) << "the tab shows the camera";
    // The count is remembered because a single frame on show doesn't prove that frames keep
    // coming; a second later it has to be higher.
    const auto shown = tab->preview()->framesShown();
    settle(1);
    EXPECT_GT(tab->preview()->framesShown(), shown) << "and keeps showing it";
    // Held here because the tab gives null once it stops. The session itself can then still be
    // asked whether its source was closed.
    auto session = tab->captureSession();
    ASSERT_TRUE(driver().tap(container->payCodeButn()));
    settle(1);
    EXPECT_FALSE(tab->captureSession());
    EXPECT_FALSE(session->hasOpenSource()) << "back on the code tab the camera is closed";
}

} // namespace

// Codes the back end refuses with a code of the page's own table get the page's words and "好",
// never the back end's message with "确定"; "好" leaves the page.
TEST_F(ScanFlowTest, RefusedOrderCodesShowThePagesOwnWordsAndLeaveOnOk)
{
    // The first row is refused for its payer, the other two for the kind of the order. The last
    // field is the back end's wording, which must not appear on the screen.
    struct Case {
        const char* service;
        const char* orderKind;
        const char* payer; // empty: the demo user
        const char* message;
        const char* backEndMessage;
    };
    const Case cases[] = {
        { "qrPayById", "merchant", "13900001111", ScanQRCodeController::kOwnOrdersOnly,
            "订单付款人与当前用户不一致" },
        { "qrpay", "recharge", "", ScanQRCodeController::kPhysicalGoodsOnly, "虚拟商品订单不支持扫码支付" },
        { "qrpospay", "fund", "", ScanQRCodeController::kPhysicalGoodsOnly, "虚拟商品订单不支持扫码支付" },
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.service) + " " + c.orderKind);
        // The serial keeps ids and codes of the rows apart: the first row gets order PR1, merchant
        // order MPR1 and a code ending in /r/PR1.
        const std::string id = "PR" + std::to_string(++serial);
        auto order = demoOrder(id, "M" + id, 500);
        // Kind and payer are changed before the order is created, as the store takes the order as
        // it is at that moment.
        order.kind = c.orderKind;
        if (*c.payer)
            order.alias = c.payer;
        ASSERT_TRUE(sandbox::PaymentCashier::createOrder(store(), order));
        const std::string code = "https://pay.plumora.example/r/" + id;
        ASSERT_TRUE(QRCodeRole::addOrderCode(store(), code, c.service, order.payOrderId));
        // The first row launches the app; the others start from the home page that the row before
        // returned to.
        auto scan = serial == 1 ? openScanner() : tapScan();
        ASSERT_TRUE(scan);
        ASSERT_TRUE(show(scan, code));
        ASSERT_TRUE(waitForText(c.message)) << driver().describeScreen();
        EXPECT_FALSE(driver().findByText(c.backEndMessage));
        EXPECT_FALSE(driver().findByText("确定"));
        if (serial == 1) {
            ASSERT_TRUE(driver().saveScreenshot(std::string(WALLET_TEST_OUTPUT_DIR) + "/scan-refused.png"));
        }
        ASSERT_TRUE(driver().tapAlertButton("好"));
        // Waits until the page is really gone. Otherwise the next row's tapScan would find the
        // scan entry covered, or take the old page for the new one.
        ASSERT_TRUE(runMainUntil([&] { return homeNavigation()->topViewController() != scan; }, 10));
        settle(1);
    }
}

// An unknown failure of the code query is the page's "未知错误", whatever text came with it.
TEST_F(ScanFlowTest, AnUnknownFailureOfTheCodeQuerySaysUnknownErrorWithOk)
{
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    // The answer is handed to the page directly, without a read before it. Stopping the camera
    // first gives the state that a read code leaves behind.
    scan->stopReading();
    // A failed reply with a text, the code 9999 and no data. The page chooses its words by the
    // code, so the text that came along must not be shown.
    scan->getGetQRCodeContentResponse(false, std::string("系统繁忙"), "9999", nullptr);
    ASSERT_TRUE(waitForText(ScanQRCodeController::kUnknownError)) << driver().describeScreen();
    EXPECT_FALSE(driver().findByText("系统繁忙"));
    ASSERT_TRUE(driver().tapAlertButton("好"));
    ASSERT_TRUE(runMainUntil([&] { return homeNavigation()->topViewController() != scan; }, 10));
}

// Once it shows, the page is recorded under its analytics name, as the scan tab is.
TEST_F(ScanFlowTest, TheShownScanPageCarriesItsAnalyticsName)
{
    auto scan = openScanner();
    ASSERT_TRUE(scan);
    EXPECT_EQ(scan->pageTitle(), ScanQRCodeController::kPageName);
    // The wording itself is fixed here too. The check above compares the page with the constant
    // and would still pass if the constant changed.
    EXPECT_EQ(std::string(ScanQRCodeController::kPageName), "普路摩-首页-扫一扫");
}

TEST_F(ScanFlowTest, TheShownScanTabCarriesTheScanPagesAnalyticsName)
{
    ASSERT_TRUE(QRCodeRole::setState(store(), demo().loginName, "1"));
    auto container = openPayContainerUntil(
        [](PayCodeContainerCommonViewController& shown) { return shown.scanQRCodeBtn()->isEnabled(); });
    ASSERT_TRUE(container);
    auto tab = container->scanQRCodecontroller();
    // The scan tab has to be shown first, as the name is checked for a page that has appeared.
    ASSERT_TRUE(driver().tap(container->scanQRCodeBtn()));
    settle(1);
    EXPECT_EQ(tab->pageTitle(), ScanQRCodeController::kPageName);
}
