#pragma once

#include "Platform/UI/CollectionViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui
class EGOImageView;
class KVHomeItemDTO;

// One app-item tile of the grids and the all-apps page: the item picture (the built-in picture as
// placeholder while the address loads), a title, a second line, a corner mark and the two separator
// lines, which start hidden; the grids show the lines they need. Main thread.
class KVHomeHotItemCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "KVHomeHotItemCollectionViewCellIdentifier";
    static std::shared_ptr<KVHomeHotItemCollectionViewCell> create();

    // Fills the tile with the item, or clears it for an empty tile (no item). The corner mark shows
    // only for an item with a corner address whose pair the corner-mark store does not remember.
    void fillWithItem(const KVHomeItemDTO* item);
    void clearCornerMark();
    void showLines(bool top, bool bottom);

    const std::shared_ptr<EGOImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<EGOImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<platform::ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ui::ImageView>& topLineImageView() const { return topLineImageView_; }
    const std::shared_ptr<platform::ui::ImageView>& bottomLineImageView() const
    {
        return bottomLineImageView_;
    }
    long row = 0;
    long section = 0;

    // The size scale of the large screen (1242 x 2208 pixels): 1.1, else 1.
    static double screenSizeScale();

protected:
    KVHomeHotItemCollectionViewCell();
    void layoutSubviews() override;

private:
    void awakeFromNib();

    std::shared_ptr<EGOImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
    std::shared_ptr<EGOImageView> bgImageView_;
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::ImageView> topLineImageView_;
    std::shared_ptr<platform::ui::ImageView> bottomLineImageView_;
    double scale_ = 1;
    double iconSize_ = 40;
    double cornerWidth_ = 30;
    double cornerHeight_ = 16;
    double titleTop_ = 4;
    double detailTop_ = 2;
};
