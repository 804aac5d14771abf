#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQBankCardCell.h"

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using namespace platform;

std::shared_ptr<WQBankCardCell> WQBankCardCell::create(const std::string& reuseIdentifier)
{
    auto cell = std::shared_ptr<WQBankCardCell>(new WQBankCardCell(reuseIdentifier));
    cell->install();
    cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cell->contentView()->setBackgroundColor(gfx::Color(242 / 255.0, 242 / 255.0, 242 / 255.0, 1));
    cell->bankNameLabel_ = ui::Label::create();
    cell->bankNameLabel_->setBackgroundColor(gfx::Color::clearColor());
    cell->bankNameLabel_->setFont(gfx::Font::systemFontOfSize(13));
    cell->bankNameLabel_->setTextColor(gfx::Color(102 / 255.0, 102 / 255.0, 102 / 255.0, 1));
    cell->bankNameLabel_->setTextAlignment(gfx::TextAlignment::Left);
    cell->bankNameLabel_->setNumberOfLines(1);
    cell->contentView()->addSubview(cell->bankNameLabel_);
    cell->lineView_ = ui::View::create();
    cell->lineView_->setBackgroundColor(gfx::Color(232 / 255.0, 232 / 255.0, 232 / 255.0, 1));
    cell->contentView()->addSubview(cell->lineView_);
    return cell;
}

WQBankCardCell::WQBankCardCell(const std::string& reuseIdentifier)
    : TableViewCell(ui::TableViewCellStyle::Default, reuseIdentifier)
{
}

void WQBankCardCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    bankNameLabel_->setFrame(gfx::Rect(5, 0, size.width - 5, size.height));
    const double scale = ui::Screen::mainScreen().scale();
    const double line = scale > 0 ? 1 / scale : 1;
    lineView_->setFrame(gfx::Rect(0, size.height - line, size.width, line));
}
