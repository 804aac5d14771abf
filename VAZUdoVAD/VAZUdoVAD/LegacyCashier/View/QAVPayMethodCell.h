#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class WQMPayModeStamp;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// One row of the legacy pay-method panel: the pay mode's title with its tail or available balance
// beside it, the limit line under it when the mode has one, and the check mark of the chosen row. An
// unusable mode is greyed and cannot be touched.
class QAVPayMethodCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "QAVPayMethodCell";
    static std::shared_ptr<QAVPayMethodCell> create();

    // The three texts of a row.
    static std::string payModelTitle(const WQMPayModeStamp& mode);
    static std::string moreInfoTitle(const WQMPayModeStamp& mode);
    static std::optional<std::string> limitTitle(const WQMPayModeStamp& mode);
    // Whether the row has a limit line (the title then sits in the upper half).
    static bool hasLimitLine(const WQMPayModeStamp& mode);

    const std::shared_ptr<WQMPayModeStamp>& infoModel() const { return infoModel_; }
    void setInfoModel(std::shared_ptr<WQMPayModeStamp> mode);
    const std::shared_ptr<platform::ui::Label>& payMethodTitleLable() const { return payMethodTitleLable_; }
    const std::shared_ptr<platform::ui::Label>& limitLable() const { return limitLable_; }
    const std::shared_ptr<platform::ui::Label>& moreInfoLabel() const { return moreInfoLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& selectedIcon() const { return selectedIcon_; }
    void setSelected(bool selected, bool animated = false) override;
    void layoutSubviews() override;

protected:
    QAVPayMethodCell();

private:
    void build();

    std::shared_ptr<WQMPayModeStamp> infoModel_;
    std::shared_ptr<platform::ui::Label> payMethodTitleLable_;
    std::shared_ptr<platform::ui::Label> limitLable_;
    std::shared_ptr<platform::ui::Label> moreInfoLabel_;
    std::shared_ptr<platform::ui::ImageView> selectedIcon_;
};
