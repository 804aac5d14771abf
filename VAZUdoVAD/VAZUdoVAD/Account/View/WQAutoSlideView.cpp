#include "VAZUdoVAD/VAZUdoVAD/Account/View/WQAutoSlideView.h"

using namespace platform;

std::shared_ptr<WQAutoSlideView> WQAutoSlideView::create(const gfx::Rect& frame, double duration)
{
    return std::shared_ptr<WQAutoSlideView>(new WQAutoSlideView(frame, duration));
}

WQAutoSlideView::WQAutoSlideView(const gfx::Rect& frame, double duration)
    : ui::View(frame)
    , duration_(duration)
{
    setClipsToBounds(true);
}

WQAutoSlideView::~WQAutoSlideView()
{
    stop();
}

void WQAutoSlideView::stop()
{
    if (timer_)
        RunLoop::main().cancelTimer(*timer_);
    timer_.reset();
}

void WQAutoSlideView::setPages(long count, std::function<std::shared_ptr<ui::View>(long)> page)
{
    stop();
    count_ = count;
    page_ = std::move(page);
    show(0);
    if (count_ < 2)
        return;
    std::weak_ptr<WQAutoSlideView> weak = std::static_pointer_cast<WQAutoSlideView>(sharedView());
    timer_ = RunLoop::main().addTimer(duration_, true, [weak] {
        if (auto strip = weak.lock())
            strip->show((strip->current_ + 1) % strip->count_);
    });
}

void WQAutoSlideView::show(long index)
{
    if (shown_)
        shown_->removeFromSuperview();
    shown_.reset();
    current_ = index;
    if (index < 0 || index >= count_ || !page_)
        return;
    shown_ = page_(index);
    if (!shown_)
        return;
    shown_->setFrame(gfx::Rect(0, 0, bounds().size.width, bounds().size.height));
    addSubview(shown_);
}
