#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class KVCCRHistoryOrderInfoDTO;

namespace platform::ui {
class Label;
}

// One row of a card's repayment history: "信用卡还款" and the creation time on the left, "-amount" and,
// for an order waiting for payment, its status on the right.
class KVCCRHistoryOrderCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVCCRHistoryOrderCellIdentifier";
    static std::shared_ptr<KVCCRHistoryOrderCell> create();

    void updateCellWith(const KVCCRHistoryOrderInfoDTO& order);

    const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return statusLabel_; }

protected:
    KVCCRHistoryOrderCell();

private:
    void build();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::Label> statusLabel_;
};
