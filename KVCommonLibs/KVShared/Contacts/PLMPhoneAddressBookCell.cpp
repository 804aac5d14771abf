/*
 * Builds one contact row in code and fills it. The factory lays out two labels and a separator
 * once, from the main screen's width at that moment, and the setter only changes the texts, so a
 * reused row needs no new layout.
 */
#include "KVCommonLibs/KVShared/Contacts/PLMPhoneAddressBookCell.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

PLMPhoneAddressBookCell::PLMPhoneAddressBookCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::shared_ptr<PLMPhoneAddressBookCell> PLMPhoneAddressBookCell::create()
{
    // The constructor is private, which std::make_shared could not reach, so the cell is made with
    // a plain new.
    std::shared_ptr<PLMPhoneAddressBookCell> cell(new PLMPhoneAddressBookCell());
    cell->install();
    const double w = ui::Screen::mainScreen().bounds().size.width;
    const auto ink = gfx::Color::colorWithRed(17 / 255.0, 17 / 255.0, 17 / 255.0);
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->personNameLable_ = ui::Label::create({ { 10, 5 }, { 120, 25 } });
    // On a 320 point wide screen the number runs from x 160 to 280, clear of the name, which ends
    // at 130, with 40 points left free at the right edge.
    cell->phoneNumberLable_ = ui::Label::create({ { w - 160, 5 }, { 120, 25 } });
    cell->phoneNumberLable_->setTextAlignment(gfx::TextAlignment::Right);
    for (const auto& label : { cell->personNameLable_, cell->phoneNumberLable_ }) {
        label->setBackgroundColor(gfx::Color::clearColor());
        label->setFont(gfx::Font::systemFontOfSize(14));
        label->setTextColor(ink);
        cell->addSubview(label);
    }
    auto line = ui::ImageView::create({ { 10, 39 }, { w, 1 } });
    line->setImage(gfx::Image::imageNamed("category_cellSeparatorLine"));
    cell->addSubview(line);
    return cell;
}

void PLMPhoneAddressBookCell::setContact(const std::string& name, const std::string& mobileNum)
{
    personNameLable_->setText(name);
    phoneNumberLable_->setText(InsureValidate::addWhiteSpaceInStrForPhoneNumber(mobileNum));
}
