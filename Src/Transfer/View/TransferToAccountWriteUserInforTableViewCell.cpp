#include "Src/Transfer/View/TransferToAccountWriteUserInforTableViewCell.h"

#include "KVCommonLibs/KVShared/TextInput/KVPatternTextField.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<TransferToAccountWriteUserInforTableViewCell>
TransferToAccountWriteUserInforTableViewCell::create()
{
    std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> cell(
        new TransferToAccountWriteUserInforTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

TransferToAccountWriteUserInforTableViewCell::TransferToAccountWriteUserInforTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void TransferToAccountWriteUserInforTableViewCell::build()
{
    setBackgroundColor(gfx::Color::whiteColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cellLeftNameLb_ = ui::Label::create();
    cellLeftNameLb_->setFont(gfx::Font::systemFontOfSize(16));
    cellLeftNameLb_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    contentView()->addSubview(cellLeftNameLb_);
    cellUITextField_ = KVPatternTextField::create();
    cellUITextField_->setTextColor(gfx::Color::colorWithWhite(0.4));
    cellUITextField_->setFont(gfx::Font::systemFontOfSize(15));
    cellUITextField_->setBorderStyle(ui::TextBorderStyle::None);
    cellUITextField_->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    contentView()->addSubview(cellUITextField_);
}

void TransferToAccountWriteUserInforTableViewCell::setCellUserInfor(
    const ui::IndexPath&, const std::string& cellName)
{
    cellLeftNameLb_->setText(cellName);
    const bool phone = cellName == kPhoneCaption;
    cellLeftWidthConstraints_ = phone ? 70 : kCaptionWidth;
    cellUITextFieldRightConstraints_ = phone ? 54 : kFieldRightMargin;
    setNeedsLayout();
}

void TransferToAccountWriteUserInforTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto area = contentView()->bounds().size;
    cellLeftNameLb_->setFrame({ { 14, (area.height - 21) / 2 }, { cellLeftWidthConstraints_, 21 } });
    const double x = 14 + cellLeftWidthConstraints_ + 10;
    cellUITextField_->setFrame(
        { { x, (area.height - 30) / 2 }, { area.width - x - cellUITextFieldRightConstraints_, 30 } });
}
