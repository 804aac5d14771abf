/*
 * Builds a table row of three labels and a thin line, then fills it from a record. create makes
 * the views once with their fixed fonts and colours, setRecord rewrites only the texts and the
 * line's visibility, and layoutSubviews places everything from the current width. The login name
 * goes through maskedName on its way to the label; the date and amount are shown as received.
 */
#include "Src/Coupon/View/CodeSignalChargeListCell.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Coupon/Model/ChargeListDTO.h"

using namespace platform;

std::shared_ptr<CodeSignalChargeListCell> CodeSignalChargeListCell::create()
{
    // The constructor is protected, so std::make_shared could not reach it; the cell is built with
    // new inside this member.
    auto cell = std::shared_ptr<CodeSignalChargeListCell>(new CodeSignalChargeListCell());
    cell->install();
    cell->setBackgroundColor(gfx::Color::whiteColor());
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    auto label = [](double size, std::uint32_t colour) {
        auto made = ui::Label::create();
        made->setFont(gfx::Font::systemFontOfSize(size));
        made->setTextColor(gfx::Color::fromHex(colour));
        return made;
    };
    cell->inviteNameLable_ = label(15, 0x333333);
    cell->timeLable_ = label(12, 0x999999);
    cell->momeyLable_ = label(17, 0xF15A4A);
    cell->momeyLable_->setTextAlignment(gfx::TextAlignment::Right);
    cell->backLine_ = ui::ImageView::create();
    cell->backLine_->setBackgroundColor(gfx::Color::fromHex(0xDDDDDD));
    for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>> {
             cell->inviteNameLable_, cell->timeLable_, cell->momeyLable_, cell->backLine_ })
        cell->contentView()->addSubview(view);
    return cell;
}

CodeSignalChargeListCell::CodeSignalChargeListCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kIdentifier)
{
}

std::string CodeSignalChargeListCell::maskedName(const std::string& name)
{
    const std::string trimmed = Text::trimmed(name);
    // The check answers with a string, and only the exact text "Success" selects the e-mail mask;
    // any other answer leads to the phone mask.
    if (ValueStringUnit::ValidateEmail(trimmed) == "Success")
        return InsureValidate::email(trimmed);
    return InsureValidate::phonenum(name);
}

void CodeSignalChargeListCell::setRecord(const ChargeListDTO& record, bool firstOfMonth)
{
    inviteNameLable_->setText("邀请 " + maskedName(record.qavLoginId));
    timeLable_->setText(record.bindDate);
    momeyLable_->setText("+" + record.amount);
    // Set for each record, not only for first rows, because a reused cell would otherwise keep the
    // previous row's line.
    backLine_->setHidden(!firstOfMonth);
}

void CodeSignalChargeListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double width = bounds().size.width;
    // At a width of 375 the name spans 15 to 275 and the amount 275 to 360, so the two meet
    // without overlapping and 15 points stay free at the right.
    inviteNameLable_->setFrame({ { 15, 12 }, { width - 115, 20 } });
    timeLable_->setFrame({ { 15, 36 }, { width - 115, 16 } });
    momeyLable_->setFrame({ { width - 100, 22 }, { 85, 22 } });
    backLine_->setFrame({ { 0, 0 }, { width, 0.5 } });
}
