#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class ImageView;
}

// The one-time guide laid over the whole tab bar page the first time the Mine tab shows after an app
// update: black at 0.7 with pictures pointing at the bill button and the avatar. Any touch that ends
// on it removes it.
class AssetsNewGuideUIView : public platform::ui::View {
public:
    static std::shared_ptr<AssetsNewGuideUIView> init();

    const std::shared_ptr<platform::ui::ImageView>& billUIImageView();
    const std::shared_ptr<platform::ui::ImageView>& faceUIImageView();
    const std::shared_ptr<platform::ui::ImageView>& bilContentUIImageView();
    const std::shared_ptr<platform::ui::ImageView>& faceContentUIImageView();
    const std::shared_ptr<platform::ui::ImageView>& downArrowUIImageView();
    const std::shared_ptr<platform::ui::ImageView>& middleUIImageView();

    void touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event& event) override;

protected:
    AssetsNewGuideUIView();
    void build();

private:
    std::shared_ptr<platform::ui::ImageView> billUIImageView_;
    std::shared_ptr<platform::ui::ImageView> faceUIImageView_;
    std::shared_ptr<platform::ui::ImageView> bilContentUIImageView_;
    std::shared_ptr<platform::ui::ImageView> faceContentUIImageView_;
    std::shared_ptr<platform::ui::ImageView> downArrowUIImageView_;
    std::shared_ptr<platform::ui::ImageView> middleUIImageView_;
};
