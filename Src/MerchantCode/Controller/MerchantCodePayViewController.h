#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/UI/TextField.h"
#include "Src/KVQRCodeScan/Model/QRCodeService.h"
#include "Src/KVQRCodeScan/Model/QRCodeUserDTO.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// "自助买单": the checkout of a scanned merchant code. The user types the amount agreed with the
// merchant (at most six integer digits and two decimals), the back end makes the merchant order and
// the cashier pays it (merchant application "952780"); then the result page, or the order's bill
// detail. Main thread.
class MerchantCodePayViewController : public CommonViewController,
                                      public platform::ui::TextFieldDelegate,
                                      public QRCodeServiceDelegate,
                                      public VAZUdoVADDelegate {
public:
    static constexpr const char* kClassName = "MerchantCodePayViewController";
    static constexpr const char* kTitle = "自助买单";
    static constexpr const char* kWrongAmount = "请输入正确金额";
    static constexpr const char* kPlaceholderShop = "普路摩特约商户";
    static constexpr const char* kMerchantAppId = "952780";

    static std::shared_ptr<MerchantCodePayViewController> create();
    static void registerClass();
    // What follows a paid order belongs to the payment-code pages, which the app hands in at start: the
    // result page for the order's result link, and the way back to the home tab (2 the order's bill
    // detail) when there is no link. Not handed in, nothing opens.
    using ResultPage = std::function<std::shared_ptr<platform::ui::ViewController>(
        const std::string& returnUrl, const std::string& orderNo)>;
    using HomeReturn = std::function<void(int toWhere, const platform::Value& object)>;
    static void setAfterPayment(ResultPage resultPage, HomeReturn homeReturn);

    void setQrCodeDTO(QRCodeUserDTO record) { qrCodeDTO_ = std::move(record); }
    const QRCodeUserDTO& qrCodeDTO() const { return qrCodeDTO_; }
    const std::shared_ptr<platform::ui::TextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::ui::Button>& downButton() const { return downButton_; }
    const std::string& pasOrderNo() const { return pasOrderNo_; }

    // Whether an edit of the amount field is accepted, judged on the text without blanks; `accepted`
    // gets the text the field then holds (the replacement goes in without its blanks).
    static bool amountEditAllowed(const std::string& current, platform::Range range,
        const std::string& replacement, std::string* accepted = nullptr);
    // Yuan text to fen text: "12" 1200, "12.5" 1250, "12." 1200, "0.05" 005.
    static std::string convertYuanToFen(const std::string& yuan);
    // A text above 0.
    static bool isPayableAmount(const std::string& text);

    void validDownButtonEnable();
    void doneButtonPressed();
    void presentCashierDesk(const std::string& payOrderNo);

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;
    void queryPaySuccessUrlResponse(
        bool success, const std::string& errorMsg, const std::string& returnUrl) override;
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

protected:
    MerchantCodePayViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<MerchantCodePayViewController> sharedCheckout();
    void showAlert(const std::optional<std::string>& title, const std::string& message);

    QRCodeUserDTO qrCodeDTO_;
    std::shared_ptr<QRCodeService> qrCodeService_;
    std::shared_ptr<platform::ui::TextField> textField_;
    std::shared_ptr<platform::ui::Button> downButton_;
    std::shared_ptr<platform::ui::Label> shopLabel_;
    std::string pasOrderNo_;
    std::string omOrderNo_;
    std::string outOrderId_;
};
