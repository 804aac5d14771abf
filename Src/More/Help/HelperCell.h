#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A row of the FAQ page: the card background, the question with its arrow (right when folded, down
// when open) and, when open, the answer on its grey background.
class HelperCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "Cell";
    static std::shared_ptr<HelperCell> create();

    const std::shared_ptr<platform::ui::ImageView>& cellBackgroundImageView() const
    {
        return cellBackgroundImageView_;
    }
    const std::shared_ptr<platform::ui::ImageView>& cellRightView() const { return cellRightView_; }
    const std::shared_ptr<platform::ui::Label>& questionTextLabel() const { return questionTextLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& answerImageView() const { return answerImageView_; }
    const std::shared_ptr<platform::ui::Label>& answerextLabel() const { return answerextLabel_; }
    bool isUnfolded() const { return unfolded_; }
    void setUnfolded(bool unfolded);

protected:
    HelperCell();
    void layoutSubviews() override;

private:
    bool unfolded_ = false;
    std::shared_ptr<platform::ui::ImageView> cellBackgroundImageView_;
    std::shared_ptr<platform::ui::ImageView> cellRightView_;
    std::shared_ptr<platform::ui::Label> questionTextLabel_;
    std::shared_ptr<platform::ui::ImageView> answerImageView_;
    std::shared_ptr<platform::ui::Label> answerextLabel_;
};
