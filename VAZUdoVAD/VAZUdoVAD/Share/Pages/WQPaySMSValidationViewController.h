#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <vector>

class WQSubmitPaysMode;

// The SMS-code page of a payment the bank wants confirmed (validation type 1), also used for the
// SMS check of binding a phone after a payment (type 2). Leaving a type-1 page asks whether to give
// the payment up; a type-2 page is left without a question.
// Its content is built on this class by the part of the component it belongs to.
class WQPaySMSValidationViewController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQPaySMSValidationViewController> create();

    long validationType() const { return validationType_; }
    void setValidationType(long type) { validationType_ = type; }
    // The "payMode" list of the submission that asked for the code.
    const std::vector<platform::Value>& smsPaymodeList() const { return smsPaymodeList_; }
    void setSmsPaymodeList(std::vector<platform::Value> list) { smsPaymodeList_ = std::move(list); }
    const std::shared_ptr<WQSubmitPaysMode>& paysModel() const { return paysModel_; }
    void setPaysModel(std::shared_ptr<WQSubmitPaysMode> model) { paysModel_ = std::move(model); }
    long installments() const { return installments_; }
    void setInstallments(long count) { installments_ = count; }
    // Confirms the payment with the code through the 2.0 client; on success the order is paid.
    void doValidateSmsAndPays(const std::string& smsCode);

protected:
    WQPaySMSValidationViewController() = default;

private:
    long validationType_ = 0;
    std::vector<platform::Value> smsPaymodeList_;
    std::shared_ptr<WQSubmitPaysMode> paysModel_;
    long installments_ = 0;
};
