#include "Src/CardManagement/View/OpenFastBankListCell.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<OpenFastBankListCell> OpenFastBankListCell::create()
{
    std::shared_ptr<OpenFastBankListCell> cell(new OpenFastBankListCell());
    cell->install();
    cell->build();
    return cell;
}

OpenFastBankListCell::OpenFastBankListCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void OpenFastBankListCell::build()
{
    setFrame({ { 0, 0 }, { 320, 60 } });
    setBackgroundColor(gfx::Color::whiteColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    bankLogoImageView_ = EGOImageView::initWithPlaceholderImage(gfx::Image::imageNamed("BANK_default.png"));
    bankLogoImageView_->setFrame({ 15, 15, 30, 30 });
    bankLogoImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView()->addSubview(bankLogoImageView_);
    bankNameCnLabel_ = ui::Label::create({ 58, 10, 240, 22 });
    bankNameCnLabel_->setFont(gfx::Font::systemFontOfSize(15));
    bankNameCnLabel_->setTextColor(gfx::Color::fromHex(0x333333));
    contentView()->addSubview(bankNameCnLabel_);
    limitAmountLabel_ = ui::Label::create({ 58, 32, 240, 18 });
    limitAmountLabel_->setFont(gfx::Font::systemFontOfSize(12));
    limitAmountLabel_->setTextColor(gfx::Color::fromHex(0x999999));
    contentView()->addSubview(limitAmountLabel_);
}
