#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class QAVMInstalmentInfo;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// One row of the legacy instalment panel: "不分期" or "N期", with the repayment date and the amounts
// line while the row is the selected (taller) one.
class QAVInstallmentCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "UITableViewCell";
    static std::shared_ptr<QAVInstallmentCell> create();

    const std::shared_ptr<QAVMInstalmentInfo>& infoModel() const { return infoModel_; }
    void setInfoModel(std::shared_ptr<QAVMInstalmentInfo> plan);
    std::string instalmentsLabelText() const;
    std::string infoLabelText();
    std::string repaymentDate() const;
    const std::shared_ptr<platform::ui::Label>& instalmentsLabel() const { return instalmentsLabel_; }
    const std::shared_ptr<platform::ui::Label>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& selectedIcon() const { return selectedIcon_; }
    void setSelected(bool selected, bool animated = false) override;
    void layoutSubviews() override;

protected:
    QAVInstallmentCell();

private:
    void build();

    std::shared_ptr<QAVMInstalmentInfo> infoModel_;
    std::shared_ptr<platform::ui::Label> instalmentsLabel_;
    std::shared_ptr<platform::ui::Label> infoLabel_;
    std::shared_ptr<platform::ui::View> topLine_;
    std::shared_ptr<platform::ui::ImageView> selectedIcon_;
};
