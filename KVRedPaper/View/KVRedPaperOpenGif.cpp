/*
 * Plays a short one-shot animation driven by a repeating timer. The factory builds the layers,
 * loads the frames and starts the timer at once, so no separate start call exists. Each tick
 * advances one counter that selects the picture, the frame name and the font size; the last tick
 * stops the timer and so ends the view's hold on itself.
 */
#include "KVRedPaper/View/KVRedPaperOpenGif.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <cstdio>

using platform::gfx::Color;
using platform::gfx::Rect;

namespace {

// Pads to two digits, so 1 gives "repaper_open01". Numbers count from 1, whereas gifArray_ is
// indexed from 0.
std::string redPaperOpenFrameName(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "repaper_open%02d", index);
    return name;
}

} // namespace

std::shared_ptr<KVRedPaperOpenGif> KVRedPaperOpenGif::initWithFrame(
    const Rect& frame, const std::string& money)
{
    std::shared_ptr<KVRedPaperOpenGif> view(new KVRedPaperOpenGif(frame));
    view->setBackgroundColor(Color::clearColor());
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double top = kRedPaperContentTop;
    auto backdrop = platform::ui::ImageView::create(Rect(0, 0, frame.size.width, frame.size.height));
    backdrop->setBackgroundColor(Color(0, 0, 0, 0.5));
    view->addSubview(backdrop);
    view->image_
        = platform::ui::ImageView::create(Rect(20, top, screen.width - 40, screen.height - top - 40));
    view->addSubview(view->image_);
    // Frames are loaded up front, so a tick only swaps pictures.
    for (int k = 1; k <= kFrameCount; ++k)
        view->gifArray_.push_back(redPaperImage(redPaperOpenFrameName(k)));
    view->lab_ = platform::ui::Label::create(Rect(0, screen.height * 0.5 + 20, screen.width, 30));
    view->lab_->setText(money);
    view->lab_->setTextColor(redPaperColor("FFCC4F"));
    view->lab_->setTextAlignment(platform::gfx::TextAlignment::Center);
    view->lab_->setFont(platform::gfx::Font::systemFontOfSize(0));
    view->addSubview(view->lab_);
    // The timer holds the view (strongly) until the ninth frame, as the platform's timer holds its target.
    view->timer_
        = platform::Timer::scheduled(kFrameInterval, true, [view](platform::Timer&) { view->tick(); });
    return view;
}

KVRedPaperOpenGif::~KVRedPaperOpenGif()
{
    if (timer_)
        timer_->invalidate();
}

void KVRedPaperOpenGif::tick()
{
    // Keeps the index below within gifArray_ should a tick arrive after the last frame.
    if (i_ >= kFrameCount)
        return;
    // The picture uses the counter before the increment, the name and font the value after it. The
    // first tick shows element 0, named "repaper_open01", at size 8; the fifth reaches 40, and
    // later ticks leave the font alone.
    image_->setImage(gifArray_[static_cast<std::size_t>(i_)]);
    ++i_;
    frameName_ = redPaperOpenFrameName(i_);
    if (i_ <= 5)
        lab_->setFont(platform::gfx::Font::systemFontOfSize(8.0 * i_));
    if (i_ == kFrameCount) {
        // View, timer and closure own each other until this point, so removing the view early
        // doesn't stop the ticks. Moving the pointer out makes isAnimating() false and keeps the
        // timer alive through invalidate(). That call may release the closure's hold on the view,
        // so no member should be touched after it.
        auto timer = std::move(timer_);
        timer->invalidate();
    }
}
