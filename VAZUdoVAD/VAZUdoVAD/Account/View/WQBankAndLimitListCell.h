#pragma once

#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQBankListCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A bank of the supported-bank list with its limits: the logo, the name beside it and the limit line
// under both; rows are not chosen.
class WQBankAndLimitListCell : public WQBankListCell {
public:
    static std::shared_ptr<WQBankAndLimitListCell> create(const std::string& reuseIdentifier);

    const std::shared_ptr<platform::ui::Label>& limitLabel() const { return limitLabel_; }
    void layoutSubviews() override;

protected:
    explicit WQBankAndLimitListCell(const std::string& reuseIdentifier);

private:
    std::shared_ptr<platform::ui::Label> limitLabel_;
};
