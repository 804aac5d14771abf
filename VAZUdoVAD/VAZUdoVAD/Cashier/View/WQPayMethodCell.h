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
} // namespace platform::ui

// One pay method in the pay-method list: its name, what is left on it or the card's tail, its limit,
// tips or consumer-credit hint (with the account-category link in a refused method's tips), the check
// mark while selected, and for the consumer-credit method the arrow to its instalments and a red dot.
class WQPayMethodCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "WQPayMethodCell";
    static std::shared_ptr<WQPayMethodCell> create();

    // Whether the row's discount tag is hidden (the row is then 60 points high, else 80).
    static bool isHiddenDiscountViewWithInfoModel(const WQMPayModeStamp& mode);
    // The texts of a row, computed from the mode each time they are read.
    static std::string payModelText(const WQMPayModeStamp& mode);
    static std::string moreInfoText(const WQMPayModeStamp& mode);
    static std::optional<std::string> limitText(const WQMPayModeStamp& mode);
    // The account-category page a refused method's highlighted tips link to.
    static std::string accountCategoryURL();

    const std::shared_ptr<WQMPayModeStamp>& infoModel() const { return infoModel_; }
    void setInfoModel(std::shared_ptr<WQMPayModeStamp> mode);
    const std::shared_ptr<platform::ui::Label>& payMethodTitleLable() const { return payMethodTitleLable_; }
    const std::shared_ptr<platform::ui::LinkLabel>& limitLable() const { return limitLable_; }
    // Opens the account-category page of a tapped link over the caller's page.
    static void openLink(const std::string& link);
    const std::shared_ptr<platform::ui::Label>& moreInfoLabel() const { return moreInfoLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& selectedIcon() const { return selectedIcon_; }
    const std::shared_ptr<platform::ui::ImageView>& arrowImageView() const { return arrowImageView_; }
    const std::shared_ptr<platform::ui::View>& redDotView() const { return redDotView_; }
    void setSelected(bool selected, bool animated = false) override;
    std::string displayedText() const override;

protected:
    WQPayMethodCell();
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<WQMPayModeStamp> infoModel_;
    std::shared_ptr<platform::ui::Label> payMethodTitleLable_;
    std::shared_ptr<platform::ui::LinkLabel> limitLable_;
    std::shared_ptr<platform::ui::Label> moreInfoLabel_;
    std::shared_ptr<platform::ui::Label> chaneelDesLabel_;
    std::shared_ptr<platform::ui::ImageView> selectedIcon_;
    std::shared_ptr<platform::ui::ImageView> arrowImageView_;
    std::shared_ptr<platform::ui::View> redDotView_;
    std::shared_ptr<platform::ui::View> line_;
};
