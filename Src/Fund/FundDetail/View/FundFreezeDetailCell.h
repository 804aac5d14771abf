#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class FundDetailDTO;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A row of the frozen list: the item's name, its end date (when the server sends a date-time) and the
// frozen amount, with an arrow to its pop-up. 50 points high.
class FundFreezeDetailCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "FreezeDetailIdentifier";
    static std::shared_ptr<FundFreezeDetailCell> create();

    const std::shared_ptr<platform::ui::Label>& freezeTitleLabel() const { return freezeTitleLabel_; }
    const std::shared_ptr<platform::ui::Label>& freezeTimeLabel() const { return freezeTimeLabel_; }
    const std::shared_ptr<platform::ui::Label>& freezeMoney() const { return freezeMoney_; }
    const std::shared_ptr<FundDetailDTO>& item() const { return item_; }
    void setItem(const std::shared_ptr<FundDetailDTO>& item);

protected:
    FundFreezeDetailCell();

private:
    void build();
    std::shared_ptr<platform::ui::Label> freezeTitleLabel_;
    std::shared_ptr<platform::ui::Label> freezeTimeLabel_;
    std::shared_ptr<platform::ui::Label> freezeMoney_;
    std::shared_ptr<platform::ui::ImageView> cellLine_;
    std::shared_ptr<platform::ui::ImageView> arrowImage_;
    std::shared_ptr<FundDetailDTO> item_;
};
