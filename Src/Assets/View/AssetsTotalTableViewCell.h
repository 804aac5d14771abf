/*
 * Declares the row with the total and its eye button, and the delegate that hears about taps on
 * the eye. The owner obtains a cell from create(), sets the delegate and passes the hidden flag
 * with the figures on each refresh. The offsets chosen during a refresh are kept as fields,
 * because the frames are computed later, in the layout pass.
 */
#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

class AssetsDTO;
class AnalysisAssetDTO;
class AnalysisShouYiDTO;
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

class AssetsTotalTableViewCellDelegate {
public:
    virtual ~AssetsTotalTableViewCellDelegate() = default;
    // Receives the eye itself; its selected state is still the one from the last signed-in
    // refresh, true when amounts were hidden.
    virtual void touchEyeBtnInput(platform::ui::Button& button) = 0;
};

// The total-assets row of both layouts: the total, yesterday's income and the eye that hides and shows
// every amount. Signed out it shows "----" twice and no eye.
class AssetsTotalTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AssetsTotalTableViewCell";
    static std::shared_ptr<AssetsTotalTableViewCell> create();

    // Held weakly, so the cell does not keep its owner alive; once the owner is gone, taps do
    // nothing.
    void setDelegate(std::weak_ptr<AssetsTotalTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void setCellTotalContent(bool hidden, const AssetsDTO& assets, const AnalysisAssetDTO& analysis,
        const AnalysisShouYiDTO& income);
    void touchEyeBtn(platform::ui::Button& sender);

    const std::shared_ptr<platform::ui::Label>& assetsTotalLb() const { return assetsTotalLb_; }
    const std::shared_ptr<platform::ui::Label>& earningsYesterdayLb() const { return earningsYesterdayLb_; }
    const std::shared_ptr<platform::ui::Button>& eyeSwitchBtn() const { return eyeSwitchBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& cellBottomLongLineIV() const
    {
        return cellBottomLongLineIV_;
    }
    double assetsTotalTopConstraint() const { return assetsTotalTop_; }
    double assetsTotalHeightConstraint() const { return assetsTotalHeight_; }
    double earningsYesterdayTopConstraint() const { return earningsYesterdayTop_; }

protected:
    AssetsTotalTableViewCell();
    void build();
    void layoutSubviews() override;

private:
    std::weak_ptr<AssetsTotalTableViewCellDelegate> delegate_;
    std::shared_ptr<platform::ui::Label> captionLb_;
    std::shared_ptr<platform::ui::Label> assetsTotalLb_;
    std::shared_ptr<platform::ui::Label> earningsCaptionLb_;
    std::shared_ptr<platform::ui::Label> earningsYesterdayLb_;
    std::shared_ptr<platform::ui::Button> eyeSwitchBtn_;
    std::shared_ptr<platform::ui::ImageView> cellBottomLongLineIV_;
    // These starting values equal those of the visible state, so a cell laid out before its first
    // refresh already has usable frames.
    double assetsTotalTop_ = 23;
    double assetsTotalHeight_ = 22.5;
    double earningsYesterdayTop_ = 21;
    // Unlike the three values above, this one is the same in both states.
    double earningsYesterdayHeight_ = 15;
};
