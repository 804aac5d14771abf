#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class FundDetailDTO;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A row of the income and transfer lists: the entry's time and its signed amount, orange for money
// coming in ("01", "03"), green for money going out ("02"). 45 points high.
class FundDetailCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "cellIdentifier";
    static std::shared_ptr<FundDetailCell> create();

    struct Money {
        std::string text;
        platform::gfx::Color color;
    };
    // The money text and colour of an entry; nothing for a type the list does not know.
    static std::optional<Money> moneyFor(const FundDetailDTO& item);

    const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::Label>& moneyLabel() const { return moneyLabel_; }
    const std::shared_ptr<FundDetailDTO>& item() const { return item_; }
    void setItem(const std::shared_ptr<FundDetailDTO>& item);

protected:
    FundDetailCell();

private:
    void build();
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::Label> moneyLabel_;
    std::shared_ptr<platform::ui::ImageView> cellLine_;
    std::shared_ptr<FundDetailDTO> item_;
};
