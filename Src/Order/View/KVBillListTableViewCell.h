#pragma once

#include "Platform/UI/TableViewCell.h"

#include <cstdint>
#include <memory>
#include <string>

class OrderBaseDTO;
class EGOImageView;

namespace platform::ui {
class ActivityIndicatorView;
class ImageView;
class Label;
} // namespace platform::ui

// One bill row: the kind's icon, the order name and time on the left, the signed amount and the
// status in its colour on the right.
class KVBillListTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVBillListTableViewCellIdentifier";
    static std::shared_ptr<KVBillListTableViewCell> create();

    void setPostDTO(const std::shared_ptr<OrderBaseDTO>& row, std::int64_t orderMode);
    // "+%@" of the amount for money in ("IN"), "-%@" otherwise.
    static std::string getMoneyLblTitle(const OrderBaseDTO& row, std::int64_t orderMode);

    const std::shared_ptr<platform::ui::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& amountLable() const { return amountLable_; }
    const std::shared_ptr<platform::ui::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return statusLabel_; }

protected:
    KVBillListTableViewCell();

private:
    void build();

    std::shared_ptr<platform::ui::ImageView> iconImageView_;
    std::shared_ptr<EGOImageView> remoteIcon_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> amountLable_;
    std::shared_ptr<platform::ui::Label> dateLabel_;
    std::shared_ptr<platform::ui::Label> statusLabel_;
};

// The load-more row: a centred text and a small spinner left of it.
class KVMoreTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "MoreIdentifier";
    static constexpr double kHeight = 48;
    static std::shared_ptr<KVMoreTableViewCell> create();

    bool animating() const { return animating_; }
    void setAnimating(bool animating);
    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityIndicatorView();

protected:
    KVMoreTableViewCell();
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityIndicatorView_;
    std::shared_ptr<platform::ui::Label> label_;
    bool animating_ = false;
    std::string title_;
};
