#pragma once

#include "Platform/UI/TableViewCell.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace platform::gfx {
class Font;
struct Rect;
} // namespace platform::gfx
namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform::ui

// The parts the two conversation-style transfer rows (the other party's on the left, the user's own
// on the right) have and style alike: the time, a head image and a bubble holding the amount and the
// status. Each row places the parts on its side, with its own bubble image.
class KVTransferAccountBubbleCell : public platform::ui::TableViewCell {
public:
    const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::ImageView>& headerImageView() const { return headerImageView_; }
    const std::shared_ptr<platform::ui::Button>& detailButton() const { return detailButton_; }
    const std::shared_ptr<platform::ui::Label>& amountLabel() const { return amountLabel_; }
    const std::shared_ptr<platform::ui::Label>& statusLabel() const { return statusLabel_; }

protected:
    KVTransferAccountBubbleCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);

    // A clear, left-aligned label in `grey`.
    static std::shared_ptr<platform::ui::Label> makeLabel(
        const platform::gfx::Rect& frame, const platform::gfx::Font& font, double grey);
    // The bubble: a button showing `image`, pressed or not.
    static std::shared_ptr<platform::ui::Button> makeBubble(
        const platform::gfx::Rect& frame, const char* image);
    // The head image, not placed yet.
    static std::shared_ptr<platform::ui::ImageView> makeHeaderImage();
    void addParts(std::initializer_list<std::shared_ptr<platform::ui::View>> parts);

    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::ImageView> headerImageView_;
    std::shared_ptr<platform::ui::Button> detailButton_;
    std::shared_ptr<platform::ui::Label> amountLabel_;
    std::shared_ptr<platform::ui::Label> statusLabel_;
};
