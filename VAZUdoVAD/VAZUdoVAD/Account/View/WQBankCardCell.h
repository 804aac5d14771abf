#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// One bound card of the recovery's card list: its bank and masked number on grey, a hairline below.
class WQBankCardCell : public platform::ui::TableViewCell {
public:
    static std::shared_ptr<WQBankCardCell> create(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::ui::Label>& bankNameLabel() const { return bankNameLabel_; }
    void layoutSubviews() override;

protected:
    explicit WQBankCardCell(const std::string& reuseIdentifier);

private:
    std::shared_ptr<platform::ui::Label> bankNameLabel_;
    std::shared_ptr<platform::ui::View> lineView_;
};
