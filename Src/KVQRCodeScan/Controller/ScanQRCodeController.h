#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/ImagePickerController.h"
#include "Src/KVQRCodeScan/Model/QRCodeService.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class DispatchQueue;
}
namespace platform::gfx {
class Image;
}
namespace platform::ui {
class Button;
class CaptureVideoPreviewLayer;
class NavigationController;
class View;
} // namespace platform::ui
namespace platform::device {
class CaptureSession;
struct VideoFrame;
} // namespace platform::device
class KVTransferContacInfoDTO;
class QRCodeUserDTO;
class ScanAnimationView;

// "扫一扫": reads codes from the camera's pictures (inside the scan window only) or from an album
// picture and acts on what the back end says they are: another user's receiving code opens the
// transfer to that payee, an order or a code paid by its order id the cashier, anything else is shown.
// Each start of reading builds a new capture session on its own serial queue; the first code read
// stops reading, sounds and is routed, later ones are dropped. The page asks for camera access when
// nobody asked yet and offers the torch and the scanning tutorial. The scanned text is never logged.
// Main thread (frames are read on the session's queue, album pictures on the global queue).
class ScanQRCodeController : public CommonViewController,
                             public QRCodeServiceDelegate,
                             public VAZUdoVADDelegate,
                             public platform::ui::ImagePickerControllerDelegate {
public:
    static constexpr const char* kClassName = "ScanQRCodeController";
    static constexpr const char* kMerchantAppId = "952780";
    static constexpr const char* kNoCameraAccess = "未获得相机使用权限";
    static constexpr const char* kCameraPrivacyMessage = "\n去\"设置>隐私>相机\"开启一下吧";
    static constexpr const char* kCameraRestrictionMessage = "\n去\"设置>通用>访问限制\"开启一下吧";
    static constexpr const char* kAlbumNoCode = "照片中未识别到二维码";
    static constexpr const char* kHint = "将二维码/条形码放入扫描框内";
    static constexpr const char* kCourseTitle = "扫一扫使用教程";
    static constexpr const char* kScanSoundName = "scan_qrcode";
    static constexpr const char* kScanSoundType = "au";
    static constexpr const char* kSameAccount = "收款人账户与付款人账户不能相同";
    static constexpr const char* kTimeoutTitle = "二维码超时";
    static constexpr const char* kTimeoutMessage = "请刷新二维码，重新扫描";
    static constexpr const char* kPaidMessage = "该笔订单已支付，请勿重复支付";
    static constexpr const char* kLoadFailed = "加载失败，请重试";
    static constexpr const char* kUnknownError = "未知错误";
    static constexpr const char* kOwnOrdersOnly = "目前仅支持为自己的交易使用扫码支付";
    static constexpr const char* kPhysicalGoodsOnly = "非实物类商品订单不能进行扫描支付";
    // The analytics name of the page once it shows ("扫一扫" while it loads).
    static constexpr const char* kPageName = "普路摩-首页-扫一扫";
    // The page's own title and message for a refusal code of the code query ("9999", "E015", "E016",
    // "E018"); none for the others, which show the back end's message.
    struct Refusal {
        const char* title;
        const char* message;
    };
    static std::optional<Refusal> refusalOfCode(const std::string& errorCode);
    static constexpr const char* kUnsafeLinkFormat = "可能存在安全风险,是否打开此链接?\n %@";
    // Shown instead of opening an unsafe link that is no web address (an app's scheme, tel:, a script).
    static constexpr const char* kNotAWebLink = "只能打开以 http:// 或 https:// 开头的网页链接";
    static constexpr const char* kCashierFailedFormat = "%@\n点击‘是’继续扫描";
    static constexpr const char* kWhiteLinkPath = "qrCode/validWhiteLink.do";
    // Seconds from a paid scanned order to showing it.
    static constexpr double kOrderDelay = 2;

    // The shopping site's order page of a paid store order ("qrpospay").
    static std::string orderPageURL(const std::string& payOrderId);

    // The link as the unsafe-link alert shows it: whole below 58 characters, else 57 and "...".
    static std::string shortenedLink(const std::string& link);
    // Whether a link-check reply says the link is safe: a dictionary with "0000" and a "status" that
    // is present and not "false"; anything else is unsafe.
    static bool isSafeLinkReply(const platform::Value& reply);
    void whiteLinkRequstWithURL(const std::string& link);
    // A safe link opens in the app's web page; an unsafe one asks first, and on "是" only a web
    // address (http or https) leaves for the browser: any other is refused with kNotAWebLink.
    void whiteLinkDealWithURL(const std::string& link, bool safe);
    static bool isWebLink(const std::string& link);

    // The checkout of a merchant code, made for its record (the merchant-code feature hands it in).
    using MerchantCodePage
        = std::function<std::shared_ptr<platform::ui::ViewController>(const QRCodeUserDTO& record)>;
    static void setMerchantCodePage(MerchantCodePage page);
    // The transfer to the payee of another user's receiving code (the transfer feature's way in): it
    // refuses a frozen, the own and an unverified enterprise account through `refused`, else pushes the
    // transfer on the navigation.
    using PayeeTransfer
        = std::function<void(const std::shared_ptr<platform::ui::NavigationController>& navigation,
            const KVTransferContacInfoDTO& payee, std::function<void(const std::string& refusal)> refused)>;
    static void setPayeeTransfer(PayeeTransfer transfer);
    // The reward step after a scan payment (the coupon feature's): it runs on the page and ends with
    // `showOrder`, the order result. Without one the order result follows at once.
    using PaymentReward = std::function<void(const std::shared_ptr<platform::ui::ViewController>& page,
        const std::string& payOrderId, std::function<void()> showOrder)>;
    static void setPaymentReward(PaymentReward reward);

    static std::shared_ptr<ScanQRCodeController> create();
    // Registers the class over the shell's stand-in.
    static void registerClass();
    ~ScanQRCodeController() override;

    // The overlay over the camera picture: window, sweep and status panel.
    const std::shared_ptr<ScanAnimationView>& scanAnimationView() const { return scanAnimationView_; }
    void startReading();
    void stopReading();
    bool isReading() const;
    // The running session, where the host and tests feed camera pictures; none while not reading.
    const std::shared_ptr<platform::device::CaptureSession>& captureSession() const
    {
        return captureSession_;
    }
    // The black view under everything that holds the camera picture, and the picture of the running
    // session (none while not reading).
    const std::shared_ptr<platform::ui::View>& viewPreview() const { return viewPreview_; }
    const std::shared_ptr<platform::ui::CaptureVideoPreviewLayer>& preview() const { return preview_; }
    // A read text on the main thread: the first after a start is routed, the rest dropped.
    void didReadCode(const std::string& text);

    // The camera permission at each appearance: granted reads, denied or no camera source says so,
    // undecided asks (granted reads, refused leaves), restricted does nothing.
    void initCapture_IOS7ForSystem();
    // The part of the camera picture read, in the picture's own (landscape) unit axes: the scan
    // window over the screen with its vertical values in the horizontal places.
    platform::gfx::Rect rectOfInterest() const { return rectOfInterest_; }
    void scanSuccessSystemSound();
    void changeFlashLightStatus(platform::ui::Button& button);
    // Back from the background: the scan line runs again while reading; the torch shows off.
    void startScanAnimation();
    void pressPhotoLibraryButton();
    void decodeImage(std::shared_ptr<platform::gfx::Image> image);
    // The scanning tutorial on the static-page host.
    static std::string scanCourseURL();
    const std::shared_ptr<platform::ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::ui::Button>& flashlightButton() const { return flashlightButton_; }
    const std::shared_ptr<platform::ui::Button>& photoLibraryButton() const { return photoLibraryButton_; }
    const std::shared_ptr<platform::ui::Button>& scanCourseBtn() const { return scanCourseBtn_; }

    // ImagePickerControllerDelegate
    void imagePickerController(
        platform::ui::ImagePickerController& picker, const platform::ui::ImagePickerMediaInfo& info) override;
    void imagePickerControllerDidCancel(platform::ui::ImagePickerController& picker) override;

    // QRCodeServiceDelegate
    void getGetQRCodeContentResponse(bool success, const std::optional<std::string>& errorMsg,
        const std::string& errorCode, const std::shared_ptr<QRCodeUserDTO>& info) override;
    void queryPaySuccessUrlResponse(
        bool success, const std::string& errorMsg, const std::string& returnUrl) override;
    // VAZUdoVADDelegate
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

protected:
    ScanQRCodeController();
    // The navigation the page pushes on and leaves: its own, or, as a tab, its container's.
    std::shared_ptr<platform::ui::NavigationController> hostNavigation() const;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The scan tab places the torch and album buttons its own way and has no back or tutorial link.
    virtual bool isScanTab() const { return false; }

private:
    void addSubViews();
    void showCameraTip(const char* message);
    std::shared_ptr<ScanQRCodeController> sharedScanPage();
    void route(const QRCodeUserDTO& record);
    void showAlertThenLeave(const std::string& message,
        const std::optional<std::string>& title = std::nullopt, const char* button = "确定");
    // The paid order, by its kind: a store order's web page, the wallet kind's bill, else all bills.
    void showOrder();
    void showAlertThenRead(
        const std::string& message, const std::optional<std::string>& title = std::nullopt);

    std::shared_ptr<QRCodeService> qrCodeService_;
    std::shared_ptr<ScanAnimationView> scanAnimationView_;
    std::shared_ptr<platform::device::CaptureSession> captureSession_;
    std::shared_ptr<platform::DispatchQueue> sessionQueue_;
    std::shared_ptr<platform::ui::View> viewPreview_;
    std::shared_ptr<platform::ui::CaptureVideoPreviewLayer> preview_;
    // One per reading: set by the first code read, so later frames are dropped.
    std::shared_ptr<std::atomic<bool>> accepted_;
    bool routing_ = false;
    platform::gfx::Rect rectOfInterest_ { 0, 0, 1, 1 };
    std::shared_ptr<platform::ui::Button> cancelButton_;
    std::shared_ptr<platform::ui::Button> flashlightButton_;
    std::shared_ptr<platform::ui::Button> photoLibraryButton_;
    std::shared_ptr<platform::ui::Button> scanCourseBtn_;
    platform::ObserverToken foregroundObserver_ {};
    // The kind and order of the payment the scan opened.
    std::string paidService_;
    std::string merchantOrderId_;
    std::string outOrderNo_;
};
