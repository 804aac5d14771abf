#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/KVQRCodeScan/Model/QRCodeService.h"
#include "Src/KVQRCodeScan/Model/ScanOrderInfoModel.h"
#include "VAZUdoVAD/VAZUdoVAD/VAZUdoVADDelegate.h"

#include <memory>
#include <optional>
#include <string>

class ScanOrderInfoVIew;

// "确认订单": the card of a scanned payable order with "立即付款". Paying submits the scanned code for a
// pay order, hands that to the payment component and, once paid, opens the order's result page or
// goes home to all bills. The opener sets the order before the view loads. Main thread.
class ScanOrderInfoViewController : public CommonViewController,
                                    public QRCodeServiceDelegate,
                                    public VAZUdoVADDelegate {
public:
    static constexpr const char* kClassName = "ScanOrderInfoViewController";
    static constexpr const char* kCellIdentifier = "ScanOrderInfoViewControllerIdentifier";

    static std::shared_ptr<ScanOrderInfoViewController> create();

    const std::optional<ScanOrderInfoModel>& orderInfo() const { return orderInfo_; }
    void setOrderInfo(ScanOrderInfoModel info) { orderInfo_ = std::move(info); }
    const std::shared_ptr<ScanOrderInfoVIew>& paymentView();
    const std::shared_ptr<QRCodeService>& qrCodeService();
    const std::string& payOrderID() const { return payOrderID_; }
    const std::string& outOrderNo() const { return outOrderNo_; }

    void paymentAction();
    void backNavItemTapped() override;

    // QRCodeServiceDelegate
    void getSubmitQRPayOrderResponse(bool success, const std::optional<std::string>& errorMsg,
        const std::optional<std::string>& payOrderId) override;
    void queryPaySuccessUrlResponse(
        bool success, const std::string& errorMsg, const std::string& returnUrl) override;
    // VAZUdoVADDelegate
    void didFinishSDKPayment(const std::shared_ptr<KVMPayResult>& result) override;
    void didFailLoadSDKWithError(const std::optional<std::string>& message) override;
    void didCanceSDKPayment() override;

    // The table: one row carrying the card.
    long numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    long numberOfRowsInSection(platform::ui::TableView& tableView, long section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRowAtIndexPath(
        platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

protected:
    ScanOrderInfoViewController();
    void viewDidLoad() override;

private:
    std::shared_ptr<ScanOrderInfoViewController> sharedOrderPage();
    std::optional<ScanOrderInfoModel> orderInfo_;
    std::shared_ptr<ScanOrderInfoVIew> paymentView_;
    std::shared_ptr<QRCodeService> qrCodeService_;
    std::string payOrderID_;
    std::string outOrderNo_;
};
