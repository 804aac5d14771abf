/*
 * Builds the paged emoji panel and reports the name of a tapped emoji. loadFromInterface gets the
 * view tree from a registered layout, connects the scroll view and page control, and then calls
 * awakeFromNib, which creates the buttons and hooks up the events. An emoji's number gives its
 * picture's file name, its button's tag and the name sent to the delegate. Swiping and the page
 * control drive each other, through scrollViewDidEndDecelerating and pageTurned.
 */
#include "Src/OnlineCustomerService/View/KVOnlineEmojiView.h"

#include "Platform/Foundation/Logger.h"
#include "Platform/Graphics/Color.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InterfaceRegistry.h"
#include "Platform/UI/PageControl.h"
#include "Platform/UI/Screen.h"
#include "Src/OnlineCustomerService/Model/KVOnlineEmojiDTO.h"

#include <cmath>
#include <cstdio>

using platform::gfx::Rect;

namespace {

// Six of these take 260 points, so the gaps between them are positive only on screens wider than
// that.
constexpr double kItemSide = 130.0 / 3;
constexpr double kPanelHeight = 169;
// The three rows take 140 points; the indicator sits under them.
constexpr double kPagedTop = 6;
// Three rows of 43.33 plus two gaps of 5 make 140. That leaves 169 - 6 - 140 = 23 points for the
// page control.
constexpr double kPagedHeight = 140;

double emScreenWidth()
{
    return platform::ui::Screen::mainScreen().bounds().size.width;
}

} // namespace

// Maps a place to an emoji number, or to 0 where there is none. Number 7 is skipped: on page 0,
// slot 5 gives 6 and slot 6 gives 8.
int KVOnlineEmojiView::emojiNumber(int page, int slot)
{
    if (page < 0 || page >= kPages || slot < 0 || slot >= kPerPage)
        return 0;
    const int k = kPerPage * page + slot;
    if (k >= kEmojiCount)
        return 0;
    return k <= 5 ? k + 1 : k + 2;
}

std::string KVOnlineEmojiView::emojiName(int number)
{
    char name[16];
    // Pads to three digits, so 8 becomes "008". Sixteen bytes hold any 32-bit int with its sign
    // and terminator.
    std::snprintf(name, sizeof name, "%03d", number);
    return name;
}

Rect KVOnlineEmojiView::itemFrame(int page, int slot, double screenWidth)
{
    // Spreads the width left by six items over seven gaps, the outer two included. On a screen 330
    // wide each gap is 10, so slot 7 of page 1 is in column 1, row 1, at x = 10 + 53.33 + 330 =
    // 393.33 and y = 48.33.
    const double insetH = (screenWidth - 6 * kItemSide) / 7;
    const double insetV = 5;
    return Rect(insetH + (slot % 6) * (insetH + kItemSide) + page * screenWidth,
        (slot / 6) * (insetV + kItemSide), kItemSide, kItemSide);
}

std::shared_ptr<KVOnlineEmojiView> KVOnlineEmojiView::loadFromInterface()
{
    auto& registry = platform::ui::InterfaceRegistry::shared();
    // Registered only if the name is still free, so later loads reuse the layout, and one
    // registered elsewhere under this name is used instead.
    if (!registry.hasLayout(kInterfaceName)) {
        registry.registerLayout(kInterfaceName, [] {
            const double width = emScreenWidth();
            auto panel
                = std::shared_ptr<KVOnlineEmojiView>(new KVOnlineEmojiView(Rect(0, 0, width, kPanelHeight)));
            auto paged = platform::ui::ScrollView::create(Rect(0, kPagedTop, width, kPagedHeight));
            paged->setPagingEnabled(true);
            paged->setShowsHorizontalScrollIndicator(false);
            paged->setAccessibilityIdentifier("chat.emojiPages");
            panel->addSubview(paged);
            auto indicator = platform::ui::PageControl::create(
                Rect(0, kPagedTop + kPagedHeight, width, kPanelHeight - kPagedTop - kPagedHeight));
            indicator->setAccessibilityIdentifier("chat.emojiPageControl");
            panel->addSubview(indicator);
            platform::ui::InterfaceLayout layout;
            layout.view = panel;
            layout.outlets["myScrollView"] = paged;
            layout.outlets["myPageControl"] = indicator;
            return layout;
        });
    }
    auto layout = registry.load(kInterfaceName);
    if (!layout)
        return nullptr;
    // A layout whose root is another kind of view gives null, as a failed load does; callers must
    // check.
    auto panel = std::dynamic_pointer_cast<KVOnlineEmojiView>(layout->view);
    if (!panel)
        return nullptr;
    // Both must be set before awakeFromNib, which stops at once if either is missing and leaves a
    // panel without emoji buttons.
    panel->myScrollView_ = layout->outlet<platform::ui::ScrollView>("myScrollView");
    panel->myPageControl_ = layout->outlet<platform::ui::PageControl>("myPageControl");
    panel->awakeFromNib();
    return panel;
}

KVOnlineEmojiView::KVOnlineEmojiView(const Rect& frame)
    : View(frame)
{
}

void KVOnlineEmojiView::awakeFromNib()
{
    auto paged = myScrollView();
    auto indicator = myPageControl();
    if (!paged || !indicator)
        return;
    auto self = std::static_pointer_cast<KVOnlineEmojiView>(shared_from_this());
    std::weak_ptr<KVOnlineEmojiView> weak = self;
    indicator->setPageIndicatorTintColor(
        platform::gfx::Color::colorWithRed(202 / 255.0, 202 / 255.0, 202 / 255.0));
    indicator->setCurrentPageIndicatorTintColor(platform::gfx::Color::grayColor());
    indicator->addAction(
        [weak](platform::ui::Control&) {
            if (auto panel = weak.lock())
                panel->pageTurned();
        },
        platform::ui::ControlEventValueChanged);
    emojiDTO_ = std::make_shared<KVOnlineEmojiDTO>();
    const double width = emScreenWidth();
    itemSize_ = platform::gfx::Size(kItemSide, kItemSide);
    insetV_ = 5;
    // Same formula and 5-point row gap as in itemFrame, which places the buttons; change them
    // together.
    insetH_ = (width - 6 * kItemSide) / 7;
    for (int page = 0; page < kPages; ++page) {
        for (int slot = 0; slot < kPerPage; ++slot) {
            const int number = emojiNumber(page, slot);
            // Numbers run out only at the end of the sequence, so the rest of the page is empty
            // too.
            if (number == 0)
                break;
            const std::string name = emojiName(number);
            auto button = platform::ui::Button::create(itemFrame(page, slot, width));
            // Without its picture the button still gets its place, tag and action, and can be
            // tapped.
            if (auto picture = platform::gfx::Image::imageNamed(name + ".gif"))
                button->setImage(picture);
            button->setBackgroundColor(platform::gfx::Color::clearColor());
            // buttonAction takes kTagBase off again to recover the number, so the two must use the
            // same base.
            button->setTag(number + kTagBase);
            button->setAccessibilityIdentifier("chat.emoji." + name);
            button->addAction(
                [weak](platform::ui::Control& sender) {
                    if (auto panel = weak.lock())
                        panel->buttonAction(static_cast<platform::ui::Button&>(sender));
                },
                platform::ui::ControlEventTouchUpInside);
            paged->addSubview(button);
        }
    }
    // One screen width per page, the same step that itemFrame and pageTurned use; a different
    // width would put buttons and page stops out of line.
    paged->setContentSize(platform::gfx::Size(kPages * width, paged->frame().size.height));
    paged->setDelegate(std::static_pointer_cast<platform::ui::ScrollViewDelegate>(self));
    indicator->setNumberOfPages(kPages);
    currentPage_ = indicator->currentPage();
}

void KVOnlineEmojiView::buttonAction(platform::ui::Button& button)
{
    const std::string name = emojiName(static_cast<int>(button.tag() - kTagBase));
    if (auto listener = delegate_.lock())
        listener->selectEmojiName(name);
}

void KVOnlineEmojiView::scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView)
{
    const double width = scrollView.frame().size.width;
    // Guards the division below against a scroll view that has no width.
    if (width <= 0)
        return;
    if (auto indicator = myPageControl())
        indicator->setCurrentPage(static_cast<long>(std::floor(scrollView.contentOffset().x / width)));
}

void KVOnlineEmojiView::pageTurned()
{
    auto indicator = myPageControl();
    auto paged = myScrollView();
    if (!indicator || !paged)
        return;
    const long page = indicator->currentPage();
    PLATFORM_LOG_TEXT(platform::LogFlag::Verbose, page <= currentPage_ ? "move to left" : "move to right");
    // Moves the pages to match the control, with animation: page 2 on a 320-point screen scrolls
    // to x = 640.
    paged->setContentOffset(platform::gfx::Point(page * emScreenWidth(), 0), true);
}
