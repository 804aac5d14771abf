/*
 * Declares a reusable table row of tile buttons and the interface through which it reports taps.
 * The owner creates the row with the factory, sets a delegate, and for each index path calls one
 * content method, signed in or signed out, plus the tag method. The row keeps no record of its
 * own, so fresh data shows only after a content method is called again.
 */
#pragma once

#include "Platform/Graphics/AttributedString.h"
#include "Platform/UI/IndexPath.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

class AssetsDTO;
class AnalysisAssetDTO;
class AnalysisShouYiDTO;
namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// Implemented by whoever owns the rows. Both tiles report through the one method, so the receiver
// tells them apart by the button's tag.
class AssetsGongGeOneTableViewCellDelegate {
public:
    virtual ~AssetsGongGeOneTableViewCellDelegate() = default;
    virtual void touchGongGeOneBtnInput(platform::ui::Button& button) = 0;
};

// A grid row of one or two tiles with a name and one line: consumer credit alone (section 3), then
// insurance and group-buy (section 4). Tiles are buttons tagged 4000 + section and 5000 + section.
class AssetsGongGeOneTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "AssetsGongGeOneTableViewCell";
    static std::shared_ptr<AssetsGongGeOneTableViewCell> create();

    // Held weakly, so the caller must keep the delegate alive; the row does not.
    void setDelegate(std::weak_ptr<AssetsGongGeOneTableViewCellDelegate> delegate)
    {
        delegate_ = std::move(delegate);
    }
    // `hidden` masks real amounts only. The record is read during the call and not kept.
    void setCellGongGeOneCont(const platform::ui::IndexPath& indexPath, bool hidden, const AssetsDTO& assets,
        const AnalysisAssetDTO& analysis, const AnalysisShouYiDTO& income);
    void setCellNoLogin(const platform::ui::IndexPath& indexPath);
    // Neither content method touches the tags, so this is called beside them for every index path.
    void setCellGongGeOneBtn(const platform::ui::IndexPath& indexPath);
    void assetsTwoBtnTouch(platform::ui::Button& sender);
    // The text, grey at 13 points over the range.
    static platform::gfx::AttributedString attributedString(
        platform::gfx::TextRange range, const std::string& text);

    // The views behind these accessors exist once the factory has returned, and stay the same
    // objects through reuse.
    const std::shared_ptr<platform::ui::Label>& cellLeftTopLb() const { return cellLeftTopLb_; }
    const std::shared_ptr<platform::ui::Label>& cellLeftBottomLb() const { return cellLeftBottomLb_; }
    const std::shared_ptr<platform::ui::Label>& cellRightTopLb() const { return cellRightTopLb_; }
    const std::shared_ptr<platform::ui::Label>& cellRightBottomLb() const { return cellRightBottomLb_; }
    const std::shared_ptr<platform::ui::Button>& cellLeftBtn() const { return cellLeftBtn_; }
    const std::shared_ptr<platform::ui::Button>& cellRightBtn() const { return cellRightBtn_; }

protected:
    // Protected because a bare instance has no subviews yet, and layout dereferences them without
    // a check.
    AssetsGongGeOneTableViewCell();
    void build();
    void layoutSubviews() override;

private:
    // Runs first in both content methods; it sets names, icons and visibility but leaves the
    // wording of the lower lines to them.
    void showTiles(long section);
    void greyLine(const std::shared_ptr<platform::ui::Label>& label, const std::string& text);

    std::weak_ptr<AssetsGongGeOneTableViewCellDelegate> delegate_;
    std::shared_ptr<platform::ui::ImageView> cellLeftImageView_;
    std::shared_ptr<platform::ui::Label> cellLeftTopLb_;
    std::shared_ptr<platform::ui::Label> cellLeftBottomLb_;
    std::shared_ptr<platform::ui::Button> cellLeftBtn_;
    std::shared_ptr<platform::ui::ImageView> cellRightImageView_;
    std::shared_ptr<platform::ui::Label> cellRightTopLb_;
    std::shared_ptr<platform::ui::Label> cellRightBottomLb_;
    std::shared_ptr<platform::ui::Button> cellRightBtn_;
    // The divider between the tiles, visible only when both are shown.
    std::shared_ptr<platform::ui::ImageView> middleLine_;
};
