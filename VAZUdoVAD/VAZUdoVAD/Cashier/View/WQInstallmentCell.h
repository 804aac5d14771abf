#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>

class WQInstallMentCouponView;
class WQMInstalmentInfo;
namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// One period count on the instalment page: "30天免息" or "分%@期", the amount and fee of each period (the
// amount orange when chosen; with an instalment coupon the reduced fee orange and the fee before it struck
// through), the channel-sale and coupon tags.
class WQInstallmentCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "UITableViewCell";
    static std::shared_ptr<WQInstallmentCell> create();

    static std::string instalmentsText(const WQMInstalmentInfo& info);
    static std::string infoText(const WQMInstalmentInfo& info);
    static platform::gfx::AttributedString styledInfoText(const WQMInstalmentInfo& info, bool selected);
    // 50, plus 15 for a channel sale of this count, plus 15 with a coupon.
    static double heightFor(const WQMInstalmentInfo& info);

    void setRowSelected(bool selected) { rowSelected_ = selected; }
    void setInfoModel(std::shared_ptr<WQMInstalmentInfo> info);
    const std::shared_ptr<platform::ui::Label>& instalmentsLabel() const { return instalmentsLabel_; }
    const std::shared_ptr<platform::ui::Label>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<WQInstallMentCouponView>& channelSaleIcon() const { return channelSaleIcon_; }
    const std::shared_ptr<WQInstallMentCouponView>& installMentFreeTicketIcon() const
    {
        return installMentFreeTicketIcon_;
    }
    std::string displayedText() const override;

protected:
    WQInstallmentCell();
    void layoutSubviews() override;

private:
    bool rowSelected_ = false;
    std::shared_ptr<WQMInstalmentInfo> infoModel_;
    std::shared_ptr<platform::ui::Label> instalmentsLabel_;
    std::shared_ptr<platform::ui::Label> infoLabel_;
    std::shared_ptr<platform::ui::ImageView> selectedIcon_;
    std::shared_ptr<platform::ui::View> line_;
    std::shared_ptr<WQInstallMentCouponView> channelSaleIcon_;
    std::shared_ptr<WQInstallMentCouponView> installMentFreeTicketIcon_;
    std::shared_ptr<platform::ui::Label> channelsalseDesLabel_;
    std::shared_ptr<platform::ui::Label> installMentFreeTicketDesLabel_;
};
