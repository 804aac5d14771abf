#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "KVCommonLibs/KVShared/Passcode/KVPasscodeDelegate.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/ActionSheet.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
class TextField;
class View;
} // namespace platform::ui
class BBAlertView;
class KVPasscodeView;
class PayScanQRCodeViewController;
class PaymentCodeViewController;

// The "pay" page: the payment-code tab and the scan tab under a footer of two icons. Before a code
// shows it makes sure the user switched the payment code on: it asks the back end's switch state and,
// when off, asks for the pay password (the six-digit sheet, whose digits go as their lower-case MD5,
// or the complex password as typed) and switches it on. The open state is kept per account in user
// defaults under "<account>isOpen", so without the network a code that was on still shows. Its page
// route "paycode" makes one whose side comes from the parameter "payControllerType": 1 for
// "PayControllerTypePaymentCodeView", 2 for "PayControllerTypeScanQRCodeView", 0 for anything else.
// Main thread.
class PayCodeContainerCommonViewController : public CommonViewController,
                                             public KVPasscodeDelegate,
                                             public platform::ui::ActionSheetDelegate {
public:
    static constexpr const char* kClassName = "PayCodeContainerCommonViewController";
    static constexpr const char* kRoutePattern = "paycode";
    static constexpr const char* kOpenValue = "payCodeOpen";
    static constexpr const char* kCloseValue = "payCodeclose";
    static constexpr const char* kNetworkAlert = "网络不给力，请稍后再试";
    static constexpr const char* kComplexPrompt = "请输入支付密码确认身份";
    static constexpr const char* kPauseConfirm = "确认暂停使用付款码？";
    static constexpr const char* kPauseTitle = "暂停使用";
    static constexpr const char* kForgetTitle = "忘记密码?";
    static constexpr const char* kHelpTitle = "帮助中心";
    // The help page on the static-page host.
    static std::string helpURL();
    static constexpr double kFooterHeight = 86;

    static std::shared_ptr<PayCodeContainerCommonViewController> create();
    // Registers the class (once) and its page route (when the global namespace lacks it).
    static void load();
    // The user-defaults key of the account's open state.
    static std::string openStateKey(const std::string& accountNo);
    // 1, 2 or 0 for a route's "payControllerType".
    static long typeOfRouteParameter(const std::string& text);

    long payControllerType() const { return payControllerType_; }
    void setPayControllerType(long type) { payControllerType_ = type; }
    bool isPayCodeDiap() const { return isPayCodeDiap_; }
    bool isSimplePassword() const { return isSimplePassword_; }

    const std::shared_ptr<PaymentCodeViewController>& paymentCodecontroller() const
    {
        return paymentCodecontroller_;
    }
    const std::shared_ptr<PayScanQRCodeViewController>& scanQRCodecontroller() const
    {
        return scanQRCodecontroller_;
    }
    const std::shared_ptr<platform::ui::Button>& payCodeButn() const { return payCodeButn_; }
    const std::shared_ptr<platform::ui::Button>& scanQRCodeBtn() const { return scanQRCodeBtn_; }
    const std::shared_ptr<platform::ui::View>& payCodeNoLoadView() const { return payCodeNoLoadView_; }
    const std::shared_ptr<KVPasscodeView>& payCodePopView() const { return payCodePopView_; }

    void queryOpenState();
    void displayPaymentCode();
    void switchPaymentCode(const std::string& state, const std::string& password);
    void showNetworkAlert();
    // The menu of a shown code: the help page, and pausing it ("暂停使用", for an active user) after a
    // confirmation.
    void menuAction();
    void confirmPause();
    bool hasMenuButton();

    // KVPasscodeDelegate
    bool respondsToSimplePasscodeDidEndInput() const override { return true; }
    void simplePasscodeDidEndInput(const std::string& passcode) override;
    bool respondsToCloseBtnClicked() const override { return true; }
    void closeBtnClicked(platform::ui::Button& button) override;
    bool respondsToFindPwdBtnClicked() const override { return true; }
    void findPwdBtnClicked(platform::ui::Button& button) override;
    // The pay-password recovery (1 the six-digit password, 2 the complex one); the entry left for it
    // shows again when the container comes back.
    void findPayPassword(long kind);
    ~PayCodeContainerCommonViewController() override;
    void clickedButtonAtIndex(platform::ui::ActionSheet& sheet, long buttonIndex) override;

protected:
    PayCodeContainerCommonViewController();
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void dismissPayCodeSheet();

private:
    std::shared_ptr<PayCodeContainerCommonViewController> sharedContainer();
    void buildFooter();
    void buildPlaceholder();
    void showTab();
    void putPage(const std::shared_ptr<platform::ui::ViewController>& page,
        const std::shared_ptr<platform::ui::ViewController>& other);
    void checkOpenState();
    void showCodeOff();
    void querySimplePasswordStatus();
    void showComplexPrompt();
    std::string storedOpenState() const;
    void storeOpenState(const std::string& value) const;
    void leave();
    void updateMenuButton();

    long payControllerType_ = 0;
    bool isPayCodeDiap_ = false;
    bool isSimplePassword_ = false;
    std::shared_ptr<PaymentCodeViewController> paymentCodecontroller_;
    std::shared_ptr<PayScanQRCodeViewController> scanQRCodecontroller_;
    std::shared_ptr<platform::ui::View> middleView_;
    std::shared_ptr<platform::ui::View> footView_;
    std::shared_ptr<platform::ui::Button> payCodeButn_;
    std::shared_ptr<platform::ui::Button> scanQRCodeBtn_;
    std::shared_ptr<platform::ui::View> payCodeNoLoadView_;
    std::shared_ptr<KVPasscodeView> payCodePopView_;
    std::shared_ptr<BBAlertView> alertview_;
    std::shared_ptr<platform::ui::TextField> passwordTextField_;
    bool isSimplePayPassword_ = false;
    bool isComplexPayPassword_ = false;
    platform::ObserverToken reachabilityObserver_ {};
};
