#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQBankAndLimitListCell.h"

#include "VAZUdoVAD/VAZUdoVAD/Share/Screen/WQMainScreenManager.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<WQBankAndLimitListCell> WQBankAndLimitListCell::create(const std::string& reuseIdentifier)
{
    auto cell = std::shared_ptr<WQBankAndLimitListCell>(new WQBankAndLimitListCell(reuseIdentifier));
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
    cell->limitLabel_ = ui::Label::create();
    cell->limitLabel_->setBackgroundColor(gfx::Color::clearColor());
    cell->limitLabel_->setFont(gfx::Font::systemFontOfSize(12));
    cell->limitLabel_->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    cell->contentView()->addSubview(cell->limitLabel_);
    return cell;
}

WQBankAndLimitListCell::WQBankAndLimitListCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
}

void WQBankAndLimitListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const auto bounds = contentView()->bounds();
    bankImageView_->setFrame(gfx::Rect(w / 32, 13, 18, 18));
    const double x = bankImageView_->frame().maxX() + 5;
    bankNameLabel_->setFrame(gfx::Rect(x, 13, bounds.size.width - x, 18));
    limitLabel_->setFrame(
        gfx::Rect(w / 32, bankImageView_->frame().maxY() + 4, bounds.size.width - w / 16, 14));
}
