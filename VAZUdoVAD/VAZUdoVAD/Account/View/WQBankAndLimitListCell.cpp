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
    cell->installParts();
    cell->limitLabel_ = ui::Label::create();
    cell->limitLabel_->setBackgroundColor(gfx::Color::clearColor());
    cell->limitLabel_->setFont(gfx::Font::systemFontOfSize(12));
    cell->limitLabel_->setTextColor(gfx::Color(0.6, 0.6, 0.6, 1));
    cell->contentView()->addSubview(cell->limitLabel_);
    return cell;
}

WQBankAndLimitListCell::WQBankAndLimitListCell(const std::string& reuseIdentifier)
    : WQBankListCell(reuseIdentifier)
{
}

void WQBankAndLimitListCell::layoutSubviews()
{
    WQBankListCell::layoutSubviews();
    const double w = WQMainScreenManager::sharedInstance().deviceWidth();
    const auto bounds = contentView()->bounds();
    // The logo and name sit higher to leave the limit line room under them.
    bankImageView()->setFrame(gfx::Rect(w / 32, 13, 18, 18));
    const double x = bankImageView()->frame().maxX() + 5;
    bankNameLabel()->setFrame(gfx::Rect(x, 13, bounds.size.width - x, 18));
    limitLabel_->setFrame(
        gfx::Rect(w / 32, bankImageView()->frame().maxY() + 4, bounds.size.width - w / 16, 14));
}
