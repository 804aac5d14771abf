/*
 * Lays out a screen-sized panel with a three-tab bar at its foot and reports the chosen tab to a
 * delegate. footView() builds the bar once and fills parallel lists of buttons, icons and titles,
 * whose tags are 200, 300 and 400 plus the tab's index. A tap runs changeFootBtn(), which restyles
 * all tabs from that index and then calls the delegate.
 */
#include "KVRedPaper/View/KVHallView.h"

#include "KVRedPaper/Module/KVRedPaperResources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Screen.h"

using platform::gfx::Color;
using platform::gfx::Font;
using platform::gfx::Rect;

namespace {

// Both image tables and titles() share one tab order, so a reordering has to change all three
// together.
const char* const kHallTabOff[]
    = { "repaper_assignmentnotpartno", "repaper_assignmentmylaunchno", "repaper_assignmentmypartno" };
const char* const kHallTabOn[]
    = { "repaper_assignmentnotpartyes", "repaper_assignmentmylaunchyes", "repaper_assignmentmypartyes" };

} // namespace

const std::vector<std::string>& KVHallView::titles()
{
    static const std::vector<std::string> names { "未参与的", "我发起的", "我参与的" };
    return names;
}

std::shared_ptr<KVHallView> KVHallView::initWithFrame(const Rect&, std::weak_ptr<CommonViewOwner> owner)
{
    // The frame passed in does not count: the panel places itself under the navigation bar.
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    std::shared_ptr<KVHallView> view(new KVHallView(Rect(5.5, 79, screen.width - 10, screen.height - 84)));
    view->setOwner(std::move(owner));
    view->setBackgroundColor(redPaperColor("f4f4f4"));
    // Has to wait until a shared_ptr owns the view, because footView() calls shared_from_this(),
    // which cannot work inside the constructor.
    view->addSubview(view->footView());
    return view;
}

const std::shared_ptr<platform::ui::View>& KVHallView::footView()
{
    if (footView_)
        return footView_;
    const auto screen = platform::ui::Screen::mainScreen().bounds().size;
    const double W = screen.width;
    // Coordinates are the panel's own. On a 568-point-high screen the bar starts at 439; with the
    // panel's top at 79 that is 518, so its 50 points end exactly at the screen's bottom edge.
    footView_ = platform::ui::View::create(Rect(-6, screen.height - 129, W, 50));
    footView_->setBackgroundColor(Color::whiteColor());
    // The view holds its buttons, so a strong pointer in their actions would form a cycle and keep
    // the view alive for good.
    std::weak_ptr<KVHallView> weak = std::static_pointer_cast<KVHallView>(shared_from_this());
    for (int i = 0; i < 3; ++i) {
        // W is a double, so the division keeps its fraction: a width of 320 puts the tabs at 0,
        // 106.67 and 213.33.
        auto button = platform::ui::Button::create(Rect(i * W / 3, 0, W / 3, 50));
        button->setTag(200 + i);
        button->setExclusiveTouch(true);
        button->addAction(
            [weak](platform::ui::Control& sender) {
                if (auto view = weak.lock())
                    view->changeFootBtn(static_cast<platform::ui::Button&>(sender));
            },
            platform::ui::ControlEventTouchUpInside);
        auto icon = platform::ui::ImageView::create(Rect(i * W / 3, 0, W / 3, 30));
        icon->setContentMode(platform::ui::ContentMode::Center);
        icon->setImage(redPaperImage(i == 0 ? kHallTabOn[i] : kHallTabOff[i]));
        icon->setTag(300 + i);
        auto title = platform::ui::Label::create(Rect(i * W / 3, 30, W / 3, 20));
        title->setTextAlignment(platform::gfx::TextAlignment::Center);
        title->setTextColor(redPaperColor(i == 0 ? "f15641" : "666666"));
        title->setFont(Font::systemFontOfSize(12));
        title->setTag(400 + i);
        title->setText(titles()[static_cast<std::size_t>(i)]);
        // The icon and title over the button take no touches: a tap anywhere on the tab reaches it.
        footView_->addSubview(button);
        footView_->addSubview(icon);
        footView_->addSubview(title);
        // The first tab starts out selected, matching its icon and colour above; the delegate is
        // not told of this initial choice.
        button->setSelected(i == 0);
        arrayBtn_.push_back(button);
        arrayImage_.push_back(icon);
        arrayLab_.push_back(title);
    }
    return footView_;
}

void KVHallView::changeFootBtn(platform::ui::Button& sender)
{
    const long index = sender.tag() - 200;
    // The index goes straight into the image tables below, so a foreign tag such as 205 is dropped
    // before any tab changes.
    if (index < 0 || index > 2)
        return;
    for (const auto& button : arrayBtn_)
        button->setSelected(button.get() == &sender);
    for (const auto& icon : arrayImage_) {
        const long own = icon->tag() - 300;
        icon->setImage(redPaperImage(own == index ? kHallTabOn[own] : kHallTabOff[own]));
    }
    for (const auto& title : arrayLab_)
        title->setTextColor(redPaperColor(title->tag() - 400 == index ? "f15641" : "666666"));
    // Told last, when the bar already shows the new choice, and also when the selected tab is
    // tapped again. If the delegate is gone, the bar still switches.
    if (auto delegate = delegate_.lock())
        delegate->footSelectAtIndex(index);
}
