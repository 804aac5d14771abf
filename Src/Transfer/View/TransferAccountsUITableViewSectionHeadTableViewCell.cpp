#include "Src/Transfer/View/TransferAccountsUITableViewSectionHeadTableViewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

namespace {

std::shared_ptr<ui::ImageView> homeCellLine()
{
    auto line = ui::ImageView::create();
    line->setBackgroundColor(gfx::Color::fromHex(0xE0E0E0));
    return line;
}

} // namespace

std::shared_ptr<TransferAccountsUITableViewSectionHeadTableViewCell>
TransferAccountsUITableViewSectionHeadTableViewCell::create()
{
    std::shared_ptr<TransferAccountsUITableViewSectionHeadTableViewCell> cell(
        new TransferAccountsUITableViewSectionHeadTableViewCell());
    cell->install();
    cell->awakeFromNib();
    return cell;
}

TransferAccountsUITableViewSectionHeadTableViewCell::TransferAccountsUITableViewSectionHeadTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void TransferAccountsUITableViewSectionHeadTableViewCell::awakeFromNib()
{
    titles_ = { "转账到普路摩", "转账到银行卡" };
    images_ = { "transferAccounts_plumora", "transferAccounts_bankCard" };
    setBackgroundColor(gfx::Color::whiteColor());
    leftImageView_ = ui::ImageView::create();
    contentView()->addSubview(leftImageView_);
    leftLabel_ = ui::Label::create();
    leftLabel_->setFont(gfx::Font::systemFontOfSize(16));
    leftLabel_->setTextColor(gfx::Color::fromHex(0x333333));
    contentView()->addSubview(leftLabel_);
    upLong_ = homeCellLine();
    upShort_ = homeCellLine();
    bottomLong_ = homeCellLine();
    for (const auto& line : { upLong_, upShort_, bottomLong_ })
        contentView()->addSubview(line);
    setAccessoryType(ui::TableViewCellAccessoryType::DisclosureIndicator);
}

void TransferAccountsUITableViewSectionHeadTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    leftImageView_->setFrame({ { 14, (size.height - 30) / 2 }, { 30, 30 } });
    leftLabel_->setFrame({ { 58, (size.height - 22) / 2 }, { size.width - 72, 22 } });
    upLong_->setFrame({ { 0, 0 }, { bounds().size.width, 0.5 } });
    upShort_->setFrame({ { 58, 0 }, { bounds().size.width - 58, 0.5 } });
    bottomLong_->setFrame({ { 0, size.height - 0.5 }, { bounds().size.width, 0.5 } });
}

void TransferAccountsUITableViewSectionHeadTableViewCell::setCell(const ui::IndexPath& indexPath)
{
    const auto row = static_cast<std::size_t>(indexPath.row == 0 ? 0 : 1);
    leftLabel_->setText(titles_[row]);
    leftImageName_ = images_[row];
    leftImageView_->setImage(gfx::Image::imageNamed(leftImageName_));
    // The first row: the long rule above only; the second: the short rule above and the long one under.
    upShort_->setHidden(row == 0);
    bottomLong_->setHidden(row == 0);
    upLong_->setHidden(row == 1);
}
