#pragma once

#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
} // namespace platform::ui
class KVOnlineMessageDTO;

// An emoji row of a chat, 99 points high: avatar, bubble and the emoji's animated picture (its name's
// GIF; the emoji's code as text when the picture is missing), with the own rows' marks. Reused by its
// cell: updateViewFrameWithFrom places it for a side on every display.
class KVEmojiBubbleView : public platform::ui::View {
public:
    static constexpr double kHeight = 99;

    static std::shared_ptr<KVEmojiBubbleView> initWithBubbleView();
    void updateViewFrameWithFrom(bool isFromSelf);
    void updateView(const KVOnlineMessageDTO& record);
    void startGifAnimate(const std::string& emojiName);
    static double getBubbleViewHeight() { return kHeight; }

    const std::string& shownEmojiName() const { return emojiName_; }
    // The emoji's picture (none when its GIF is missing: its code shows as text instead).
    const std::shared_ptr<platform::ui::ImageView>& gifImageView() const { return gifImageView_; }
    const std::shared_ptr<platform::ui::Label>& codeLabel() const { return codeLabel_; }

protected:
    explicit KVEmojiBubbleView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    bool isFromSelf_ = false;
    std::string emojiName_;
    std::shared_ptr<platform::ui::View> bubbleImageView_;
    std::shared_ptr<platform::ui::ImageView> gifImageView_;
    std::shared_ptr<platform::ui::Label> codeLabel_;
    std::shared_ptr<platform::ui::Button> headBtn_;
    std::shared_ptr<platform::ui::View> failImageView_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> indicatorView_;
};

// The reusable cell of emoji rows; its bubble sits on the cell's own view.
class KVEmojiBubbleTableViewCell : public platform::ui::TableViewCell {
public:
    static constexpr const char* kIdentifier = "KVEmojiBubbleTableViewCellIdentifier";
    static std::shared_ptr<KVEmojiBubbleTableViewCell> create();
    const std::shared_ptr<KVEmojiBubbleView>& emojiBubbleView() const { return emojiBubbleView_; }

protected:
    KVEmojiBubbleTableViewCell();

private:
    std::shared_ptr<KVEmojiBubbleView> emojiBubbleView_;
};
