#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>

// One movement of the income and expense list: its type and time at the left, the amount as the
// server writes it and "余额: <balance after it>" at the right.
class PayDetailTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "DetailsCellIdentifier";
    static std::shared_ptr<PayDetailTableViewCell> create();
    // The amount shown: "pay" when it is a usable text, else "income".
    static std::string amountText(const platform::Value& record);
    static std::string balanceText(const platform::Value& record);
    void setRecord(const platform::Value& record);

    const std::shared_ptr<platform::ui::Label>& tranTypeLabel();
    const std::shared_ptr<platform::ui::Label>& timeLabel();
    const std::shared_ptr<platform::ui::Label>& moneyLabel();
    const std::shared_ptr<platform::ui::Label>& balanceLabel();

protected:
    PayDetailTableViewCell();

private:
    std::shared_ptr<platform::ui::Label> tranTypeLabel_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::Label> moneyLabel_;
    std::shared_ptr<platform::ui::Label> balanceLabel_;
};
