/*
 * Walks the wallet app through a UI driver, pictures the pages it reaches and judges them, then
 * writes an HTML index and answers whether the tour passed. The run goes through the tabs, the
 * registered page classes, the routes, the payment roads and the app roads in that order, and each
 * stage appends its entries to one shared list of pages. The order matters: the class and route
 * stages skip class names already in that list, and the return to the tab bar right after the tabs
 * notes what belongs there before anything is pushed. A page in front is recorded by one common
 * step (settle, picture, checks, alerts), and the way back then reports and clears what the page
 * left on the screen. Faults are kept as entries in the list, so one bad page does not end the
 * tour.
 */
#include "Apps/WalletHost/WalletHostTour.h"

#include "Apps/WalletHost/WalletHostEnginePages.h"
#include "Apps/WalletHost/WalletHostLayoutCheck.h"

#include "KVCommonLibs/KVShared/BBAlert/BBAlertView.h"
#include "KVCommonLibs/KVShared/Tip/ToolTipView.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/UI/UIDriver.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Responder.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/Window.h"
#include "Src/Application/Routes/ZtRoutes.h"
#include "Src/Global/PageClass/KVNamedPage.h"
#include "Src/Global/PageClass/KVPageClassRegistry.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <typeinfo>

namespace {

// The pictures asked for by name since the last page was pictured and not found in the bundle.
std::vector<std::string> walletHostTourMissingPictures()
{
    return platform::gfx::Image::takeNamesNotFound();
}

// One wording for both the page's own findings and the report callback, so the two can be matched.
std::string tourMissingPictureFinding(const std::string& name)
{
    return "picture \"" + name + "\" is asked for and not in the app's resources";
}

using platform::ui::ViewController;

// The class's own name, without namespaces.
std::string tourDemangled(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its answer with malloc, so it is copied into a string before the
    // free. When demangling fails the raw type name stands in, and freeing the null pointer then
    // does nothing.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    // Cuts at the last "::", so "platform::ui::Button" gives "Button"; a name without one is kept
    // whole.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Names a view for messages: the class of the actual object, not the declared View, followed by
// its displayed text in quotes when it has one, as in Button "OK".
std::string tourViewName(const platform::ui::View& view)
{
    const std::string name = tourDemangled(typeid(view));
    const std::string text = view.displayedText();
    return text.empty() ? name : name + " \"" + text + "\"";
}

std::string tourClassName(const ViewController& page)
{
    return walletHostPageClassName(page);
}

std::string tourTitle(ViewController& page)
{
    return walletHostPageTitle(page);
}

// Escapes text for element content and for attributes in double quotes, the two places the index
// puts it. Single quotes stay as they are, so an attribute written in single quotes would need
// more. One pass over the characters means an ampersand it has just written is not escaped again,
// and the bytes of UTF-8 text pass through unchanged.
std::string tourHTML(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A file name from a class name: letters, digits and '-' only.
std::string tourFileStem(std::size_t index, const std::string& name)
{
    std::ostringstream out;
    // The width holds for the next output alone, which is the index: 7 with "Foo_Bar" gives
    // "007-Foo-Bar". An index over 999 is written in full, not cut.
    out.width(3);
    out.fill('0');
    out << index << "-";
    // The cast matters for bytes of non-ASCII names: isalnum is undefined for the negative values
    // a signed char would give.
    for (char c : name)
        out << (std::isalnum(static_cast<unsigned char>(c)) ? c : '-');
    return out.str();
}

// Finds the tab bar controller as the root of a visible window. Callers ask again at the start of
// their work and handle null, which means that no visible window has one.
std::shared_ptr<platform::ui::TabBarController> tourTabBar(const platform::testing::UIDriver& driver)
{
    for (auto& window : driver.visibleWindows()) {
        if (auto tabs
            = std::dynamic_pointer_cast<platform::ui::TabBarController>(window->rootViewController()))
            return tabs;
    }
    return nullptr;
}

} // namespace

WalletHostTour::WalletHostTour(platform::testing::UIDriver& driver, std::function<bool(std::string*)> signIn)
    : driver_(driver)
    , signIn_(std::move(signIn))
{
}

// Counts entries that have a picture and are not mere name pages. A page that failed its checks
// still counts as shown as long as its picture was written.
std::size_t WalletHostTour::shownCount() const
{
    std::size_t n = 0;
    for (auto& page : pages_)
        n += page.picture.empty() || page.notBuilt ? 0 : 1;
    return n;
}

// The rest of the list: name pages, and entries without a picture, whether they failed or were
// passed over with a note.
std::size_t WalletHostTour::skippedCount() const
{
    return pages_.size() - shownCount();
}

// Answers one alert a round, because a tap may bring up the next. True means a round found nothing
// in front, so seven alerts in a row still end in true in the eighth round, while eight end in
// false. `left` is written on failure alone and must not be null.
bool WalletHostTour::dismissAlerts(std::string* left)
{
    for (int round = 0; round < 8; ++round) {
        auto alerts = platform::ui::AlertView::visibleAlerts();
        if (!alerts.empty()) {
            auto& alert = alerts.back();
            // The cancel button is preferred; a negative index means there is none, and the first
            // button is taken. The count is checked before the button is asked for, so an alert
            // without buttons ends here as one that cannot be dismissed.
            const long index = alert->cancelButtonIndex() >= 0 ? alert->cancelButtonIndex() : 0;
            if (alert->numberOfButtons() == 0 || !driver_.tap(alert->buttonAtIndex(index))) {
                *left = "the alert \"" + alert->title() + "\" cannot be dismissed";
                return false;
            }
            driver_.advance(1);
            continue;
        }
        // The app's own alert views are looked at once no system alert is left. One that is on the
        // stack but not visible to the driver does not count as being in the way.
        auto top = BBAlertView::getStackTopAlertView();
        if (top && top->isVisible() && driver_.isVisible(*top)) {
            // Its first button, as a person would tap to get on.
            std::shared_ptr<platform::ui::Button> button;
            for (auto& view : driver_.visibleViews()) {
                if (auto b = std::dynamic_pointer_cast<platform::ui::Button>(view);
                    b && b->isDescendantOfView(top.get())) {
                    button = b;
                    break;
                }
            }
            if (!button || !driver_.tap(button)) {
                *left = "an alert without a button that takes a tap stays in front";
                return false;
            }
            driver_.advance(1);
            continue;
        }
        return true;
    }
    *left = "alerts keep coming back";
    return false;
}

// Pictures and judges what is in front now, so the caller must have brought the page up already.
// One entry is added to the list whatever happens, and the answer is false when that entry failed.
bool WalletHostTour::record(Page page, const std::string& folder)
{
    driver_.advance(kSettleSeconds);
    // A page of the web engine loads on real time: its picture waits for the page (a while at most),
    // as a person would, rather than showing its loading overlay; then its own finish settles.
    if (walletHostEnginePageIsLoading()) {
        constexpr double kEngineLoadSeconds = 20.0;
        platform::RunLoop::main().runUntilOnRealTime(
            [] { return !walletHostEnginePageIsLoading(); }, kEngineLoadSeconds);
        driver_.advance(kSettleSeconds);
    }
    auto front = driver_.topPage();
    if (front) {
        // A registered class keeps the name it was made by; a tab's page answers its own.
        if (page.className.empty())
            page.className = tourClassName(*front);
        page.title = tourTitle(*front);
    }
    auto image = driver_.snapshotScreen();
    // The number is the place the entry is about to take in the list: with 11 entries present the
    // file starts with "012-". Entries without a picture use up numbers too, so gaps between the
    // files are normal, and two pages of the same class get different files.
    page.picture = tourFileStem(pages_.size() + 1, page.className) + ".png";
    if (!image || !image->writePNG(folder + "/" + page.picture)) {
        page.failed = true;
        page.note = "its picture could not be written";
        // An empty picture name is what marks an entry as having no picture, for the counts and
        // for the index alike.
        page.picture.clear();
    } else if (auto drawn = front ? platform::ui::Renderer::snapshot(*front->view()) : nullptr;
               !drawn || walletHostImageIsFlat(*drawn)) {
        // The page's own view, without the bars around it: nothing drawn on it is an empty page.
        page.failed = true;
        // Also reached when no page is in front, since there is then no view to draw. The screen's
        // picture is kept, so the entry still shows what was there.
        page.note = "it renders empty (its view is one flat colour)";
    }
    if (front && dynamic_cast<KVNamedPage*>(front.get())) {
        // It shows its name only: listed as not built yet, not judged as a finished page.
        page.notBuilt = true;
    } else if (!page.picture.empty()) {
        const std::string name = page.className + (page.title.empty() ? "" : " \"" + page.title + "\"");
        // The check looks at the screen as it stands, so it has to come before the alerts are
        // dismissed further down. The name passed in is the class, with the title in quotes when
        // there is one.
        for (const auto& finding : walletHostLayoutFindings(driver_, name)) {
            page.findings.push_back(finding.describe());
            if (report_)
                report_(finding.describe());
        }
        // With the check-only setting the findings stay on the page and are reported, but they do
        // not fail it. Otherwise their number joins the note after "; ", so an earlier reason such
        // as an empty page is not lost.
        if (!page.findings.empty() && !checkOnly_) {
            page.failed = true;
            page.note += (page.note.empty() ? "" : "; ") + std::to_string(page.findings.size())
                + " layout finding" + (page.findings.size() == 1 ? "" : "s");
        }
    }
    // A picture the page asked for by name that the bundle lacks shows as nothing where it belongs.
    if (const auto missing = walletHostTourMissingPictures(); !missing.empty()) {
        for (const auto& name : missing)
            page.findings.push_back(tourMissingPictureFinding(name));
        if (report_) {
            for (const auto& name : missing)
                report_(tourMissingPictureFinding(name));
        }
        // The same rule as for layout findings: missing pictures are listed in either mode and
        // fail the page unless the tour is check-only. Name pages are held to this too, although
        // they skip the layout check.
        if (!checkOnly_) {
            page.failed = true;
            page.note += (page.note.empty() ? "" : "; ") + std::to_string(missing.size()) + " picture"
                + (missing.size() == 1 ? "" : "s") + " not in the app";
        }
    }
    std::string left;
    // Alerts are answered last, so the picture and the checks see the page with its alert in
    // front, and the next page starts without it.
    if (!dismissAlerts(&left)) {
        page.failed = true;
        page.note += (page.note.empty() ? "" : "; ") + left;
        // The failure is recorded; the rest of the tour goes on without the stuck alert.
        platform::ui::AlertView::removeAll();
        BBAlertView::dismissAllAlerts();
        driver_.runUntilIdle();
    }
    // Read before the page is moved into the list, after which it should not be relied on.
    const bool passed = !page.failed;
    pages_.push_back(std::move(page));
    return passed;
}

// Clears what covers the tab bar, then taps through the tabs. Without a tab bar, or with a cover
// that cannot be left, the failure goes into the list and no tab is visited.
void WalletHostTour::visitTabs(const std::string& folder)
{
    auto tabs = tourTabBar(driver_);
    if (!tabs) {
        Page none;
        none.className = "tab bar";
        none.path = "launch";
        none.note = "no tab bar is on the screen";
        none.failed = true;
        pages_.push_back(none);
        return;
    }
    // What the launch put over the tab bar (a guide, an advert) comes first; its button leads on, as a
    // person would tap it.
    for (int round = 0; round < 3; ++round) {
        const auto bar = tabs->tabBar();
        const auto centre = platform::testing::UIDriver::screenCenter(*bar);
        // A touch at the middle of the bar tells whether the bar is free: when it lands on the bar
        // or on something inside it, nothing covers it and the tabs can begin. Up to three covers,
        // one behind another, are worked through.
        auto hit = driver_.hitTest(centre);
        if (!hit || hit.get() == bar.get() || hit->isDescendantOfView(bar.get()))
            break;
        // Climbs from the view that was hit to its outermost ancestor below the window, so that
        // buttons and scrolling pages are looked for in the whole cover and not just in the part
        // under the finger.
        auto cover = hit;
        while (cover->superview() && !std::dynamic_pointer_cast<platform::ui::Window>(cover->superview()))
            cover = cover->superview();
        Page launch;
        launch.path = round == 0 ? "launch" : "launch, after its button";
        // Pictured before its button is tapped, as the tap is expected to take the cover away.
        record(launch, folder);
        std::shared_ptr<platform::ui::Button> button;
        const auto screen = platform::ui::Screen::mainScreen().bounds();
        // Judges by the middle of the view. On a screen 390 wide, a button on a guide's second
        // page with its middle at x = 585 is refused until a swipe brings it to 195.
        auto onScreen = [&screen](const platform::ui::View& view) {
            const auto frame = view.convertRectToView(view.bounds(), nullptr);
            return frame.midX() >= screen.minX() && frame.midX() <= screen.maxX()
                && frame.midY() >= screen.minY() && frame.midY() <= screen.maxY();
        };
        // A cover of pages to swipe through (the picture guide) shows its button on a later page.
        for (int swipes = 0; swipes < 6 && !button; ++swipes) {
            for (auto& view : driver_.visibleViews()) {
                if (auto b = std::dynamic_pointer_cast<platform::ui::Button>(view);
                    b && b->isDescendantOfView(cover.get()) && onScreen(*b)) {
                    button = b;
                    break;
                }
            }
            if (button)
                break;
            std::shared_ptr<platform::ui::ScrollView> pages;
            for (auto& view : driver_.visibleViews()) {
                if (auto s = std::dynamic_pointer_cast<platform::ui::ScrollView>(view);
                    s && s->isDescendantOfView(cover.get())) {
                    pages = s;
                    break;
                }
            }
            if (!pages || !driver_.swipe(pages, platform::testing::SwipeDirection::Left))
                break;
            driver_.advance(kSettleSeconds);
        }
        if (!button || !driver_.tap(button)) {
            // The last entry is still the cover recorded above, since nothing was added after it,
            // so the failure lands on that entry and replaces its note.
            pages_.back().failed = true;
            pages_.back().note = "it covers the tab bar and has no button to go on";
            return;
        }
        driver_.advance(kSettleSeconds);
    }
    for (std::size_t i = 0; i < tabs->viewControllers().size(); ++i) {
        const std::string title = tabs->viewControllers()[i]->title();
        Page page;
        page.path = "tab bar → " + title;
        // The tab's own button in the bar, by its title, as a finger finds it.
        std::shared_ptr<platform::ui::View> item;
        // The same title may also stand in the page itself, for example in its navigation bar, so
        // a match counts only inside the tab bar.
        for (auto& view : driver_.findAllByText(title)) {
            if (view->isDescendantOfView(tabs->tabBar().get())) {
                item = view;
                break;
            }
        }
        if (!item || !driver_.tap(item)) {
            // The tab never came to the front, so its class is asked of the tab bar's controller
            // instead of the page on top. The other tabs are still tried.
            page.className = tourClassName(*tabs->viewControllers()[i]);
            page.note = "its tab button cannot be tapped";
            page.failed = true;
            pages_.push_back(page);
            continue;
        }
        record(page, folder);
        // A first-use guide a tab lays over the bar has no button: a touch takes it away, as a
        // person's would.
        const auto bar = tabs->tabBar();
        if (auto hit = driver_.hitTest(platform::testing::UIDriver::screenCenter(*bar));
            hit && hit.get() != bar.get() && !hit->isDescendantOfView(bar.get())) {
            driver_.tap(hit);
            driver_.advance(kSettleSeconds);
        }
    }
}

// Makes the registered classes by name and shows those not in the list yet. The tabs must have
// been visited before, as their entries are what fills the set of seen names.
void WalletHostTour::visitRegisteredClasses(const std::string& folder)
{
    std::set<std::string> seen;
    for (auto& page : pages_)
        seen.insert(page.className);
    for (const auto& name : KVPageClassRegistry::registeredNames()) {
        Page page;
        page.className = name;
        page.path = "registered class " + name + ", pushed on the selected tab";
        if (seen.count(name)) {
            continue; // shown already through the tab bar
        }
        std::shared_ptr<ViewController> made;
        // A constructor that throws a standard exception costs its own entry and nothing more; the
        // loop goes on with the next name.
        try {
            made = KVPageClassRegistry::makePage(name);
        } catch (const std::exception& e) {
            page.failed = true;
            page.note = std::string("making it threw: ") + e.what();
            pages_.push_back(page);
            continue;
        }
        if (!made) {
            // Noted but not failed: a class that cannot be made by its name alone is listed
            // without a picture and leaves the tour's result as it was. The same holds for a page
            // that lacks its arguments, below.
            page.note = "it cannot be made without arguments";
            pages_.push_back(page);
            continue;
        }
        // A web page its callers hand an address: made by its name alone it has none and would show
        // only its loading overlay. Its roads show it with their address.
        if (lacksItsArguments_ && lacksItsArguments_(*made)) {
            page.note = "a web page made without the address its callers hand it";
            pages_.push_back(page);
            continue;
        }
        showPushed(page, made, folder);
    }
}

// Pushes a page on the selected tab, records it and goes back to the root. With no navigation
// stack nothing has been pushed, so it notes that and leaves without clearing up.
void WalletHostTour::showPushed(
    Page page, const std::shared_ptr<ViewController>& made, const std::string& folder)
{
    auto tabs = tourTabBar(driver_);
    auto nav = tabs
        ? std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController())
        : nullptr;
    if (!nav) {
        page.note = "no navigation stack to show it on";
        pages_.push_back(page);
        return;
    }
    try {
        nav->pushViewController(made, false);
        driver_.runUntilIdle();
        // Recording works on a copy, so `page` is still whole for the catch below and for the name
        // given to the way back.
        record(page, folder);
    } catch (const std::exception& e) {
        page.failed = true;
        page.note = std::string("showing it threw: ") + e.what();
        pages_.push_back(page);
    }
    // Reached after an exception too, since the page may already be on the stack by then and would
    // stand under the next one.
    backToRoot(page.className);
}

// Returns to the selected tab's root the way a person would, then reports what is still in the way
// as one entry under `leftBy` and removes it by force. The order counts: removing first would hide
// that the page left something behind.
void WalletHostTour::backToRoot(const std::string& leftBy)
{
    auto tabs = tourTabBar(driver_);
    // What the tab bar's own view holds after the launch (its bar, its frames) is its own.
    if (tabs && baseline_.empty()) {
        for (auto& view : tabs->view()->subviews())
            baseline_.insert(view.get());
    }
    std::string ignored;
    // The result can be dropped here: an alert that would not go is found again by the checks
    // further down.
    dismissAlerts(&ignored);
    if (tabs && tabs->presentedViewController())
        tabs->dismissViewControllerAnimated(false);
    if (auto current = tabs
            ? std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->selectedViewController())
            : nullptr)
        current->popToRootViewControllerAnimated(false);
    driver_.advance(0.5);
    // What the page's going brought up (a last alert) is answered too.
    dismissAlerts(&ignored);
    // A first-use hint over the window goes with its own button ("我知道了"), as a person taps it.
    if (tabs) {
        for (auto& window : driver_.visibleWindows()) {
            if (window->rootViewController() != tabs)
                continue;
            // Loops over a copy of the list, because the tap may remove the very view being looked
            // at and change the window's own list during the loop.
            for (auto& view : std::vector<std::shared_ptr<platform::ui::View>>(window->subviews())) {
                if (view == tabs->view() || view->isHidden())
                    continue;
                for (auto& inside : driver_.visibleViews()) {
                    if (std::dynamic_pointer_cast<platform::ui::Button>(inside)
                        && inside->isDescendantOfView(view.get())) {
                        driver_.tap(inside);
                        driver_.advance(1);
                        break;
                    }
                }
            }
        }
    }

    // A toast that hides by itself (a page's last "服务器繁忙") is given its time, as a person waits for it.
    if (tabs) {
        // A tip with a positive interval goes away by itself and is worth waiting for. One with an
        // interval of 0 is not waited for and is reported below as an overlay if it is still
        // visible.
        const auto transientTip = [&] {
            for (auto& view : tabs->view()->subviews()) {
                auto tip = std::dynamic_pointer_cast<ToolTipView>(view);
                if (tip && !tip->isHidden() && tip->autoHideInterval() > 0)
                    return true;
            }
            return false;
        };
        // At most 20 steps of 0.5, which is 10 seconds of the driver's clock, and fewer when the
        // tip goes earlier.
        for (int step = 0; step < 20 && transientTip(); ++step)
            driver_.advance(0.5);
    }

    // What is still there now a person could not get rid of by going back.
    std::vector<std::string> left;
    for (auto& alert : platform::ui::AlertView::visibleAlerts())
        left.push_back("the alert \"" + alert->title() + "\"");
    if (!platform::ui::ActionSheet::visibleSheets().empty())
        left.push_back("an action sheet");
    if (auto top = BBAlertView::getStackTopAlertView(); top && top->isVisible() && driver_.isVisible(*top))
        left.push_back("an alert view");
    if (platform::ui::Keyboard::shared().isVisible()) {
        auto first = std::dynamic_pointer_cast<platform::ui::View>(platform::ui::Responder::firstResponder());
        std::string where;
        // Builds the chain from the field with the keyboard up to its outermost view, marking
        // hidden ones, as in: TextField "12" in Sheet (hidden) in Window. This tells which page or
        // sheet kept the keyboard.
        for (auto up = first; up; up = up->superview())
            where += (where.empty() ? "" : " in ") + tourViewName(*up) + (up->isHidden() ? " (hidden)" : "");
        left.push_back("the keyboard" + (first ? " (for " + where + ")" : std::string()));
    }
    if (tabs && tabs->presentedViewController())
        left.push_back("the presented page " + tourClassName(*tabs->presentedViewController()));
    // Overlays and windows are gathered here and removed after the loops, so the lists being
    // walked do not change under them.
    std::vector<std::shared_ptr<platform::ui::ApplicationWindow>> extraWindows;
    std::vector<std::shared_ptr<platform::ui::View>> extraViews;
    for (auto& window : driver_.visibleWindows()) {
        if (tabs && window->rootViewController() == tabs) {
            for (auto& view : window->subviews()) {
                // A view at an alpha of 0.01 or less is taken as not visible, here and in the
                // check inside the tabs' view.
                if (view != tabs->view() && !view->isHidden() && view->alpha() > 0.01) {
                    extraViews.push_back(view);
                    left.push_back("an overlay on the window (" + tourViewName(*view) + ")");
                }
            }
            // Over the tabs' own content (the selected tab and the bar), inside the root's view.
            const auto selected = tabs->selectedViewController();
            // Four things are no leftovers here: views that cannot be seen, the bar, the selected
            // tab's own view, and what the baseline noted at the first call.
            for (auto& view : tabs->view()->subviews()) {
                if (view->isHidden() || view->alpha() <= 0.01 || view == tabs->tabBar()
                    || (selected && view == selected->view()) || baseline_.count(view.get()))
                    continue;
                extraViews.push_back(view);
                left.push_back("an overlay over the tabs (" + tourViewName(*view) + ")");
            }
        } else if (window != platform::ui::Keyboard::shared().window()) {
            // The keyboard's window is left out because the keyboard has been reported above
            // already. Any other visible window without the tab bar at its root counts as left
            // behind.
            extraWindows.push_back(window);
            left.push_back("a window over the tab bar ("
                + (window->rootViewController() ? tourClassName(*window->rootViewController())
                                                : std::string("no page"))
                + ")");
        }
    }
    if (left.empty())
        return;
    std::string what;
    for (const auto& item : left)
        what += (what.empty() ? "" : ", ") + item;
    Page leftover;
    leftover.className = leftBy;
    leftover.path = "back to the tab bar after " + leftBy;
    leftover.note = "it left " + what + " behind";
    // Check-only keeps the entry and the report but does not fail the tour for it. The entry has
    // no picture, so the index lists it among the pages without one.
    leftover.failed = !checkOnly_;
    if (report_)
        report_(leftBy + ": left behind: " + what);
    pages_.push_back(leftover);
    // Cleared away so that the next page is shown alone.
    if (auto first = platform::ui::Responder::firstResponder())
        first->resignFirstResponder();
    // A field that will not give the keyboard up (a sheet shown as its input view) is sent away too.
    if (platform::ui::Keyboard::shared().isVisible())
        platform::ui::Keyboard::shared().reset();
    // The forced clearing runs in both modes, check-only or not, since a leftover would show in
    // the pictures of the pages that follow.
    platform::ui::AlertView::removeAll();
    platform::ui::ActionSheet::removeAll();
    BBAlertView::dismissAllAlerts();
    for (auto& view : extraViews)
        view->removeFromSuperview();
    for (auto& window : extraWindows)
        window->setHidden(true);
    if (tabs && tabs->presentedViewController())
        tabs->dismissViewControllerAnimated(false);
    driver_.advance(0.5);
}

// Opens the routes that need no filling in and shows the pages whose class has not been seen. It
// relies on the tabs and the registered classes having been visited before.
void WalletHostTour::visitRoutes(const std::string& folder)
{
    std::set<std::string> seen;
    for (auto& page : pages_)
        seen.insert(page.className);
    for (const auto& pattern : ZtRoutes::globalRoutes()->routePatterns()) {
        // A route with parts to fill in (":id", "*") opens nothing by itself.
        if (pattern.find(':') != std::string::npos || pattern.find('*') != std::string::npos)
            continue;
        Page page;
        page.path = "route " + pattern;
        // A leading slash is dropped so that it does not follow the scheme's own two: "/a/b" and
        // "a/b" both end up as "//a/b" after the scheme.
        const auto url = platform::net::URL::parse(
            "plumorawallet://" + (pattern.rfind('/', 0) == 0 ? pattern.substr(1) : pattern));
        std::shared_ptr<ViewController> made;
        try {
            made = ZtRoutes::kv_routeURL(url, {}, false);
        } catch (const std::exception& e) {
            // No page exists to take a class name from, so the pattern stands in for it.
            page.className = pattern;
            page.failed = true;
            page.note = std::string("opening it threw: ") + e.what();
            pages_.push_back(page);
            continue;
        }
        if (!made)
            continue; // a route that acts rather than opening a page
        page.className = tourClassName(*made);
        if (seen.count(page.className))
            continue; // shown already
        // Added along the way, because two routes may open the same class; the second is then
        // passed over.
        seen.insert(page.className);
        showPushed(page, made, folder);
    }
}

// Must be set before the run. Without `open` the payment stage is skipped altogether, while
// `close` may be left empty.
void WalletHostTour::setPaymentRoads(std::function<bool(const std::string&, std::string*)> open,
    std::function<void(const std::string&)> close, std::vector<PaymentRoad> roads)
{
    openPayment_ = std::move(open);
    closePayment_ = std::move(close);
    paymentRoads_ = std::move(roads);
}

// Hands over one demo order per road, walks its steps, closes the payment and returns to the tab
// bar. An order that could not be handed over fails with its reason and the next road is tried,
// with nothing to close.
void WalletHostTour::visitPaymentRoads(const std::string& folder)
{
    if (!openPayment_)
        return;
    for (const auto& road : paymentRoads_) {
        std::string path = "demo payment";
        std::string why;
        if (!openPayment_(road.name, &why)) {
            Page page;
            page.className = road.name;
            page.path = path;
            page.note = "the demo order was not handed over: " + why;
            page.failed = true;
            pages_.push_back(page);
            continue;
        }
        driver_.advance(kSettleSeconds);
        walkSteps(road.name, path, road.taps, folder);
        // Runs even when the walk broke off, as a failed step leaves its mark in the list and not
        // in an answer. A payment component still open would cover the next road.
        if (closePayment_)
            closePayment_(road.name);
        driver_.runUntilIdle();
        backToRoot(road.name);
    }
}

// Carries out a road's steps one after another and pictures the screen after those that ask for
// it. The path grows with each step, so an entry's path tells how to get there by hand. A step
// that cannot be done ends the road, because the later ones build on it.
void WalletHostTour::walkSteps(const std::string& roadName, std::string path,
    const std::vector<RoadStep>& steps, const std::string& folder)
{
    for (const auto& step : steps) {
        const std::string& text = step.action;
        path += " → " + text;
        Page page;
        page.path = path;
        // Kept to tell after the step whether another page has come to the front.
        const auto before = driver_.topPage();
        if (text == kScrollStep) {
            // The list under the middle of the screen, a wheel's turn further down.
            const auto screen = platform::ui::Screen::mainScreen().bounds();
            // Half the screen's height, so on a screen 800 high the list moves by 400 and part of
            // the earlier view stays in sight. The step ends here: it takes no picture and its
            // target page is not checked.
            driver_.scrollWheel({ screen.midX(), screen.midY() }, 0, screen.size.height / 2);
            driver_.advance(0.5);
            continue;
        }
        // "id=…" names a control that shows no text of its own, as the scripts do.
        const bool typing = text.rfind("type=", 0) == 0;
        // The forms are tried from the top, and what matches none is taken as text to tap. The
        // word "return" is therefore the keyboard's key; a button labelled just so has to be
        // reached by its identifier.
        bool done = false;
        if (typing) {
            // A step may bring a function that gives the text at this moment, for values not known
            // when the road was written. The path and the failure note still show what stands
            // after "type=".
            done = driver_.typeText(step.typed ? step.typed() : text.substr(5));
        } else if (text.rfind("id=", 0) == 0) {
            done = driver_.tap(driver_.findByAccessibilityId(text.substr(3)));
        } else if (text == "return") {
            done = driver_.pressReturn();
        } else if (text.rfind("delete=", 0) == 0) {
            // The count follows the prefix, so "delete=3" asks for 3; a text that is not a number
            // reads as 0.
            done = driver_.deleteBackward(std::atoi(text.substr(7).c_str()));
        } else if (text.rfind("alert=", 0) == 0) {
            done = driver_.tapAlertButton(text.substr(6));
        } else if (text.rfind("drag=", 0) == 0) {
            // "drag=X,Y X,Y …": a finger along the points (a slide bar).
            std::vector<platform::gfx::Point> points;
            std::istringstream in(text.substr(5));
            std::string point;
            // Words are split at blanks and at the comma: "drag=10,20 200,20" gives two points. A
            // word without a comma is left out, and with fewer than two points the step fails
            // without touching the screen.
            while (in >> point) {
                const auto comma = point.find(',');
                if (comma != std::string::npos)
                    points.push_back({ std::atof(point.substr(0, comma).c_str()),
                        std::atof(point.substr(comma + 1).c_str()) });
            }
            done = points.size() > 1 && driver_.drag(points);
        } else {
            done = driver_.tapText(text);
        }
        if (!done) {
            // The entry goes under the road's name, since the step failed before any new page
            // could be named.
            page.className = roadName;
            page.note = typing ? "nothing takes the typing of \"" + text.substr(5) + "\""
                               : "there is no \"" + text + "\" to tap";
            page.failed = true;
            pages_.push_back(page);
            break;
        }
        // What typing or a slide sends on (a payment, a login) has its reply and its pages' animations
        // first.
        const bool sends = typing || text.rfind("drag=", 0) == 0;
        // Three rounds after typing or a drag, one after any other step. They run for steps
        // without a picture too, so the next step finds a settled screen.
        for (int round = 0; round < (sends ? 3 : 1); ++round) {
            driver_.runUntilIdle();
            driver_.advance(kSettleSeconds);
        }
        if (!step.picture)
            continue;
        // A step that opened the component's pop-up over the page is named after the road; a page
        // that comes after the pop-up has closed (a payment's next offer) is given the time to come.
        if (driver_.topPage() == before)
            driver_.advance(kSettleSeconds);
        // The same page in front means the step changed something on it or over it, and the entry
        // gets a name of its own, which recording keeps. With a new page the name stays empty and
        // recording fills in its class.
        if (driver_.topPage() == before)
            page.className = roadName + " after \"" + text + "\"";
        // A step that must lead to a page of its own: another page in front is the road gone wrong.
        const auto front = driver_.topPage();
        const std::string reached = front ? tourClassName(*front) : std::string();
        if (!step.leadsTo.empty() && reached != step.leadsTo) {
            // Listed under the class that was expected, so the index names the page that was
            // missed; the note tells which one came instead.
            page.className = step.leadsTo;
            page.note = "the road led to " + (reached.empty() ? std::string("no page") : reached);
            page.failed = true;
            pages_.push_back(page);
            break;
        }
        // A failed page ends the road only when the step names the page it must lead to. Elsewhere
        // the fault is in the list and the walk goes on.
        if (!record(page, folder) && !step.leadsTo.empty())
            break;
    }
}

// Must be set before the run; without `signInAs` the app roads are skipped. A road with an empty
// login name is walked signed out.
void WalletHostTour::setAppRoads(
    std::function<bool(const std::string&, const std::string&, std::string*)> signInAs,
    std::vector<AppRoad> roads)
{
    signInAs_ = std::move(signInAs);
    appRoads_ = std::move(roads);
}

// Switches to the road's account, walks its steps from the tab bar and returns there. The run
// keeps this stage for last because it changes who is signed in, and the loop does not bring the
// earlier user back.
void WalletHostTour::visitAppRoads(const std::string& folder)
{
    if (!signInAs_)
        return;
    for (const auto& road : appRoads_) {
        std::string why;
        const std::string path
            = road.loginName.empty() ? std::string("signed out") : "signed in as " + road.loginName;
        if (!signInAs_(road.loginName, road.password, &why)) {
            Page page;
            page.className = road.name;
            page.path = path;
            page.note = "the road's account was not "
                + std::string(road.loginName.empty() ? "signed out" : "signed in") + ": " + why;
            page.failed = true;
            pages_.push_back(page);
            continue;
        }
        driver_.runUntilIdle();
        driver_.advance(kSettleSeconds);
        walkSteps(road.name, path, road.taps, folder);
        backToRoot(road.name);
    }
}

// Runs the stages and answers true when no entry failed. `failure` may be null; otherwise it gets
// one line for each failed entry, or becomes empty when there is none.
bool WalletHostTour::run(const std::string& folder, std::string* failure)
{
    std::error_code error;
    // The error is taken into a local code so that nothing is thrown. A folder that cannot be made
    // shows up as pages whose picture could not be written.
    std::filesystem::create_directories(folder, error);
    pages_.clear();
    driver_.runUntilIdle();
    std::string why;
    // A failed sign-in is entered as a failure and the tour goes on, so the pages that open
    // without a member are still pictured.
    if (signIn_ && !signIn_(&why)) {
        Page page;
        page.className = "sign-in";
        page.path = "the demo user";
        page.note = "the demo user was not signed in: " + why;
        page.failed = true;
        pages_.push_back(page);
    }
    visitTabs(folder);
    // This first way back also takes the baseline of the tab bar's view, so it has to stand before
    // the stages that push pages.
    backToRoot("the tab bar");
    visitRegisteredClasses(folder);
    visitRoutes(folder);
    visitPaymentRoads(folder);
    visitAppRoads(folder);
    // Written before the result is worked out, so a failed tour has its index too.
    writeIndex(folder);
    std::ostringstream failures;
    bool passed = true;
    for (auto& page : pages_) {
        if (page.failed) {
            passed = false;
            failures << page.className << " (" << page.path << "): " << page.note << "\n";
        }
    }
    if (failure)
        *failure = failures.str();
    return passed;
}

// Sorts the entries into three parts: pages with a picture, name pages, and entries without a
// picture. A name page whose picture could not be written stands in both of the last two.
void WalletHostTour::writeIndex(const std::string& folder) const
{
    std::ofstream out(folder + "/index.html", std::ios::binary);
    out << "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\"><title>Wallet tour</title>\n"
           "<style>body{font-family:sans-serif;margin:16px} .pages{display:flex;flex-wrap:wrap;gap:16px}"
           " figure{margin:0;width:320px} img{width:320px;border:1px solid #ccc} .failed{color:#b00}"
           " td,th{padding:4px 8px;text-align:left;vertical-align:top}</style></head><body>\n"
           "<h1>Every page of the app</h1>\n<div class=\"pages\">\n";
    for (auto& page : pages_) {
        if (page.picture.empty() || page.notBuilt)
            continue;
        // The picture is linked by its bare file name next to the index, so the folder can be
        // moved as a whole.
        out << "<figure><img src=\"" << tourHTML(page.picture) << "\" alt=\"" << tourHTML(page.className)
            << "\"><figcaption><b>" << tourHTML(page.className) << "</b> " << tourHTML(page.title) << "<br>"
            << tourHTML(page.path);
        if (!page.note.empty())
            out << "<br><span class=\"failed\">" << tourHTML(page.note) << "</span>";
        for (const auto& finding : page.findings)
            out << "<br><span class=\"failed\">" << tourHTML(finding) << "</span>";
        out << "</figcaption></figure>\n";
    }
    out << "</div>\n<h2>Not built yet</h2>\n<p>Named pages of features still to come: they show their name "
           "only.</p>\n"
           "<table><tr><th>Class</th><th>Title</th><th>Path</th></tr>\n";
    for (auto& page : pages_) {
        if (!page.notBuilt)
            continue;
        out << "<tr><td>" << tourHTML(page.className) << "</td><td>" << tourHTML(page.title) << "</td><td>"
            << tourHTML(page.path) << "</td></tr>\n";
    }
    out << "</table>\n<h2>Pages without a "
           "picture</h2>\n<table><tr><th>Class</th><th>Path</th><th>Reason</th></tr>\n";
    for (auto& page : pages_) {
        if (!page.picture.empty())
            continue;
        // Red marks failed entries alone; those passed over with a note, such as a class that
        // cannot be made without arguments, stay plain.
        out << "<tr" << (page.failed ? " class=\"failed\"" : "") << "><td>" << tourHTML(page.className)
            << "</td><td>" << tourHTML(page.path) << "</td><td>" << tourHTML(page.note) << "</td></tr>\n";
    }
    out << "</table>\n</body></html>\n";
}
