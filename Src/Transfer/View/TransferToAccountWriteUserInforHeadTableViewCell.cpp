#include "Src/Transfer/View/TransferToAccountWriteUserInforHeadTableViewCell.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Transfer/Model/KVTransferAccountWriteInfoDTO.h"

using namespace platform;

std::shared_ptr<TransferToAccountWriteUserInforHeadTableViewCell>
TransferToAccountWriteUserInforHeadTableViewCell::create()
{
    std::shared_ptr<TransferToAccountWriteUserInforHeadTableViewCell> cell(
        new TransferToAccountWriteUserInforHeadTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

TransferToAccountWriteUserInforHeadTableViewCell::TransferToAccountWriteUserInforHeadTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::string TransferToAccountWriteUserInforHeadTableViewCell::maskedName(const std::string& name)
{
    if (name.empty() || name == "null" || name == "(null)" || name == "<null>")
        return "--";
    return "*" + Text::substringFrom(name, 1);
}

void TransferToAccountWriteUserInforHeadTableViewCell::build()
{
    // The cell reads the process-wide form it shows, as loaded.
    accountWriteInfoDTO_ = &KVTransferAccountWriteInfoDTO::shareInstance();
    setBackgroundColor(gfx::Color::clearColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    faceImageView_ = ui::ImageView::create();
    faceImageView_->setImage(gfx::Image::imageNamed("transfer_user_header_defult.png"));
    faceImageView_->setBackgroundColor(gfx::Color::fromHex(0xD8E6F5));
    faceImageView_->layer().setCornerRadius(30);
    contentView()->addSubview(faceImageView_);
    userNameLb_ = ui::Label::create();
    userNameLb_->setFont(gfx::Font::boldSystemFontOfSize(17));
    userNameLb_->setTextColor(gfx::Color::fromHex(0x333333));
    userNameLb_->setTextAlignment(gfx::TextAlignment::Center);
    contentView()->addSubview(userNameLb_);
    userAccountLb_ = ui::Label::create();
    userAccountLb_->setFont(gfx::Font::systemFontOfSize(14));
    userAccountLb_->setTextColor(gfx::Color::fromHex(0x999999));
    userAccountLb_->setTextAlignment(gfx::TextAlignment::Center);
    contentView()->addSubview(userAccountLb_);
}

void TransferToAccountWriteUserInforHeadTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().size.width;
    faceImageView_->setFrame({ { (width - 60) / 2, 18 }, { 60, 60 } });
    userNameLb_->setFrame({ { 14, 86 }, { width - 28, 22 } });
    userAccountLb_->setFrame({ { 14, 112 }, { width - 28, 20 } });
}

void TransferToAccountWriteUserInforHeadTableViewCell::setCell(const ui::IndexPath&)
{
    if (!accountWriteInfoDTO_)
        return;
    userNameLb_->setText(maskedName(accountWriteInfoDTO_->userName));
    userAccountLb_->setText(accountWriteInfoDTO_->accountName);
}
