/*
 * Keeps a title, a frame list and a duration per state and shows them through a lazily made image
 * view and label. prepare() fills the tables, setState() switches the text and the animation,
 * setPullingPercent() picks a still frame while idle, and placeSubviews() centres picture and text
 * as one group. The picture width stored by setImages() feeds that layout.
 */
#include "KVRedPaper/View/KVDIYRefreshGifHeader.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Graphics/TextLayout.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

#include <algorithm>
#include <cmath>

using platform::gfx::Rect;

const std::shared_ptr<platform::ui::ImageView>& KVDIYRefreshGifHeader::gifView()
{
    if (!gifView_) {
        gifView_ = platform::ui::ImageView::create();
        gifView_->setBackgroundColor(platform::gfx::Color::clearColor());
        addSubview(gifView_);
    }
    return gifView_;
}

const std::shared_ptr<platform::ui::Label>& KVDIYRefreshGifHeader::stateLabel()
{
    if (!stateLabel_) {
        stateLabel_ = platform::ui::Label::create();
        stateLabel_->setBackgroundColor(platform::gfx::Color::clearColor());
        stateLabel_->setAutoresizingMask(platform::ui::AutoresizingFlexibleWidth);
        addSubview(stateLabel_);
    }
    return stateLabel_;
}

std::string KVDIYRefreshGifHeader::titleForState(State state) const
{
    auto found = stateTitles_.find(state);
    return found == stateTitles_.end() ? std::string() : found->second;
}

void KVDIYRefreshGifHeader::setTitle(const std::optional<std::string>& title, State state)
{
    if (!title)
        return;
    stateTitles_[state] = *title;
    // Shows the current state's title, not the one just stored, so setting a title for another
    // state leaves the visible text right.
    stateLabel()->setText(titleForState(this->state()));
}

void KVDIYRefreshGifHeader::setImages(const std::optional<Images>& images, double duration, State state)
{
    if (!images || images->empty())
        return;
    stateImages_[state] = *images;
    stateDurations_[state] = duration;
    const auto size = images->front() ? images->front()->size() : platform::gfx::Size { 0, 0 };
    // Height and picture width are shared by all states, so the last call wins. A first image of
    // 40 x 36 gives a height of 60 and a width of 40; a null one gives 24 and 0.
    setHeight(size.height + 24);
    gifViewWidth_ = size.width;
}

void KVDIYRefreshGifHeader::setImages(const std::optional<Images>& images, State state)
{
    // A tenth of a second per frame, so two frames loop in 0.2 seconds. For absent images the 0 is
    // never used, as the other overload returns first.
    setImages(images, images ? 0.1 * static_cast<double>(images->size()) : 0, state);
}

platform::gfx::Size KVDIYRefreshGifHeader::textSizeForText(const std::string& text)
{
    const double width = platform::ui::Screen::mainScreen().bounds().size.width;
    // The font must match the one placeSubviews() gives the label, or the centring is computed
    // from a wrong width.
    auto size = platform::gfx::TextLayout::sizeOfLine(text, platform::gfx::Font::systemFontOfSize(13));
    size.width = std::min(size.width, width);
    return size;
}

void KVDIYRefreshGifHeader::prepare()
{
    KVRefreshHeader::prepare();
    setTitle("下拉刷新数据", Idle);
    setTitle("松开立即刷新", Pulling);
    setTitle("正在刷新数据...", Refreshing);
    const Images frames { redPaperImage("myredpaper_pullrefresh_1"),
        redPaperImage("myredpaper_pullrefresh_2") };
    for (State state : { Idle, Pulling, Refreshing })
        setImages(frames, state);
    stateLabel()->setText(titleForState(Idle));
}

void KVDIYRefreshGifHeader::setPullingPercent(double percent)
{
    KVRefreshHeader::setPullingPercent(percent);
    auto found = stateImages_.find(Idle);
    if (state() != Idle || found == stateImages_.end() || found->second.empty())
        return;
    const auto& images = found->second;
    gifView()->stopAnimating();
    // A negative pull counts as none; past the full height the last frame stays.
    const double fraction = std::max(0.0, percent);
    // The check above guarantees at least one frame, so the index cannot drop below 0. With two
    // frames, 0.4 gives floor(0.8) = 0, 0.5 gives 1, and 1.0 gives 2, which is held at 1.
    const long count = static_cast<long>(images.size());
    const long index
        = std::min(count - 1, static_cast<long>(std::floor(static_cast<double>(count) * fraction)));
    shownIdleIndex_ = index;
    gifView()->setImage(images[static_cast<std::size_t>(index)]);
}

void KVDIYRefreshGifHeader::setState(State newState)
{
    // Must be compared before the base class takes the new state; it also keeps a repeated state
    // from restarting the animation.
    if (newState == state())
        return;
    KVRefreshHeader::setState(newState);
    stateLabel()->setText(titleForState(newState));
    if (newState == Pulling || newState == Refreshing) {
        auto found = stateImages_.find(newState);
        if (found == stateImages_.end() || found->second.empty())
            return;
        gifView()->stopAnimating();
        if (found->second.size() == 1) {
            gifView()->setImage(found->second.front());
        } else {
            gifView()->setAnimationImages(found->second);
            // setImages() writes frames and duration together, so a state with frames has its
            // duration here.
            gifView()->setAnimationDuration(stateDurations_[newState]);
            gifView()->startAnimating();
        }
    } else if (newState == Idle) {
        // Only the loop ends here; the idle still frame is chosen by setPullingPercent().
        gifView()->stopAnimating();
    }
}

void KVDIYRefreshGifHeader::placeSubviews()
{
    KVRefreshHeader::placeSubviews();
    const double width = frame().size.width;
    const double height = frame().size.height;
    // Measures one fixed title, so the group keeps its place when the state's text changes. With a
    // width of 320, text of 78 and a picture of 40, the picture starts at (320 - 128) / 2 = 96 and
    // the label at 146, running to the right edge.
    const double textWidth = textSizeForText("下拉刷新数据").width;
    gifView()->setFrame(Rect((width - (textWidth + gifViewWidth_ + 10)) * 0.5, 0, gifViewWidth_, height));
    gifView()->setContentMode(platform::ui::ContentMode::Right);
    const double right = gifView()->frame().maxX();
    stateLabel()->setFrame(Rect(right + 10, 0, width - right - 10, height));
    stateLabel()->setTextAlignment(platform::gfx::TextAlignment::Left);
    stateLabel()->setFont(platform::gfx::Font::systemFontOfSize(13));
    stateLabel()->setTextColor(redPaperColor("999999"));
}
