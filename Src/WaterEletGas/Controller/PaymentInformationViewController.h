#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/TextField.h"
#include "Src/WaterEletGas/Model/WaterElectricityGasService.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <string>

class LifePayServiceDTO;

namespace platform::ui {
class Button;
}

// The last page of a bill payment: the bill's rows (and the extra fields), the typed amount in fee mode
// "5", "立即缴费" creating the order and handing it to the payment component; a paid bill goes back to
// the home tab, which opens the life-payment bills.
class PaymentInformationViewController : public CommonViewController,
                                         public platform::ui::TextFieldDelegate,
                                         public VAZUdoVADDelegate,
                                         public WaterElectricityGasServiceDelegate {
public:
    static constexpr const char* kTitle = "缴费信息";
    static constexpr const char* kProductCode = "031005";
    static constexpr const char* kMerchantAppId = "120001";

    static std::shared_ptr<PaymentInformationViewController> create();
    ~PaymentInformationViewController() override;

    // "*" and the name less its first character; a name with a "*" unchanged; "" for none.
    static std::string maskedName(const std::string& name);
    // Fen to yuan text: "5" → "0.05", "45" → "0.45", "12345" → "123.45", a minus kept in front.
    static std::string convertedIntoYuan(const std::string& fen);
    // The typed yuan text in fen ("12.5" → "1250", "0.05" → "5"); "" for what is no amount.
    static std::string yuanChangeFen(const std::string& yuan);
    // The end-of-editing text: "12" → "12.00元", "12.5" → "12.50元".
    static std::string normalisedAmount(const std::string& text);
    // Whether a typed change of the amount field is taken.
    static bool acceptsAmountChange(
        const std::string& text, platform::Range range, const std::string& replacement);
    // Numeric comparison of two digit texts: a >= b.
    static bool fenNotBelow(const std::string& a, const std::string& b);

    void setPayDataSource(std::shared_ptr<LifePayServiceDTO> record) { payDataSource_ = std::move(record); }
    const std::shared_ptr<LifePayServiceDTO>& payDataSource() const { return payDataSource_; }
    void setPayServiceType(long type) { payServiceType_ = type; }
    void setExt1Infor(platform::Value infor) { ext1Infor_ = std::move(infor); }
    const std::string& orderInfo() const { return orderInfo_; }
    const std::shared_ptr<platform::ui::TextField>& chargeInputPayTextFld() const
    {
        return chargeInputPayTextFld_;
    }
    const std::shared_ptr<platform::ui::Button>& payNowButton() const { return payNowButton_; }
    long rowCount() const;

    void payNowButtonClick();
    bool freeToPayArrears();

    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;
    // An order made through the finance operation: its order string goes to the cashier as one of
    // "立即缴费" does; a failure is a tip with the message.
    void getPaySdkInfoCompleteWithRequest(bool result, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& orderInfoStr) override;

    // The table's top at rest and while the amount is edited: the lift keeps the entry row and
    // "立即缴费" above a keyboard of that top (screen points), never the entry row under the bar.
    static constexpr double kRestTop = 64;
    double editingTop(double keyboardTop) const;
    // The field resigns and the table slides back (the end of editing, "完成", a touch outside the
    // field, a row selection, a pay tap).
    void endAmountEditing();
    void chargeInputPayButtonPressed();

    bool shouldChangeCharactersInRange(
        platform::ui::TextField& field, platform::Range range, const std::string& replacement) override;
    void textFieldDidBeginEditing(platform::ui::TextField& field) override;
    void textFieldDidEndEditing(platform::ui::TextField& field) override;
    bool textFieldShouldReturn(platform::ui::TextField& field) override;

    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView&, const platform::ui::IndexPath&) override
    {
        return 44;
    }
    void didSelectRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    PaymentInformationViewController() = default;
    void viewDidLoad() override;

private:
    void presentCashierDesk();
    void slideTableTo(double top);
    void payButtonFollowsAmount();

    std::shared_ptr<LifePayServiceDTO> payDataSource_;
    long payServiceType_ = 0;
    platform::Value ext1Infor_ = platform::Value::array();
    std::string customerPayAmout_;
    std::string orderInfo_;
    std::shared_ptr<platform::ui::TextField> chargeInputPayTextFld_;
    std::shared_ptr<platform::ui::Button> payNowButton_;
    platform::ObserverToken textChangeToken_;
};
