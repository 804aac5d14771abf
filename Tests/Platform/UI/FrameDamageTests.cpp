#include "Platform/UI/Renderer.h"

#include "ControllerTestSupport.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ContentLayer.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace platform::ui {
namespace {

using testsupport::ControllerTest;

// Pixels that differ between two images of the same size (all of them when the sizes differ).
long differingPixels(const gfx::Image& a, const gfx::Image& b)
{
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
        return static_cast<long>(a.pixelWidth()) * a.pixelHeight() + 1;
    long differing = 0;
    for (int y = 0; y < a.pixelHeight(); ++y) {
        const auto* ra
            = reinterpret_cast<const std::uint32_t*>(a.pixelBytes() + std::ptrdiff_t(y) * a.bytesPerRow());
        const auto* rb
            = reinterpret_cast<const std::uint32_t*>(b.pixelBytes() + std::ptrdiff_t(y) * b.bytesPerRow());
        for (int x = 0; x < a.pixelWidth(); ++x)
            differing += ra[x] != rb[x];
    }
    return differing;
}

gfx::Rect unionOf(const std::vector<gfx::Rect>& rects)
{
    gfx::Rect all = gfx::Rect::null();
    for (const gfx::Rect& r : rects)
        all = all.unionWith(r);
    return all;
}

bool contains(const gfx::Rect& outer, const gfx::Rect& inner)
{
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX()
        && inner.maxY() <= outer.maxY();
}

// Draws its mark from a member it changes without asking for display, as a careless subclass does.
class CarelessMark : public View {
public:
    static std::shared_ptr<CarelessMark> create(const gfx::Rect& frame)
    {
        return std::shared_ptr<CarelessMark>(new CarelessMark(frame));
    }
    double x = 2;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect&) override
    {
        context.setFillColor(gfx::Color::redColor());
        context.fillRect({ x, 2, 6, 6 });
    }

private:
    explicit CarelessMark(const gfx::Rect& frame)
        : View(frame)
    {
    }
};

// A window of rows: a bar with a title, eight labels, a badge lying over the third label's end.
struct Page {
    std::shared_ptr<Window> window;
    std::shared_ptr<Label> title;
    std::vector<std::shared_ptr<Label>> rows;
    std::shared_ptr<View> badge;
};

Page makePage()
{
    Page page;
    page.window = Window::create({ 0, 0, 320, 480 });
    page.window->setBackgroundColor(gfx::Color::whiteColor());
    auto bar = View::create({ 0, 0, 320, 64 });
    bar->setBackgroundColor(gfx::Color(0.12, 0.53, 0.93));
    page.title = Label::create({ 60, 20, 200, 44 });
    page.title->setText("账单");
    page.title->setTextAlignment(gfx::TextAlignment::Center);
    bar->addSubview(page.title);
    page.window->addSubview(bar);
    for (int i = 0; i < 8; ++i) {
        auto row = Label::create({ 15, 70.0 + i * 40, 290, 30 });
        row->setText("交易记录 " + std::to_string(i + 1) + "  ¥ 128.00");
        page.window->addSubview(row);
        page.rows.push_back(row);
    }
    page.badge = View::create({ 250, 145, 40, 20 });
    page.badge->setBackgroundColor(gfx::Color(1, 0.2, 0.2, 0.8));
    page.badge->layer().setCornerRadius(10);
    page.window->addSubview(page.badge);
    page.window->layoutIfNeeded();
    return page;
}

// The tree drawn whole by a composer that has seen no frame before.
std::shared_ptr<gfx::Image> fullRedraw(View& root, double scale = 2)
{
    FrameComposer fresh;
    return fresh.compose(root.bounds().size, scale, { { &root, { 0, 0 } } }, std::nullopt);
}

class FrameDamageTest : public ControllerTest { };

TEST_F(FrameDamageTest, OneLabelsChangeRedrawsOnlyItsRectangleAndWhatOverlapsIt)
{
    Page page = makePage();
    FrameComposer composer;
    const gfx::Size size = page.window->bounds().size;
    auto compose = [&] {
        return composer.compose(size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    };
    compose();
    EXPECT_TRUE(composer.wasFullRedraw());

    // Nothing changed: nothing is drawn.
    compose();
    EXPECT_FALSE(composer.wasFullRedraw());
    EXPECT_TRUE(composer.damage().empty());
    EXPECT_TRUE(composer.drawnViews().empty());

    const auto& changed = page.rows[2];
    changed->setText("交易记录 3  ¥ 64.00");
    auto image = compose();
    EXPECT_FALSE(composer.wasFullRedraw());
    ASSERT_FALSE(composer.damage().empty());
    const gfx::Rect labelPixels = changed->convertRectToView(changed->bounds(), page.window.get());
    const gfx::Rect device { labelPixels.minX() * 2, labelPixels.minY() * 2, labelPixels.width() * 2,
        labelPixels.height() * 2 };
    const gfx::Rect damaged = unionOf(composer.damage());
    // The label's rectangle, widened by its text's overhang and the antialiasing pixel only.
    EXPECT_TRUE(contains(device.insetBy(-6, -2), damaged))
        << damaged.minX() << "," << damaged.minY() << " " << damaged.width() << "x" << damaged.height();
    EXPECT_TRUE(contains(damaged, device));

    const auto& drawn = composer.drawnViews();
    auto wasDrawn = [&](const View* v) { return std::find(drawn.begin(), drawn.end(), v) != drawn.end(); };
    EXPECT_TRUE(wasDrawn(changed.get()));
    EXPECT_TRUE(wasDrawn(page.badge.get())) << "the badge lies over the label and is drawn again over it";
    EXPECT_TRUE(wasDrawn(page.window.get())) << "the background under the label";
    EXPECT_FALSE(wasDrawn(page.title.get()));
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
        if (i != 2) {
            EXPECT_FALSE(wasDrawn(page.rows[i].get())) << "row " << i;
        }
    }
    EXPECT_EQ(differingPixels(*image, *fullRedraw(*page.window)), 0);
}

TEST_F(FrameDamageTest, EveryKindOfChangeComposesTheFrameAFullRedrawDraws)
{
    struct Case {
        const char* name;
        std::function<void(Page&)> change;
    };
    std::vector<Case> cases {
        { "frame",
            [](Page& p) {
                p.badge->setFrame({ 30, 300, 50, 20 });
            } },
        { "hidden", [](Page& p) { p.rows[4]->setHidden(true); } },
        { "alpha", [](Page& p) { p.rows[1]->setAlpha(0.3); } },
        { "background", [](Page& p) { p.rows[5]->setBackgroundColor(gfx::Color(0.9, 0.9, 0.2)); } },
        { "text colour", [](Page& p) { p.rows[0]->setTextColor(gfx::Color::redColor()); } },
        { "font", [](Page& p) { p.title->setFont(gfx::Font::boldSystemFontOfSize(22)); } },
        { "border",
            [](Page& p) {
                p.rows[3]->layer().setBorderWidth(2);
                p.rows[3]->layer().setBorderColor(gfx::Color::greenColor());
            } },
        { "corner radius", [](Page& p) { p.badge->layer().setCornerRadius(2); } },
        { "shadow",
            [](Page& p) {
                p.badge->layer().setShadowOpacity(0.8);
                p.badge->layer().setShadowRadius(6);
            } },
        { "transform", [](Page& p) { p.badge->setTransform(gfx::AffineTransform::makeRotation(0.5)); } },
        { "added subview",
            [](Page& p) {
                auto v = View::create({ 100, 200, 60, 60 });
                v->setBackgroundColor(gfx::Color::blueColor());
                p.window->addSubview(v);
            } },
        { "removed subview", [](Page& p) { p.rows[6]->removeFromSuperview(); } },
        { "brought to front", [](Page& p) { p.window->bringSubviewToFront(p.rows[2]); } },
        { "sent to back", [](Page& p) { p.window->sendSubviewToBack(p.badge); } },
        { "layer opacity", [](Page& p) { p.badge->layer().setOpacity(0.2); } },
        { "careless subclass",
            [](Page& p) {
                auto mark = CarelessMark::create({ 200, 400, 40, 40 });
                p.window->addSubview(mark);
            } },
    };
    for (const Case& c : cases) {
        Page page = makePage();
        FrameComposer composer;
        const gfx::Size size = page.window->bounds().size;
        auto compose = [&] {
            return composer.compose(size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
        };
        compose();
        c.change(page);
        // The careless subclass's case needs the frame before its change to hold the mark.
        if (std::string(c.name) == "careless subclass") {
            auto mark = std::dynamic_pointer_cast<CarelessMark>(page.window->subviews().back());
            ASSERT_NE(mark, nullptr);
            mark->x = 2;
            compose();
            mark->x = 20;
        }
        auto image = compose();
        EXPECT_FALSE(composer.damage().empty()) << c.name;
        EXPECT_EQ(differingPixels(*image, *fullRedraw(*page.window)), 0) << c.name;
    }
}

TEST_F(FrameDamageTest, AnimationsAndScrollingRedrawWhatTheyMoveFrameByFrame)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    window->setBackgroundColor(gfx::Color::whiteColor());
    auto scroll = ScrollView::create({ 0, 0, 320, 200 });
    scroll->setContentSize({ 320, 1200 });
    for (int i = 0; i < 30; ++i) {
        auto row = Label::create({ 10, i * 40.0, 300, 30 });
        row->setText("第 " + std::to_string(i + 1) + " 行");
        row->setBackgroundColor(i % 2 ? gfx::Color(0.95, 0.95, 0.95) : gfx::Color::whiteColor());
        scroll->addSubview(row);
    }
    window->addSubview(scroll);
    auto spinner = View::create({ 140, 360, 40, 40 });
    auto dot = ContentLayer::create();
    dot->setFrame({ 0, 0, 12, 12 });
    dot->setBackgroundColor(gfx::Color::redColor());
    dot->setCornerRadius(6);
    spinner->layer().addSublayer(dot);
    window->addSubview(spinner);
    auto box = View::create({ 10, 320, 30, 30 });
    box->setBackgroundColor(gfx::Color::blueColor());
    window->addSubview(box);
    window->layoutIfNeeded();

    FrameComposer composer;
    auto compose = [&] {
        return composer.compose(window->bounds().size, 2, { { window.get(), { 0, 0 } } }, std::nullopt);
    };
    compose();

    ASSERT_TRUE(dot->addAnimation(
        LayerAnimation::keyframe("position",
            { LayerAnimationValue(gfx::Point { 6, 6 }), LayerAnimationValue(gfx::Point { 34, 34 }) }, 1.0),
        "move"));
    View::animateWithDuration(0.5, [&] { box->setFrame({ 250, 320, 30, 30 }); });
    scroll->setContentOffset({ 0, 300 }, true);
    scroll->flashScrollIndicators();
    for (int step = 0; step < 12; ++step) {
        advance(0.1);
        auto image = compose();
        EXPECT_EQ(differingPixels(*image, *fullRedraw(*window)), 0) << "step " << step;
    }
    // Scrolled by hand, a little at a time.
    for (int step = 1; step <= 4; ++step) {
        scroll->setContentOffset({ 0, 300 + step * 7.5 });
        auto image = compose();
        EXPECT_FALSE(composer.wasFullRedraw()) << "step " << step;
        EXPECT_EQ(differingPixels(*image, *fullRedraw(*window)), 0) << "scroll step " << step;
    }
}

// The screen as the app host shows it: every visible window at its place over black.
std::vector<FrameComposer::Root> visibleRoots()
{
    std::vector<FrameComposer::Root> roots;
    for (auto& window : Application::shared().windows()) {
        if (window->isVisible() && window->alpha() > 0.01)
            roots.push_back({ window.get(), window->frame().origin });
    }
    return roots;
}

std::shared_ptr<gfx::Image> composeScreen(FrameComposer& composer)
{
    return composer.compose(Screen::mainScreen().bounds().size, 2, visibleRoots(), gfx::Color::blackColor());
}

TEST_F(FrameDamageTest, AlertsAndTheKeyboardRedrawWhatTheyCoverAndUncover)
{
    auto controller = ViewController::create();
    auto window = showWindow(controller);
    controller->view()->setBackgroundColor(gfx::Color::whiteColor());
    auto field = TextField::create({ 20, 100, 280, 36 });
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    controller->view()->addSubview(field);
    auto note = Label::create({ 20, 160, 280, 30 });
    note->setText("付款前请确认金额");
    controller->view()->addSubview(note);
    window->layoutIfNeeded();

    FrameComposer composer;
    composeScreen(composer);
    auto check = [&](const char* what) {
        auto image = composeScreen(composer);
        FrameComposer fresh;
        EXPECT_EQ(differingPixels(*image, *composeScreen(fresh)), 0) << what;
    };

    ASSERT_TRUE(field->becomeFirstResponder());
    check("the keyboard coming up");
    for (int i = 0; i < 4; ++i) {
        advance(0.1);
        check("the keyboard's way up");
    }
    Keyboard::shared().typeText("12");
    check("typed text");
    field->resignFirstResponder();
    for (int i = 0; i < 4; ++i) {
        advance(0.1);
        check("the keyboard going down");
    }

    auto alert = AlertView::create("提示", "确认支付 ¥ 128.00 吗？", {}, std::string("取消"), { "确认" });
    alert->show();
    check("the alert shown");
    for (int i = 0; i < 4; ++i) {
        advance(0.1);
        check("the alert's way in");
    }
    alert->dismissWithClickedButtonIndex(0, true);
    for (int i = 0; i < 5; ++i) {
        advance(0.1);
        check("the alert going away");
    }
}

TEST_F(FrameDamageTest, ANewSizeOrAnInvalidationDrawsTheWholeFrame)
{
    Page page = makePage();
    FrameComposer composer;
    composer.compose({ 320, 480 }, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    composer.compose({ 320, 480 }, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    EXPECT_FALSE(composer.wasFullRedraw());
    composer.invalidate();
    composer.compose({ 320, 480 }, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    EXPECT_TRUE(composer.wasFullRedraw());
    page.window->setFrame({ 0, 0, 480, 320 });
    auto turned = composer.compose({ 480, 320 }, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    EXPECT_TRUE(composer.wasFullRedraw());
    EXPECT_EQ(differingPixels(*turned, *fullRedraw(*page.window)), 0);
}

} // namespace
} // namespace platform::ui
