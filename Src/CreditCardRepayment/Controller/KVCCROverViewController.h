#pragma once

#include "KVCommonLibs/KVBase/Controller/CommonViewController.h"
#include "Src/CreditCardRepayment/Model/KVCCRServices.h"

#include <memory>
#include <optional>
#include <string>

class KVCCROverView;
class KVTransferOverInfoDTO;

// The progress of a repayment order from its bill detail: paid, then credited by the bank or, for a
// failed repayment, refunded by the way it was paid, with the latest day the money is back. It writes
// the refund texts into the bill detail's own progress record.
class KVCCROverViewController : public CommonViewController, public KVCCROrderStatusServiceDelegate {
public:
    static constexpr const char* kClassName = "KVCCROverViewController";
    static std::shared_ptr<KVCCROverViewController> create();

    void setOverInfoDTO(std::shared_ptr<KVTransferOverInfoDTO> record) { overInfoDTO_ = std::move(record); }
    void setPayTypeSignCode(std::string code) { payTypeSignCode_ = std::move(code); }
    const std::shared_ptr<KVCCROverView>& overView() const { return overView_; }

    // The refund deadline of a payment time: its date ("yyyy-MM-dd", before any blank) plus 3 days from
    // Sunday to Tuesday, 4 from Saturday, 5 from Wednesday to Friday, as "yyyy-MM-dd 23:59:59"; none for
    // a text that is no such date.
    static std::optional<std::string> toBankTime(const std::string& time);

    void updateViewByType(const std::string& payTypeSignCode);
    void getOrderPayType();
    void repaymentOrderStatusWithResult(
        bool result, int payType, const std::optional<std::string>& errorMsg) override;

protected:
    KVCCROverViewController() = default;
    void viewDidLoad() override;

private:
    std::shared_ptr<KVTransferOverInfoDTO> overInfoDTO_;
    std::string payTypeSignCode_;
    std::shared_ptr<platform::ui::TableView> overTableView_;
    std::shared_ptr<KVCCROverView> overView_;
    std::unique_ptr<KVCCROrderStatusService> statusService_;
};
