#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBankListBaseController.h"

#include <memory>
#include <optional>
#include <string>

// The transfer card adding's supported banks: "card/queryTransBankList.do" for the transfer order,
// listed by the shared bank list.
class WQTransBankListController : public WQBankListBaseController {
public:
    // The argument is not used (the card adding passes none).
    static std::shared_ptr<WQTransBankListController> initWithOrder(const std::optional<std::string>& order);

protected:
    WQTransBankListController() = default;
    void requestBankList() override;
};
