#include "Src/Transfer/View/TransferToPluMoraTableViewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Transfer/Model/KVTransferAccountListManagerDTO.h"

using namespace platform;

std::shared_ptr<TransferToPluMoraTableViewCell> TransferToPluMoraTableViewCell::create()
{
    std::shared_ptr<TransferToPluMoraTableViewCell> cell(new TransferToPluMoraTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

TransferToPluMoraTableViewCell::TransferToPluMoraTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void TransferToPluMoraTableViewCell::build()
{
    setBackgroundColor(gfx::Color::whiteColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    transferDataLb_ = ui::Label::create();
    transferDataLb_->setFont(gfx::Font::systemFontOfSize(13));
    transferDataLb_->setTextColor(gfx::Color::fromHex(0x999999));
    contentView()->addSubview(transferDataLb_);
    transferMoneyLb_ = ui::Label::create();
    transferMoneyLb_->setFont(gfx::Font::boldSystemFontOfSize(18));
    transferMoneyLb_->setTextColor(gfx::Color::fromHex(0x333333));
    contentView()->addSubview(transferMoneyLb_);
    transferStatusLb_ = ui::Label::create();
    transferStatusLb_->setFont(gfx::Font::systemFontOfSize(13));
    transferStatusLb_->setTextAlignment(gfx::TextAlignment::Right);
    contentView()->addSubview(transferStatusLb_);
    for (auto* line : { &upLong_, &upShort_, &bottomLong_ }) {
        *line = ui::ImageView::create();
        (*line)->setBackgroundColor(gfx::Color::fromHex(0xE0E0E0));
        contentView()->addSubview(*line);
    }
}

void TransferToPluMoraTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    transferDataLb_->setFrame({ { 14, 8 }, { size.width - 28, 18 } });
    transferMoneyLb_->setFrame({ { 14, 30 }, { size.width * 0.6 - 14, 24 } });
    transferStatusLb_->setFrame({ { size.width * 0.6, 30 }, { size.width * 0.4 - 14, 24 } });
    upLong_->setFrame({ { 0, 0 }, { size.width, 0.5 } });
    upShort_->setFrame({ { 14, 0 }, { size.width - 14, 0.5 } });
    bottomLong_->setFrame({ { 0, size.height - 0.5 }, { size.width, 0.5 } });
}

std::string TransferToPluMoraTableViewCell::amountText(const KVTransferAccountHistoryListDTO& order)
{
    return (order.isToMe ? "+" : "-") + order.transferAmount;
}

void TransferToPluMoraTableViewCell::setCell(
    const ui::IndexPath& indexPath, const KVTransferAccountHistoryListDTO& order, long everySectionCount)
{
    transferDataLb_->setText(order.createTime);
    transferMoneyLb_->setText(amountText(order));
    const std::string& code = order.statusCode;
    if (code == "00" || code == "02") {
        transferStatusLb_->setText(order.status);
        transferStatusLb_->setTextColor(gfx::Color::fromHex(0xFF5A00));
    } else if (code == "03" || code == "11" || code == "13") {
        transferStatusLb_->setText(order.status);
        transferStatusLb_->setTextColor(gfx::Color::fromHex(0x999999));
    } else {
        transferStatusLb_->setText("");
    }
    const bool first = indexPath.row == 0;
    upLong_->setHidden(!first);
    upShort_->setHidden(first);
    bottomLong_->setHidden(!(everySectionCount > 1 && indexPath.row == everySectionCount - 1));
}
