#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/RunLoop.h"
#include "Src/KVQRCodeScan/Model/PaymentCodeService.h"
#include "Src/KVQRCodeScan/Model/QRCodeService.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace platform::gfx {
class Image;
}
namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform::ui

// The payment-code tab of the pay container: the user's code as a QR code and a Code 128 bar code with
// its digits, fetched from the back end or, once the back end granted the device an authorisation
// and the device may make it, made here with the offline generator. It renews the code every 60 s and
// asks every 2 s whether a merchant took the code: a waiting order opens the cashier (merchant
// application "952780"), a paid one its result page. A screenshot shows a warning. Main thread.
class PaymentCodeViewController : public CommonViewController,
                                  public PaymentCodeServiceServiceDelegate,
                                  public QRCodeServiceDelegate,
                                  public VAZUdoVADDelegate {
public:
    static constexpr const char* kClassName = "PaymentCodeViewController";
    static constexpr double kRefreshInterval = 60;
    static constexpr double kQueryInterval = 2;
    static constexpr const char* kMerchantAppId = "952780";
    static constexpr const char* kRefreshTitle = "每分钟自动刷新";
    static constexpr const char* kRefreshedTitle = "已更新";
    static constexpr const char* kRefreshImage = "qr_code_refresh";
    static constexpr const char* kRefreshedImage = "qr_code_endrefresh";
    static constexpr const char* kScreenshotWarning = "为了您的账户安全，请不要将付款码截屏给别人";
    // Posted by the system (the host and tests) when the user takes a screenshot.
    static constexpr const char* kScreenshotNotification = "UIApplicationUserDidTakeScreenshotNotification";
    // How the page returns to the home tab (1 the bill list, 2 an order's bill detail); the app sets it.
    using HomeReturn = std::function<void(int toWhere, const platform::Value& object)>;
    static void setHomeReturn(HomeReturn handler);
    static void returnHome(int toWhere, const platform::Value& object);
    // How the pay-method line asks for the user's pay methods in their order (a reply whose
    // "responseData" holds "sortpayTypes" and "isAvailable"): the payment settings' operation, which
    // the app installs at launch. Without one nothing is asked and the line stays hidden.
    using PayTypesSuccess = std::function<void(const platform::Value& reply)>;
    using PayTypesFailure = std::function<void(long code, const std::string& message)>;
    using PayTypesQuery = std::function<void(PayTypesSuccess success, PayTypesFailure failure)>;
    static void setPayTypesQuery(PayTypesQuery query);
    // The coupon a payment won, shown over the page ("恭喜获得" with its amount in fen and its kind); it
    // closes itself and then runs `closed`. The coupon feature's page, which the protected-page list
    // hands in; without one the page goes straight on to the payment's result.
    using CouponWonPage = std::function<std::shared_ptr<platform::ui::ViewController>(
        const std::string& discountAmount, const std::string& couponType, std::function<void()> closed)>;
    static void setCouponWonPage(CouponWonPage page);

    static std::shared_ptr<PaymentCodeViewController> create();
    ~PaymentCodeViewController() override;

    // Starts the code's renewal and the unpaid-order query when the page is on screen with its view
    // shown (the container hides it while the code is switched off); again while running does nothing.
    void startShowingCode();
    void updatePaymentCode();
    void createPaymentCode();
    void refreshCodeView(const std::string& code);
    void startRefreshCodeTimer();
    void stopRefreshCodeTimer();
    void startQueryPayOrderTimer();
    void stopQueryPayOrderTimer();
    void getPaymentCodeFromService();
    void queryNoPayOrderService();
    void codeRefreshAction();
    void refreshNowAction();
    void presentCashierDesk();
    // The coupon a paid order earned; closing it asks for the order's result page.
    void addcouponSuccessView(const PaymentCodeCoupon& coupon, const std::string& payOrderId);
    void showLotteryViewWithURL(const std::string& url);
    bool cancreatePaymentCodeInOffline() const;
    void userDidTakeScreenshot();
    // LOGIN_OK_MESSAGE: an automatic sign-in after a session time-out ("LoginSuccessType" 4) renews at once.
    void notiLoginSuccessed(const platform::Value& userInfo);
    void clickBarCodeView();
    void clickQRCodeView();
    // The pay-method line: the first pay type's name and "| 更换", shown once a reply lists any.
    void queryUserPayType();
    void displayChangeBankWithBankName(const std::string& name);
    void changeBankAction();
    static std::string getFirstPayTypeName(const platform::Value& payType);
    const std::shared_ptr<platform::ui::Button>& chanageBankBtn() const { return chanageBankBtn_; }
    static constexpr const char* kLoginOKNotification = "LOGIN_OK_MESSAGE";
    static constexpr const char* kSortBankPageClass = "SortBankCardViewController";

    // The code's text shown last ("8" and the digits), empty before the first.
    const std::string& currentCode() const { return currentCode_; }
    bool isHaveAuthCode() const { return isHaveAuthCode_; }
    bool isRefreshTimerRunning() const;
    bool isQueryTimerRunning() const;
    const std::shared_ptr<platform::ui::View>& displayCodeView() const { return displayCodeView_; }
    const std::shared_ptr<platform::ui::View>& networkErrorView() const { return networkErrorView_; }
    const std::shared_ptr<platform::ui::ImageView>& qrCodeImageView() const { return qrCodeImageView_; }
    const std::shared_ptr<platform::ui::ImageView>& barCodeImageView() const { return barCodeImageView_; }
    const std::shared_ptr<platform::ui::Label>& barCodeLbl() const { return barCodeLbl_; }
    const std::shared_ptr<platform::ui::Button>& refreshBtn() const { return refreshBtn_; }
    const std::shared_ptr<platform::gfx::Image>& qrImage() const { return qrImage_; }
    const std::shared_ptr<platform::gfx::Image>& barImage() const { return barImage_; }

    // The bar code's width for a code: 288 for 18 characters, 332 for 19, else the view's width in pixels.
    static double barCodeWidth(const std::string& code, double viewWidth, double screenScale);
    // The result page's address: the link with channelCode, acqId and acqType; "&" joins them to a
    // link that already has a query.
    static std::string resultPageURL(const std::string& link, const std::string& orderId);

    // PaymentCodeServiceServiceDelegate
    void getPaymentCodeWithResult(
        bool result, const platform::Value& data, const std::optional<std::string>& errorMsg) override;
    void queryNoPayOrderWithResult(bool result,
        const std::optional<std::vector<std::string>>& merchantOrderIdList,
        const std::optional<std::string>& payAuthed, const std::shared_ptr<PaymentCodeCoupon>& couponDetail,
        const std::optional<std::string>& errorMsg) override;
    // QRCodeServiceDelegate
    void queryPaySuccessUrlResponse(
        bool success, const std::string& errorMsg, const std::string& returnUrl) override;
    // VAZUdoVADDelegate
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

protected:
    PaymentCodeViewController();
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<PaymentCodeViewController> sharedCodePage();
    QRCodeService& qrCodeService();
    void showOnlineSerial(const platform::Value& data);
    void showTip(const std::string& message);

    bool isHaveAuthCode_ = false;
    std::string paymentAuthID_;
    std::string currentUserAccountNO_;
    platform::TimerId refreshCodeTimer_ = 0;
    platform::TimerId queryPayOrderTimer_ = 0;
    std::shared_ptr<PaymentCodeService> paymentCodeService_;
    std::shared_ptr<QRCodeService> qrCodeService_;
    std::string payedMerchantOrderId_;
    std::string outOrderNo_;
    // Orders whose payment this page has already followed up; a later "paid" reply for one is dropped.
    std::set<std::string> handledOrders_;
    bool isDismissCurrentView_ = false;
    bool isShowingCode_ = false;
    bool isDismisTip_ = false;
    std::string currentCode_;
    std::shared_ptr<platform::gfx::Image> qrImage_;
    std::shared_ptr<platform::gfx::Image> barImage_;
    std::shared_ptr<platform::ui::View> displayCodeView_;
    std::shared_ptr<platform::ui::ImageView> barCodeImageView_;
    std::shared_ptr<platform::ui::Label> barCodeLbl_;
    std::shared_ptr<platform::ui::ImageView> qrCodeImageView_;
    std::shared_ptr<platform::ui::Button> refreshBtn_;
    std::shared_ptr<platform::ui::View> networkErrorView_;
    std::shared_ptr<platform::ui::Button> refreshNowBtn_;
    std::shared_ptr<platform::ui::Label> introduceLbl_;
    std::shared_ptr<platform::ui::Button> chanageBankBtn_;
    platform::Value payTypeArr_;
    std::string sortIsAvailable_;
};
