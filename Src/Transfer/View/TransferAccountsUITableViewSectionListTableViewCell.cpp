#include "Src/Transfer/View/TransferAccountsUITableViewSectionListTableViewCell.h"

#include "KVCommonLibs/KVFoundation/Validate/InsureValidate.h"
#include "KVCommonLibs/KVFoundation/Validate/ValueStringUnit.h"
#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Foundation/Text.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Src/Transfer/Model/KVTransferHistoryService.h"

using namespace platform;

namespace {

constexpr double kTextLeft = 62;

// What the back end sends for "no value" in these records.
bool isMissing(const std::string& text)
{
    return text.empty() || text == "null" || text == "(null)";
}

std::shared_ptr<ui::ImageView> listCellLine()
{
    auto line = ui::ImageView::create();
    line->setBackgroundColor(gfx::Color::fromHex(0xE0E0E0));
    return line;
}

} // namespace

std::shared_ptr<TransferAccountsUITableViewSectionListTableViewCell>
TransferAccountsUITableViewSectionListTableViewCell::create()
{
    std::shared_ptr<TransferAccountsUITableViewSectionListTableViewCell> cell(
        new TransferAccountsUITableViewSectionListTableViewCell());
    cell->install();
    cell->awakeFromNib();
    return cell;
}

TransferAccountsUITableViewSectionListTableViewCell::TransferAccountsUITableViewSectionListTableViewCell()
    : TableViewCell(ui::TableViewCellStyle::Default, kReuseIdentifier)
{
}

void TransferAccountsUITableViewSectionListTableViewCell::awakeFromNib()
{
    setBackgroundColor(gfx::Color::whiteColor());
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    cellLeftUIImageView_ = EGOImageView::create();
    contentView()->addSubview(cellLeftUIImageView_);
    userNameLb_ = ui::Label::create();
    userNameLb_->setFont(gfx::Font::systemFontOfSize(16));
    userNameLb_->setTextColor(gfx::Color::fromHex(0x333333));
    contentView()->addSubview(userNameLb_);
    bankNameLb_ = ui::Label::create();
    bankNameLb_->setFont(gfx::Font::systemFontOfSize(13));
    bankNameLb_->setTextColor(gfx::Color::fromHex(0x999999));
    contentView()->addSubview(bankNameLb_);
    upLong_ = listCellLine();
    upShort_ = listCellLine();
    bottomLong_ = listCellLine();
    for (const auto& line : { upLong_, upShort_, bottomLong_ })
        contentView()->addSubview(line);
}

void TransferAccountsUITableViewSectionListTableViewCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const auto size = contentView()->bounds().size;
    const double width = bounds().size.width;
    cellLeftUIImageView_->setFrame({ { 14, (size.height - 34) / 2 }, { 34, 34 } });
    userNameLb_->setFrame({ { kTextLeft, 11 }, { size.width - kTextLeft - 14, 21 } });
    bankNameLb_->setFrame({ { kTextLeft, 34 }, { size.width - kTextLeft - 14, 18 } });
    upLong_->setFrame({ { 0, 0 }, { width, 0.5 } });
    upShort_->setFrame({ { kTextLeft, 0 }, { width - kTextLeft, 0.5 } });
    bottomLong_->setFrame({ { 0, size.height - 0.5 }, { width, 0.5 } });
}

void TransferAccountsUITableViewSectionListTableViewCell::setLines(
    const ui::IndexPath& indexPath, long sumData)
{
    upLong_->setHidden(indexPath.row != 0);
    upShort_->setHidden(indexPath.row == 0);
    bottomLong_->setHidden(indexPath.row != sumData - 1);
}

std::string TransferAccountsUITableViewSectionListTableViewCell::accountNameLine(
    const KVTansferAccountDTO& account)
{
    return isMissing(account.contactName) ? std::string("--") : account.contactName;
}

std::string TransferAccountsUITableViewSectionListTableViewCell::accountLoginLine(
    const KVTansferAccountDTO& account)
{
    return InsureValidate::isValidateEmail(account.contactUserName)
        ? InsureValidate::email(account.contactUserName)
        : InsureValidate::phonenum(account.contactUserName);
}

std::string TransferAccountsUITableViewSectionListTableViewCell::cardBankLine(
    const KVTransferHistoryDTO& card)
{
    const std::string bank
        = isMissing(card.bankName) ? std::string() : ValueStringUnit::formatString(card.bankName, 13);
    std::string tail;
    if (!isMissing(card.cardNumberStr)) {
        const long units = Text::length(card.cardNumberStr);
        tail = units < 5 ? card.cardNumberStr : Text::substringFrom(card.cardNumberStr, units - 4);
    }
    return bank + "  尾号" + tail;
}

void TransferAccountsUITableViewSectionListTableViewCell::setCell(
    const ui::IndexPath& indexPath, const KVTransferHistoryDTO& historyDTO, long sumData)
{
    setLines(indexPath, sumData);
    userNameLb_->setText(historyDTO.cardHoldName);
    cellLeftUIImageView_->setPlaceholderImage(gfx::Image::imageNamed(kBankPlaceholderImage));
    cellLeftUIImageView_->setImageURL(isMissing(historyDTO.bankIconUrl)
            ? std::nullopt
            : std::optional<std::string>(historyDTO.bankIconUrl));
    bankNameLb_->setText(cardBankLine(historyDTO));
}

void TransferAccountsUITableViewSectionListTableViewCell::setCell(
    const ui::IndexPath& indexPath, const KVTansferAccountDTO& accountDTO, long sumData)
{
    setLines(indexPath, sumData);
    userNameLb_->setText(accountNameLine(accountDTO));
    // The face is a picture of the app: no address to wait for.
    cellLeftUIImageView_->setPlaceholderImage(gfx::Image::imageNamed(kFaceImage));
    cellLeftUIImageView_->setImageURL(std::nullopt);
    bankNameLb_->setText(accountLoginLine(accountDTO));
}
