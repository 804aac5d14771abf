#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include "Platform/Foundation/Value.h"

#include <memory>
#include <vector>

class WQSubmitPaysMode;

// The transfer cashier's SMS check of a payment; leaving it always asks whether to give the payment up.
// It keeps what the cashier gave it (the pay modes, the validation type and the reply that asked for the
// code); its form is built on this class by the part of the component it belongs to.
class WQTransSMSValidationController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQTransSMSValidationController> create();

    long validationType() const { return validationType_; }
    void setValidationType(long type) { validationType_ = type; }
    const std::vector<platform::Value>& smsPaymodeList() const { return smsPaymodeList_; }
    void setSmsPaymodeList(std::vector<platform::Value> list) { smsPaymodeList_ = std::move(list); }
    const std::shared_ptr<WQSubmitPaysMode>& paysModel() const { return paysModel_; }
    void setPaysModel(std::shared_ptr<WQSubmitPaysMode> model) { paysModel_ = std::move(model); }

    // "是" to the abandon question closes the flow and ends the transfer as cancelled, clearing its state.
    void clickedButtonAtIndex(platform::ui::AlertView& alertView, long buttonIndex) override;

protected:
    WQTransSMSValidationController() = default;

private:
    long validationType_ = 0;
    std::vector<platform::Value> smsPaymodeList_;
    std::shared_ptr<WQSubmitPaysMode> paysModel_;
};
