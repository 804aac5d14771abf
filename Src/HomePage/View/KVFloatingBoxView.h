#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class Button;
class GestureRecognizer;
} // namespace platform::ui
class EGOImageView;
class KVHomeItemDTO;

// A small picture floating over a page: it follows a drag within the host view (kept 64 points below
// the host's top, for the navigation bar, and 49 above its bottom, for the tab bar), sticks to the
// nearer side edge in 0.2 s when let go, runs its block on a tap and, when the item allows it, shows
// a close button that runs the close block. It neither hides nor removes itself. Main thread.
class KVFloatingBoxView : public platform::ui::View {
public:
    using Block = std::function<void()>;
    static std::shared_ptr<KVFloatingBoxView> initWithFrame(const platform::gfx::Rect& frame,
        const std::shared_ptr<platform::ui::View>& superView, Block clickAction, Block closeAction);

    static constexpr double kTopMargin = 64;
    static constexpr double kBottomMargin = 49;
    static constexpr double kStickDuration = 0.2;

    // The picture of the item's "appPicUrl"; the close button only for closeable "2".
    void setItemDTO(const KVHomeItemDTO& item);
    const std::shared_ptr<platform::ui::Button>& closebtn() const { return closebtn_; }
    const std::shared_ptr<EGOImageView>& bgImageView() const { return bgImageView_; }
    double moveAreaWidth() const { return moveAreaWidth_; }

    // The drag, in the host view's coordinates (the pan recognizer calls these; tests may too).
    void dragBegan(platform::gfx::Point point);
    void dragChanged(platform::gfx::Point point);
    void dragEnded();
    void click();
    void closeAction();

protected:
    explicit KVFloatingBoxView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    void locationChange(platform::ui::GestureRecognizer& recognizer);

    Block floatingBoxClickBlock_;
    Block floatingBoxCloseBlock_;
    std::weak_ptr<platform::ui::View> superView_;
    double moveAreaWidth_ = 0;
    std::shared_ptr<EGOImageView> bgImageView_;
    std::shared_ptr<platform::ui::Button> closebtn_;
    platform::gfx::Point startPoint_;
    platform::gfx::Point currentPoint_;
};
