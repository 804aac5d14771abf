#pragma once

#include "Platform/UI/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui

// The add-card row of the my-bank-cards page: one full-width "添加银行卡" button (tag 2200) whose tap
// goes to the owner page's add action.
class AddCardTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AddCardCell";
    static constexpr long kAddButtonTag = 2200;
    using AddAction = std::function<void(platform::ui::Button& sender)>;
    static std::shared_ptr<AddCardTableViewCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier, AddAction owner);

    const std::shared_ptr<platform::ui::Button>& addNowButton() const { return addNowButton_; }
    void setOwner(AddAction owner) { owner_ = std::move(owner); }

protected:
    AddCardTableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    void build();
    AddAction owner_;
    std::shared_ptr<platform::ui::ImageView> backgroudView_;
    std::shared_ptr<platform::ui::Button> addNowButton_;
};
