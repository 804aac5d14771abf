#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseViewController.h"

#include "Platform/Foundation/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The discount details of the chosen pay method, pushed over the cashier. Its list is built by the
// discount part of the cashier; this page keeps the lines it was given and goes back.
class WQPayCouponDetailViewController : public WQBaseViewController {
public:
    static std::shared_ptr<WQPayCouponDetailViewController> create();
    const std::vector<platform::Value>& dataList() const { return dataList_; }
    void setDataList(std::vector<platform::Value> list) { dataList_ = std::move(list); }

protected:
    WQPayCouponDetailViewController() = default;
    void viewDidLoad() override;

private:
    std::vector<platform::Value> dataList_;
};
