/*
 * Shows one saved account as a table row with an icon for its charge type, the company, the
 * person's name and a partly hidden account number. create() lays out the views once, and
 * setItem() then only changes their contents, so a cell can be given one item after another.
 */
#include "Src/WaterEletGas/View/LifePayHistoryCell.h"

#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Src/WaterEletGas/Model/LifePayHistoryService.h"

using platform::Text;
using platform::gfx::Color;

std::shared_ptr<LifePayHistoryCell> LifePayHistoryCell::create()
{
    auto cell = std::shared_ptr<LifePayHistoryCell>(new LifePayHistoryCell());
    cell->install();
    cell->build();
    return cell;
}

LifePayHistoryCell::LifePayHistoryCell()
    : TableViewCell(platform::ui::TableViewCellStyle::Default, kIdentifier)
{
}

// Keeps the first three and last four characters and puts three stars for the rest, however many
// there were: "12345678901" becomes "123***8901". Texts shorter than nine characters come back
// whole.
std::string LifePayHistoryCell::maskedAccount(const std::string& chargeAccount)
{
    const long length = Text::length(chargeAccount);
    if (length < 9)
        return chargeAccount;
    return Text::replacingCharacters(chargeAccount, { 3, length - 7 }, "***");
}

// The two tables are matched by position, so they must stay in the same order and length as the
// loop's bound. An unknown code gives empty text.
std::string LifePayHistoryCell::listIconName(const std::string& chargeType)
{
    static const char* const kIcons[]
        = { "LifePayhistory_water.png", "LifePayhistory_elec.png", "LifePayhistory_gas.png",
              "LifePayhistory_guhua.png", "LifePayhistory_kuaidai.png", "LifePayhistory_tongxun.png" };
    static const char* const kCodes[] = { "01", "02", "03", "04", "05", "06" };
    for (int i = 0; i < 6; ++i)
        if (chargeType == kCodes[i])
            return kIcons[i];
    return {};
}

void LifePayHistoryCell::build()
{
    using namespace platform;
    // Positions are worked out from the screen's width less 10, not from the cell's own bounds,
    // and are fixed when the cell is made.
    const double width = ui::Screen::mainScreen().bounds().size.width - 10;
    setBackgroundColor(Color::whiteColor());
    iconName_ = "LifePayhistory_elec.png";
    iconImageView_ = ui::ImageView::create({ 12, 12, 26, 26 });
    iconImageView_->setImage(gfx::Image::imageNamed(iconName_));
    iconImageView_->setContentMode(ui::ContentMode::ScaleAspectFit);
    contentView()->addSubview(iconImageView_);
    companyLbl_ = ui::Label::create({ 48, 7, width - 150, 20 });
    companyLbl_->setFont(gfx::Font::systemFontOfSize(14));
    companyLbl_->setTextColor(Color::fromHex(0x333333));
    contentView()->addSubview(companyLbl_);
    personNameLbl_ = ui::Label::create({ 48, 27, width - 150, 16 });
    personNameLbl_->setFont(gfx::Font::systemFontOfSize(12));
    personNameLbl_->setTextColor(Color::fromHex(0x999999));
    contentView()->addSubview(personNameLbl_);
    accountLbl_ = ui::Label::create({ width - 130, 15, 118, 20 });
    accountLbl_->setFont(gfx::Font::systemFontOfSize(14));
    accountLbl_->setTextColor(Color::fromHex(0x333333));
    accountLbl_->setTextAlignment(gfx::TextAlignment::Right);
    contentView()->addSubview(accountLbl_);
    seperateLineView_ = ui::ImageView::create({ 0, kHeight - 0.5, width, 0.5 });
    seperateLineView_->setImage(gfx::Image::imageNamed("category_cellSeparatorLine.png"));
    seperateLineView_->setBackgroundColor(Color::fromHex(0xDDDDDD));
    contentView()->addSubview(seperateLineView_);
}

void LifePayHistoryCell::setItem(const std::shared_ptr<LifePayHistoryDTO>& item)
{
    // Compares pointers, not contents: a record changed in place and set again is not redrawn.
    if (item == item_)
        return;
    item_ = item;
    // A null item is remembered but leaves the texts and icon as they were; setting a record after
    // it fills them again.
    if (!item_)
        return;
    accountLbl_->setText(maskedAccount(item_->chargeAccount));
    companyLbl_->setText(item_->companyName);
    personNameLbl_->setText(item_->account_name);
    const std::string icon = listIconName(item_->chargeType);
    // A type without an icon leaves the current picture in place, at first the one chosen in
    // build().
    if (!icon.empty()) {
        iconName_ = icon;
        iconImageView_->setImage(platform::gfx::Image::imageNamed(icon));
    }
}
