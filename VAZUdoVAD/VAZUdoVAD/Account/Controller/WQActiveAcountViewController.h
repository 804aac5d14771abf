#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Share/Base/WQBaseTableViewController.h"

#include <memory>
#include <optional>
#include <string>

// The account activation page after a paid order whose account binds a new security phone. It keeps
// the phone it was given and offers its end: "完成" closes the flow and reports the paid order.
class WQActiveAcountViewController : public WQBaseTableViewController {
public:
    static std::shared_ptr<WQActiveAcountViewController> create();

    const std::optional<std::string>& willBeBindPhone() const { return willBeBindPhone_; }
    void setWillBeBindPhone(std::optional<std::string> phone) { willBeBindPhone_ = std::move(phone); }
    void finish();

protected:
    WQActiveAcountViewController() = default;
    void viewDidLoad() override;

private:
    std::optional<std::string> willBeBindPhone_;
};
