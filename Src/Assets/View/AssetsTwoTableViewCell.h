/*
 * Declares a grid row with two tiles and the delegate that receives taps on either. For each row
 * the owner calls one of the two content methods, depending on whether there is a signed-in user,
 * and setCellBtn() to mark the buttons. Both tiles report through the same delegate method, so the
 * tag is what identifies the tile and its row.
 */
#pragma once

#include "Platform/UI/IndexPath.h"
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

class AssetsTwoTableViewCellDelegate {
public:
    virtual ~AssetsTwoTableViewCellDelegate() = default;
    // The tag carries side and row together: 2001 is the right tile of row 1.
    virtual void touchAllBtnInput(platform::ui::Button& button) = 0;
};

// A grid row of two tiles with name, amount and yesterday's income: balance and money-market fund,
// fixed-term wealth and fund, then crowdfunding alone. Tiles are buttons tagged 1000 + row (left) and
// 2000 + row (right).
class AssetsTwoTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AssetsTwoTableViewCell";
    static std::shared_ptr<AssetsTwoTableViewCell> create();

    // Only a weak reference is kept, so the owner must stay alive elsewhere for taps to arrive.
    void setDelegate(std::weak_ptr<AssetsTwoTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    void setCellContent(const platform::ui::IndexPath& indexPath, bool hidden, const AssetsDTO& assets,
        const AnalysisAssetDTO& analysis, const AnalysisShouYiDTO& income);
    void setCellNoLoginConten(const platform::ui::IndexPath& indexPath);
    void setCellBtn(const platform::ui::IndexPath& indexPath);
    void leftAndRightBtnTouch(platform::ui::Button& sender);

    // The views of one half of the row. They are siblings in the content view, not children of the
    // button, so hiding the button would not hide the rest.
    struct Tile {
        std::shared_ptr<platform::ui::ImageView> image;
        std::shared_ptr<platform::ui::Label> top;
        std::shared_ptr<platform::ui::Label> middle;
        std::shared_ptr<platform::ui::Label> bottom;
        std::shared_ptr<platform::ui::Button> button;
    };
    const Tile& left() const { return left_; }
    const Tile& right() const { return right_; }

protected:
    AssetsTwoTableViewCell();
    void build();
    void layoutSubviews() override;

private:
    // Sets what does not depend on the amounts: icons, names, separators and the visibility of the
    // right tile.
    void common(long row);

    std::weak_ptr<AssetsTwoTableViewCellDelegate> delegate_;
    Tile left_;
    Tile right_;
    std::shared_ptr<platform::ui::ImageView> cellBottomLongLineIV_;
    std::shared_ptr<platform::ui::ImageView> cellBottomShortLineIV_;
    std::shared_ptr<platform::ui::ImageView> middleLine_;
};
