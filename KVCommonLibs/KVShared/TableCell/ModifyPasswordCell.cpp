#include "KVCommonLibs/KVShared/TableCell/ModifyPasswordCell.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<ModifyPasswordCell> ModifyPasswordCell::create()
{
    std::shared_ptr<ModifyPasswordCell> cell(new ModifyPasswordCell());
    cell->install();
    cell->build();
    return cell;
}

ModifyPasswordCell::ModifyPasswordCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void ModifyPasswordCell::build()
{
    setFrame({ { 0, 0 }, { 320, 50 } });
    setBackgroundColor(gfx::Color::whiteColor());
    titleLabel_ = ui::Label::create();
    titleLabel_->setFont(gfx::Font::systemFontOfSize(15));
    titleLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    contentView()->addSubview(titleLabel_);
    detailTextField_ = KVPatternTextField::create();
    detailTextField_->setFont(gfx::Font::systemFontOfSize(15));
    detailTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    contentView()->addSubview(detailTextField_);
    rightButton_ = ui::Button::create();
    contentView()->addSubview(rightButton_);
    updaterightButton();
}

void ModifyPasswordCell::updaterightButton()
{
    setNeedsLayout();
    layoutIfNeeded();
}

void ModifyPasswordCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto area = contentView()->bounds();
    titleLabel_->setFrame({ { 14, 0 }, { titleLabeWidth, area.size.height } });
    const double buttonRight = area.size.width + rightButtonTrailWidth;
    const double buttonWidth = rightButton_->isHidden() ? 0 : rightButtonWidth;
    rightButton_->setFrame({ { buttonRight - rightButtonWidth, (area.size.height - rightButtonHight) / 2 },
        { rightButtonWidth, rightButtonHight } });
    const double fieldX = 14 + titleLabeWidth + 5;
    detailTextField_->setFrame(
        { { fieldX, 5 }, { std::max(0.0, buttonRight - buttonWidth - 5 - fieldX), area.size.height - 10 } });
}

std::shared_ptr<ModifyBoundPhoneCell> ModifyBoundPhoneCell::create()
{
    std::shared_ptr<ModifyBoundPhoneCell> cell(new ModifyBoundPhoneCell());
    cell->install();
    cell->build();
    return cell;
}

ModifyBoundPhoneCell::ModifyBoundPhoneCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void ModifyBoundPhoneCell::build()
{
    setFrame({ { 0, 0 }, { 320, 50 } });
    setBackgroundColor(gfx::Color::whiteColor());
    titleLabel_ = ui::Label::create();
    titleLabel_->setFont(gfx::Font::systemFontOfSize(15));
    contentView()->addSubview(titleLabel_);
    phoneLabel_ = ui::Label::create();
    phoneLabel_->setFont(gfx::Font::systemFontOfSize(14));
    phoneLabel_->setTextColor(gfx::Color::grayColor());
    phoneLabel_->setTextAlignment(gfx::TextAlignment::Right);
    contentView()->addSubview(phoneLabel_);
    arrowImageView_ = ui::ImageView::create(gfx::Image::imageNamed("seting_rightarrow"));
    contentView()->addSubview(arrowImageView_);
}

void ModifyBoundPhoneCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto area = contentView()->bounds();
    titleLabel_->setFrame({ { 14, 0 }, { area.size.width / 2, area.size.height } });
    arrowImageView_->setFrame({ { area.size.width - 22, (area.size.height - 13) / 2 }, { 8, 13 } });
    phoneLabel_->setFrame({ { area.size.width / 2, 0 }, { area.size.width / 2 - 30, area.size.height } });
}

std::string ModifyBoundPhoneCell::displayedText() const
{
    return titleLabel_->text();
}
