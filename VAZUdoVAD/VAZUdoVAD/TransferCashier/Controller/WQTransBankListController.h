#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/Controller/WQBankListBaseController.h"

#include <memory>
#include <optional>
#include <string>

// The transfer card adding's supported banks: "card/queryTransBankList.do" for the transfer order,
// listed by the shared bank list under the names of its own reply ("bankRescName").
class WQTransBankListController : public WQBankListBaseController {
public:
    static constexpr const char* kPageName = "sdk2.0-转账-银行列表";

    // The argument is not used (the card adding passes none).
    static std::shared_ptr<WQTransBankListController> initWithOrder(const std::optional<std::string>& order);

protected:
    WQTransBankListController() = default;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void requestBankList() override;
    const char* bankNameKey() const override { return "bankRescName"; }
};
