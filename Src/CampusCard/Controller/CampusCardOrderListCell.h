#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class CampusCardOrderDetailDTO;

namespace platform::ui {
class Label;
}

// One recharge order: its name and creation time on the left, the amount as an expense ("-%.2f"
// yuan) and the server's status text on the right, coloured by the status code.
class CampusCardOrderListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "moreHeadCellIdentifier";
    static std::shared_ptr<CampusCardOrderListCell> create();
    // "-100.00" for 10000 fen.
    static std::string amountText(const std::string& fen);
    // Green for "03" (settled), orange for "00" (waiting for payment), grey for any other.
    static platform::gfx::Color statusColor(const std::string& status);
    void setOrder(const CampusCardOrderDetailDTO& order);
    const std::shared_ptr<platform::ui::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return statusLabel_; }

protected:
    CampusCardOrderListCell();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> nameLabel_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::Label> statusLabel_;
    std::shared_ptr<platform::ui::View> line_;
};
