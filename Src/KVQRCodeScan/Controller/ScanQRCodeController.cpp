/*
 * Reads a code from the camera or an album picture, has the back end say what it is and sends the
 * user on to the matching page or cashier. Both sources meet in didReadCode, which stops the
 * camera and asks the QR code service; the reply goes to route, which chooses by the record's
 * service name. The member routing_ blocks further codes until startReading clears it, while a
 * flag made for each capture session stops its frame handler. After a payment, paidService_ and
 * merchantOrderId_, stored by route, decide which result is shown. Frames are decoded on a serial
 * queue and album pictures on a global one, and the page is touched again on the main thread.
 */
#include "Src/KVQRCodeScan/Controller/ScanQRCodeController.h"

#include "Platform/Foundation/ValueText.h"
#include "Platform/UI/CaptureVideoPreviewLayer.h"

#include "KVCommonLibs/KVFoundation/Additions/NSString+Additions.h"
#include "KVCommonLibs/KVFoundation/KVSystemInfo/KVSystemInfo.h"
#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIView+KVOverlay.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "KVCommonLibs/KVCommon/KVNetwork/KVNetworkSettings.h"
#include "Platform/Device/Camera.h"
#include "Platform/Device/SystemSound.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Net/URL.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImagePickerController.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/Screen.h"
#include "Src/UIWebView/KVWebViewController.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Text.h"
#include "Platform/UI/Application.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/View.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Controller/KVPaySuccessViewController.h"
#include "Src/KVQRCodeScan/Controller/KVScanWebViewController.h"
#include "Src/KVQRCodeScan/Controller/PaymentCodeViewController.h"
#include "Src/KVQRCodeScan/Model/PaymentCodeService.h"
#include "Src/KVQRCodeScan/Model/QRCodeUserDTO.h"
#include "Src/KVQRCodeScan/View/ScanAnimationView.h"
#include "Src/KVHttpClient/KVHttpClient.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Transfer/Model/KVTransferAccountInfoService.h"
#include "Src/KVQRCodeScan/Controller/ScanQRCodeRemoteHTMLController.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayRequest.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVAD.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cstdint>
#include <mutex>
#include <vector>

using namespace platform;

namespace {

// The luma plane as a grey picture, which the code reader takes.
std::shared_ptr<gfx::Image> scanImageOfFrame(const device::VideoFrame& frame)
{
    // The loop below reads width times height bytes, so a 640 by 480 frame needs at least 307200.
    // A shorter plane gives no picture instead of a read past its end.
    if (frame.width <= 0 || frame.height <= 0
        || frame.luma.size() < static_cast<std::size_t>(frame.width) * frame.height)
        return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.width) * frame.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t y = frame.luma[i];
        // The brightness goes into all three colour channels under a full alpha: 0x80 becomes
        // 0xFF808080.
        pixels[i] = 0xFF000000u | (y << 16) | (y << 8) | y;
    }
    return gfx::Image::fromPixels(frame.width, frame.height, pixels.data(), 1.0);
}

// Guards the merchant page maker, which setMerchantCodePage writes and route copies. Being a local
// static, it is built at its first use, whatever the order in which globals are set up.
std::mutex& scanMerchantPageMutex()
{
    static std::mutex mutex;
    return mutex;
}

ScanQRCodeController::MerchantCodePage& scanMerchantPage()
{
    static ScanQRCodeController::MerchantCodePage page;
    return page;
}

// Set once at launch on the main thread, read there.
ScanQRCodeController::PayeeTransfer& scanPayeeTransfer()
{
    static ScanQRCodeController::PayeeTransfer transfer;
    return transfer;
}

// Empty until setPaymentReward is called; didFinishSDKPayment then goes straight to the order.
ScanQRCodeController::PaymentReward& scanPaymentReward()
{
    static ScanQRCodeController::PaymentReward reward;
    return reward;
}

} // namespace

void ScanQRCodeController::setMerchantCodePage(MerchantCodePage page)
{
    std::lock_guard lock(scanMerchantPageMutex());
    scanMerchantPage() = std::move(page);
}

void ScanQRCodeController::setPayeeTransfer(PayeeTransfer transfer)
{
    scanPayeeTransfer() = std::move(transfer);
}

void ScanQRCodeController::setPaymentReward(PaymentReward reward)
{
    scanPaymentReward() = std::move(reward);
}

void ScanQRCodeController::registerClass()
{
    KVPageClassRegistry::registerType<ScanQRCodeController>(
        kClassName, "", [] { return ScanQRCodeController::create(); });
}

std::shared_ptr<ScanQRCodeController> ScanQRCodeController::create()
{
    return std::shared_ptr<ScanQRCodeController>(new ScanQRCodeController());
}

ScanQRCodeController::ScanQRCodeController()
{
    setTitle("扫一扫");
    setHidesBottomBarWhenPushed(true);
}

ScanQRCodeController::~ScanQRCodeController()
{
    // The observer goes first, then a session still running is stopped, so the camera doesn't
    // outlive the page.
    NotificationCenter::defaultCenter().removeObserver(foregroundObserver_);
    if (captureSession_)
        captureSession_->stopRunning();
}

std::shared_ptr<platform::ui::NavigationController> ScanQRCodeController::hostNavigation() const
{
    if (auto navigation = navigationController())
        return navigation;
    // As the pay container's tab, the container's navigation.
    auto parent = parentViewController();
    return parent ? parent->navigationController() : nullptr;
}

// Gives the page as its own type for delegates and for the weak pointers that the callbacks here
// hold. A callback arriving after the page is gone finds nothing to lock and skips its work on the
// page.
std::shared_ptr<ScanQRCodeController> ScanQRCodeController::sharedScanPage()
{
    return std::static_pointer_cast<ScanQRCodeController>(sharedController());
}

void ScanQRCodeController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::blackColor());
    // The views come before the service, since the service's replies use the scan view.
    addSubViews();
    qrCodeService_ = QRCodeService::create();
    qrCodeService_->setDelegate(std::static_pointer_cast<QRCodeServiceDelegate>(sharedScanPage()));
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    // Coming back to the foreground doesn't make the page appear again, so the scan line is
    // restarted from here.
    foregroundObserver_
        = NotificationCenter::defaultCenter().addObserver(std::weak_ptr<void>(sharedScanPage()),
            ui::ApplicationWillEnterForegroundNotification, nullptr, [weak](const Notification&) {
                if (auto self = weak.lock())
                    self->startScanAnimation();
            });
}

void ScanQRCodeController::addSubViews()
{
    const gfx::Rect bounds = view()->bounds();
    const double width = bounds.size.width;
    // The order of adding is the order of stacking: camera picture at the bottom, scan window
    // above it, buttons on top where they can be tapped.
    viewPreview_ = ui::View::create(bounds);
    viewPreview_->setBackgroundColor(gfx::Color::blackColor());
    view()->addSubview(viewPreview_);
    scanAnimationView_ = ScanAnimationView::initWithFrame(bounds);
    view()->addSubview(scanAnimationView_);
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    auto makeButton = [](const gfx::Rect& frame, const char* image) {
        auto button = ui::Button::create(frame);
        button->setBackgroundColor(gfx::Color::clearColor());
        button->setImage(gfx::Image::imageNamed(image));
        return button;
    };
    // The tab sits lower under the container's title; a 3.5-inch screen squeezes it further.
    const bool smallScreen = ui::Screen::mainScreen().currentModeSize() == gfx::Size { 640, 960 };
    // Positions for a pushed page. At a width of 320 the torch starts at x 250 and the album
    // button at x 130, in the middle.
    gfx::Rect torchFrame { width - 70, 30, 60, 60 };
    gfx::Rect albumFrame { (width - 60) / 2, 30, 60, 60 };
    if (isScanTab()) {
        // A tab has no back button, so the album button takes the left side. At a width of 320 the
        // torch starts at x 270 on the small screen and at x 250 on others.
        torchFrame
            = smallScreen ? gfx::Rect { width - 50, 54, 60, 60 } : gfx::Rect { width - 70, 64, 60, 60 };
        albumFrame = smallScreen ? gfx::Rect { -10, 54, 60, 60 } : gfx::Rect { 10, 64, 60, 60 };
    } else {
        cancelButton_ = makeButton({ 10, 30, 60, 60 }, "scan_back_btn");
        cancelButton_->setAccessibilityIdentifier("scan.back");
        cancelButton_->addAction(
            [weak](ui::Control&) {
                auto self = weak.lock();
                // The navigation is looked up at the tap and not stored, as the page may have none
                // by then.
                if (self && self->hostNavigation())
                    self->hostNavigation()->popViewControllerAnimated(true);
            },
            ui::ControlEventTouchUpInside);
        view()->addSubview(cancelButton_);
    }
    flashlightButton_ = makeButton(torchFrame, "scan_flashlight_nomal");
    // The selected state alone switches the picture, so code that turns the torch on or off has to
    // set it too.
    flashlightButton_->setImage(gfx::Image::imageNamed("scan_flashlight_selected"), ui::ControlStateSelected);
    flashlightButton_->setAccessibilityIdentifier("scan.torch");
    flashlightButton_->addAction(
        [weak](ui::Control& sender) {
            if (auto self = weak.lock())
                self->changeFlashLightStatus(static_cast<ui::Button&>(sender));
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(flashlightButton_);

    photoLibraryButton_ = makeButton(albumFrame, "scan_blum");
    photoLibraryButton_->setAccessibilityIdentifier("scan.album");
    photoLibraryButton_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->pressPhotoLibraryButton();
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(photoLibraryButton_);
    // Half the window's height less half the label's puts the text in the window's middle. A
    // window at y 100 with height 200 gives a label from 185 to 215, centred on 200.
    const gfx::Rect window = scanAnimationView_->scanFrame();
    auto hint = ui::Label::create({ 0, window.origin.y + window.size.height * 0.5 - 15,
        ui::Screen::mainScreen().bounds().size.width, 30 });
    hint->setText(kHint);
    hint->setTextColor(gfx::Color::whiteColor());
    hint->setFont(gfx::Font::boldSystemFontOfSize(13));
    hint->setTextAlignment(gfx::TextAlignment::Center);
    hint->setNumberOfLines(0);
    hint->setBackgroundColor(gfx::Color::clearColor());
    scanAnimationView_->addSubview(hint);

    // The help button below belongs to the pushed page; a tab ends here and scanCourseBtn_ is left
    // unset.
    if (isScanTab())
        return;
    scanCourseBtn_ = ui::Button::create({ (width - 120) / 2, bounds.size.height - 8 - 40, 120, 40 });
    scanCourseBtn_->setBackgroundColor(gfx::Color::clearColor());
    scanCourseBtn_->setTitle(std::string(kCourseTitle));
    scanCourseBtn_->setTitleColor(gfx::Color::fromHex(0x1F86ED));
    scanCourseBtn_->titleLabel()->setFont(gfx::Font::systemFontOfSize(15));
    scanCourseBtn_->addAction(
        [weak](ui::Control&) {
            auto self = weak.lock();
            if (self && self->hostNavigation())
                self->hostNavigation()->pushViewController(
                    KVWebViewController::initWithUrl(scanCourseURL()), true);
        },
        ui::ControlEventTouchUpInside);
    view()->addSubview(scanCourseBtn_);
}

std::string ScanQRCodeController::scanCourseURL()
{
    std::string base = KVNetworkSettings::staticBaseURL();
    // Drops trailing slashes, as the path added below brings its own. A base with or without one
    // gives the same address.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + "/qavClientApp/html/scan/index-2.html";
}

void ScanQRCodeController::viewDidAppear(bool animated)
{
    setPageTitle(kPageName);
    CommonViewController::viewDidAppear(animated);
    // The page can appear again while a code is still being followed up, for example when
    // something that covered it closes. Starting the camera then would clear routing_ and let a
    // second code in.
    if (routing_)
        return;
    initCapture_IOS7ForSystem();
    if (scanAnimationView_)
        scanAnimationView_->stopLoading();
}

void ScanQRCodeController::initCapture_IOS7ForSystem()
{
    switch (device::Camera::authorizationStatus()) {
    case device::CameraAuthorization::Authorized:
        // Permission alone isn't enough: a device without a usable camera gets a message instead
        // of an empty preview.
        if (ui::ImagePickerController::isSourceTypeAvailable(ui::ImagePickerControllerSourceType::Camera))
            startReading();
        else
            showCameraTip(kCameraRestrictionMessage);
        break;
    case device::CameraAuthorization::Denied:
        showCameraTip(kCameraPrivacyMessage);
        break;
    case device::CameraAuthorization::NotDetermined: {
        std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
        // The answer may come after the user has left, hence the weak pointer. A grant starts
        // reading at once, a refusal leaves the page.
        device::Camera::requestAccess([weak](bool granted) {
            auto self = weak.lock();
            if (!self)
                return;
            if (granted)
                self->startReading();
            else if (self->hostNavigation())
                self->hostNavigation()->popViewControllerAnimated(true);
        });
        break;
    }
    case device::CameraAuthorization::Restricted:
        break;
    }
}

void ScanQRCodeController::showCameraTip(const char* message)
{
    if (scanAnimationView_)
        scanAnimationView_->stopLoading();
    auto alert = BBAlertView::initWithStyle(
        2, std::string(kNoCameraAccess), std::string(message), nullptr, {}, std::nullopt, std::string("好"));
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    // The user leaves by confirming the message, as there is nothing to scan without the camera.
    alert->setConfirmBlock([weak] {
        auto self = weak.lock();
        if (self && self->hostNavigation())
            self->hostNavigation()->popViewControllerAnimated(true);
    });
    alert->show();
}

void ScanQRCodeController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    // Frees the camera when another page covers this one; viewDidAppear starts it again unless a
    // code is being handled.
    stopReading();
}

// Builds a new capture session each time and opens the page for the next code. Callers use it both
// to begin and to resume after a message.
void ScanQRCodeController::startReading()
{
    // Clears away an earlier session first, so there is one session and one preview layer, and
    // frames of the old one are no longer accepted.
    stopReading();
    // This is what lets didReadCode take a code again. A path that resumes scanning has to pass
    // through here.
    routing_ = false;
    // The queue is kept for later sessions. Being serial, it handles one frame at a time.
    if (!sessionQueue_)
        sessionQueue_ = DispatchQueue::createSerial("session queue");
    // Only the scan window is read; the camera's picture lies on its side, so the window's vertical
    // values run along the picture's width.
    if (scanAnimationView_) {
        // The window is stored as fractions with the axes swapped. On a 320 by 568 screen a window
        // at (60, 142) sized 200 by 200 gives x 0.25, y 0.1875, width about 0.352 and height
        // 0.625.
        const gfx::Rect window = scanAnimationView_->scanFrame();
        const gfx::Size screen = ui::Screen::mainScreen().bounds().size;
        rectOfInterest_ = { window.origin.y / screen.height, window.origin.x / screen.width,
            window.size.height / screen.height, window.size.width / screen.width };
    }
    // Each session gets its own flag, shared with its frame handler. The handler can check it
    // without touching the page, and a new session doesn't reopen an old handler.
    auto accepted = std::make_shared<std::atomic<bool>>(false);
    accepted_ = accepted;
    captureSession_ = device::CaptureSession::create();
    captureSession_->addInput(device::CaptureDevice::defaultVideoDevice());
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    // Copied for the handler, which runs on the session queue and so doesn't read a member the
    // main thread may be writing.
    const gfx::Rect interest = rectOfInterest_;
    captureSession_->setVideoDataOutput(
        [weak, accepted, interest](const device::VideoFrame& frame) {
            if (accepted->load())
                return;
            auto picture = scanImageOfFrame(frame);
            // Turns the fractions back into pixels of this frame. With the window above, a 1280 by
            // 720 frame is cut at (320, 135) to about 451 by 450.
            if (picture)
                picture = picture->croppedToPixelRect(
                    { interest.origin.x * frame.width, interest.origin.y * frame.height,
                        interest.size.width * frame.width, interest.size.height * frame.height });
            if (!picture)
                return;
            for (const auto& reading : gfx::Codes::readCodes(*picture)) {
                if (reading.text.empty())
                    continue;
                // Setting and testing in one step lets a single reading through. It also drops a
                // frame whose decoding was under way when stopReading set the flag.
                if (accepted->exchange(true))
                    return;
                // Views and routing_ belong to the main thread, so the text is handed over. The
                // second check there drops it if another code got in first.
                RunLoop::main().post([weak, text = reading.text] {
                    auto self = weak.lock();
                    if (!self || self->routing_)
                        return;
                    self->scanSuccessSystemSound();
                    self->didReadCode(text);
                });
                return;
            }
        },
        sessionQueue_);
    if (viewPreview_) {
        // The layer is made anew for each session and removed by stopReading, otherwise layers
        // would pile up in the preview view.
        preview_ = ui::CaptureVideoPreviewLayer::create(captureSession_);
        preview_->setVideoGravity(ui::VideoGravity::ResizeAspectFill);
        preview_->setFrame(viewPreview_->bounds());
        viewPreview_->layer().addSublayer(preview_);
    }
    // Started last, once input, handler and preview are in place.
    captureSession_->startRunning();
    if (scanAnimationView_) {
        scanAnimationView_->stopLoading();
        scanAnimationView_->startScanAnimation();
    }
}

// Ends reading and may be called again or before a start, as each part is checked first. It leaves
// routing_ alone, so stopping doesn't let a new code in.
void ScanQRCodeController::stopReading()
{
    // Set before the session stops, so frames still waiting on the queue are ignored.
    if (accepted_)
        accepted_->store(true);
    if (captureSession_)
        captureSession_->stopRunning();
    captureSession_.reset();
    if (preview_ && viewPreview_)
        viewPreview_->layer().removeSublayer(*preview_);
    preview_.reset();
    if (scanAnimationView_)
        scanAnimationView_->stopScanAnimation();
    // The torch button returns to its unlit picture along with the session.
    if (flashlightButton_)
        flashlightButton_->setSelected(false);
}

void ScanQRCodeController::scanSuccessSystemSound()
{
    const std::string path = Bundle::main().pathForResource(kScanSoundName, kScanSoundType);
    const auto sound = device::SystemSound::createSystemSoundID(path);
    device::SystemSound::playSystemSound(sound);
}

void ScanQRCodeController::changeFlashLightStatus(ui::Button& button)
{
    auto device = device::CaptureDevice::defaultVideoDevice();
    // The button does nothing on a device that lacks either the torch or the flash.
    if (!device || !device->hasTorch() || !device->hasFlash())
        return;
    (void)device->lockForConfiguration();
    // The new state comes from the button and not from the device, which is why stopReading and
    // startScanAnimation reset the button.
    const bool on = !button.isSelected();
    device->setTorchMode(on ? device::CaptureDevice::TorchMode::On : device::CaptureDevice::TorchMode::Off);
    button.setSelected(on);
    device->unlockForConfiguration();
}

void ScanQRCodeController::startScanAnimation()
{
    // Runs the scan line again if the camera is reading, so a page busy with a code stays as it
    // is.
    if (isReading() && scanAnimationView_)
        scanAnimationView_->startScanAnimation();
    if (flashlightButton_)
        flashlightButton_->setSelected(false);
}

void ScanQRCodeController::pressPhotoLibraryButton()
{
    // The camera is off while the album is open. Cancelling starts it again; choosing a picture
    // goes on to decodeImage.
    stopReading();
    auto picker = ui::ImagePickerController::create();
    picker->navigationBar()->setTintColor(gfx::Color::whiteColor());
    picker->setDelegate(std::static_pointer_cast<ui::ImagePickerControllerDelegate>(sharedScanPage()));
    picker->setSourceType(ui::ImagePickerControllerSourceType::PhotoLibrary);
    presentViewController(picker, true);
}

void ScanQRCodeController::imagePickerController(
    ui::ImagePickerController& picker, const ui::ImagePickerMediaInfo& info)
{
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    // Taken out now, because the block runs after the album has closed, when the info passed by
    // reference may be gone.
    auto image = info.originalImage;
    picker.dismissViewControllerAnimated(true, [weak, image] {
        auto self = weak.lock();
        if (!self)
            return;
        // Waits until the album has closed, so the message or page that may follow isn't shown
        // while it is still going away.
        self->decodeImage(image);
        if (self->scanAnimationView_)
            self->scanAnimationView_->stopScanAnimation();
    });
}

void ScanQRCodeController::imagePickerControllerDidCancel(ui::ImagePickerController& picker)
{
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    picker.dismissViewControllerAnimated(true, [weak] {
        auto self = weak.lock();
        // The page's own reappearing may have started the camera already; a second start would
        // only rebuild the session.
        if (self && !self->isReading())
            self->startReading();
    });
}

// Searches a chosen picture for a code. The first reading with text is used, and a null picture
// ends like one without a code.
void ScanQRCodeController::decodeImage(std::shared_ptr<gfx::Image> image)
{
    if (scanAnimationView_)
        scanAnimationView_->showLoading();
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    // Decoding a large picture can take a while, so it runs off the main thread and returns there
    // with the text.
    DispatchQueue::global().async([weak, image] {
        std::string text;
        if (image) {
            for (const auto& reading : gfx::Codes::readCodes(*image)) {
                if (!reading.text.empty()) {
                    text = reading.text;
                    break;
                }
            }
        }
        DispatchQueue::main().async([weak, text] {
            auto self = weak.lock();
            if (!self)
                return;
            if (!text.empty()) {
                // Choosing a picture is a new request by the user, so the block is lifted;
                // otherwise didReadCode would drop the text.
                self->routing_ = false;
                self->didReadCode(text);
                return;
            }
            self->showAlertThenLeave(kAlbumNoCode);
            if (self->scanAnimationView_)
                self->scanAnimationView_->stopLoading();
            self->stopReading();
        });
    });
}

bool ScanQRCodeController::isReading() const
{
    // False before the first start and after stopReading, which drops the session.
    return captureSession_ && captureSession_->isRunning();
}

// The common entry for camera and album texts. The first one sets routing_ before anything else,
// so another arriving while the back end is asked is ignored.
void ScanQRCodeController::didReadCode(const std::string& text)
{
    if (routing_)
        return;
    routing_ = true;
    stopReading();
    if (scanAnimationView_)
        scanAnimationView_->showLoading();
    qrCodeService_->beginGetQRCodeContentInfo(text);
}

// Shows a message with one button and leaves the page when it is confirmed. Scanning isn't
// resumed, unlike in showAlertThenRead.
void ScanQRCodeController::showAlertThenLeave(
    const std::string& message, const std::optional<std::string>& title, const char* button)
{
    auto alert
        = BBAlertView::initWithStyle(2, title, message, nullptr, {}, std::nullopt, std::string(button));
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    alert->setConfirmBlock([weak] {
        auto self = weak.lock();
        if (self && self->hostNavigation())
            self->hostNavigation()->popViewControllerAnimated(true);
    });
    alert->show();
}

std::string ScanQRCodeController::shortenedLink(const std::string& link)
{
    // Links up to 57 characters stay whole. One of 58 or more becomes its first 57 and three dots,
    // 60 in all.
    if (Text::length(link) < 58)
        return link;
    return Text::substringTo(link, 57) + "...";
}

// Passes a link when the code is "0000" and the status says yes. A text status counts unless it is
// empty or "false", a boolean by its value; a number or a missing status is a no.
bool ScanQRCodeController::isSafeLinkReply(const Value& reply)
{
    if (!reply.isDictionary() || !reply["responseCode"].isString()
        || reply["responseCode"].string() != "0000")
        return false;
    const Value& status = reply["status"];
    if (status.isString())
        return !status.string().empty() && status.string() != "false";
    if (status.isBool())
        return status.boolValue();
    return false;
}

void ScanQRCodeController::whiteLinkRequstWithURL(const std::string& link)
{
    // The link is encoded because its own "&" or "?" would otherwise be read as part of this
    // request's query.
    const std::string url = PaymentCodeService::operationURL(kWhiteLinkPath) + "?url=" + URLEncoding(link)
        + "&platForm=00&version=" + URLEncoding(KVSystemInfo::appVersion());
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    KVHttpClient::sendRequest(
        url, "GET", std::nullopt,
        [weak, link](const Value& reply) {
            auto self = weak.lock();
            if (!self)
                return;
            // A code other than "0000" means the check itself was refused: its message is shown
            // and scanning resumes. A reply without a text code goes on below, where it counts as
            // not passed and the user is asked.
            if (reply.isDictionary() && reply["responseCode"].isString()
                && reply["responseCode"].string() != "0000") {
                presentSheet(self->sharedController(), platform::stringOnly(reply, "responseMsg"));
                self->startReading();
                return;
            }
            self->whiteLinkDealWithURL(link, isSafeLinkReply(reply));
        },
        [weak](long, const std::string& message) {
            // With no answer from the back end the link is neither opened nor offered; the user
            // sees the error and can scan again.
            auto self = weak.lock();
            if (!self)
                return;
            presentSheet(self->sharedController(), message);
            self->startReading();
        });
}

// True for http and https with a host. "tel:123" fails on the scheme, and "https:" alone fails for
// lack of a host.
bool ScanQRCodeController::isWebLink(const std::string& link)
{
    auto url = net::URL::parse(link);
    return url && (url->scheme() == "http" || url->scheme() == "https") && !url->host().empty();
}

// Opens a passed link in the app's own web page. For another link the user is asked first, and a
// yes opens it outside the app.
void ScanQRCodeController::whiteLinkDealWithURL(const std::string& link, bool safe)
{
    if (safe) {
        if (hostNavigation())
            hostNavigation()->pushViewController(KVScanWebViewController::initWithUrl(link), true);
        return;
    }
    std::string message = kUnsafeLinkFormat;
    // The format has to contain "%@": without it the search finds nothing and replace throws.
    message.replace(message.find("%@"), 2, shortenedLink(link));
    auto alert = BBAlertView::initWithStyle(
        2, std::nullopt, message, nullptr, {}, std::string("否"), std::string("是"));
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    // Keeps the full link, since the message shows a shortened one. The scheme is checked here,
    // just before opening.
    alert->setConfirmBlock([weak, link] {
        auto self = weak.lock();
        if (!isWebLink(link)) {
            // Another scheme would start an app or a call on the scanned text's word.
            if (self)
                self->showAlertThenLeave(kNotAWebLink);
            return;
        }
        ui::Application::shared().openURL(link);
        if (self && self->hostNavigation())
            self->hostNavigation()->popViewControllerAnimated(true);
    });
    alert->setCancelBlock([weak] {
        auto self = weak.lock();
        if (self && self->hostNavigation())
            self->hostNavigation()->popViewControllerAnimated(true);
    });
    alert->show();
}

// The message for cases where another code may work: confirming it calls startReading, which also
// clears routing_.
void ScanQRCodeController::showAlertThenRead(
    const std::string& message, const std::optional<std::string>& title)
{
    auto alert
        = BBAlertView::initWithStyle(2, title, message, nullptr, {}, std::nullopt, std::string("继续"));
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    alert->setConfirmBlock([weak] {
        if (auto self = weak.lock())
            self->startReading();
    });
    alert->show();
}

void ScanQRCodeController::getGetQRCodeContentResponse(bool success,
    const std::optional<std::string>& errorMsg, const std::string& errorCode,
    const std::shared_ptr<QRCodeUserDTO>& info)
{
    // Ends the loading that didReadCode began, before either a message or a new page is shown.
    if (scanAnimationView_)
        scanAnimationView_->stopLoading();
    // A success without a record is treated as a failure, so route can rely on having one.
    if (!success || !info) {
        if (const auto refusal = refusalOfCode(errorCode)) {
            // These codes are the page's own words, whatever the back end's message says.
            showAlertThenLeave(refusal->message,
                *refusal->title ? std::optional<std::string>(refusal->title) : std::nullopt, "好");
            return;
        }
        if (errorCode == "E017") {
            showAlertThenLeave(kPaidMessage);
            return;
        }
        // A missing message can arrive as the text "null" or "(null)". With a code outside the
        // cases above, "(null)" therefore shows kLoadFailed.
        const bool usable = errorMsg && !errorMsg->empty() && *errorMsg != "null" && *errorMsg != "(null)";
        showAlertThenLeave(usable ? *errorMsg : std::string(kLoadFailed));
        return;
    }
    route(*info);
}

// Looks up the fixed wording for an error code: "E015" gives a title and a message, "9999" a
// message alone. An unlisted code gives nothing, and the caller goes on to its other cases.
std::optional<ScanQRCodeController::Refusal> ScanQRCodeController::refusalOfCode(const std::string& errorCode)
{
    static constexpr std::pair<const char*, Refusal> kTable[] = {
        { "9999", { "", kUnknownError } },
        { "E015", { kTimeoutTitle, kTimeoutMessage } },
        { "E016", { "", kOwnOrdersOnly } },
        { "E018", { "", kPhysicalGoodsOnly } },
    };
    for (const auto& [code, refusal] : kTable)
        if (errorCode == code)
            return refusal;
    return std::nullopt;
}

// Chooses the next step by the record's service name, with a missing name read as empty. A name
// that no branch handles ends at the bottom, where the record's data is shown as text.
void ScanQRCodeController::route(const QRCodeUserDTO& record)
{
    const std::string service = record.service.value_or("");
    if (service == "createTransferQRCode") {
        const auto& user = UserCenter::defaultCenter().userInfoDTO();
        // A user can't transfer to their own account; the page says so and goes on scanning.
        if (user && record.accountNo && *record.accountNo == user->qavAccoutNO()) {
            showAlertThenRead(kSameAccount);
            return;
        }
        KVTransferContacInfoDTO payee;
        payee.userAlias = record.alias.value_or("");
        payee.userNo = record.accountNo.value_or("");
        payee.userName = record.name.value_or("");
        // Both flags are the result of a "not equal", so absent fields matter: without authFlag
        // isAuth is true, and without accountFreezeStatus isfreeze is true.
        payee.isAuth = record.authFlag.value_or("") != "4";
        payee.isfreeze = record.accountFreezeStatus.value_or("") != "0";
        std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
        if (const auto& transfer = scanPayeeTransfer())
            transfer(hostNavigation(), payee, [weak](const std::string& refusal) {
                if (auto self = weak.lock())
                    self->showAlertThenRead(refusal);
            });
        return;
    }
    if (service == "mcCode") {
        MerchantCodePage make;
        {
            std::lock_guard lock(scanMerchantPageMutex());
            // Copied under the lock and called after it is released, so building the page doesn't
            // hold up or block a call to setMerchantCodePage.
            make = scanMerchantPage();
        }
        // Without a maker or a navigation the record falls through to the last line, which shows
        // its data.
        if (make && hostNavigation()) {
            hostNavigation()->pushViewController(make(record), true);
            return;
        }
    }
    auto self = std::static_pointer_cast<VAZUdoVADDelegate>(sharedScanPage());
    // Stored before a cashier opens, because the payment's result doesn't carry the kind of code;
    // didFinishSDKPayment and showOrder choose by these two.
    paidService_ = service;
    merchantOrderId_ = record.merchantOrderId.value_or("");
    if (service == "walletPayQRcodeService") {
        KvpaySDK::payMerchantOrderWith(record.merchantOrderId, std::string(kMerchantAppId), self);
        return;
    }
    if (service == "qrpay" || service == "qrpospay") {
        // A scanned order goes to the legacy cashier by its pay order.
        outOrderNo_ = record.outOrderNo.value_or("");
        KVMPayRequest request;
        request.setOrderType(0);
        request.setPayOrderId(record.payOrderId.value_or(""));
        VAZUdoVAD::submitNewOrderRequest(request, self);
        return;
    }
    if (service == "qrPayById") {
        // This kind is paid by the record's pay order id, while the wallet kind above uses the
        // merchant's order id.
        KvpaySDK::qrRepayWithOrderID(record.payOrderId, std::string(kMerchantAppId), self);
        return;
    }
    // A link opens only after the back end's check; a text is shown as it is.
    if (service == "otherQRCodeUrl" && record.data && !record.data->empty()) {
        whiteLinkRequstWithURL(*record.data);
        return;
    }
    showAlertThenLeave(record.data.value_or(""));
}

void ScanQRCodeController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    // A missing result gives an empty id, which is still reported and passed on.
    const std::string payOrderId = result ? result->payOrderID() : std::string();
    VQXIOSKVDataCollection::CustomEventCollection("order",
        Value::array({ Value("orderId"), Value("productId") }),
        Value::array({ Value(payOrderId), Value("011001") }));
    stopReading();
    // Replaces the number taken from the scanned record with the paid order's id, which showOrder
    // puts into the page address.
    outOrderNo_ = payOrderId;
    // The wallet kind has a result page of its merchant order; the others show their order after the
    // cashier's own success moment has passed.
    if (paidService_ == "walletPayQRcodeService") {
        // The reply arrives in queryPaySuccessUrlResponse, which falls back to showOrder if there
        // is no link.
        qrCodeService_->queryPaySucessLotteryUrl(merchantOrderId_);
        return;
    }
    // The reward step asks for the payment's reward 2 s later and goes on to the order result; it keeps
    // the page alive until it has run.
    auto self = sharedScanPage();
    if (const auto& reward = scanPaymentReward())
        reward(sharedController(), payOrderId, [self] { self->showOrder(); });
    else
        showOrder();
}

std::string ScanQRCodeController::orderPageURL(const std::string& payOrderId)
{
    // The id is encoded so that its characters can't change the query it is put into.
    return ScanQRCodeRemoteHTMLController::shoppingMobileBaseURL()
        + "tessaro-web-mobile/scanPay/QavPaySuccess.htm?payOrderId=" + URLEncoding(payOrderId);
}

// Shows the paid order by the kind stored in paidService_: a web page for "qrpospay", the order's
// bill detail for the wallet kind and the bill list for the rest.
void ScanQRCodeController::showOrder()
{
    if (paidService_ == "qrpospay") {
        if (auto navigation = hostNavigation()) {
            auto page = ScanQRCodeRemoteHTMLController::create();
            page->setTitle(ScanQRCodeRemoteHTMLController::kOrderTitle);
            page->setUrlString(orderPageURL(outOrderNo_));
            navigation->pushViewController(page, true);
        }
        return;
    }
    // The wallet kind gets here when its result link could not be had, so the bill detail stands
    // in for the result page.
    if (paidService_ == "walletPayQRcodeService") {
        PaymentCodeViewController::returnHome(2, Value(merchantOrderId_));
        return;
    }
    PaymentCodeViewController::returnHome(1, Value(0LL));
}

void ScanQRCodeController::queryPaySuccessUrlResponse(
    bool success, const std::string&, const std::string& returnUrl)
{
    // Fetched before the pop, since the page has lost its place in the stack afterwards.
    auto navigation = hostNavigation();
    if (success && !returnUrl.empty() && navigation) {
        // Clears the scan page from the stack first, so Back from the result page leads to the
        // root and not to the camera.
        navigation->popToRootViewControllerAnimated(false);
        navigation->pushViewController(
            KVPaySuccessViewController::initWithUrl(
                PaymentCodeViewController::resultPageURL(returnUrl, merchantOrderId_)),
            true);
        return;
    }
    showOrder();
}

// Asks whether to scan again when the cashier could not be opened: yes restarts the camera and
// lifts the block on new codes, no leaves the page.
void ScanQRCodeController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    std::string text = kCashierFailedFormat;
    // The format needs its "%@" for the same reason as the link message; a missing error text
    // leaves that place empty.
    text.replace(text.find("%@"), 2, message.value_or(""));
    auto alert = BBAlertView::initWithStyle(
        2, std::nullopt, text, nullptr, {}, std::string("否"), std::string("是"));
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    alert->setConfirmBlock([weak] {
        if (auto self = weak.lock())
            self->startReading();
    });
    alert->setCancelBlock([weak] {
        auto self = weak.lock();
        if (self && self->hostNavigation())
            self->hostNavigation()->popViewControllerAnimated(true);
    });
    alert->show();
}

// Cancelling the cashier leaves the scan page without a question, in contrast to a failure.
void ScanQRCodeController::didCanceSDKPayment()
{
    if (auto navigation = hostNavigation())
        navigation->popViewControllerAnimated(true);
}
