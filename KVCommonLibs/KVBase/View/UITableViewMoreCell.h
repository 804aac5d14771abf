#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ActivityIndicatorView;
class TableView;
} // namespace platform::ui

// The last row of a paged list while more pages exist: a centred text (the localized `title`) and a
// spinner that turns while the next page loads. 48 points high.
class UITableViewMoreCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<UITableViewMoreCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    static double tableViewRowHeightForObject(platform::ui::TableView* tableView, const void* object);

    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityIndicatorView();
    bool hasActivityIndicatorView() const { return indicator_ != nullptr; }
    bool animating() const { return animating_; }
    void setAnimating(bool animating);
    const std::string& title() const { return title_; }
    void setTitle(std::string title)
    {
        title_ = std::move(title);
        setNeedsLayout();
    }

protected:
    UITableViewMoreCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ui::ActivityIndicatorView> indicator_;
    bool animating_ = false;
    std::string title_;
};
