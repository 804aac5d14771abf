#pragma once

#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Geometry.h"

#include <memory>

namespace platform::ui {
class View;
class ActivityIndicatorView;
class ImageView;
class Button;
} // namespace platform::ui
class KVOnlineMessageDTO;

// What the three chat bubbles share: the avatar at the outer edge, the speech bubble beside it and, for
// own rows, the sending indicator and the failure mark on the bubble's inner side. A row spans the
// screen's width; own rows sit at the right edge.
class KVChatBubbleParts {
public:
    static constexpr double kAvatarSize = 40;
    static constexpr double kEdge = 10;
    static constexpr double kBubbleInset = 55;
    static constexpr double kTop = 5;
    static constexpr double kMarkSize = 20;

    static platform::gfx::Color rgb(int red, int green, int blue);
    static double screenWidth();

    // Adds the avatar, the bubble view (returned) and the two marks to `row`.
    static std::shared_ptr<platform::ui::View> build(platform::ui::View& row, bool isFromSelf,
        int serviceType, const platform::gfx::Size& bubbleSize,
        std::shared_ptr<platform::ui::ActivityIndicatorView>& indicator,
        std::shared_ptr<platform::ui::View>& failMark, std::shared_ptr<platform::ui::Button>& headButton);
    // The marks by the record: an own row sending shows the indicator, an own failed row the mark.
    static void applyStatus(const KVOnlineMessageDTO& record, platform::ui::ActivityIndicatorView* indicator,
        platform::ui::View* failMark);
};
