#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Pay-password recovery with one of the quick-pay cards that may prove the identity; the list is set
// before the page is shown. The recovery steps are built by the account part of the component.
class WQFindPasswordConvenientCardViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQFindPasswordConvenientCardViewController> create();
    const std::vector<platform::Value>& bankCardList() const { return bankCardList_; }
    void setBankCardList(std::vector<platform::Value> list) { bankCardList_ = std::move(list); }

protected:
    WQFindPasswordConvenientCardViewController() = default;
    void viewDidLoad() override;

private:
    std::vector<platform::Value> bankCardList_;
};
