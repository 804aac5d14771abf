#include "Src/KVQRCodeScan/Controller/ScanQRCodeController.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/UIViewController+DisplayOverFlowView.h"
#include "Platform/Device/Camera.h"
#include "Platform/Foundation/DispatchQueue.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Codes.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/View.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"
#include "Src/KVQRCodeScan/Model/QRCodeUserDTO.h"
#include "Src/LoginAndUserInfo/Model/UserInfoDTO.h"
#include "Src/LoginAndUserInfo/UserCenter.h"
#include "Src/Transfer/Controller/KVTransferByCodeViewController.h"
#include "VAZUdoVAD/VAZUdoVAD/KVMPayResult.h"
#include "VAZUdoVAD/VAZUdoVAD/KvpaySDK.h"
#include "VQX_IOS/VQXIOSKVDataCollection.h"

#include <cstdint>
#include <mutex>
#include <vector>

using namespace platform;

namespace {

// The luma plane as a grey picture, which the code reader takes.
std::shared_ptr<gfx::Image> scanImageOfFrame(const device::VideoFrame& frame)
{
    if (frame.width <= 0 || frame.height <= 0
        || frame.luma.size() < static_cast<std::size_t>(frame.width) * frame.height)
        return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.width) * frame.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const std::uint32_t y = frame.luma[i];
        pixels[i] = 0xFF000000u | (y << 16) | (y << 8) | y;
    }
    return gfx::Image::fromPixels(frame.width, frame.height, pixels.data(), 1.0);
}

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

} // namespace

void ScanQRCodeController::setMerchantCodePage(MerchantCodePage page)
{
    std::lock_guard lock(scanMerchantPageMutex());
    scanMerchantPage() = std::move(page);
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
    if (captureSession_)
        captureSession_->stopRunning();
}

std::shared_ptr<ScanQRCodeController> ScanQRCodeController::sharedScanPage()
{
    return std::static_pointer_cast<ScanQRCodeController>(sharedController());
}

void ScanQRCodeController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    view()->setBackgroundColor(gfx::Color::blackColor());
    const double width = view()->bounds().size.width;
    const double side = width * 0.7;
    auto frame = ui::View::create({ { (width - side) / 2, 120 }, { side, side } });
    frame->setBackgroundColor(gfx::Color::clearColor());
    frame->layer().setBorderWidth(1);
    frame->layer().setBorderColor(gfx::Color::fromHex(0x1F86ED));
    view()->addSubview(frame);
    auto hint = ui::Label::create({ { 0, 120 + side + 20 }, { width, 20 } });
    hint->setText("将二维码放入框内，即可自动扫描");
    hint->setTextAlignment(gfx::TextAlignment::Center);
    hint->setFont(gfx::Font::systemFontOfSize(13));
    hint->setTextColor(gfx::Color::whiteColor());
    view()->addSubview(hint);
    qrCodeService_ = QRCodeService::create();
    qrCodeService_->setDelegate(std::static_pointer_cast<QRCodeServiceDelegate>(sharedScanPage()));
}

void ScanQRCodeController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    if (routing_)
        return;
    switch (device::Camera::authorizationStatus()) {
    case device::CameraAuthorization::Authorized:
        startReading();
        break;
    case device::CameraAuthorization::Denied: {
        auto alert = BBAlertView::initWithStyle(
            2, std::nullopt, std::string(kNoCameraAccess), nullptr, {}, std::nullopt, std::string("好"));
        std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
        alert->setConfirmBlock([weak] {
            auto self = weak.lock();
            if (self && self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
        });
        alert->show();
        break;
    }
    default:
        break;
    }
}

void ScanQRCodeController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    stopReading();
}

void ScanQRCodeController::startReading()
{
    stopReading();
    routing_ = false;
    if (!sessionQueue_)
        sessionQueue_ = DispatchQueue::createSerial("session queue");
    auto accepted = std::make_shared<std::atomic<bool>>(false);
    accepted_ = accepted;
    captureSession_ = device::CaptureSession::create();
    captureSession_->addInput(device::CaptureDevice::defaultVideoDevice());
    std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
    captureSession_->setVideoDataOutput(
        [weak, accepted](const device::VideoFrame& frame) {
            if (accepted->load())
                return;
            auto picture = scanImageOfFrame(frame);
            if (!picture)
                return;
            for (const auto& reading : gfx::Codes::readCodes(*picture)) {
                if (reading.text.empty())
                    continue;
                if (accepted->exchange(true))
                    return;
                RunLoop::main().post([weak, text = reading.text] {
                    if (auto self = weak.lock())
                        self->didReadCode(text);
                });
                return;
            }
        },
        sessionQueue_);
    captureSession_->startRunning();
}

void ScanQRCodeController::stopReading()
{
    if (accepted_)
        accepted_->store(true);
    if (captureSession_)
        captureSession_->stopRunning();
    captureSession_.reset();
}

bool ScanQRCodeController::isReading() const
{
    return captureSession_ && captureSession_->isRunning();
}

void ScanQRCodeController::didReadCode(const std::string& text)
{
    if (routing_)
        return;
    routing_ = true;
    stopReading();
    displayImageGifOverFlowView(sharedController());
    qrCodeService_->beginGetQRCodeContentInfo(text);
}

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
    removeImageGifOverFlowView(sharedController());
    if (!success || !info) {
        std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
        if (errorCode == "E015") {
            auto alert = BBAlertView::initWithStyle(2, std::string(kTimeoutTitle),
                std::string(kTimeoutMessage), nullptr, {}, std::nullopt, std::string("好"));
            alert->setConfirmBlock([weak] {
                auto self = weak.lock();
                if (self && self->navigationController())
                    self->navigationController()->popViewControllerAnimated(true);
            });
            alert->show();
            return;
        }
        if (errorCode == "E017") {
            showAlertThenRead(kPaidMessage);
            return;
        }
        showAlertThenRead(errorMsg && !errorMsg->empty() ? *errorMsg : std::string(kLoadFailed));
        return;
    }
    route(*info);
}

void ScanQRCodeController::route(const QRCodeUserDTO& record)
{
    const std::string service = record.service.value_or("");
    if (service == "createTransferQRCode") {
        const auto& user = UserCenter::defaultCenter().userInfoDTO();
        if (user && record.accountNo && *record.accountNo == user->qavAccoutNO()) {
            showAlertThenRead(kSameAccount);
            return;
        }
        KVTransferContacInfoDTO payee;
        payee.userAlias = record.alias.value_or("");
        payee.userNo = record.accountNo.value_or("");
        payee.userName = record.name.value_or("");
        payee.isAuth = record.authFlag.value_or("") != "4";
        payee.isfreeze = record.accountFreezeStatus.value_or("") != "0";
        std::weak_ptr<ScanQRCodeController> weak = sharedScanPage();
        KVTransferByCodeViewController::openWithResolvedPayee(
            navigationController(), payee, [weak](const std::string& refusal) {
                if (auto self = weak.lock())
                    self->showAlertThenRead(refusal);
            });
        return;
    }
    if (service == "mcCode") {
        MerchantCodePage make;
        {
            std::lock_guard lock(scanMerchantPageMutex());
            make = scanMerchantPage();
        }
        if (make && navigationController()) {
            navigationController()->pushViewController(make(record), true);
            return;
        }
    }
    auto self = std::static_pointer_cast<VAZUdoVADDelegate>(sharedScanPage());
    if (service == "walletPayQRcodeService") {
        KvpaySDK::payMerchantOrderWith(record.merchantOrderId, std::string(kMerchantAppId), self);
        return;
    }
    if (service == "qrPayById") {
        KvpaySDK::qrRepayWithOrderID(record.payOrderId, std::string(kMerchantAppId), self);
        return;
    }
    // Links and texts are shown as they are, never opened without the link check.
    showAlertThenRead(record.data.value_or(""));
}

void ScanQRCodeController::didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result)
{
    VQXIOSKVDataCollection::CustomEventCollection("order",
        Value::array({ Value("orderId"), Value("productId") }),
        Value::array({ Value(result ? result->payOrderID() : std::string()), Value("011001") }));
    if (navigationController())
        navigationController()->popViewControllerAnimated(true);
}

void ScanQRCodeController::didFailLoadSDKWithError(const std::optional<std::string>& message)
{
    showAlertThenRead(message.value_or("") + "\n点击‘是’继续扫描");
}

void ScanQRCodeController::didCanceSDKPayment()
{
    startReading();
}
