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
    cell->installParts();
    return cell;
}

void WQBankListCell::installParts()
{
    install();
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(gfx::Color::whiteColor());
    bankImageView_ = ui::ImageView::create();
    contentView()->addSubview(bankImageView_);
    bankNameLabel_ = ui::Label::create();
    bankNameLabel_->setBackgroundColor(gfx::Color::clearColor());
    bankNameLabel_->setFont(gfx::Font::systemFontOfSize(14));
    bankNameLabel_->setTextColor(gfx::Color(0.2, 0.2, 0.2, 1));
    bankNameLabel_->setTextAlignment(gfx::TextAlignment::Left);
    contentView()->addSubview(bankNameLabel_);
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
