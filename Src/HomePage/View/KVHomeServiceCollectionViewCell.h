#pragma once

#include "Platform/UI/CollectionViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class IndexPath;
class Label;
} // namespace platform::ui
class EGOImageView;

// A services tile with a line on each side it is asked for and a content area that slides in from the
// right, 0.2 s per tile width travelled. No page lays it out yet. Main thread.
class KVHomeServiceCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static std::shared_ptr<KVHomeServiceCollectionViewCell> create();

    // The top line only in section 0, the left line only at item 0, bottom and right always.
    void drawLineWithIndexPath(const platform::ui::IndexPath& indexPath);
    void drawLineTop(bool top, bool bottom, bool left, bool right);
    // Puts the content area at its start: (section * w * 0.25 + (row + 1) * w, h), transparent.
    void configureCellContentSizeWidth(float width, float height);
    void pushCellWithAnimation(bool animated, float duration);
    void pushCellWithAnimation(bool animated, float duration, const std::string& direction);
    void pushCellWithAnimation(bool animated, const std::string& direction);

    const std::shared_ptr<platform::ui::View>& bgView() const { return bgView_; }
    const std::shared_ptr<platform::ui::ImageView>& lineView(int side) const { return lines_[side]; }
    float pointX() const { return pointX_; }
    float totalPointX() const { return totalPointX_; }
    long row = 0;
    long section = 0;

protected:
    KVHomeServiceCollectionViewCell();
    void layoutSubviews() override;

private:
    void awakeFromNib();

    std::shared_ptr<EGOImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
    std::shared_ptr<platform::ui::ImageView> bgImageView_;
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::ImageView> lines_[4]; // top, bottom, left, right
    double iconSize_ = 30;
    double iconTop_ = 23;
    float pointX_ = 0;
    float totalPointX_ = 0;
};
