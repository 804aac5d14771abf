#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui
class KVTransferAccountHistoryListDTO;

// One transfer between the user and a wallet-account contact: when, how much ("+" received, "-" sent)
// and, for an unfinished or failed order, its status; the separator lines by the row's place in its
// month.
class TransferToPluMoraTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TransferToPluMoraTableViewCell";
    static std::shared_ptr<TransferToPluMoraTableViewCell> create();

    const std::shared_ptr<platform::ui::Label>& transferDataLb() const { return transferDataLb_; }
    const std::shared_ptr<platform::ui::Label>& transferMoneyLb() const { return transferMoneyLb_; }
    const std::shared_ptr<platform::ui::Label>& transferStatusLb() const { return transferStatusLb_; }
    const std::shared_ptr<platform::ui::ImageView>& cellUpLongLineUIImageView() const { return upLong_; }
    const std::shared_ptr<platform::ui::ImageView>& cellUpShortLineUIImageView() const { return upShort_; }
    const std::shared_ptr<platform::ui::ImageView>& cellBottomLongLineUIImageView() const
    {
        return bottomLong_;
    }

    void setCell(const platform::ui::IndexPath& indexPath, const KVTransferAccountHistoryListDTO& order,
        long everySectionCount);
    // "+<amount>" or "-<amount>".
    static std::string amountText(const KVTransferAccountHistoryListDTO& order);

protected:
    TransferToPluMoraTableViewCell();
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<platform::ui::Label> transferDataLb_;
    std::shared_ptr<platform::ui::Label> transferMoneyLb_;
    std::shared_ptr<platform::ui::Label> transferStatusLb_;
    std::shared_ptr<platform::ui::ImageView> upLong_;
    std::shared_ptr<platform::ui::ImageView> upShort_;
    std::shared_ptr<platform::ui::ImageView> bottomLong_;
};
