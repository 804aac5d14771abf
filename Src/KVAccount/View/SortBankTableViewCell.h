#pragma once

#include "Platform/Foundation/Value.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>
#include <utility>

namespace platform::ui {
class Label;
}

// A pay method's row on the order page: its name and, for a card, the card's kind and tail.
class SortBankTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "SortBankTableViewCell";
    static std::shared_ptr<SortBankTableViewCell> create();

    // The name and card texts of a pay-type entry by its `rcrCode`; empty texts for an unknown code.
    static std::pair<std::string, std::string> textsFor(const platform::Value& entry);

    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    const std::shared_ptr<platform::ui::Label>& cardNoLabel() const { return cardNoLabel_; }

protected:
    SortBankTableViewCell();
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::Label> cardNoLabel_;
};
