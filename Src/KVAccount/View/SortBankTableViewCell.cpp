#include "Src/KVAccount/View/SortBankTableViewCell.h"

#include "Platform/Foundation/ValueText.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/UI/Label.h"

using namespace platform;

std::shared_ptr<SortBankTableViewCell> SortBankTableViewCell::create()
{
    auto cell = std::shared_ptr<SortBankTableViewCell>(new SortBankTableViewCell());
    cell->install();
    cell->build();
    return cell;
}

SortBankTableViewCell::SortBankTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

std::pair<std::string, std::string> SortBankTableViewCell::textsFor(const Value& entry)
{
    const std::string code = platform::withoutNullWord(platform::stringOnly(entry, "rcrCode"));
    if (code == "QAV_BALANCE")
        return { "账户余额", "" };
    if (code == "ZOZ_BALANCE")
        return { "澄苑", "" };
    if (code == "ZOZ_CREDITPAYMENT")
        return { "朔月", "" };
    if (code == "QAV_CREDITPAYMENT")
        return { "青禾", "" };
    if (code == "DEBIT_QUICKPAYMENT")
        return { platform::withoutNullWord(platform::stringOnly(entry, "bankName")),
            "储蓄卡(" + platform::withoutNullWord(platform::stringOnly(entry, "cardNoLater")) + ")" };
    if (code == "CREDIT_QUICKPAYMENT")
        return { platform::withoutNullWord(platform::stringOnly(entry, "bankName")),
            "信用卡(" + platform::withoutNullWord(platform::stringOnly(entry, "cardNoLater")) + ")" };
    return {};
}

void SortBankTableViewCell::build()
{
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    bankNameLabel_ = ui::Label::create();
    bankNameLabel_->setFont(gfx::Font::systemFontOfSize(15));
    bankNameLabel_->setTextColor(gfx::Color::colorWithRed(53 / 255.0, 61 / 255.0, 68 / 255.0));
    cardNoLabel_ = ui::Label::create();
    cardNoLabel_->setFont(gfx::Font::systemFontOfSize(13));
    cardNoLabel_->setTextColor(gfx::Color::colorWithWhite(0.6));
    contentView()->addSubview(bankNameLabel_);
    contentView()->addSubview(cardNoLabel_);
}

void SortBankTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    bankNameLabel_->setFrame({ { 14, 12 }, { size.width * 0.5 - 14, 20 } });
    cardNoLabel_->setFrame({ { size.width * 0.5, 12 }, { size.width * 0.5 - 14, 20 } });
    cardNoLabel_->setTextAlignment(gfx::TextAlignment::Right);
}
