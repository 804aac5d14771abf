#include "Src/Transfer/View/TransferSuccessTableViewCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"
#include "Src/Transfer/View/TransferToAccountWriteUserInforHeadTableViewCell.h"

using namespace platform;

std::shared_ptr<TransferSuccessTableViewCell> TransferSuccessTableViewCell::create()
{
    std::shared_ptr<TransferSuccessTableViewCell> cell(new TransferSuccessTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

TransferSuccessTableViewCell::TransferSuccessTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void TransferSuccessTableViewCell::build()
{
    setBackgroundColor(gfx::Color::whiteColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    tick_ = ui::ImageView::create();
    tick_->setImage(gfx::Image::imageNamed("transfer_icon"));
    contentView()->addSubview(tick_);
    titleLabel_ = ui::Label::create();
    titleLabel_->setText("转账成功");
    titleLabel_->setFont(gfx::Font::boldSystemFontOfSize(18));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Center);
    contentView()->addSubview(titleLabel_);
    amountLabel_ = ui::Label::create();
    amountLabel_->setTextAlignment(gfx::TextAlignment::Center);
    contentView()->addSubview(amountLabel_);
    payeeLabel_ = ui::Label::create();
    payeeLabel_->setTextAlignment(gfx::TextAlignment::Center);
    payeeLabel_->setTextColor(gfx::Color::fromHex(0x909090));
    contentView()->addSubview(payeeLabel_);
}

void TransferSuccessTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    // Within the page's 124-point row.
    tick_->setFrame({ { (width - 40) / 2, 8 }, { 40, 40 } });
    titleLabel_->setFrame({ { 14, 52 }, { width - 28, 24 } });
    amountLabel_->setFrame({ { 14, 78 }, { width - 28, 20 } });
    payeeLabel_->setFrame({ { 14, 100 }, { width - 28, 20 } });
}

void TransferSuccessTableViewCell::showForm()
{
    const auto& form = KVTransferAccountWriteInfoDTO::shareInstance();
    amountLabel_->setText("转账金额：" + form.amount + "元");
    payeeLabel_->setText("收款人："
        + TransferToAccountWriteUserInforHeadTableViewCell::maskedName(form.userName) + " "
        + form.accountName);
}
