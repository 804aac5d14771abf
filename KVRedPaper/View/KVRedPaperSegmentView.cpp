/*
 * Builds equal-width segments and keeps parallel per-segment vectors for button, arrow view, arrow
 * name and direction, all indexed alike. A tap goes through segmentedControlChange(), which
 * redraws every segment, flips the direction on a re-tap, moves the underline, tells the delegate
 * and only then records the new selection. Directions belong to their segments and survive while
 * another is selected.
 */
#include "KVRedPaper/View/KVRedPaperSegmentView.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"

using platform::gfx::Color;
using platform::gfx::Rect;

namespace {

// The pictures combine direction (down or up) with selection: "On" for the selected segment, "Off"
// for the others.
constexpr const char* kSegmentDownOn = "repaper_assignmentddownyes.png";
constexpr const char* kSegmentDownOff = "repaper_assignmentdownno.png";
constexpr const char* kSegmentUpOn = "repaper_assignmentdupyes.png";
constexpr const char* kSegmentUpOff = "repaper_assignmentdupno.png";

} // namespace

std::shared_ptr<KVRedPaperSegmentView> KVRedPaperSegmentView::initWithOriginY(double originY,
    const std::vector<std::string>& titles, std::weak_ptr<KVRedPaperSegmentViewDelegate> delegate)
{
    const double width = platform::ui::Screen::mainScreen().bounds().size.width;
    std::shared_ptr<KVRedPaperSegmentView> view(new KVRedPaperSegmentView(Rect(0, originY, width, 35)));
    view->delegate_ = std::move(delegate);
    view->build(titles);
    return view;
}

// Sets name and picture together so arrowImageNames() matches what is shown. Both vectors must
// already have an element k.
void KVRedPaperSegmentView::showArrow(std::size_t k, const std::string& name)
{
    arrowNames_[k] = name;
    arrayImage_[k]->setImage(redPaperImage(name));
}

void KVRedPaperSegmentView::build(const std::vector<std::string>& titles)
{
    setBackgroundColor(Color::whiteColor());
    setUserInteractionEnabled(true);
    const std::size_t n = titles.size();
    // Avoids dividing by zero without titles; the underline then spans the whole bar.
    const double w = n ? frame().size.width / static_cast<double>(n) : frame().size.width;
    scrollView_ = platform::ui::ScrollView::create(bounds());
    scrollView_->setBackgroundColor(backgroundColor());
    scrollView_->setContentSize({ w * static_cast<double>(n), 35 });
    scrollView_->setShowsHorizontalScrollIndicator(false);
    std::weak_ptr<KVRedPaperSegmentView> weak
        = std::static_pointer_cast<KVRedPaperSegmentView>(shared_from_this());
    // Sized before the loop because showArrow() writes by index; arrayImage_ likewise gets its
    // element before each call.
    arrowNames_.assign(n, "");
    for (std::size_t i = 0; i < n; ++i) {
        auto button = platform::ui::Button::create(Rect(w * static_cast<double>(i), 0, w, 35));
        button->setTitleColor(redPaperColor("666666"));
        button->setTitleColor(redPaperColor("F15641"), platform::ui::ControlStateSelected);
        button->titleLabel()->setFont(platform::gfx::Font::systemFontOfSize(14));
        button->setTitle(titles[i]);
        button->addAction(
            [weak, i](platform::ui::Control&) {
                if (auto view = weak.lock())
                    view->segmentedControlChange(static_cast<long>(i));
            },
            platform::ui::ControlEventTouchUpInside);
        // Starts 10 points right of the segment's centre. With three segments on a width of 375, w
        // is 125 and the arrows start at 72.5, 197.5 and 322.5.
        auto arrow
            = platform::ui::ImageView::create(Rect(w * 0.5 + w * static_cast<double>(i) + 10, 0, 35, 35));
        arrow->setContentMode(platform::ui::ContentMode::Center);
        scrollView_->addSubview(button);
        // With other title counts the arrow view stays out of the hierarchy but is still stored,
        // so the index-based code needs no special case.
        if (n == 3)
            scrollView_->addSubview(arrow);
        array4Btn_.push_back(button);
        arrayImage_.push_back(arrow);
        arrayImageBool_.push_back("YES");
        showArrow(i, kSegmentDownOff);
    }
    // Matches the initial segindex_ of 0. The delegate isn't told, so its owner has to load the
    // first segment's content itself.
    if (n > 0) {
        array4Btn_[0]->setSelected(true);
        showArrow(0, kSegmentDownOn);
    }
    bottomLineView_ = platform::ui::View::create(Rect(0, 34, w, 1));
    bottomLineView_->setBackgroundColor(redPaperColor("F15641"));
    scrollView_->addSubview(bottomLineView_);
    addSubview(scrollView_);
}

void KVRedPaperSegmentView::segmentedControlChange(long t)
{
    // A negative index turns into a huge unsigned value, so the one comparison below rejects both
    // ends of the range.
    const auto tapped = static_cast<std::size_t>(t);
    if (tapped >= array4Btn_.size())
        return;
    // Redraws with the stored directions, before any flip. If segment 0 was flipped to "NO" and
    // segment 1 is tapped, 0 shows the unselected up arrow and keeps "NO"; returning to 0 shows up
    // again, and only a further tap flips it.
    for (std::size_t k = 0; k < array4Btn_.size(); ++k) {
        array4Btn_[k]->setSelected(k == tapped);
        const bool down = arrayImageBool_[k] == "YES";
        if (down)
            showArrow(k, k == tapped ? kSegmentDownOn : kSegmentDownOff);
        else
            showArrow(k, k == tapped ? kSegmentUpOn : kSegmentUpOff);
    }
    if (t == segindex_) {
        // A re-tap flips the sort direction of the selected segment.
        if (arrayImageBool_[tapped] == "YES") {
            showArrow(tapped, kSegmentUpOn);
            arrayImageBool_[tapped] = "NO";
        } else {
            showArrow(tapped, kSegmentDownOn);
            arrayImageBool_[tapped] = "YES";
        }
    }
    const double x = array4Btn_[tapped]->frame().origin.x;
    auto line = bottomLineView_;
    // The closure holds the underline view itself, so it needs no pointer to the segment view.
    platform::ui::View::animateWithDuration(0.2, [line, x] {
        auto frame = line->frame();
        frame.origin.x = x;
        line->setFrame(frame);
    });
    // The direction is already updated here but segindex_ is not, so a delegate can compare its
    // argument with segindex_ to recognise a re-tap and read the new direction from
    // arrayImageBool().
    if (auto delegate = delegate_.lock())
        delegate->segmentedControlSelectAtIndex(t);
    segindex_ = t;
}
