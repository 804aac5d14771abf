#pragma once

#include "Platform/UI/View.h"

#include <memory>

namespace platform::ui {
class ImageView;
}

// The decorative footer under an item list: a piggy bank in front of a coin, centred on the footer's
// width as it was when the footer was made. Its owner may move the pig while a list is pulled past
// its end. Main thread.
class KVHomeCollectionFooterView : public platform::ui::View {
public:
    static std::shared_ptr<KVHomeCollectionFooterView> initWithFrame(const platform::gfx::Rect& frame);

    const std::shared_ptr<platform::ui::ImageView>& moneyImageView();
    const std::shared_ptr<platform::ui::ImageView>& pigImageView();

protected:
    explicit KVHomeCollectionFooterView(const platform::gfx::Rect& frame)
        : View(frame)
    {
    }

private:
    std::shared_ptr<platform::ui::ImageView> moneyImageView_;
    std::shared_ptr<platform::ui::ImageView> pigImageView_;
};
