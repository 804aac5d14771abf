#include "KVCommonLibs/KVBase/View/CommonCell.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

CommonCell::CommonCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

std::shared_ptr<CommonCell> CommonCell::initWithStyle(
    platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    std::shared_ptr<CommonCell> cell(new CommonCell(style, std::move(reuseIdentifier)));
    cell->install();
    cell->cellBackType_ = 1;
    return cell;
}

const std::shared_ptr<platform::ui::ImageView>& CommonCell::cellBackground()
{
    if (!cellBackground_) {
        cellBackground_ = platform::ui::ImageView::create();
        cellBackground_->setBackgroundColor(platform::gfx::Color::clearColor());
        cellBackground_->setUserInteractionEnabled(true);
        cellBackground_->setContentMode(platform::ui::ContentMode::ScaleAspectFit);
        contentView()->addSubview(cellBackground_);
    }
    return cellBackground_;
}

const std::shared_ptr<platform::ui::Label>& CommonCell::leftLabel()
{
    if (!leftLabel_) {
        leftLabel_ = platform::ui::Label::create();
        leftLabel_->setBackgroundColor(platform::gfx::Color::clearColor());
        leftLabel_->setTextAlignment(platform::gfx::TextAlignment::Right);
        cellBackground()->addSubview(leftLabel_);
    }
    return leftLabel_;
}

void CommonCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    switch (cellBackType_) {
    case 0:
        cellBackground()->setImage(nullptr);
        cellBackground()->removeFromSuperview();
        break;
    case 1:
        cellBackground()->setImage(kvCommonImage("login_cell_background.png"));
        break;
    case 2:
        cellBackground()->setImage(kvCommonImage("tip_cell_background.png"));
        break;
    default:
        break;
    }
    double h = bounds().size.height;
    cellBackground()->setFrame({ 20, 5, 280, h - 10 });
    leftLabel()->setFrame({ 5, 5, 80, h - 20 });
}
