/*
 * Declares a cell that exposes its subviews instead of offering setters for row data. Whoever
 * fills the row writes texts, pictures and hidden flags straight into them. The accessors return
 * const references to the pointers, so a caller can change a subview but not replace it.
 */
#pragma once

#include "Platform/UI/TableViewCell.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// One participant row of the detail page: head picture, shown name, the paid time, the amount (or
// "手慢无"/"--" for a failed packet), the own-row mark and the best-packet crown and badge.
class KVRedPaperDetailTableViewCell : public platform::ui::TableViewCell {
public:
    // The protected constructor makes this the way for outside code to get a cell. The width is
    // used for the frames here and is not stored, so a different table width needs new cells.
    static std::shared_ptr<KVRedPaperDetailTableViewCell> create(double width);

    const std::shared_ptr<platform::ui::ImageView>& imageback() const { return imageback_; }
    const std::shared_ptr<platform::ui::View>& viewback() const { return viewback_; }
    const std::shared_ptr<platform::ui::ImageView>& imageHead() const { return imageHead_; }
    const std::shared_ptr<platform::ui::Label>& labNum() const { return labNum_; }
    const std::shared_ptr<platform::ui::Label>& labMoney() const { return labMoney_; }
    const std::shared_ptr<platform::ui::Label>& labTime() const { return labTime_; }
    const std::shared_ptr<platform::ui::View>& labline() const { return labline_; }
    const std::shared_ptr<platform::ui::ImageView>& imageMe() const { return imageMe_; }
    const std::shared_ptr<platform::ui::ImageView>& imageCrown() const { return imageCrown_; }
    const std::shared_ptr<platform::ui::ImageView>& imageBest() const { return imageBest_; }

    // The constructor hands this to the base class, so a lookup for reusable cells has to use the
    // same constant.
    static constexpr const char* kReuseIdentifier = "DetailsCellIdentifier";

protected:
    KVRedPaperDetailTableViewCell();

private:
    void build(double width);

    // These are null until build() has run, which create() does before it returns the cell.
    std::shared_ptr<platform::ui::ImageView> imageback_;
    std::shared_ptr<platform::ui::View> viewback_;
    std::shared_ptr<platform::ui::ImageView> imageHead_;
    std::shared_ptr<platform::ui::Label> labNum_;
    std::shared_ptr<platform::ui::Label> labMoney_;
    std::shared_ptr<platform::ui::Label> labTime_;
    std::shared_ptr<platform::ui::View> labline_;
    std::shared_ptr<platform::ui::ImageView> imageMe_;
    std::shared_ptr<platform::ui::ImageView> imageCrown_;
    std::shared_ptr<platform::ui::ImageView> imageBest_;
};
