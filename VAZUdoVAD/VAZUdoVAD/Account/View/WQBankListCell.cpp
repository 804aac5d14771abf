#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQBankListCell.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<WQBankListCell> WQBankListCell::create(const std::string& reuseIdentifier)
{
    auto cell = std::shared_ptr<WQBankListCell>(new WQBankListCell(reuseIdentifier));
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(gfx::Color::whiteColor());
    cell->bankImageView_ = ui::ImageView::create();
    cell->contentView()->addSubview(cell->bankImageView_);
    cell->bankNameLabel_ = ui::Label::create();
    cell->bankNameLabel_->setBackgroundColor(gfx::Color::clearColor());
    cell->bankNameLabel_->setFont(gfx::Font::systemFontOfSize(14));
    cell->bankNameLabel_->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
    cell->bankNameLabel_->setTextAlignment(gfx::TextAlignment::Left);
    cell->contentView()->addSubview(cell->bankNameLabel_);
    return cell;
}

WQBankListCell::WQBankListCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
}

void WQBankListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const auto bounds = contentView()->bounds();
    bankImageView_->setFrame(gfx::Rect(w / 32, 11, 18, 18));
    const double x = bankImageView_->frame().maxX() + 5;
    bankNameLabel_->setFrame(gfx::Rect(x, 2, bounds.size.width - x, bounds.size.height - 4));
}
