#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// A conversation-style row of a transfer (the user's own, on the right): the time, a head image and
// a bubble holding the amount and the status. The owner fills the texts; no page shows it yet.
class KVTransferAccountRightCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<KVTransferAccountRightCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& headerImageView() const { return headerImageView_; }
    const std::shared_ptr<platform::ui::Button>& detailButton() const { return detailButton_; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return statusLabel_; }

protected:
    KVTransferAccountRightCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    void build();
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::ImageView> headerImageView_;
    std::shared_ptr<platform::ui::Button> detailButton_;
    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::Label> statusLabel_;
};
