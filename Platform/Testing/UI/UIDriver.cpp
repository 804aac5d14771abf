#include "Platform/Testing/UI/UIDriver.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/TestEnvironment.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/ApplicationWindow.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventDispatcher.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/MenuController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/Touch.h"
#include "Platform/UI/ViewController.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <typeinfo>

namespace platform::testing {

using namespace platform::ui;

namespace {

constexpr double stepSeconds = 1.0 / 60;

std::string className(const void* object, const std::type_info& type)
{
    (void)object;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string describeRect(const gfx::Rect& r)
{
    std::ostringstream out;
    out << "(" << r.origin.x << " " << r.origin.y << "; " << r.size.width << " " << r.size.height << ")";
    return out.str();
}

// Top window first.
std::vector<std::shared_ptr<ApplicationWindow>> frontToBack(
    std::vector<std::shared_ptr<ApplicationWindow>> windows)
{
    return { windows.rbegin(), windows.rend() };
}

void collect(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<View>>& out)
{
    if (view->isHidden() || view->alpha() <= 0.01)
        return;
    out.push_back(view);
    // Front-most subviews first, as a finger would meet them.
    auto& subviews = view->subviews();
    for (auto it = subviews.rbegin(); it != subviews.rend(); ++it)
        collect(*it, out);
}

std::string textOf(const View& view)
{
    std::string text = view.displayedText();
    if (text.empty())
        text = view.accessibilityLabel();
    return text;
}

} // namespace

UIDriver::UIDriver(TestEnvironment& environment)
    : environment_(environment)
{
}

void UIDriver::resetUI()
{
    EventDispatcher::cancelAllTouches();
    if (auto responder = Responder::firstResponder())
        responder->resignFirstResponder();
    AlertView::removeAll();
    ActionSheet::removeAll();
    Keyboard::shared().reset();
    MenuController::shared().reset();
    Application::shared().reset();
    Screen::mainScreen().reset();
}

std::vector<std::shared_ptr<ApplicationWindow>> UIDriver::visibleWindows() const
{
    std::vector<std::shared_ptr<ApplicationWindow>> visible;
    for (auto& window : Application::shared().windows()) {
        if (window->isVisible() && window->alpha() > 0.01)
            visible.push_back(window);
    }
    return visible;
}

std::shared_ptr<ViewController> UIDriver::frontmostPage(const std::shared_ptr<ViewController>& root)
{
    auto page = root;
    while (page) {
        if (auto presented = page->presentedViewController()) {
            page = presented;
        } else if (auto nav = std::dynamic_pointer_cast<NavigationController>(page);
                   nav && nav->topViewController()) {
            page = nav->topViewController();
        } else if (auto tabs = std::dynamic_pointer_cast<TabBarController>(page);
                   tabs && tabs->selectedViewController()) {
            page = tabs->selectedViewController();
        } else {
            break;
        }
    }
    return page;
}

std::shared_ptr<ViewController> UIDriver::topPage() const
{
    for (auto& window : frontToBack(visibleWindows())) {
        if (auto root = window->rootViewController())
            return frontmostPage(root);
    }
    return nullptr;
}

std::vector<std::shared_ptr<View>> UIDriver::visibleViews() const
{
    std::vector<std::shared_ptr<View>> views;
    for (auto& window : frontToBack(visibleWindows())) {
        window->layoutIfNeeded();
        collect(window, views);
    }
    return views;
}

bool UIDriver::isVisible(const View& view) const
{
    auto window = view.window();
    if (!window)
        return false;
    auto app = std::dynamic_pointer_cast<ApplicationWindow>(window);
    if (!app || !app->isVisible())
        return false;
    for (const View* v = &view; v; v = v->superview().get()) {
        if (v->isHidden() || v->alpha() <= 0.01)
            return false;
    }
    return true;
}

std::shared_ptr<View> UIDriver::findByText(const std::string& text) const
{
    auto all = findAllByText(text);
    return all.empty() ? nullptr : all.front();
}

std::vector<std::shared_ptr<View>> UIDriver::findAllByText(const std::string& text) const
{
    std::vector<std::shared_ptr<View>> found;
    for (auto& view : visibleViews()) {
        if (textOf(*view) == text)
            found.push_back(view);
    }
    return found;
}

std::shared_ptr<View> UIDriver::findByAccessibilityId(const std::string& identifier) const
{
    for (auto& view : visibleViews()) {
        if (view->accessibilityIdentifier() == identifier)
            return view;
    }
    return nullptr;
}

std::shared_ptr<View> UIDriver::findByTag(long tag) const
{
    for (auto& view : visibleViews()) {
        if (view->tag() == tag)
            return view;
    }
    return nullptr;
}

gfx::Point UIDriver::screenCenter(const View& view)
{
    gfx::Rect b = view.bounds();
    gfx::Point inWindow = view.convertPointToView({ b.midX(), b.midY() }, nullptr);
    gfx::Point origin;
    if (auto window = view.window())
        origin = window->frame().origin;
    return { inWindow.x + origin.x, inWindow.y + origin.y };
}

std::shared_ptr<View> UIDriver::hitTest(gfx::Point screenPoint) const
{
    for (auto& window : frontToBack(visibleWindows())) {
        window->layoutIfNeeded();
        gfx::Point p { screenPoint.x - window->frame().origin.x, screenPoint.y - window->frame().origin.y };
        if (auto hit = window->hitTest(p, nullptr))
            return hit;
    }
    return nullptr;
}

namespace {

// The window a finger at the point lands in, and the point in its coordinates.
std::shared_ptr<ApplicationWindow> windowAt(const std::vector<std::shared_ptr<ApplicationWindow>>& frontFirst,
    gfx::Point screenPoint, gfx::Point& inWindow)
{
    for (auto& window : frontFirst) {
        gfx::Point p { screenPoint.x - window->frame().origin.x, screenPoint.y - window->frame().origin.y };
        if (window->hitTest(p, nullptr)) {
            inWindow = p;
            return window;
        }
    }
    return nullptr;
}

bool within(const std::shared_ptr<View>& hit, const View& target)
{
    return hit && (hit.get() == &target || hit->isDescendantOfView(&target));
}

} // namespace

std::shared_ptr<View> UIDriver::tapAt(gfx::Point screenPoint)
{
    auto hit = hitTest(screenPoint);
    gfx::Point p;
    auto window = windowAt(frontToBack(visibleWindows()), screenPoint, p);
    if (!window)
        return nullptr;
    EventDispatcher::tap(window, p);
    runUntilIdle();
    return hit;
}

bool UIDriver::tap(const std::shared_ptr<View>& view)
{
    if (!view || !isVisible(*view))
        return false;
    auto hit = tapAt(screenCenter(*view));
    return within(hit, *view);
}

bool UIDriver::tapText(const std::string& text)
{
    return tap(findByText(text));
}

bool UIDriver::longPress(const std::shared_ptr<View>& view, double seconds)
{
    if (!view || !isVisible(*view))
        return false;
    gfx::Point screen = screenCenter(*view);
    auto hit = hitTest(screen);
    gfx::Point p;
    auto window = windowAt(frontToBack(visibleWindows()), screen, p);
    if (!window)
        return false;
    auto touch = EventDispatcher::touchDown(window, p);
    advance(seconds);
    EventDispatcher::touchUp(touch);
    runUntilIdle();
    return within(hit, *view);
}

bool UIDriver::pan(const std::shared_ptr<View>& view, double dx, double dy, int steps)
{
    if (!view || !isVisible(*view) || steps < 1)
        return false;
    gfx::Point screen = screenCenter(*view);
    auto hit = hitTest(screen);
    gfx::Point p;
    auto window = windowAt(frontToBack(visibleWindows()), screen, p);
    if (!window)
        return false;
    auto touch = EventDispatcher::touchDown(window, p);
    for (int i = 1; i <= steps; ++i) {
        environment_.advance(stepSeconds);
        double f = static_cast<double>(i) / steps;
        EventDispatcher::touchMove(touch, { p.x + dx * f, p.y + dy * f });
    }
    EventDispatcher::touchUp(touch);
    runUntilIdle();
    return within(hit, *view);
}

bool UIDriver::swipe(const std::shared_ptr<View>& view, SwipeDirection direction)
{
    constexpr double distance = 120;
    switch (direction) {
    case SwipeDirection::Left:
        return pan(view, -distance, 0, 4);
    case SwipeDirection::Right:
        return pan(view, distance, 0, 4);
    case SwipeDirection::Up:
        return pan(view, 0, -distance, 4);
    case SwipeDirection::Down:
        return pan(view, 0, distance, 4);
    }
    return false;
}

bool UIDriver::typeText(const std::string& text)
{
    bool typed = Keyboard::shared().typeText(text);
    runUntilIdle();
    return typed;
}

bool UIDriver::deleteBackward(int count)
{
    bool deleted = Keyboard::shared().deleteBackward(count);
    runUntilIdle();
    return deleted;
}

bool UIDriver::pressReturn()
{
    bool pressed = Keyboard::shared().pressReturn();
    runUntilIdle();
    return pressed;
}

bool UIDriver::tapKey(const std::string& text)
{
    auto keyboard = Keyboard::shared().keyboardView();
    if (!keyboard || !Keyboard::shared().isVisible())
        return false;
    for (auto& view : findAllByText(text)) {
        if (view->isDescendantOfView(keyboard.get()))
            return tap(view);
    }
    return false;
}

bool UIDriver::selectRow(const std::shared_ptr<TableView>& tableView, const IndexPath& indexPath)
{
    if (!tableView || !isVisible(*tableView))
        return false;
    tableView->scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::Middle, false);
    tableView->layoutIfNeeded();
    auto cell = tableView->cellForRowAtIndexPath(indexPath);
    if (!cell)
        return false;
    return tap(cell);
}

void UIDriver::pullDown(const std::shared_ptr<ScrollView>& scrollView, double points)
{
    if (!scrollView)
        return;
    scrollView->beginDrag();
    constexpr int steps = 10;
    for (int i = 0; i < steps; ++i) {
        environment_.advance(stepSeconds);
        scrollView->dragBy(0, points / steps);
    }
    scrollView->endDrag();
    runUntilIdle();
}

bool UIDriver::tapAlertButton(const std::string& title)
{
    auto alerts = AlertView::visibleAlerts();
    if (!alerts.empty()) {
        auto& alert = alerts.back();
        for (long i = 0; i < alert->numberOfButtons(); ++i) {
            if (alert->buttonTitleAtIndex(i) == title)
                return tap(alert->buttonAtIndex(i));
        }
    }
    for (auto& sheet : ActionSheet::visibleSheets()) {
        for (auto& view : findAllByText(title)) {
            if (view->isDescendantOfView(sheet.get()) && std::dynamic_pointer_cast<Button>(view))
                return tap(view);
        }
    }
    // Other alert-like views (an app's own alerts) show their buttons as plain buttons.
    for (auto& view : findAllByText(title)) {
        if (std::dynamic_pointer_cast<Button>(view))
            return tap(view);
    }
    return false;
}

void UIDriver::advance(double seconds)
{
    environment_.advance(seconds);
}

void UIDriver::runUntilIdle()
{
    environment_.runMainUntilIdle();
}

std::string UIDriver::describeScreen() const
{
    std::ostringstream out;
    std::function<void(const std::shared_ptr<View>&, int)> describe
        = [&](const std::shared_ptr<View>& view, int depth) {
              if (view->isHidden() || view->alpha() <= 0.01)
                  return;
              out << std::string(static_cast<std::size_t>(depth) * 2, ' ')
                  << className(view.get(), typeid(*view)) << " " << describeRect(view->frame());
              std::string text = textOf(*view);
              if (!text.empty())
                  out << " \"" << text << "\"";
              if (!view->accessibilityIdentifier().empty())
                  out << " id=" << view->accessibilityIdentifier();
              if (view->tag() != 0)
                  out << " tag=" << view->tag();
              if (view->isFirstResponder())
                  out << " [first responder]";
              out << "\n";
              for (auto& subview : view->subviews())
                  describe(subview, depth + 1);
          };
    for (auto& window : visibleWindows()) {
        window->layoutIfNeeded();
        out << "Window level " << window->windowLevel() << (window->isKeyWindow() ? " key" : "") << " "
            << describeRect(window->frame());
        if (window->tag() != 0)
            out << " tag=" << window->tag();
        out << "\n";
        if (auto root = window->rootViewController()) {
            auto page = frontmostPage(root);
            out << "  Page " << className(page.get(), typeid(*page));
            if (!page->title().empty())
                out << " \"" << page->title() << "\"";
            out << "\n";
        }
        for (auto& subview : window->subviews())
            describe(subview, 1);
    }
    for (auto& alert : AlertView::visibleAlerts()) {
        out << "Alert \"" << alert->title() << "\" \"" << alert->message() << "\" buttons:";
        for (long i = 0; i < alert->numberOfButtons(); ++i)
            out << " [" << alert->buttonTitleAtIndex(i) << "]";
        out << "\n";
    }
    if (Keyboard::shared().isVisible())
        out << "Keyboard " << describeRect(Keyboard::shared().frame()) << "\n";
    return out.str();
}

std::shared_ptr<gfx::Image> UIDriver::snapshotScreen() const
{
    auto& screen = Screen::mainScreen();
    gfx::DrawingContext context(screen.bounds().size, true, screen.scale());
    context.setFillColor(gfx::Color::blackColor());
    context.fillRect(screen.bounds());
    for (auto& window : visibleWindows()) {
        context.save();
        context.translate(window->frame().origin.x, window->frame().origin.y);
        Renderer::render(*window, context);
        context.restore();
    }
    return context.makeImage();
}

bool UIDriver::saveScreenshot(const std::string& path) const
{
    auto image = snapshotScreen();
    if (!image)
        return false;
    std::error_code error;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, error);
    return image->writePNG(path);
}

} // namespace platform::testing
