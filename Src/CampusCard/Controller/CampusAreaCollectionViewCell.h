#pragma once

#include "Platform/UI/CollectionViewCell.h"

#include <memory>

class CampusAreaItemDTO;
class EGOImageView;

namespace platform::ui {
class Label;
}

// One square of the campus zone grid: the item's icon, title and second line, its corner badge and
// the separator lines (top only in the first row, left only in the first column). An empty square
// shows nothing but its lines.
class CampusAreaCollectionViewCell : public platform::ui::CollectionViewCell {
public:
    static constexpr const char* kIdentifier = "CampusAreaCollectionViewCell";
    static std::shared_ptr<CampusAreaCollectionViewCell> create();
    void setItem(const std::shared_ptr<CampusAreaItemDTO>& item);
    void showLines(bool top, bool left);
    const std::shared_ptr<EGOImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<EGOImageView>& bgImageView() const { return bgImageView_; }

protected:
    CampusAreaCollectionViewCell();
    void layoutSubviews() override;

private:
    void build();
    std::shared_ptr<EGOImageView> iconImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> detailLabel_;
    std::shared_ptr<EGOImageView> bgImageView_;
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::View> leftLineImageView_;
    std::shared_ptr<platform::ui::View> rightLineImageView_;
    std::shared_ptr<platform::ui::View> topLineImageView_;
    std::shared_ptr<platform::ui::View> bottomLineImageView_;
};
