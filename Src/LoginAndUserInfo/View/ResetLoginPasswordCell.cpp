/*
 * Makes a table row in code and places its parts by arithmetic on the screen width and the public
 * width fields. The parts are created once; one layout method then sets the frames, so changing a
 * width field moves nothing until that method runs again.
 */
#include "Src/LoginAndUserInfo/View/ResetLoginPasswordCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/TextField.h"

using namespace platform;

std::shared_ptr<ResetLoginPasswordCell> ResetLoginPasswordCell::create()
{
    auto cell = std::shared_ptr<ResetLoginPasswordCell>(new ResetLoginPasswordCell());
    cell->install();
    cell->setFrame({ { 0, 0 }, { ui::Screen::mainScreen().bounds().size.width, 50 } });
    cell->titleLabel_ = ui::Label::create();
    cell->titleLabel_->setFont(gfx::Font::systemFontOfSize(15));
    cell->titleLabel_->setTextColor(gfx::Color::fromHex(0x353D44));
    cell->detailTextField_ = ui::TextField::create();
    cell->detailTextField_->setFont(gfx::Font::systemFontOfSize(15));
    cell->detailTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    cell->rightButton_ = ui::Button::create();
    cell->rightButton_->setHidden(true);
    cell->contentView()->addSubview(cell->titleLabel_);
    cell->contentView()->addSubview(cell->detailTextField_);
    cell->contentView()->addSubview(cell->rightButton_);
    cell->updatetitleLabel();
    return cell;
}

void ResetLoginPasswordCell::updatetitleLabel()
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    titleLabel_->setFrame({ { 14, 15 }, { titleLabelWidth, 20 } });
    const bool button = rightButtonWidth > 0;
    rightButton_->setHidden(!button);
    // The trail width is added, so a negative value leaves a gap at the right. On a 320 screen a
    // button 80 wide starts at 320 - 5 - 80 = 235, and the field runs from 100 to 229.
    const double buttonX = width + rightButtonTrailWidth - rightButtonWidth;
    rightButton_->setFrame(
        { { buttonX, (50 - rightButtonHight) / 2 }, { rightButtonWidth, rightButtonHight } });
    const double fieldX = 14 + titleLabelWidth + 6;
    // Without a button the field ends 14 points from the screen edge, matching the title's left
    // margin.
    const double fieldRight = button ? buttonX - 6 : width - 14;
    detailTextField_->setFrame({ { fieldX, 5 }, { fieldRight - fieldX, 40 } });
}
