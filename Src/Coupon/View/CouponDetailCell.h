#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// One row of the coupon detail table: a title ("券       号:" ...) and its content, 12-point text that
// wraps within the screen's width less 71 + 38.
class CouponDetailCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "CouponDetailCellId";
    static std::shared_ptr<CouponDetailCell> create();

    // The measured width, and a height of 15 for text under 15 high, else its height + 15.
    static platform::gfx::Size getLabelSize(const std::string& text, platform::gfx::Size maxSize);
    static double getCellHeightWithTitle(const std::string& content);
    void setCellWithContent(const std::string& title, const std::string& content);

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& contentLabel() const { return contentLabel_; }
    double contentLabelHeightConstraint() const { return contentHeight_; }

protected:
    CouponDetailCell();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> contentLabel_;
    double contentHeight_ = 15;
};
