#pragma once

#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}
class KVPatternTextField;

// One labelled input row of the fixed-payee transfer page ("金   额:", "手机号码:", "捎句话:"). The
// mobile row widens its caption to 70 points and keeps 54 points right of its field for the page's
// address-book button; every other caption has the default widths again, also in a reused cell.
class TransferToAccountWriteUserInforTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "TransferToAccountWriteUserInforTableViewCell";
    static constexpr const char* kPhoneCaption = "手机号码:";
    static constexpr double kCaptionWidth = 55;
    static constexpr double kFieldRightMargin = 14;
    static std::shared_ptr<TransferToAccountWriteUserInforTableViewCell> create();

    const std::shared_ptr<platform::ui::Label>& cellLeftNameLb() const { return cellLeftNameLb_; }
    const std::shared_ptr<KVPatternTextField>& cellUITextField() const { return cellUITextField_; }
    double cellLeftWidthConstraints() const { return cellLeftWidthConstraints_; }
    double cellUITextFieldRightConstraints() const { return cellUITextFieldRightConstraints_; }
    void setCellUserInfor(const platform::ui::IndexPath& indexPath, const std::string& cellName);

protected:
    TransferToAccountWriteUserInforTableViewCell();
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<platform::ui::Label> cellLeftNameLb_;
    std::shared_ptr<KVPatternTextField> cellUITextField_;
    double cellLeftWidthConstraints_ = kCaptionWidth;
    double cellUITextFieldRightConstraints_ = kFieldRightMargin;
};
