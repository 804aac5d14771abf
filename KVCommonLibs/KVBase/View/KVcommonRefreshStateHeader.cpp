/*
 * Shows a state title and a last-update time inside a refresh header. prepare() fills the titles,
 * and each real state change runs the base first, then updates the title and reads the stored date
 * again. Both labels are made on first use, so the hooks and outside callers may ask for them in
 * any order.
 */
#include "KVCommonLibs/KVBase/View/KVcommonRefreshStateHeader.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Date.h"
#include "Platform/Foundation/DateFormatter.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Label.h"

namespace {
std::shared_ptr<platform::ui::Label> makeLabel()
{
    auto label = platform::ui::Label::create();
    label->setFont(platform::gfx::Font::boldSystemFontOfSize(14));
    label->setTextColor(platform::gfx::Color(90 / 255.0, 90 / 255.0, 90 / 255.0, 1));
    label->setTextAlignment(platform::gfx::TextAlignment::Center);
    label->setBackgroundColor(platform::gfx::Color::clearColor());
    return label;
}
} // namespace

// Creates the label and adds it as a subview on the first call; later calls return the same one.
// Code here goes through this getter because the member itself may still be null.
const std::shared_ptr<platform::ui::Label>& KVcommonRefreshStateHeader::stateLabel()
{
    if (!stateLabel_) {
        stateLabel_ = makeLabel();
        addSubview(stateLabel_);
    }
    return stateLabel_;
}

const std::shared_ptr<platform::ui::Label>& KVcommonRefreshStateHeader::lastUpdatedTimeLabel()
{
    if (!lastUpdatedTimeLabel_) {
        lastUpdatedTimeLabel_ = makeLabel();
        addSubview(lastUpdatedTimeLabel_);
    }
    return lastUpdatedTimeLabel_;
}

void KVcommonRefreshStateHeader::prepare()
{
    KVRefreshHeader::prepare();
    auto& bundle = platform::Bundle::main();
    // WillRefresh and NoMoreData get no title here, so the label is empty in those states until
    // setTitle supplies one.
    setTitle(bundle.localizedString("Pull down to refresh..."), Idle);
    setTitle(bundle.localizedString("Release to refresh..."), Pulling);
    setTitle(bundle.localizedString("loading..."), Refreshing);
}

// A missing title is ignored and keeps the earlier one; an empty string blanks it. The label is
// then set from the current state, so giving Pulling a new title while the header is Idle leaves
// the Idle text showing.
void KVcommonRefreshStateHeader::setTitle(const std::optional<std::string>& title, State state)
{
    if (!title)
        return;
    stateTitles_[state] = *title;
    stateLabel()->setText(titleForState(this->state()).value_or(""));
}

std::optional<std::string> KVcommonRefreshStateHeader::titleForState(State state) const
{
    auto found = stateTitles_.find(state);
    if (found == stateTitles_.end())
        return std::nullopt;
    return found->second;
}

void KVcommonRefreshStateHeader::setState(State state)
{
    // Setting the same state again does nothing, so it does not read the date again either.
    if (state == this->state())
        return;
    KVRefreshHeader::setState(state);
    stateLabel()->setText(titleForState(state).value_or(""));
    // Passing the key back to its own setter looks redundant, but that setter is what reads the
    // date and refreshes the time text. The key travels by value, so it is not assigned from
    // itself.
    setLastUpdatedTimeKey(lastUpdatedTimeKey());
}

void KVcommonRefreshStateHeader::setLastUpdatedTimeKey(std::string key)
{
    KVRefreshHeader::setLastUpdatedTimeKey(key);
    // With the time label hidden the new key is still kept, but user defaults are not read.
    if (lastUpdatedTimeLabel()->isHidden())
        return;
    platform::Value stored = platform::UserDefaults::standard().objectForKey(key);
    std::optional<platform::Date> date;
    // A stored value of another type counts as no date.
    if (stored.isDate())
        date = stored.date();
    // A custom text function takes over both cases, so it must handle an empty date itself.
    if (lastUpdatedTimeText_) {
        lastUpdatedTimeLabel()->setText(lastUpdatedTimeText_(date));
    } else if (date) {
        lastUpdatedTimeLabel()->setText(
            "上次更新时间：" + platform::DateFormatter::string(*date, "yyyy-MM-dd HH:mm"));
    } else {
        lastUpdatedTimeLabel()->setText("上次更新时间：无记录");
    }
}

void KVcommonRefreshStateHeader::placeSubviews()
{
    KVRefreshHeader::placeSubviews();
    // A hidden state label skips the layout of both labels, leaving their frames to whoever hid
    // it.
    if (stateLabel()->isHidden())
        return;
    double w = bounds().size.width;
    double h = bounds().size.height;
    if (lastUpdatedTimeLabel()->isHidden()) {
        stateLabel()->setFrame(bounds());
    } else {
        // At the default height of 54 each label gets 27 points.
        stateLabel()->setFrame({ 0, 0, w, h / 2 });
        lastUpdatedTimeLabel()->setFrame({ 0, h / 2, w, h - h / 2 });
    }
}
