#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Label;
}

// The row of one order in a card's transfer records: the time, the amount, the kind and the status.
// The list page fills the four labels; the cell does nothing of its own.
class KVTransferToBankCardHistoryListCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVTransferToBankCardHistoryIdentifier";
    static std::shared_ptr<KVTransferToBankCardHistoryListCell> create();

    const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::Label>& acountLabel() const { return acountLabel_; }
    const std::shared_ptr<platform::ui::Label>& nameAndConmentLabel() const { return nameAndConmentLabel_; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return statusLabel_; }

protected:
    KVTransferToBankCardHistoryListCell();

private:
    void build();

    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::Label> acountLabel_;
    std::shared_ptr<platform::ui::Label> nameAndConmentLabel_;
    std::shared_ptr<platform::ui::Label> statusLabel_;
};
