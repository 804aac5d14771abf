#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>

class WQMBankBinVerityModel;
namespace platform::ui {
class Label;
}

// The 2.0 cashier's signing form of a new card ("填写银行卡信息"). It keeps the card check's result it
// was given and shows the card and the amount to pay; its back returns to the card adding. The inputs,
// discounts and coupons and the signing SMS are built on this class by the part of the component it
// belongs to.
class WQQuickPaymentSignController : public WQBaseTableViewController {
public:
    static constexpr const char* kPageName = "sdk2.0-支付-添加新卡 (身份证)";

    static std::shared_ptr<WQQuickPaymentSignController> create();

    const std::shared_ptr<WQMBankBinVerityModel>& bankBinVerityInfoDto() const
    {
        return bankBinVerityInfoDto_;
    }
    void setBankBinVerityInfoDto(std::shared_ptr<WQMBankBinVerityModel> model)
    {
        bankBinVerityInfoDto_ = std::move(model);
    }
    const std::shared_ptr<platform::ui::Label>& headerLabel() const { return headerLabel_; }

protected:
    WQQuickPaymentSignController() = default;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::shared_ptr<WQMBankBinVerityModel> bankBinVerityInfoDto_;
    std::shared_ptr<platform::ui::Label> headerLabel_;
};
