#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class EGOImageView;
class KVTansferAccountDTO;
class KVTransferHistoryDTO;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A recent payee of the transfer home, 63 points high: the payee's icon (the face for a wallet account,
// the bank's icon for a card), the name on the first line and the masked login name or the bank and
// the card's tail on the second, with the rules that join the rows into one block (the full-width
// rule above the first row and under the last, the indented one between rows).
class TransferAccountsUITableViewSectionListTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TransferAccountsUITableViewSectionListTableViewCell";
    static constexpr const char* kFaceImage = "transferAccounts_historyFace.png";
    static constexpr const char* kBankPlaceholderImage = "BANK_default.png";
    static std::shared_ptr<TransferAccountsUITableViewSectionListTableViewCell> create();

    void setCell(
        const platform::ui::IndexPath& indexPath, const KVTransferHistoryDTO& historyDTO, long sumData);
    void setCell(
        const platform::ui::IndexPath& indexPath, const KVTansferAccountDTO& accountDTO, long sumData);

    // The two lines of a row, decided without the screen.
    static std::string accountNameLine(const KVTansferAccountDTO& account);
    static std::string accountLoginLine(const KVTansferAccountDTO& account);
    static std::string cardBankLine(const KVTransferHistoryDTO& card);

    const std::shared_ptr<EGOImageView>& cellLeftUIImageView() const { return cellLeftUIImageView_; }
    const std::shared_ptr<platform::ui::Label>& userNameLb() const { return userNameLb_; }
    const std::shared_ptr<platform::ui::Label>& bankNameLb() const { return bankNameLb_; }
    const std::shared_ptr<platform::ui::ImageView>& upLongLineUIImageView() const { return upLong_; }
    const std::shared_ptr<platform::ui::ImageView>& upShortLineUIImageView() const { return upShort_; }
    const std::shared_ptr<platform::ui::ImageView>& bottomLongLineUIImageView() const { return bottomLong_; }

protected:
    TransferAccountsUITableViewSectionListTableViewCell();
    void layoutSubviews() override;

private:
    void awakeFromNib();
    void setLines(const platform::ui::IndexPath& indexPath, long sumData);

    std::shared_ptr<EGOImageView> cellLeftUIImageView_;
    std::shared_ptr<platform::ui::Label> userNameLb_;
    std::shared_ptr<platform::ui::Label> bankNameLb_;
    std::shared_ptr<platform::ui::ImageView> upLong_;
    std::shared_ptr<platform::ui::ImageView> upShort_;
    std::shared_ptr<platform::ui::ImageView> bottomLong_;
};
