/*
 * Gives the cell's built-in image view and text label fixed frames and styles on each layout pass,
 * for a row 40 points high.
 */
#include "Src/CardManagement/View/BankListCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<BankListCell> BankListCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    auto cell = std::shared_ptr<BankListCell>(new BankListCell(style, std::move(reuseIdentifier)));
    cell->install();
    return cell;
}

void BankListCell::layoutSubviews()
{
    // The base layout runs first, so the frames set below are the ones that stand when this method
    // ends.
    TableViewCell::layoutSubviews();
    setBackgroundColor(gfx::Color::whiteColor());
    if (const auto& image = imageView()) {
        // The icon is centred in the row (11 + 18 + 11 = 40) and the text starts 10 points after
        // its right edge (10 + 18 + 10 = 38).
        image->setFrame({ { 10, 11 }, { 18, 18 } });
        image->setContentMode(ui::ContentMode::ScaleAspectFit);
    }
    if (const auto& label = textLabel()) {
        label->setFrame({ { 38, 0 }, { 270, 40 } });
        label->setTextColor(gfx::Color::fromHex(0x666666));
        label->setFont(gfx::Font::systemFontOfSize(14));
        label->setContentMode(ui::ContentMode::ScaleAspectFit);
    }
}
