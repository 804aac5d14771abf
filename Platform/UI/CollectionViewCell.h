#pragma once

#include "Platform/UI/CollectionReusableView.h"

#include <memory>

namespace platform::ui {

// An item of a collection view: content goes into contentView; the background and selected
// background views sit behind it, the selected one shown while the cell is selected or highlighted.
class CollectionViewCell : public CollectionReusableView {
public:
    static std::shared_ptr<CollectionViewCell> create(const gfx::Rect& frame = {});

    const std::shared_ptr<View>& contentView() const { return contentView_; }
    std::shared_ptr<View> backgroundView() const { return backgroundView_; }
    void setBackgroundView(std::shared_ptr<View> view);
    std::shared_ptr<View> selectedBackgroundView() const { return selectedBackgroundView_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);

    void prepareForReuse() override;

protected:
    explicit CollectionViewCell(const gfx::Rect& frame);
    void layoutSubviews() override;
    // Makes the content view; a subclass's own create() calls it once the cell is owned.
    void install();

private:
    void updateBackgrounds();

    std::shared_ptr<View> contentView_;
    std::shared_ptr<View> backgroundView_;
    std::shared_ptr<View> selectedBackgroundView_;
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace platform::ui
