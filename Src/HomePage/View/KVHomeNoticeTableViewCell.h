#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ScrollingLabel;
} // namespace platform::ui

// The notice row: one line of scrolling notice text and a close button. The cell reacts to neither:
// the page adds its own actions to the close button and the label. Main thread.
class KVHomeNoticeTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVHomeNoticeTableViewCellIdentifier";
    static constexpr double kHeight = 40;
    // The cell's width at creation (the screen's width).
    static std::shared_ptr<KVHomeNoticeTableViewCell> create(double width);

    void setNoticeString(std::string text);
    const std::string& noticeString() const { return noticeString_; }
    const std::shared_ptr<platform::ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<platform::ui::ScrollingLabel>& noticeLabel() const { return noticeLabel_; }

protected:
    KVHomeNoticeTableViewCell();
    void layoutSubviews() override;

private:
    void awakeFromNib(double width);

    std::shared_ptr<platform::ui::Button> closeButton_;
    std::shared_ptr<platform::ui::ScrollingLabel> noticeLabel_;
    std::shared_ptr<platform::ui::View> leftCover_;
    std::string noticeString_;
};
