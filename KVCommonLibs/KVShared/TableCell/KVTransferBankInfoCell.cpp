#include "KVCommonLibs/KVShared/TableCell/KVTransferBankInfoCell.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<KVTransferBankInfoCell> KVTransferBankInfoCell::create(std::string reuseIdentifier)
{
    std::shared_ptr<KVTransferBankInfoCell> cell(new KVTransferBankInfoCell(std::move(reuseIdentifier)));
    cell->install();
    cell->build();
    return cell;
}

KVTransferBankInfoCell::KVTransferBankInfoCell(std::string reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, std::move(reuseIdentifier))
{
}

void KVTransferBankInfoCell::build()
{
    setFrame({ { 0, 0 }, { 320, 60 } });
    setBackgroundColor(gfx::Color::whiteColor());
    bankLogoImageView_ = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    contentView()->addSubview(bankLogoImageView_);
    titleLabel_ = ui::Label::create();
    titleLabel_->setFont(gfx::Font::systemFontOfSize(15));
    titleLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    contentView()->addSubview(titleLabel_);
    detailTitleLabel_ = ui::Label::create();
    detailTitleLabel_->setFont(gfx::Font::systemFontOfSize(12));
    detailTitleLabel_->setTextColor(gfx::Color::grayColor());
    contentView()->addSubview(detailTitleLabel_);
    lineimageView_ = ui::ImageView::create();
    lineimageView_->setBackgroundColor(gfx::Color::fromHex(0xE8E8E8));
    contentView()->addSubview(lineimageView_);
}

void KVTransferBankInfoCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto area = contentView()->bounds();
    bankLogoImageView_->setFrame({ { 14, (area.size.height - 30) / 2 }, { 30, 30 } });
    titleLabel_->setFrame({ { 54, 8 }, { area.size.width - 68, 22 } });
    detailTitleLabel_->setFrame({ { 54, 32 }, { area.size.width - 68, 18 } });
    lineimageView_->setFrame(
        { { lineInset_, area.size.height - 0.5 }, { area.size.width - lineInset_, 0.5 } });
}

std::shared_ptr<EGOImageView> KVTransferBankInfoCell::remoteLogoImageView() const
{
    return std::dynamic_pointer_cast<EGOImageView>(bankLogoImageView_);
}

void KVTransferBankInfoCell::setLineInset(double inset)
{
    lineInset_ = inset;
    setNeedsLayout();
}
