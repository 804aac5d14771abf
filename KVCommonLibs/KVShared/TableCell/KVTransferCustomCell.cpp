#include "KVCommonLibs/KVShared/TableCell/KVTransferCustomCell.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<KVTransferCustomCell> KVTransferCustomCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    std::shared_ptr<KVTransferCustomCell> cell(new KVTransferCustomCell(style, std::move(reuseIdentifier)));
    cell->install();
    cell->build();
    return cell;
}

KVTransferCustomCell::KVTransferCustomCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

void KVTransferCustomCell::build()
{
    const double width = ui::Screen::mainScreen().bounds().size.width;
    setFrame({ { 0, 0 }, { width, 40 } });
    setBackgroundColor(gfx::Color::whiteColor());
    titleLabel_ = ui::Label::create({ { 14, 9.5 }, { 55, 21 } });
    titleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    titleLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    titleLabel_->setTextAlignment(gfx::TextAlignment::Left);
    contentView()->addSubview(titleLabel_);
    detailTextField_ = KVPatternTextField::create({ { 14 + 55 + 10, 5 }, { width - 14 - 55 - 10 - 34, 30 } });
    detailTextField_->setTextColor(gfx::Color::colorWithWhite(0.4));
    detailTextField_->setFont(gfx::Font::systemFontOfSize(15));
    detailTextField_->setBorderStyle(ui::TextBorderStyle::None);
    detailTextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    contentView()->addSubview(detailTextField_);
    rightButton_ = ui::Button::create({ { width - 34, 3 }, { 34, 34 } });
    rightButton_->setHidden(true);
    contentView()->addSubview(rightButton_);
}
