#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A settings-style row laid out for a 320-point-wide screen: icon, title, disclosure arrow, a red dot
// (hidden), a row background picture and a right-hand label that pages add themselves. Every piece is
// made on first use. Main thread.
class MoreViewCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<MoreViewCell> initWithStyle(
        platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    // The row height to use with this cell.
    static double height() { return 60; }
    // The wallpaper row's layout with the title.
    void refreshWallpaperCell(const std::string& title);

    const std::shared_ptr<platform::ui::ImageView>& cellRightView();
    void setCellRightView(std::shared_ptr<platform::ui::ImageView> view) { cellRightView_ = std::move(view); }
    const std::shared_ptr<platform::ui::Label>& itemLabel();
    void setItemLabel(std::shared_ptr<platform::ui::Label> label) { itemLabel_ = std::move(label); }
    const std::shared_ptr<platform::ui::ImageView>& cellLeftView();
    void setCellLeftView(std::shared_ptr<platform::ui::ImageView> view) { cellLeftView_ = std::move(view); }
    const std::shared_ptr<platform::ui::ImageView>& cellBackgroundImageView();
    void setCellBackgroundImageView(std::shared_ptr<platform::ui::ImageView> view)
    {
        cellBackgroundImageView_ = std::move(view);
    }
    const std::shared_ptr<platform::ui::Label>& rightLabel();
    void setRightLabel(std::shared_ptr<platform::ui::Label> label) { rightLabel_ = std::move(label); }
    const std::shared_ptr<platform::ui::ImageView>& redImageView();
    void setRedImageView(std::shared_ptr<platform::ui::ImageView> view) { redImageView_ = std::move(view); }

protected:
    MoreViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

private:
    std::shared_ptr<platform::ui::ImageView> cellRightView_;
    std::shared_ptr<platform::ui::Label> itemLabel_;
    std::shared_ptr<platform::ui::ImageView> cellLeftView_;
    std::shared_ptr<platform::ui::ImageView> cellBackgroundImageView_;
    std::shared_ptr<platform::ui::Label> rightLabel_;
    std::shared_ptr<platform::ui::ImageView> redImageView_;
};
