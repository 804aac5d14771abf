/*
 * Declares a table row that creates its own labels and lends them out: callers can change a
 * label's text or look but cannot swap the label itself.
 */
#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Label;
}

// The amount row of the card transfer's confirmation: "转账金额:", the amount and the fee text.
class KVTransferPayAmountCell : public platform::ui::TableViewCell {
public:
    // The constructor passes this to the base class, so every cell of this class carries the same
    // reuse identifier.
    static constexpr const char* kIdentifier = "KVTransferPayAmountCellIdentifier";
    static std::shared_ptr<KVTransferPayAmountCell> create();

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<platform::ui::Label>& serviceChargesLabel() const { return serviceChargesLabel_; }

protected:
    KVTransferPayAmountCell();

private:
    // Run once by create, after install; a second run would add another set of labels.
    void build();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
    std::shared_ptr<platform::ui::Label> serviceChargesLabel_;
};
