/*
 * Shows a looping image animation in the middle of a view and starts or stops it by a state
 * number. initWithFrame builds the view and runs initialization before handing it out; setState
 * relies on that, because it uses the image view without a check.
 */
#include "KVCommonLibs/KVBase/View/KVRefreshTableCustomView.h"

#include "KVCommonLibs/KVBase/Category/UIImage+KVAdditions.h"
#include "Platform/UI/ImageView.h"

#include <cstdio>

std::shared_ptr<KVRefreshTableCustomView> KVRefreshTableCustomView::initWithFrame(
    const platform::gfx::Rect& frame, std::int32_t type)
{
    std::shared_ptr<KVRefreshTableCustomView> view(new KVRefreshTableCustomView(frame));
    view->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
    view->viewType_ = type;
    view->state_ = 1;
    view->initialization();
    return view;
}

void KVRefreshTableCustomView::initialization()
{
    platform::gfx::Size size = frame().size;
    // The position is worked out once from the creation frame: a 320 by 60 frame puts the image at
    // x 122.5, y 15.
    myImageView_ = platform::ui::ImageView::create({ (size.width - 75) / 2, (size.height - 30) / 2, 75, 30 });
    addSubview(myImageView_);
    std::vector<std::shared_ptr<platform::gfx::Image>> frames;
    for (int i = 0; i < 20; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "1_000%02d", i);
        // An image that cannot be found is left out, so the loop has fewer frames but still lasts
        // 1.5 seconds.
        if (auto image = kvCommonImage(name))
            frames.push_back(image);
    }
    myImageView_->setAnimationImages(std::move(frames));
    myImageView_->setAnimationDuration(1.5);
}

void KVRefreshTableCustomView::setState(std::int32_t state)
{
    // A state other than 0, 1 or 2 is stored but leaves the animation as it is.
    if (state == 0 || state == 2)
        myImageView_->startAnimating();
    else if (state == 1)
        myImageView_->stopAnimating();
    state_ = state;
}
