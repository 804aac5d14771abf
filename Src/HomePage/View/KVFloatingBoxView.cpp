/*
 * Runs a small box that can be dragged over a host view, sticks to a side when let go and reports
 * taps and closing through two blocks. The factory wires up the gestures, and locationChange()
 * passes the states of a drag on to dragBegan(), dragChanged() and dragEnded(). These share
 * currentPoint_, the last finger position that was accepted. The host is held weakly, and once it
 * is gone drags do nothing.
 */
#include "Src/HomePage/View/KVFloatingBoxView.h"

#include "KVCommonLibs/KVShared/EGOImageLoading/EGOImageView.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/PanGestureRecognizer.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Src/HomePage/Model/KVHomeItemDTO.h"

// Does not add the box to superView; the caller does. The drag methods compare the box's frame
// with the host's bounds, so the box must be a direct subview of that host.
std::shared_ptr<KVFloatingBoxView> KVFloatingBoxView::initWithFrame(const platform::gfx::Rect& frame,
    const std::shared_ptr<platform::ui::View>& superView, Block clickAction, Block closeAction)
{
    using namespace platform;
    auto box = std::shared_ptr<KVFloatingBoxView>(new KVFloatingBoxView(frame));
    box->floatingBoxClickBlock_ = std::move(clickAction);
    box->floatingBoxCloseBlock_ = std::move(closeAction);
    box->superView_ = superView;
    box->moveAreaWidth_ = superView ? superView->bounds().size.width : 0;
    box->setBackgroundColor(gfx::Color::clearColor());
    box->setAccessibilityIdentifier("home.floatingBox");
    const auto size = frame.size;
    box->bgImageView_ = EGOImageView::create({ { 0, 0 }, size });
    box->bgImageView_->setUserInteractionEnabled(false);
    box->addSubview(box->bgImageView_);
    std::weak_ptr<KVFloatingBoxView> weak = box;
    box->closebtn_ = ui::Button::create({ { size.width - 20, 0 }, { 20, 20 } });
    box->closebtn_->setImage(gfx::Image::imageNamed("home_floatingbox_close_icon"), ui::ControlStateNormal);
    box->closebtn_->setAccessibilityIdentifier("home.floatingBox.close");
    // The button stays hidden until setItemDTO() gets an item that allows closing.
    box->closebtn_->setHidden(true);
    box->closebtn_->addAction(
        [weak](ui::Control&) {
            if (auto self = weak.lock())
                self->closeAction();
        },
        ui::ControlEventTouchUpInside);
    box->addSubview(box->closebtn_);
    auto pan = ui::PanGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        if (auto self = weak.lock())
            self->locationChange(recognizer);
    });
    box->addGestureRecognizer(pan);
    auto tap = ui::TapGestureRecognizer::create([weak](ui::GestureRecognizer& recognizer) {
        auto self = weak.lock();
        if (self && recognizer.state() == ui::GestureRecognizerState::Ended)
            self->click();
    });
    box->addGestureRecognizer(tap);
    return box;
}

void KVFloatingBoxView::setItemDTO(const KVHomeItemDTO& item)
{
    if (!item.iconImageUrlStr.empty())
        bgImageView_->setImageURL(item.iconImageUrlStr);
    else
        bgImageView_->setImageURL(std::nullopt);
    // Only the exact value "2" shows the button; an empty or unknown value hides it.
    closebtn_->setHidden(item.closeable != "2");
}

void KVFloatingBoxView::locationChange(platform::ui::GestureRecognizer& recognizer)
{
    auto host = superView_.lock();
    if (!host)
        return;
    // The point is measured in the host because the box itself moves with the finger, which would
    // distort distances taken inside it.
    const auto point = recognizer.locationInView(host.get());
    switch (recognizer.state()) {
    case platform::ui::GestureRecognizerState::Began:
        dragBegan(point);
        break;
    case platform::ui::GestureRecognizerState::Changed:
        dragChanged(point);
        break;
    case platform::ui::GestureRecognizerState::Ended:
        dragEnded();
        break;
    default:
        break;
    }
}

void KVFloatingBoxView::dragBegan(platform::gfx::Point point)
{
    startPoint_ = point;
    currentPoint_ = point;
}

void KVFloatingBoxView::dragChanged(platform::gfx::Point point)
{
    auto host = superView_.lock();
    if (!host)
        return;
    const auto box = frame();
    const auto area = host->bounds();
    const double dx = point.x - currentPoint_.x;
    const double dy = point.y - currentPoint_.y;
    // The two directions are checked apart, so a box held at one edge can still slide along it. In
    // a host 320 wide, a box 60 wide at x = 250 refuses a step of 15 to the right, since 325 is
    // past the edge, but still takes the vertical part.
    const bool vertical
        = box.minY() + dy >= area.minY() + kTopMargin && box.maxY() + dy <= area.maxY() - kBottomMargin;
    const bool horizontal = box.minX() + dx >= 0 && box.maxX() + dx <= area.size.width;
    // When both directions are refused, currentPoint_ stays, and the next step is measured from
    // the last accepted point.
    if (!vertical && !horizontal)
        return;
    auto moved = box;
    if (horizontal)
        moved.origin.x += dx;
    if (vertical)
        moved.origin.y += dy;
    setFrame(moved);
    currentPoint_ = point;
}

void KVFloatingBoxView::dragEnded()
{
    auto host = superView_.lock();
    if (!host)
        return;
    const auto area = host->bounds();
    const auto box = frame();
    const double halfWidth = box.size.width / 2;
    const double halfHeight = box.size.height / 2;
    // Picks the side by the box's middle, with a tie going left: in a width of 320, a box 60 wide
    // with its middle at 150 ends centred at 30, and one at 170 ends at 290.
    double centreX = box.midX() <= moveAreaWidth_ / 2 ? halfWidth : area.size.width - halfWidth;
    double centreY = box.midY();
    if (centreY > area.maxY() - kBottomMargin - halfHeight)
        centreY = area.maxY() - kBottomMargin - halfHeight;
    else if (centreY < halfHeight)
        centreY = halfHeight;
    std::weak_ptr<KVFloatingBoxView> weak = std::static_pointer_cast<KVFloatingBoxView>(shared_from_this());
    platform::ui::View::animateWithDuration(kStickDuration, [weak, centreX, centreY] {
        if (auto self = weak.lock())
            self->setCenter({ centreX, centreY });
    });
}

void KVFloatingBoxView::click()
{
    // Calling an empty std::function throws, so a box made without this block ignores the tap.
    if (floatingBoxClickBlock_)
        floatingBoxClickBlock_();
}

// Only tells the owner; the box neither hides nor removes itself, so the block has to do that.
void KVFloatingBoxView::closeAction()
{
    if (floatingBoxCloseBlock_)
        floatingBoxCloseBlock_();
}
