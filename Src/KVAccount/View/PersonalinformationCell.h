#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The title and value row of the personal information page: the title at the left, the value before
// the arrow (or at the edge when the arrow is hidden). The four layout values stand for the cell's
// constraints; updataSubviews puts the value at the edge.
class PersonalinformationCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "personalinformationCellId";
    static std::shared_ptr<PersonalinformationCell> create();

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& arrowImageView() const { return arrowImageView_; }

    double contentLabelHeight = 20;
    double contenttitleLabelWidth = 90;
    double arrowImageToCellTailingWidth = 14;
    double contentLabelToCellTailingWidth = 14;
    void updataSubviews();
    // The row reads as its title, which sits in a label of its own rather than the text label.
    std::string displayedText() const override;

protected:
    PersonalinformationCell();
    void layoutSubviews() override;

private:
    void build();

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<platform::ui::ImageView> arrowImageView_;
};
