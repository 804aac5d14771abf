/*
 * Makes a footer with two overlapping images, each created on first access and added to the view
 * by initWithFrame().
 */
#include "Src/Assets/View/KVHomeCollectionFooterView.h"

#include "Platform/Graphics/Image.h"
#include "Platform/UI/ImageView.h"

std::shared_ptr<KVHomeCollectionFooterView> KVHomeCollectionFooterView::initWithFrame(
    const platform::gfx::Rect& frame)
{
    auto footer = std::shared_ptr<KVHomeCollectionFooterView>(new KVHomeCollectionFooterView(frame));
    footer->setBackgroundColor(platform::gfx::Color::clearColor());
    // The coin first, so the pig covers it.
    footer->addSubview(footer->moneyImageView());
    footer->addSubview(footer->pigImageView());
    return footer;
}

const std::shared_ptr<platform::ui::ImageView>& KVHomeCollectionFooterView::moneyImageView()
{
    if (!moneyImageView_) {
        const double width = bounds().size.width;
        // At a width of 320 the coin spans x 152.5 to 167.5 and y 34 to 49, wholly within the
        // pig's frame of 135 to 185 and 30 to 70, so it comes into view as the pig moves.
        moneyImageView_ = platform::ui::ImageView::create({ { width / 2 - 7.5, 34 }, { 15, 15 } });
        moneyImageView_->setImage(platform::gfx::Image::imageNamed("home_pig_money"));
    }
    return moneyImageView_;
}

const std::shared_ptr<platform::ui::ImageView>& KVHomeCollectionFooterView::pigImageView()
{
    if (!pigImageView_) {
        // The width is read once; later calls return the same view, wherever it has been moved
        // since.
        const double width = bounds().size.width;
        pigImageView_ = platform::ui::ImageView::create({ { width / 2 - 25, 30 }, { 50, 40 } });
        pigImageView_->setImage(platform::gfx::Image::imageNamed("home_pig"));
    }
    return pigImageView_;
}
