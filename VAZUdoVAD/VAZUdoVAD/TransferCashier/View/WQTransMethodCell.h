#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class WQMPayModeStamp;
namespace platform::ui {
class ImageView;
class Label;
class LinkLabel;
class View;
} // namespace platform::ui

// One pay mode of the transfer pay-method list: the name (bank and card type for a card), the tail or
// available balance beside it, the limits (or, for an unusable mode, its tips) under it, the check mark
// of the chosen row. Unusable modes are greyed.
class WQTransMethodCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "WQTransMethodCell";
    static std::shared_ptr<WQTransMethodCell> create();

    static std::string payModelText(const WQMPayModeStamp& mode);
    static std::string moreInfoText(const WQMPayModeStamp& mode);
    static std::optional<std::string> limitText(const WQMPayModeStamp& mode);
    // An unusable mode's highlighted tips link to the wallet's account-category page, opened over the
    // caller; any other link goes nowhere.
    static void openLink(const std::string& link);

    const std::shared_ptr<WQMPayModeStamp>& infoModel() const { return infoModel_; }
    void setInfoModel(std::shared_ptr<WQMPayModeStamp> mode);
    const std::shared_ptr<platform::ui::Label>& payMethodTitleLable() const { return payMethodTitleLable_; }
    const std::shared_ptr<platform::ui::LinkLabel>& limitLable() const { return limitLable_; }
    const std::shared_ptr<platform::ui::Label>& moreInfoLabel() const { return moreInfoLabel_; }
    void setSelected(bool selected, bool animated = false) override;
    void layoutSubviews() override;

protected:
    WQTransMethodCell();

private:
    void build();

    std::shared_ptr<WQMPayModeStamp> infoModel_;
    std::shared_ptr<platform::ui::Label> payMethodTitleLable_;
    std::shared_ptr<platform::ui::LinkLabel> limitLable_;
    std::shared_ptr<platform::ui::Label> moreInfoLabel_;
    std::shared_ptr<platform::ui::View> line_;
    std::shared_ptr<platform::ui::ImageView> selectedIcon_;
};
