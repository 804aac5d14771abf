#pragma once

#include "Platform/UI/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The boxed form cell: a background picture inset 20 points at each side (`cellBackType` 1 the login
// box, 2 the tip box, 0 none; other values keep the picture shown before) with a right-aligned
// caption at its left.
class CommonCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<CommonCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    std::int32_t cellBackType() const { return cellBackType_; }
    void setCellBackType(std::int32_t type)
    {
        cellBackType_ = type;
        setNeedsLayout();
    }
    const std::shared_ptr<platform::ui::ImageView>& cellBackground();
    void setCellBackground(std::shared_ptr<platform::ui::ImageView> view)
    {
        cellBackground_ = std::move(view);
    }
    const std::shared_ptr<platform::ui::Label>& leftLabel();
    void setLeftLabel(std::shared_ptr<platform::ui::Label> label) { leftLabel_ = std::move(label); }

protected:
    CommonCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    void layoutSubviews() override;

private:
    std::int32_t cellBackType_ = 1;
    std::shared_ptr<platform::ui::ImageView> cellBackground_;
    std::shared_ptr<platform::ui::Label> leftLabel_;
};
