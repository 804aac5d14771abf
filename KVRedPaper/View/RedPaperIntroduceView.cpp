/*
 * Puts a half-transparent black layer, a picture and a close button on top of one another.
 */
#include "KVRedPaper/View/RedPaperIntroduceView.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Rect;

std::shared_ptr<RedPaperIntroduceView> RedPaperIntroduceView::initWithFrame(const Rect& frame)
{
    std::shared_ptr<RedPaperIntroduceView> view(new RedPaperIntroduceView(frame));
    view->setBackgroundColor(Color::clearColor());
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double top = kRedPaperContentTop;
    // The backdrop follows the given frame, while the picture and the button are placed by the
    // screen size.
    auto backdrop = platform::ui::ImageView::create(Rect(0, 0, frame.size.width, frame.size.height));
    backdrop->setBackgroundColor(Color(0, 0, 0, 0.5));
    view->addSubview(backdrop);
    auto picture
        = platform::ui::ImageView::create(Rect(20, top, screen.width - 40, screen.height - top - 40));
    picture->setImage(redPaperImage("redpaper_alert.jpg"));
    picture->setAccessibilityIdentifier("redpaper.introduce");
    view->addSubview(picture);
    // Added last so that it lies above the picture, in whose top right corner it sits: both end at
    // screen.width - 20 and start at `top`.
    view->quxiaoBtn_ = platform::ui::Button::create(Rect(screen.width - 60, top, 40, 40));
    view->quxiaoBtn_->setImage(redPaperImage("repaper_close"));
    view->quxiaoBtn_->setAccessibilityIdentifier("redpaper.introduce.close");
    view->addSubview(view->quxiaoBtn_);
    return view;
}
