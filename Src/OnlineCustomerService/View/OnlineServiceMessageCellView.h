#pragma once

#include "Platform/Graphics/Geometry.h"
#include "Platform/UI/TableViewCell.h"

#include <memory>
#include <string>

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui
class OnlineServiceIntelligentMessageDTO;

// A robot-chat row laid out by frames: an optional centred time line, the 40-point avatar and the
// message as the title of a stretched bubble button, the robot's on the left and the user's own
// (type 0) on the right. Main thread.
class OnlineServiceMessageCellView : public platform::ui::TableViewCell {
public:
    static constexpr double kContentWidth = 180;

    static std::shared_ptr<OnlineServiceMessageCellView> initWithStyle(
        platform::ui::TableViewCellStyle style, const std::string& reuseIdentifier);

    bool showTime() const { return showTime_; }
    // Whether the next record laid out shows its time line.
    void setShowTime(bool show) { showTime_ = show; }
    void setMessageFrame(const std::shared_ptr<OnlineServiceIntelligentMessageDTO>& message);

    const std::shared_ptr<OnlineServiceIntelligentMessageDTO>& message() const { return message_; }
    double cellHeight() const { return cellHeight_; }
    platform::gfx::Rect iconF() const { return iconF_; }
    platform::gfx::Rect timeF() const { return timeF_; }
    platform::gfx::Rect contentF() const { return contentF_; }
    const std::shared_ptr<platform::ui::Button>& timeBtn() const { return timeBtn_; }
    const std::shared_ptr<platform::ui::ImageView>& iconView() const { return iconView_; }
    const std::shared_ptr<platform::ui::Button>& contentBtn() const { return contentBtn_; }

protected:
    OnlineServiceMessageCellView(platform::ui::TableViewCellStyle style, std::string reuseIdentifier);
    void build();

private:
    std::shared_ptr<platform::ui::Button> timeBtn_;
    std::shared_ptr<platform::ui::ImageView> iconView_;
    std::shared_ptr<platform::ui::Button> contentBtn_;
    bool showTime_ = false;
    double cellHeight_ = 0;
    std::shared_ptr<OnlineServiceIntelligentMessageDTO> message_;
    platform::gfx::Rect iconF_;
    platform::gfx::Rect timeF_;
    platform::gfx::Rect contentF_;
};
