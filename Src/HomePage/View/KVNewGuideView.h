#pragma once

#include "Platform/UI/View.h"

#include <functional>
#include <memory>

namespace platform::ui {
class ImageView;
}

// The dark overlay that points a new user to a few entries of the home page in two steps. The host
// places the pictures (centred on points of the overlay); a touch ending on the first step clears the
// pictures and tells the host NO (it then shows the second step); a touch on the second step tells it
// YES and the overlay removes itself, also when the host found nothing for the new-user picture, so the
// overlay can always be left. Main thread.
class KVNewGuideView : public platform::ui::View {
public:
    using TouchBlock = std::function<void(bool finished)>;
    static std::shared_ptr<KVNewGuideView> initWithTouchBlock(TouchBlock block);

    // The pictures' scale: 1.104 on 1242 x 2208 screens, 1 on 750 x 1334, 0.85 on others.
    double value() const { return value_; }
    void showFristLoginWithCenter(platform::gfx::Point center);
    void showNewUserWithCenter(platform::gfx::Point center);
    void showFeedbackWithCenter(platform::gfx::Point center);
    bool isOnSecondStep() const { return secondStep_; }

    const std::shared_ptr<platform::ui::ImageView>& firstLoginImageView();
    const std::shared_ptr<platform::ui::ImageView>& firstLoginWordImageView();
    const std::shared_ptr<platform::ui::ImageView>& newUserImageView();
    const std::shared_ptr<platform::ui::ImageView>& newUserWordImageView();
    const std::shared_ptr<platform::ui::ImageView>& feedBackImageView();
    const std::shared_ptr<platform::ui::ImageView>& feedBackWordImageView();

    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

protected:
    explicit KVNewGuideView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::ImageView>& picture(
        std::shared_ptr<platform::ui::ImageView>& slot, const char* name, bool scaled);

    TouchBlock touchBlock_;
    double value_ = 1;
    bool secondStep_ = false;
    std::shared_ptr<platform::ui::ImageView> firstLoginImageView_;
    std::shared_ptr<platform::ui::ImageView> firstLoginWordImageView_;
    std::shared_ptr<platform::ui::ImageView> newUserImageView_;
    std::shared_ptr<platform::ui::ImageView> newUserWordImageView_;
    std::shared_ptr<platform::ui::ImageView> feedBackImageView_;
    std::shared_ptr<platform::ui::ImageView> feedBackWordImageView_;
};
