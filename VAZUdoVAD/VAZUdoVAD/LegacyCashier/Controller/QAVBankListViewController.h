#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBankListBaseController.h"

#include <memory>
#include <optional>
#include <string>

// The legacy card adding's supported banks: "card/queryBankCards.do" for the order's pay order id and
// type, listed by the shared bank list.
class QAVBankListViewController : public WQBankListBaseController {
public:
    // The argument is not used (the card adding passes none).
    static std::shared_ptr<QAVBankListViewController> initWithOrder(const std::optional<std::string>& order);

protected:
    QAVBankListViewController() = default;
    void requestBankList() override;
};
