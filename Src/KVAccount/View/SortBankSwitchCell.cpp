#include "Src/KVAccount/View/SortBankSwitchCell.h"

#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Switch.h"

using namespace platform;

std::shared_ptr<SortBankSwitchCell> SortBankSwitchCell::initWithStyle(
    ui::TableViewCellStyle style, std::string reuseIdentifier)
{
    auto cell
        = std::shared_ptr<SortBankSwitchCell>(new SortBankSwitchCell(style, std::move(reuseIdentifier)));
    cell->install();
    cell->build();
    return cell;
}

SortBankSwitchCell::SortBankSwitchCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier))
{
}

void SortBankSwitchCell::build()
{
    myTitleLabel_ = ui::Label::create({ { 14, 0 }, { 200, 44 } });
    myTitleLabel_->setFont(gfx::Font::systemFontOfSize(16));
    contentView()->addSubview(myTitleLabel_);
    mySwitch_ = ui::Switch::create({ { 0, 0 }, { 51, 31 } });
    contentView()->addSubview(mySwitch_);
}

void SortBankSwitchCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (!adjusted_) {
        adjusted_ = true;
        switchTrail_ = 12;
    }
    const auto size = bounds().size;
    auto frame = mySwitch_->frame();
    frame.origin = { size.width - switchTrail_ - frame.size.width, (size.height - frame.size.height) / 2 };
    mySwitch_->setFrame(frame);
}
