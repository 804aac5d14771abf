/*
 * Runs a FrameComposer over small view trees and checks that the frames it returns show, pixel for
 * pixel, what the same tree shows when drawn from nothing. The usual path is to build a page,
 * compose once so that the composer keeps a frame, change the tree, compose again and compare. The
 * reference image comes either from a second composer with no history or from the Renderer alone.
 * What the composer says of damage, drawn views, full redraws and short frames concerns its latest
 * compose, so it has to be read before the next one. Geometry is given in points and damage in
 * device pixels, mostly at two pixels a point.
 */
#include "Platform/UI/Renderer.h"

#include "ControllerTestSupport.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ContentLayer.h"
#include "Platform/UI/Keyboard.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableViewCell.h"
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
    // This has to come before the loops, which index both images with a's width and height. The
    // added one keeps the result above zero even when a has no pixels: an image of 0 by 0 against
    // one of 640 by 960 gives 1.
    if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight())
        return static_cast<long>(a.pixelWidth()) * a.pixelHeight() + 1;
    // The count is of pixels, not of channels or of how far they are apart: one step of difference
    // in one channel counts the same as black against white.
    long differing = 0;
    for (int y = 0; y < a.pixelHeight(); ++y) {
        // Each row is found through its own image's bytesPerRow, so the two may pad their rows
        // differently and the padding is not compared. The cast takes each pixel as one 32-bit
        // word, which both images must store.
        const auto* ra
            = reinterpret_cast<const std::uint32_t*>(a.pixelBytes() + std::ptrdiff_t(y) * a.bytesPerRow());
        const auto* rb
            = reinterpret_cast<const std::uint32_t*>(b.pixelBytes() + std::ptrdiff_t(y) * b.bytesPerRow());
        for (int x = 0; x < a.pixelWidth(); ++x)
            differing += ra[x] != rb[x];
    }
    return differing;
}

// Joins the damage rectangles into one box, so a test can bound them without knowing how many the
// composer reported.
gfx::Rect unionOf(const std::vector<gfx::Rect>& rects)
{
    // Starting from a zero rectangle would pull the origin into the box. An empty list gives back
    // the null rectangle.
    gfx::Rect all = gfx::Rect::null();
    for (const gfx::Rect& r : rects)
        all = all.unionWith(r);
    return all;
}

// Edges that coincide count as contained, so a rectangle contains itself. Tests use it in both
// directions to hold the damage between a smallest and a largest extent.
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
        // The constructor is private, so std::make_shared could not reach it; the object is made
        // with new inside the class and handed straight to its shared pointer.
        return std::shared_ptr<CarelessMark>(new CarelessMark(frame));
    }
    // Left edge of the mark in the view's own coordinates. Writing to it notifies nobody, so the
    // composer has to find the change by itself. At 2 the mark spans 2 to 8, at 20 it spans 20 to
    // 26.
    double x = 2;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect&) override
    {
        // The dirty rectangle is ignored and the whole mark is drawn from x each time, so what is
        // drawn depends only on the member's value at that moment.
        context.setFillColor(gfx::Color::redColor());
        context.fillRect({ x, 2, 6, 6 });
    }

private:
    explicit CarelessMark(const gfx::Rect& frame)
        : View(frame)
    {
    }
};

// Gives a label a new text each time it draws, as a careless view might, and paints a small mark.
class Retitler : public View {
public:
    static std::shared_ptr<Retitler> create(const gfx::Rect& frame, std::shared_ptr<Label> label)
    {
        // Made with new for the private constructor, as CarelessMark is; the label is moved along
        // so that the view shares its ownership.
        return std::shared_ptr<Retitler>(new Retitler(frame, std::move(label)));
    }
    // Counts the calls to drawRect. The number also ends up in the label's text, which tells which
    // of several drawings a frame shows.
    int draws = 0;
    void drawRect(gfx::DrawingContext& context, const gfx::Rect&) override
    {
        // Changes another view while a frame is being drawn. The count is raised before it is
        // used, so the first drawing writes 1 and the second writes 2.
        label_->setText("第 " + std::to_string(++draws) + " 次");
        context.setFillColor(gfx::Color(0.3, 0.3, 0.3));
        context.fillRect({ 0, 0, 8, 8 });
    }

private:
    Retitler(const gfx::Rect& frame, std::shared_ptr<Label> label)
        : View(frame)
        , label_(std::move(label))
    {
    }
    // Shared ownership keeps the label alive even when it is in no tree, as when a test passes one
    // made on the spot.
    std::shared_ptr<Label> label_;
};

// A window of rows: a bar with a title, eight labels, a badge lying over the third label's end.
struct Page {
    std::shared_ptr<Window> window;
    std::shared_ptr<Label> title;
    // Held from the top down, so rows[i] carries the number i + 1 in its text.
    std::vector<std::shared_ptr<Label>> rows;
    std::shared_ptr<View> badge;
};

// Builds the flat page whose pieces overlap at one known place, and lays it out before returning
// it, so that no layout is pending at a test's first compose.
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
        // Rows are 30 high and 40 apart, so there are 10 points, or 20 pixels at scale 2, between
        // neighbours. The damage of one row, widened by a few pixels, does not reach the next.
        auto row = Label::create({ 15, 70.0 + i * 40, 290, 30 });
        row->setText("交易记录 " + std::to_string(i + 1) + "  ¥ 128.00");
        page.window->addSubview(row);
        page.rows.push_back(row);
    }
    // Spans 145 to 165 downwards. Row 2 spans 150 to 180 and row 1 ends at 140, so among the rows
    // the badge meets row 2 alone.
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
    // The composer lives only for this call, so it has no kept frame to build on and must draw
    // everything. It is still the composer's own drawing, with whatever shortcuts it takes in a
    // whole frame; paintedWhole does without those.
    FrameComposer fresh;
    return fresh.compose(root.bounds().size, scale, { { &root, { 0, 0 } } }, std::nullopt);
}

// The tree drawn by the renderer alone, every view painted in full: what the composer's frames,
// whatever they leave out, must show.
std::shared_ptr<gfx::Image> paintedWhole(View& root, double scale = 2)
{
    // Size and scale must be those of the frame compared with: 320 by 480 at scale 2 gives 640 by
    // 960 pixels. With another scale differingPixels would report every pixel as different.
    gfx::DrawingContext context(root.bounds().size, false, scale);
    Renderer::render(root, context);
    return context.makeImage();
}

// Views nested a few deep: a card in a panel in the window, holding a cell, an image view, a
// label in a box, and a scroll view of rows; a second panel to move views into.
struct NestedPage {
    std::shared_ptr<Window> window;
    // The card lies in the panel and the box in the card. The other panel starts empty and lies
    // beside the first one in the window.
    std::shared_ptr<View> panel, otherPanel, card, box;
    std::shared_ptr<Label> label;
    std::shared_ptr<TableViewCell> cell;
    std::shared_ptr<ImageView> image;
    std::shared_ptr<ScrollView> scroll;
};

// Builds the nested page and lays it out. The parts of the card keep clear of each other, so an
// overlap in a test comes from that test's own change.
NestedPage makeNestedPage()
{
    NestedPage p;
    p.window = Window::create({ 0, 0, 320, 480 });
    p.window->setBackgroundColor(gfx::Color::whiteColor());
    p.panel = View::create({ 0, 40, 320, 300 });
    p.window->addSubview(p.panel);
    p.card = View::create({ 10, 10, 300, 280 });
    p.card->setBackgroundColor(gfx::Color(0.96, 0.96, 0.96));
    // Clipping is on from the start so that a case can turn it off. The card's subviews all lie
    // within its 300 by 280 points, so turning it off uncovers nothing new.
    p.card->setClipsToBounds(true);
    p.panel->addSubview(p.card);
    p.box = View::create({ 10, 10, 200, 40 });
    // The same colour as the card, so the box shows only through the label in it until a test
    // gives it a border, a shadow or another colour.
    p.box->setBackgroundColor(gfx::Color(0.96, 0.96, 0.96));
    p.card->addSubview(p.box);
    p.label = Label::create({ 5, 5, 190, 30 });
    p.label->setText("余额 ¥ 12.00");
    p.box->addSubview(p.label);
    p.cell = TableViewCell::create(TableViewCellStyle::Subtitle, "Row");
    p.cell->setFrame({ 0, 60, 300, 44 });
    p.cell->textLabel()->setText("交易记录");
    p.cell->detailTextLabel()->setText("2016-05-04");
    p.cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
    p.card->addSubview(p.cell);
    // Has no image yet; a case sets one later. It starts at 220 while the box ends at 210, so the
    // two do not touch.
    p.image = ImageView::create(gfx::Rect { 220, 10, 40, 40 });
    p.card->addSubview(p.image);
    p.scroll = ScrollView::create({ 10, 120, 280, 150 });
    // Twelve rows 50 apart fill the 600 points of content. The view shows 150 of them, which
    // leaves 450 to scroll through.
    p.scroll->setContentSize({ 280, 600 });
    for (int i = 0; i < 12; ++i) {
        auto row = Label::create({ 10, i * 50.0, 260, 40 });
        row->setText("第 " + std::to_string(i + 1) + " 行");
        p.scroll->addSubview(row);
    }
    p.card->addSubview(p.scroll);
    // Spans 360 to 460 in the window and the first panel ends at 340, so moving the box here
    // damages two separate places.
    p.otherPanel = View::create({ 0, 360, 320, 100 });
    p.otherPanel->setBackgroundColor(gfx::Color(0.9, 0.95, 1));
    p.window->addSubview(p.otherPanel);
    p.window->layoutIfNeeded();
    return p;
}

// A small red square as an image.
std::shared_ptr<gfx::Image> redSquare()
{
    // At scale 2 the image is 40 by 40 pixels. The square leaves 2 points unpainted on each side,
    // so setting the image also tests pixels that stay clear.
    gfx::DrawingContext context({ 20, 20 }, false, 2);
    context.setFillColor(gfx::Color::redColor());
    context.fillRect({ 2, 2, 16, 16 });
    return context.makeImage();
}

// Adds nothing of its own to ControllerTest; the name only groups these tests.
class FrameDamageTest : public ControllerTest { };

// Goes through three frames on one composer: a first one drawn whole, one with nothing changed,
// and one after a single row's text changed. It then checks the extent of the damage, the list of
// drawn views and the pixels.
TEST_F(FrameDamageTest, OneLabelsChangeRedrawsOnlyItsRectangleAndWhatOverlapsIt)
{
    Page page = makePage();
    FrameComposer composer;
    const gfx::Size size = page.window->bounds().size;
    // The size is taken once and the root stays at the origin, so what differs between two calls
    // is the tree alone.
    auto compose = [&] {
        return composer.compose(size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    };
    // Gives the composer its kept frame. Without it the frames below would be whole redraws and
    // their damage would say nothing about the label.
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
    // Row 2 is {15, 150, 290, 30} in the window. The damage is in device pixels, so the rectangle
    // is doubled below to {30, 300, 580, 60}.
    const gfx::Rect labelPixels = changed->convertRectToView(changed->bounds(), page.window.get());
    const gfx::Rect device { labelPixels.minX() * 2, labelPixels.minY() * 2, labelPixels.width() * 2,
        labelPixels.height() * 2 };
    // The two checks that follow hold this box between limits: no larger than {24, 298, 592, 64}
    // and no smaller than the label's own {30, 300, 580, 60}.
    const gfx::Rect damaged = unionOf(composer.damage());
    // The label's rectangle, widened by its text's overhang and the antialiasing pixel only.
    EXPECT_TRUE(contains(device.insetBy(-6, -2), damaged))
        << damaged.minX() << "," << damaged.minY() << " " << damaged.width() << "x" << damaged.height();
    // The whole label is redrawn here, not just the part under its text: a rounded translucent
    // badge lies over it, and such a label is not drawn as a short frame.
    EXPECT_TRUE(contains(damaged, device));

    // Holds the views of the latest compose. They are compared by address only, so looking one up
    // does not touch the view.
    const auto& drawn = composer.drawnViews();
    auto wasDrawn = [&](const View* v) { return std::find(drawn.begin(), drawn.end(), v) != drawn.end(); };
    EXPECT_TRUE(wasDrawn(changed.get()));
    EXPECT_TRUE(wasDrawn(page.badge.get())) << "the badge lies over the label and is drawn again over it";
    EXPECT_TRUE(wasDrawn(page.window.get())) << "the background under the label";
    // The title lies in the bar, which ends at 64, well above the change at 150.
    EXPECT_FALSE(wasDrawn(page.title.get()));
    for (std::size_t i = 0; i < page.rows.size(); ++i) {
        if (i != 2) {
            EXPECT_FALSE(wasDrawn(page.rows[i].get())) << "row " << i;
        }
    }
    EXPECT_EQ(differingPixels(*image, *fullRedraw(*page.window)), 0);
}

// Each case gets a page and a composer of its own, so one change cannot hide or repair the effect
// of another. Each change is made between two composes and may leave no trace of the earlier state
// in the second frame.
TEST_F(FrameDamageTest, EveryKindOfChangeComposesTheFrameAFullRedrawDraws)
{
    struct Case {
        const char* name;
        std::function<void(Page&)> change;
    };
    std::vector<Case> cases {
        { "frame",
            [](Page& p) {
                // Both places must be redrawn: the old one at {250, 145}, where row 2 shows again,
                // and the new one, which spans 300 to 320 and lies partly over row 6, starting at
                // 310.
                p.badge->setFrame({ 30, 300, 50, 20 });
            } },
        { "hidden", [](Page& p) { p.rows[4]->setHidden(true); } },
        { "alpha", [](Page& p) { p.rows[1]->setAlpha(0.3); } },
        { "background", [](Page& p) { p.rows[5]->setBackgroundColor(gfx::Color(0.9, 0.9, 0.2)); } },
        { "text colour", [](Page& p) { p.rows[0]->setTextColor(gfx::Color::redColor()); } },
        { "font", [](Page& p) { p.title->setFont(gfx::Font::boldSystemFontOfSize(22)); } },
        { "border",
            [](Page& p) {
                // The width and the colour are set together, and the frame between them is not
                // composed; the composer sees one combined change.
                p.rows[3]->layer().setBorderWidth(2);
                p.rows[3]->layer().setBorderColor(gfx::Color::greenColor());
            } },
        { "corner radius", [](Page& p) { p.badge->layer().setCornerRadius(2); } },
        { "shadow",
            [](Page& p) {
                // A shadow paints outside the badge's bounds, so damage taken from the frame alone
                // would leave its outer part undrawn.
                p.badge->layer().setShadowOpacity(0.8);
                p.badge->layer().setShadowRadius(6);
            } },
        { "transform", [](Page& p) { p.badge->setTransform(gfx::AffineTransform::makeRotation(0.5)); } },
        { "added subview",
            [](Page& p) {
                // Spans 200 to 260 downwards and so covers parts of rows 3 and 4, at 190 to 220
                // and 230 to 260.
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
                // This only adds the mark. The change the case is about, moving x, comes later in
                // the loop, once a frame has shown the mark at its first place.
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
            // The mark was added last, so it is the last subview. The cast returns null if that is
            // no longer so, and the assertion stops the test before the pointer is used.
            auto mark = std::dynamic_pointer_cast<CarelessMark>(page.window->subviews().back());
            ASSERT_NE(mark, nullptr);
            // The first position is written out although it is the default, so the case does not
            // depend on the member's initial value.
            mark->x = 2;
            compose();
            // No display is asked for here. The frame below must still clear the mark from 2 to 8
            // and draw it from 20 to 26.
            mark->x = 20;
        }
        auto image = compose();
        // A change that went unnoticed would leave the damage empty, so this check names the cause
        // where the pixel count names only the effect.
        EXPECT_FALSE(composer.damage().empty()) << c.name;
        EXPECT_EQ(differingPixels(*image, *fullRedraw(*page.window)), 0) << c.name;
    }
}

// Runs a layer animation, a view animation, an animated scroll and the scroll indicators at the
// same time, comparing every frame, then scrolls in small steps without animation.
TEST_F(FrameDamageTest, AnimationsAndScrollingRedrawWhatTheyMoveFrameByFrame)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    window->setBackgroundColor(gfx::Color::whiteColor());
    auto scroll = ScrollView::create({ 0, 0, 320, 200 });
    // Thirty rows 40 apart fill the 1200 points. With 200 in view the offset can go to 1000, so
    // the offsets used below stay in range.
    scroll->setContentSize({ 320, 1200 });
    for (int i = 0; i < 30; ++i) {
        auto row = Label::create({ 10, i * 40.0, 300, 30 });
        row->setText("第 " + std::to_string(i + 1) + " 行");
        row->setBackgroundColor(i % 2 ? gfx::Color(0.95, 0.95, 0.95) : gfx::Color::whiteColor());
        scroll->addSubview(row);
    }
    window->addSubview(scroll);
    auto spinner = View::create({ 140, 360, 40, 40 });
    // A bare layer under the spinner's own layer, with no view behind it, so its movement has to
    // be found by looking at layers. A radius of 6 on 12 points makes it a circle.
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

    // The position runs from 6 to 34 in both directions. A 12-point dot centred there goes from
    // the edge at 0 to the edge at 40 and so stays within the spinner.
    ASSERT_TRUE(dot->addAnimation(
        LayerAnimation::keyframe("position",
            { LayerAnimationValue(gfx::Point { 6, 6 }), LayerAnimationValue(gfx::Point { 34, 34 }) }, 1.0),
        "move"));
    // Ends after half a second, before the dot's one second is over, so later steps have one
    // animation finished and another still running.
    View::animateWithDuration(0.5, [&] { box->setFrame({ 250, 320, 30, 30 }); });
    scroll->setContentOffset({ 0, 300 }, true);
    scroll->flashScrollIndicators();
    // Twelve steps of 0.1 cover 1.2 seconds, past the end of both timed animations, so the frames
    // in which they stop are compared too.
    for (int step = 0; step < 12; ++step) {
        advance(0.1);
        auto image = compose();
        EXPECT_EQ(differingPixels(*image, *fullRedraw(*window)), 0) << "step " << step;
    }
    // Scrolled by hand, a little at a time.
    for (int step = 1; step <= 4; ++step) {
        // Each step is 7.5 points, or 15 whole pixels at scale 2, giving offsets from 307.5 to
        // 330. No animation is asked for, so the offset is meant to apply to the very next frame.
        scroll->setContentOffset({ 0, 300 + step * 7.5 });
        auto image = compose();
        // Scrolling must not fall back to drawing the whole frame. Otherwise the pixels would
        // match without the damage being tested at all.
        EXPECT_FALSE(composer.wasFullRedraw()) << "step " << step;
        EXPECT_EQ(differingPixels(*image, *fullRedraw(*window)), 0) << "scroll step " << step;
    }
}

// The screen as the app host shows it: every visible window at its place over black.
std::vector<FrameComposer::Root> visibleRoots()
{
    // Built anew for each frame. The entries hold plain pointers that own nothing, and a window
    // may have come or gone since the last one.
    std::vector<FrameComposer::Root> roots;
    for (auto& window : Application::shared().windows()) {
        // Windows that are almost transparent are left out: one at 0.01 is skipped, one at 0.02 is
        // kept. The order of windows() is passed on as it is.
        if (window->isVisible() && window->alpha() > 0.01)
            roots.push_back({ window.get(), window->frame().origin });
    }
    return roots;
}

std::shared_ptr<gfx::Image> composeScreen(FrameComposer& composer)
{
    // The composed area is the screen, not one window, and black fills what no window covers.
    return composer.compose(Screen::mainScreen().bounds().size, 2, visibleRoots(), gfx::Color::blackColor());
}

// Works on the whole set of visible windows instead of one root. Things come and go over the page
// here, and what they uncover must show again.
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
    // Gives the composer the screen without keyboard or alert, so each later frame builds on the
    // one before.
    composeScreen(composer);
    // Composes the same moment twice, with the long-lived composer and with one that keeps
    // nothing. No time passes between the two, so an animation stands at the same point in both.
    auto check = [&](const char* what) {
        auto image = composeScreen(composer);
        FrameComposer fresh;
        EXPECT_EQ(differingPixels(*image, *composeScreen(fresh)), 0) << what;
    };

    ASSERT_TRUE(field->becomeFirstResponder());
    // Compared before time moves on, so the very first frame of the change is covered as well as
    // those along its way.
    check("the keyboard coming up");
    // Four steps of 0.1 follow the movement for 0.4 seconds. The same text is printed for each
    // step, so a failure tells the phase but not the step.
    for (int i = 0; i < 4; ++i) {
        advance(0.1);
        check("the keyboard's way up");
    }
    // The field still has the focus here, so the typed text arrives while the keyboard is part of
    // the screen.
    Keyboard::shared().typeText("12");
    check("typed text");
    field->resignFirstResponder();
    for (int i = 0; i < 4; ++i) {
        advance(0.1);
        check("the keyboard going down");
    }

    auto alert = AlertView::create("提示", "确认支付 ¥ 128.00 吗？", {}, std::string("取消"), { "确认" });
    alert->show();
    // As with the keyboard, the state at the instant of showing is compared before any time has
    // passed.
    check("the alert shown");
    for (int i = 0; i < 4; ++i) {
        advance(0.1);
        check("the alert's way in");
    }
    // The second argument asks for an animated dismissal, so the alert is still partly there in
    // some of the frames that follow.
    alert->dismissWithClickedButtonIndex(0, true);
    for (int i = 0; i < 5; ++i) {
        advance(0.1);
        check("the alert going away");
    }
}

// Changes one thing at a time several levels down. Each case requires a quiet frame before the
// change, damage in the frame after it and a quiet frame again, so a change is neither missed nor
// reported twice.
TEST_F(FrameDamageTest, ChangesDeepInAQuietTreeAreRedrawnWhereTheyHappen)
{
    struct Case {
        const char* name;
        std::function<void(NestedPage&)> change;
    };
    // The cases touch the label, the box, the card, the cell, the image view, the scroll view and
    // the panel. Some alter only a layer property, others move a view to another place in the
    // tree.
    std::vector<Case> cases {
        { "label text", [](NestedPage& p) { p.label->setText("余额 ¥ 9,999.00"); } },
        { "hidden box", [](NestedPage& p) { p.box->setHidden(true); } },
        { "moved box",
            [](NestedPage& p) {
                // The box is 200 by 40, so this centre puts it at {50, 40}. It now reaches under
                // the cell, which starts at 60, and under the image view at {220, 10}.
                p.box->setCenter({ 150, 60 });
            } },
        { "box border",
            [](NestedPage& p) {
                p.box->layer().setBorderWidth(3);
                p.box->layer().setBorderColor(gfx::Color::redColor());
            } },
        { "box corner radius", [](NestedPage& p) { p.box->layer().setCornerRadius(12); } },
        { "box shadow",
            [](NestedPage& p) {
                // The radius spreads the shadow past the box's edges, so the damage has to reach
                // further than the box's frame.
                p.box->layer().setShadowOpacity(0.9);
                p.box->layer().setShadowRadius(4);
            } },
        { "card no longer clips", [](NestedPage& p) { p.card->setClipsToBounds(false); } },
        { "box anchor",
            [](NestedPage& p) {
                p.box->layer().setAnchorPoint({ 0, 0 });
            } },
        { "label layer opacity", [](NestedPage& p) { p.label->layer().setOpacity(0.4); } },
        { "box background", [](NestedPage& p) { p.box->setBackgroundColor(gfx::Color(1, 0.9, 0.6)); } },
        { "box moved to the other panel", [](NestedPage& p) { p.otherPanel->addSubview(p.box); } },
        { "box removed", [](NestedPage& p) { p.box->removeFromSuperview(); } },
        { "box brought over the others", [](NestedPage& p) { p.card->bringSubviewToFront(p.box); } },
        { "cell accessory",
            [](NestedPage& p) { p.cell->setAccessoryType(TableViewCellAccessoryType::None); } },
        { "cell tint",
            [](NestedPage& p) {
                // Layout is run at once, so the accessory stands at its place before the next
                // compose.
                p.cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
                p.cell->layoutIfNeeded();
                p.window->layoutIfNeeded();
            } },
        { "image set", [](NestedPage& p) { p.image->setImage(redSquare()); } },
        { "scrolled",
            [](NestedPage& p) {
                // The third row spans 100 to 140 in the content, so this offset cuts it in half at
                // the top edge and tests the clipping of a partly visible row.
                p.scroll->setContentOffset({ 0, 120 });
            } },
        { "panel scrolled by its bounds",
            [](NestedPage& p) {
                // The frame stays as it was. Moving the origin of the bounds to 15 shifts
                // everything inside up by 15 points, so the card goes from 50 to 35 in the window.
                p.panel->setBounds({ 0, 15, 320, 300 });
            } },
    };
    for (const Case& c : cases) {
        NestedPage page = makeNestedPage();
        FrameComposer composer;
        const gfx::Size size = page.window->bounds().size;
        auto compose = [&] {
            return composer.compose(size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
        };
        compose();
        // The second frame settles the tree. The assertion below it makes sure that damage seen
        // later comes from the case's change and not from something left over.
        compose();
        ASSERT_TRUE(composer.damage().empty()) << c.name;
        c.change(page);
        auto image = compose();
        EXPECT_FALSE(composer.damage().empty()) << c.name;
        // Compared with the renderer alone and not with a new composer, because two composers
        // could share the same mistake and still agree.
        EXPECT_EQ(differingPixels(*image, *paintedWhole(*page.window)), 0) << c.name;
        // And nothing is left over for the frame after.
        compose();
        // Damage here would mean that a change was recorded but not marked as done, and such a
        // view would be redrawn in every frame.
        EXPECT_TRUE(composer.damage().empty()) << c.name;
    }
}

// Tests a value that a view takes from an ancestor. Here it is the window that changes, while what
// has to be redrawn is a checkmark three levels below it.
TEST_F(FrameDamageTest, ATintChangeAboveATintedCellRedrawsIt)
{
    NestedPage page = makeNestedPage();
    // The nested page starts with a disclosure indicator; the checkmark takes its place because
    // this test needs an accessory that shows the tint.
    page.cell->setAccessoryType(TableViewCellAccessoryType::Checkmark);
    page.window->layoutIfNeeded();
    FrameComposer composer;
    const gfx::Size size = page.window->bounds().size;
    composer.compose(size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    // A second frame with nothing changed, so the tint is the only thing left for the third one to
    // find.
    composer.compose(size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    // The tint comes from the window: the cell is told nothing.
    page.window->setTintColor(gfx::Color(0.9, 0.1, 0.1));
    auto image = composer.compose(size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    EXPECT_FALSE(composer.damage().empty());
    EXPECT_EQ(differingPixels(*image, *paintedWhole(*page.window)), 0);
}

// Follows the indicators from the flash until they are gone. A fade is easy to stop drawing one
// frame early, which would leave a faint bar in the kept frame.
TEST_F(FrameDamageTest, ScrollBarsFadingOutAreRedrawnUntilTheyAreGone)
{
    NestedPage page = makeNestedPage();
    FrameComposer composer;
    const gfx::Size size = page.window->bounds().size;
    auto compose = [&] {
        return composer.compose(size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    };
    compose();
    page.scroll->flashScrollIndicators();
    bool sawBar = false;
    // Forty steps of 0.1 give four seconds, and the last check requires the indicators to be gone
    // within that time.
    for (int step = 0; step < 40; ++step) {
        advance(0.1);
        // Remembered along the way because the opacity is back at zero by the end. If no bar had
        // ever shown, the pixel checks would have had nothing to prove.
        sawBar = sawBar || page.scroll->scrollIndicatorOpacity() > 0;
        auto image = compose();
        EXPECT_EQ(differingPixels(*image, *paintedWhole(*page.window)), 0) << "step " << step;
    }
    EXPECT_TRUE(sawBar);
    EXPECT_LE(page.scroll->scrollIndicatorOpacity(), 0) << "the bar is gone by the end";
}

TEST_F(FrameDamageTest, ABackgroundOverTheSameColourStillCoversWhatLiesUnderIt)
{
    // White over white adds nothing, unless something was drawn between: the label's text under
    // the white patch, the grey bar the white strip crosses.
    auto window = Window::create({ 0, 0, 320, 200 });
    window->setBackgroundColor(gfx::Color::whiteColor());
    auto label = Label::create({ 20, 20, 200, 30 });
    label->setText("付款码 1234 5678 9012");
    window->addSubview(label);
    // Covers the label from 120 to its end at 220. The later, longer text runs on under this patch
    // and must stay hidden there.
    auto patch = View::create({ 120, 15, 150, 40 });
    patch->setBackgroundColor(gfx::Color::whiteColor());
    window->addSubview(patch);
    auto bar = View::create({ 0, 100, 320, 30 });
    bar->setBackgroundColor(gfx::Color(0.5, 0.5, 0.5));
    window->addSubview(bar);
    auto strip = View::create({ 40, 90, 20, 60 });
    strip->setBackgroundColor(gfx::Color::whiteColor());
    window->addSubview(strip);
    // Lies over the window's white and nothing else, so this is the one patch whose background
    // really changes no pixel.
    auto alone = View::create({ 200, 150, 40, 30 });
    alone->setBackgroundColor(gfx::Color::whiteColor());
    window->addSubview(alone);
    window->layoutIfNeeded();

    FrameComposer composer;
    auto compose = [&] {
        return composer.compose(window->bounds().size, 2, { { window.get(), { 0, 0 } } }, std::nullopt);
    };
    auto whole = compose();
    EXPECT_EQ(differingPixels(*whole, *paintedWhole(*window)), 0);
    // Pixel (100, 230) is point (50, 115) at scale 2, which is inside the strip, 40 to 60 across,
    // and inside the bar, 100 to 130 down.
    const gfx::Color crossing = whole->colorAtPixel(100, 230);
    // White adds up to 3 over the three channels and the bar's grey to 1.5. The limit of 2.97
    // leaves a little room for rounding.
    EXPECT_GT(crossing.red() + crossing.green() + crossing.blue(), 2.97)
        << "the strip across the bar is white";
    // Now something under a white patch changes in a partial frame, where leaving out the patch as
    // white over white would let the new digits through.
    label->setText("付款码 8888 8888 8888 8888");
    auto changed = compose();
    EXPECT_FALSE(composer.wasFullRedraw());
    EXPECT_EQ(differingPixels(*changed, *paintedWhole(*window)), 0);
}

// Pins down when the kept frame is given up: after invalidate() with the tree untouched, and when
// the requested size differs from that of the frame before.
TEST_F(FrameDamageTest, ANewSizeOrAnInvalidationDrawsTheWholeFrame)
{
    Page page = makePage();
    FrameComposer composer;
    composer.compose({ 320, 480 }, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    composer.compose({ 320, 480 }, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    // Shows first that repeating the same size alone does not cause a whole redraw, so the later
    // ones come from what was done in between.
    EXPECT_FALSE(composer.wasFullRedraw());
    composer.invalidate();
    composer.compose({ 320, 480 }, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    EXPECT_TRUE(composer.wasFullRedraw());
    // The window takes its new frame before the composer is given the matching size, so the tree
    // and the requested frame agree.
    page.window->setFrame({ 0, 0, 480, 320 });
    auto turned = composer.compose({ 480, 320 }, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    EXPECT_TRUE(composer.wasFullRedraw());
    EXPECT_EQ(differingPixels(*turned, *fullRedraw(*page.window)), 0);
}

} // namespace
} // namespace platform::ui

namespace platform::ui {
namespace {

// A change within an opaque view's background draws nothing of what lies under that view there,
// unless the view is seen through a translucent or shaped ancestor, is translucent itself or lies
// off the pixel grid (then the next view under it that covers the change is where drawing starts).
TEST_F(FrameDamageTest, WhatLiesUnderAnOpaqueBackgroundCoveringTheChangeIsNotDrawn)
{
    struct Case {
        const char* what;
        // Applied after the whole tree is built and before the first frame, so the style belongs
        // to the page and is not itself a change.
        std::function<void(View& panel, View& card)> style;
        bool windowDrawn; // the window's background under the panel
        // The label under the card belongs to the panel and lies over the panel's background. It
        // is drawn when drawing starts at the panel or below, and left out when it starts at the
        // card.
        bool underDrawn; // a label in the panel under the card
    };
    // With a translucent card the panel is the next opaque cover, so the label under the card is
    // drawn but the window is not. With a translucent panel even that cover fails and drawing
    // starts at the window.
    const std::vector<Case> cases = {
        { "an opaque card", [](View&, View&) {}, false, false },
        { "a clipping panel", [](View& panel, View&) { panel.setClipsToBounds(true); }, false, false },
        { "a translucent panel", [](View& panel, View&) { panel.setAlpha(0.6); }, true, true },
        { "a translucent card", [](View&, View& card) { card.setBackgroundColor(gfx::Color(1, 1, 1, 0.7)); },
            false, true },
        { "a panel clipping to rounded corners",
            [](View& panel, View&) {
                // Rounded clipping makes the panel unfit as a start everywhere, even though the
                // changed label begins at {20, 65} in the window, clear of the 12-point corner at
                // {0, 40}.
                panel.setClipsToBounds(true);
                panel.layer().setCornerRadius(12);
            },
            true, true },
        { "a card off the pixel grid",
            [](View&, View& card) {
                // At scale 2 the left edge falls on pixel 20.6, so that column is only partly
                // covered. The panel lies on whole pixels and takes over as the place to start.
                card.setFrame({ 10.3, 10, 280, 60 });
            },
            false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = Window::create({ 0, 0, 320, 240 });
        window->setBackgroundColor(gfx::Color(0.2, 0.3, 0.4));
        auto panel = View::create({ 0, 40, 320, 200 });
        panel->setBackgroundColor(gfx::Color(0.9, 0.9, 0.9));
        window->addSubview(panel);
        // Reaches from 0 to 120 in the panel while the card spans 10 to 70, so it lies under the
        // whole card and shows around it.
        auto under = Label::create({ 0, 0, 320, 120 });
        under->setText("在卡片下面 under the card");
        panel->addSubview(under);
        auto card = View::create({ 10, 10, 280, 60 });
        card->setBackgroundColor(gfx::Color::whiteColor());
        panel->addSubview(card);
        auto label = Label::create({ 10, 15, 200, 30 });
        label->setText("余额 ¥ 12.00");
        card->addSubview(label);
        // Overlaps the changed label from 150 to 180 and is half transparent, so it has to be
        // blended again over the new text.
        auto over = View::create({ 150, 20, 30, 30 });
        over->setBackgroundColor(gfx::Color(1, 0, 0, 0.5));
        card->addSubview(over);
        c.style(*panel, *card);
        window->layoutIfNeeded();

        FrameComposer composer;
        auto compose = [&] {
            return composer.compose(window->bounds().size, 2, { { window.get(), { 0, 0 } } }, std::nullopt);
        };
        compose();
        label->setText("余额 ¥ 1,280.50");
        auto image = compose();
        // The lists of drawn views mean something only for a partial frame, since a whole one
        // would draw the views under the card too.
        EXPECT_FALSE(composer.wasFullRedraw());
        const auto& drawn = composer.drawnViews();
        auto wasDrawn
            = [&](const View* v) { return std::find(drawn.begin(), drawn.end(), v) != drawn.end(); };
        EXPECT_TRUE(wasDrawn(label.get()));
        EXPECT_TRUE(wasDrawn(over.get())) << "what lies over the change is drawn again";
        // Expected in every case, because the card's background lies directly under the label
        // whether or not drawing can start there.
        EXPECT_TRUE(wasDrawn(card.get()));
        EXPECT_EQ(wasDrawn(under.get()), c.underDrawn);
        EXPECT_EQ(wasDrawn(window.get()), c.windowDrawn);
        EXPECT_EQ(differingPixels(*image, *paintedWhole(*window)), 0);
    }
}

// A label on a card over the window, and a second label beside it, for the frames that draw a
// changed label straight into the kept frame.
struct LabelCard {
    std::shared_ptr<Window> window;
    std::shared_ptr<View> card;
    // The first label is the one the tests change. The second one stays as it is, except where a
    // case changes both texts at once.
    std::shared_ptr<Label> label, other;
};

// Builds the page for the short frames. The changed label lies at {20, 55, 200, 30} in the window,
// which is {40, 110, 400, 60} in pixels at scale 2.
LabelCard makeLabelCard()
{
    LabelCard p;
    p.window = Window::create({ 0, 0, 320, 240 });
    p.window->setBackgroundColor(gfx::Color::whiteColor());
    p.card = View::create({ 10, 40, 300, 120 });
    p.card->setBackgroundColor(gfx::Color(0.96, 0.96, 0.96));
    p.window->addSubview(p.card);
    p.label = Label::create({ 10, 15, 200, 30 });
    p.label->setText("余额 ¥ 12.00");
    p.card->addSubview(p.label);
    // Starts 25 points below the end of the first label, so neither text touches the other's
    // rectangle.
    p.other = Label::create({ 10, 70, 200, 30 });
    p.other->setText("交易记录 1");
    p.card->addSubview(p.other);
    p.window->layoutIfNeeded();
    return p;
}

// Each case says whether the new text may be drawn as a short frame. Whichever way it goes, the
// pixels must equal a whole redraw. A short frame is also held to the label's surroundings, and
// where noted to its text.
TEST_F(FrameDamageTest, ALabelsNewTextIsDrawnStraightIntoTheKeptFrameOnlyWhereNothingElseIsInTheWay)
{
    struct Case {
        const char* what;
        std::function<void(LabelCard&)> setUp; // before the first frame
        std::function<void(LabelCard&)> change;
        // The expected value of wasShortFrame() for the frame that follows the change.
        bool drawnStraight;
        // Drawn only where its texts' lines lie, not over the rest of its rectangle.
        bool withinItsText = false;
    };
    // Captured by reference in the cases below. It is declared before them in the same scope, so
    // it outlives them.
    auto newText = [](LabelCard& p) { p.label->setText("余额 ¥ 1,280.50"); };
    // Opaque square-cornered boxes over the label still allow the short way. Translucency over or
    // under it, a rotation, a changed frame or a view hidden in the same frame do not.
    const std::vector<Case> cases = {
        { "the text alone", [](LabelCard&) {}, newText, true, true },
        { "two labels' texts", [](LabelCard&) {},
            [&](LabelCard& p) {
                // Two separate changes in one frame, both of text only, may still take the short
                // way together.
                newText(p);
                p.other->setText("交易记录 2  ¥ 64.00");
            },
            true, true },
        { "an opaque box over the label's end",
            [](LabelCard& p) {
                auto box = View::create({ 150, 20, 40, 20 });
                box->setBackgroundColor(gfx::Color(0.1, 0.4, 0.9));
                p.card->addSubview(box);
            },
            newText, true, true },
        { "an opaque band across the label's foot, beside its text",
            [](LabelCard& p) {
                // Spans 43 to 44 in the card, inside the label's 15 to 45. It crosses the label's
                // rectangle but lies near its bottom edge, away from the line of text.
                auto band = View::create({ 0, 43, 300, 1 });
                band->setBackgroundColor(gfx::Color(0.78, 0.78, 0.8));
                p.card->addSubview(band);
            },
            newText, true, true },
        { "a background of its own",
            [](LabelCard& p) { p.label->setBackgroundColor(gfx::Color(1, 0.95, 0.8)); }, newText, true },
        { "a rounded translucent badge over the label",
            [](LabelCard& p) {
                auto badge = View::create({ 150, 20, 40, 20 });
                badge->setBackgroundColor(gfx::Color(1, 0.2, 0.2, 0.8));
                badge->layer().setCornerRadius(10);
                p.card->addSubview(badge);
            },
            newText, false },
        { "a translucent background under the label",
            [](LabelCard& p) {
                auto box = View::create({ 5, 10, 220, 40 });
                box->setBackgroundColor(gfx::Color(0.2, 0.5, 0.9, 0.5));
                // Put at the bottom of the card. The label then moves into it at {5, 5}, which
                // with the box's own {5, 10} is {10, 15} in the card, the same place as before.
                p.card->insertSubview(box, 0);
                box->addSubview(p.label);
                p.label->setFrame({ 5, 5, 200, 30 });
            },
            newText, false },
        { "a translucent superview with no background",
            [](LabelCard& p) {
                // The holder starts at the card's origin, so the label keeps its place on the
                // page. Only the opacity of its parent is new.
                auto holder = View::create({ 0, 0, 300, 60 });
                holder->setAlpha(0.5);
                p.card->addSubview(holder);
                holder->addSubview(p.label);
            },
            newText, false },
        { "a frame changed with the text", [](LabelCard&) {},
            [&](LabelCard& p) {
                // The place the label leaves has to be repainted as well as the new one, and that
                // takes more than drawing a text.
                p.label->setFrame({ 40, 25, 200, 30 });
                newText(p);
            },
            false },
        { "the label hidden as its text changed", [](LabelCard&) {},
            [&](LabelCard& p) {
                // A hidden label has no text to draw, so the frame only has to remove the old one
                // from the card.
                p.label->setHidden(true);
                newText(p);
            },
            false },
        { "its superview hidden as its text changed",
            [](LabelCard& p) {
                auto holder = View::create({ 0, 0, 300, 60 });
                p.card->addSubview(holder);
                holder->addSubview(p.label);
            },
            [&](LabelCard& p) {
                // The label's own hidden flag stays off; what hides it is its parent. Looking at
                // the label alone would draw a text that must not show.
                p.label->superview()->setHidden(true);
                newText(p);
            },
            false },
        { "a turned card with no background of its own",
            [](LabelCard& p) {
                // Without the card's background the text lies directly on the window, and the
                // rotation by 0.1 turns its lines away from the pixel rows.
                p.card->setBackgroundColor(std::nullopt);
                p.card->setTransform(gfx::AffineTransform::makeRotation(0.1));
            },
            newText, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelCard page = makeLabelCard();
        c.setUp(page);
        // The set-up may have moved views about, so the page is laid out again before the first
        // frame is composed.
        page.window->layoutIfNeeded();
        FrameComposer composer;
        auto compose = [&] {
            return composer.compose(
                page.window->bounds().size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
        };
        compose();
        c.change(page);
        auto image = compose();
        EXPECT_FALSE(composer.wasFullRedraw());
        EXPECT_EQ(composer.wasShortFrame(), c.drawnStraight);
        EXPECT_EQ(differingPixels(*image, *fullRedraw(*page.window)), 0);
        if (c.drawnStraight) {
            // Only where the label was and is, widened by its text's overhang.
            const gfx::Rect points = page.label->convertRectToView(page.label->bounds(), page.window.get());
            // For a label still at its first place this is {40, 110, 400, 60}, and the check below
            // allows {34, 104, 412, 72}. Only the first damage rectangle is looked at, which
            // matters where two labels changed.
            const gfx::Rect device { points.minX() * 2, points.minY() * 2, points.width() * 2,
                points.height() * 2 };
            EXPECT_TRUE(contains(device.insetBy(-6, -6), composer.damage().front()));
            if (c.withinItsText) {
                // Its new text is the longer one; lines start at its left edge.
                const double text = page.label->sizeThatFits({ 0, 0 }).width * 2;
                EXPECT_LE(composer.damage().front().maxX(), device.minX() + text + 6);
                EXPECT_LT(composer.damage().front().width(), device.width());
            }
        }

        // Its text changed again: the same frame as drawing everything again, whichever way it went.
        page.label->setText("余额 ¥ 0.00");
        image = compose();
        EXPECT_EQ(differingPixels(*image, *fullRedraw(*page.window)), 0) << "again";
        // Nothing changed since: nothing is drawn.
        compose();
        EXPECT_TRUE(composer.damage().empty());
    }
}

// A text that alternates could reuse what was worked out for an earlier frame. The test allows
// that while the tree stays the same and checks that it ends once a view is put over the label.
TEST_F(FrameDamageTest, ALabelTickingBetweenTwoTextsIsPlannedAgainAfterTheTreeChanged)
{
    LabelCard page = makeLabelCard();
    FrameComposer composer;
    auto compose = [&] {
        return composer.compose(
            page.window->bounds().size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    };
    // Composes first, then reads how the frame was made, then compares. The reference uses a
    // composer of its own, so it does not disturb the answer of this one.
    auto check = [&](const char* what, bool drawnStraight) {
        auto image = compose();
        EXPECT_EQ(composer.wasShortFrame(), drawnStraight) << what;
        EXPECT_EQ(differingPixels(*image, *fullRedraw(*page.window)), 0) << what;
    };
    // Kept as a copy, because the label's own text is about to be replaced and the first one is
    // needed again.
    const std::string first = page.label->text(), second = "余额 ¥ 1,280.50";
    compose();
    page.label->setText(second);
    check("the second text", true);
    // Back over the same pixels: drawn as planned for the frame before.
    page.label->setText(first);
    check("the first text again", true);
    // Spans 150 to 190 in the card, within the label's 10 to 210, and is both rounded and
    // translucent, so the label can no longer be drawn by itself.
    auto badge = View::create({ 150, 20, 40, 20 });
    badge->setBackgroundColor(gfx::Color(1, 0.2, 0.2, 0.8));
    badge->layer().setCornerRadius(10);
    page.card->addSubview(badge);
    check("a badge over the label", false);
    // The same pixels as planned before, but the badge now lies over them.
    page.label->setText(second);
    // The label's rectangle and text equal those of an earlier short frame, so remembering only
    // these would wrongly repeat it.
    check("the second text under the badge", false);
}

// A label's new text set on the layout its last drawing used, with or without other changes of how
// it shows its text: each frame shows what a label given all of it before its first frame shows.
TEST_F(FrameDamageTest, ALabelsNewTextDrawsWhatAFreshLabelOfTheSameSettingsDraws)
{
    struct Case {
        const char* what;
        std::function<void(Label&)> setUp; // before the first frame
        // Runs right after the new text is set and before the compose, so the text and the other
        // setting reach the composer as one change.
        std::function<void(Label&)> change; // with the new text
        // True in all the cases below: a label's own way of showing its text may change along with
        // the text without giving up the short frame.
        bool drawnStraight;
    };
    auto none = [](Label&) {};
    // Longer than the 200 points of the label, so it has to be truncated, wrapped or shrunk,
    // depending on the case.
    const std::string longText = "余额 ¥ 1,280.50 as of today, with a tail too long to fit";
    // Used by the two cases with attributed text. They capture it by reference, so it must outlive
    // the list of cases.
    gfx::TextAttributes red;
    red.foregroundColor = gfx::Color::redColor();
    const std::vector<Case> cases = {
        { "the text alone", none, none, true },
        { "a colour", none, [](Label& l) { l.setTextColor(gfx::Color::blueColor()); }, true },
        { "a font", none, [](Label& l) { l.setFont(gfx::Font::boldSystemFontOfSize(15)); }, true },
        { "a font of another size", none, [](Label& l) { l.setFont(gfx::Font::systemFontOfSize(22)); },
            true },
        { "an alignment", none, [](Label& l) { l.setTextAlignment(gfx::TextAlignment::Right); }, true },
        { "a highlight", [](Label& l) { l.setHighlightedTextColor(gfx::Color::greenColor()); },
            [](Label& l) { l.setHighlighted(true); }, true },
        { "disabled", none, [](Label& l) { l.setEnabled(false); }, true },
        { "attributed text before",
            [&](Label& l) { l.setAttributedText(gfx::AttributedString("余额", red)); }, none, true },
        { "attributed text now", none,
            [&](Label& l) { l.setAttributedText(gfx::AttributedString("余额 ¥ 7.00", red)); }, true },
        { "the tail truncated", none, [&](Label& l) { l.setText(longText); }, true },
        { "the head truncated", [](Label& l) { l.setLineBreakMode(gfx::LineBreakMode::TruncateHead); },
            [&](Label& l) { l.setText(longText); }, true },
        { "wrapped past the height",
            [](Label& l) {
                // With no limit on lines the long text wraps to more than the 30 points of height
                // can hold, so the surplus has to be cut.
                l.setNumberOfLines(0);
                l.setLineBreakMode(gfx::LineBreakMode::WordWrap);
            },
            [&](Label& l) { l.setText(longText); }, true },
        { "wrapped within the height",
            [](Label& l) {
                l.setNumberOfLines(0);
                // The smaller font lets the wrapped lines fit within the same 30 points, the
                // counterpart to the case above.
                l.setFont(gfx::Font::systemFontOfSize(9));
                l.setLineBreakMode(gfx::LineBreakMode::WordWrap);
            },
            [&](Label& l) { l.setText(longText); }, true },
        { "wrapped past the height before",
            [&](Label& l) {
                // The surplus is in the first frame here, and the short text that follows must
                // clear all of the wrapped lines.
                l.setNumberOfLines(0);
                l.setLineBreakMode(gfx::LineBreakMode::WordWrap);
                l.setText(longText);
            },
            none, true },
        { "two lines allowed", none,
            [&](Label& l) {
                l.setNumberOfLines(2);
                l.setText(longText);
            },
            true },
        { "a text ending in a line break", none, [](Label& l) { l.setText("余额 ¥ 9.00\n"); }, true },
        { "shrunk to fit",
            [](Label& l) {
                // The text may shrink to half its size. The size worked out for one text must not
                // be carried over to the next.
                l.setMinimumScaleFactor(0.5);
                l.setAdjustsFontSizeToFitWidth(true);
            },
            [&](Label& l) { l.setText(longText); }, true },
        { "a text shadow", [](Label& l) { l.setShadowColor(gfx::Color::grayColor()); }, none, true },
    };
    // Its text changes twice, so that the second text is set on the layout of the first.
    const std::vector<std::string> texts = { "余额 ¥ 3.50", "余额 ¥ 1,280.50" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made first: a new tree is a change the next frame must walk for.
        std::vector<std::shared_ptr<gfx::Image>> expected;
        for (const std::string& text : texts) {
            // One new page for each text, given the set-up, the text and the change in the same
            // order as the page under test. The page under test gets the change twice, so a change
            // must give the same result when repeated.
            LabelCard fresh = makeLabelCard();
            c.setUp(*fresh.label);
            fresh.label->setText(text);
            c.change(*fresh.label);
            fresh.window->layoutIfNeeded();
            // Only the image is kept; the page itself is gone at the end of each round.
            expected.push_back(fullRedraw(*fresh.window));
        }
        LabelCard page = makeLabelCard();
        c.setUp(*page.label);
        page.window->layoutIfNeeded();
        FrameComposer composer;
        auto compose = [&] {
            return composer.compose(
                page.window->bounds().size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
        };
        // Has the label drawn with its first text, so that the texts below are set on a label that
        // already has a layout.
        compose();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The same label and composer go through both rounds, so the second text meets
            // whatever the first one left in them.
            page.label->setText(texts[i]);
            c.change(*page.label);
            auto image = compose();
            EXPECT_EQ(composer.wasShortFrame(), c.drawnStraight) << texts[i];
            EXPECT_EQ(differingPixels(*image, *expected[i]), 0) << texts[i];
        }
    }
}

// What a plain label tells of where its drawing paints is what a record of that drawing counts as
// touched, so a frame that takes one for the other redraws the same pixels.
TEST_F(FrameDamageTest, ALabelsTextReachIsWhatARecordOfItsDrawingTouches)
{
    struct Case {
        const char* what;
        // Only the size of this frame matters here. The label is drawn in its own bounds and the
        // place below puts it on the page.
        gfx::Rect frame;
        std::function<void(Label&)> setUp;
        gfx::AffineTransform place; // of the label's bounds, in points
        double scale;
        gfx::Rect clip; // device pixels
    };
    const std::string longText = "余额 ¥ 1,280.50 as of today, with a tail too long to fit in one line";
    // Larger than the largest frame used, 960 by 720 pixels at scale 3, so it cuts nothing off.
    const gfx::Rect all { 0, 0, 1000, 1000 };
    const std::vector<Case> cases = {
        { "a ticking text", { 10, 15, 200, 30 }, [](Label& l) { l.setText("余额 ¥ 12.00"); },
            gfx::AffineTransform::makeTranslation(20, 55), 2, all },
        { "off the pixel grid", { 10.3, 15.7, 199.4, 30.1 }, [](Label& l) { l.setText("余额 ¥ 12.00"); },
            gfx::AffineTransform::makeTranslation(20.25, 55.6), 2, all },
        { "at three pixels a point", { 10, 15, 200, 30 }, [](Label& l) { l.setText("余额 ¥ 12.00"); },
            gfx::AffineTransform::makeTranslation(20.5, 55), 3, all },
        { "centred", { 10, 15, 200, 30 },
            [](Label& l) {
                l.setText("账单");
                l.setTextAlignment(gfx::TextAlignment::Center);
            },
            gfx::AffineTransform::makeTranslation(20, 55), 2, all },
        { "right-aligned", { 10, 15, 200, 30 },
            [](Label& l) {
                l.setText("账单 ¥ 3.00");
                l.setTextAlignment(gfx::TextAlignment::Right);
            },
            gfx::AffineTransform::makeTranslation(20, 55), 2, all },
        { "truncated", { 10, 15, 200, 30 }, [&](Label& l) { l.setText(longText); },
            gfx::AffineTransform::makeTranslation(20, 55), 2, all },
        { "wrapped and cut to the height", { 10, 15, 120, 30 },
            [&](Label& l) {
                l.setNumberOfLines(0);
                l.setLineBreakMode(gfx::LineBreakMode::WordWrap);
                l.setText(longText);
            },
            gfx::AffineTransform::makeTranslation(20, 55), 2, all },
        { "shorter than its line", { 10, 15, 200, 8 }, [](Label& l) { l.setText("余额 ¥ 12.00"); },
            gfx::AffineTransform::makeTranslation(20, 55), 2, all },
        { "cut by the clip", { 10, 15, 200, 30 }, [](Label& l) { l.setText("余额 ¥ 12.00"); },
            gfx::AffineTransform::makeTranslation(20, 55), 2, { 40, 100, 60, 40 } },
        { "clipped away", { 10, 15, 200, 30 }, [](Label& l) { l.setText("余额 ¥ 12.00"); },
            gfx::AffineTransform::makeTranslation(20, 55), 2, { 600, 600, 10, 10 } },
        { "off the frame's edge", { 10, 15, 200, 30 }, [](Label& l) { l.setText("余额 ¥ 12.00"); },
            gfx::AffineTransform::makeTranslation(250, 55), 2, all },
        { "with no text", { 10, 15, 200, 30 }, [](Label& l) { l.setText(""); },
            gfx::AffineTransform::makeTranslation(20, 55), 2, all },
    };
    // In points. At scale 2 the frame is 640 by 480 pixels, so a clip at {600, 600} lies outside
    // it and outside the label as well.
    const gfx::Size size { 320, 240 };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto label = Label::create(c.frame);
        c.setUp(*label);
        gfx::DrawingContext probe(size, false, c.scale);
        gfx::DrawingRecord record;
        // The place is given in points and the clip in pixels. Recording must be running before
        // the label draws and be stopped before the record is read.
        probe.startRecording(record, c.place, c.clip, gfx::DrawingContext::Recorded::InkOnly);
        label->drawRect(probe, label->bounds());
        probe.stopRecording();

        // A second label with the same settings that is not drawn, so the answer cannot come from
        // anything the first one's drawing left behind.
        auto fresh = Label::create(c.frame);
        c.setUp(*fresh);
        const gfx::AffineTransform& p = c.place;
        const double s = c.scale;
        // Scales all six entries to go from points to pixels. A translation by {20, 55} at scale 2
        // becomes a scaling by 2 with a translation by {40, 110}.
        const gfx::AffineTransform toDevice { p.a * s, p.b * s, p.c * s, p.d * s, p.tx * s, p.ty * s };
        const std::optional<gfx::Rect> reach = fresh->textReach(toDevice);
        // An empty optional would mean that the label gives no answer. A null rectangle is an
        // answer too: it paints nothing.
        ASSERT_TRUE(reach.has_value());
        gfx::Rect touched = gfx::Rect::null();
        if (!reach->isNull()) {
            const gfx::Rect frame { 0, 0, size.width * s, size.height * s };
            // The reach is in the label's coordinates. It is turned into device pixels first and
            // cut by the frame and the clip afterwards, because the record counts only what falls
            // inside both.
            touched = gfx::DrawingContext::devicePixelsOf(
                reach->minX(), reach->minY(), reach->maxX(), reach->maxY(), toDevice)
                          .intersection(frame)
                          .intersection(c.clip);
            // Rectangles that do not meet may leave an empty result that is not null. It is made
            // null so that both sides express nothing painted in the same way.
            if (touched.isEmpty())
                touched = gfx::Rect::null();
        }
        // Checked separately, so that a disagreement over whether anything is painted at all is
        // reported before the edges are compared.
        EXPECT_EQ(touched.isNull(), record.ink.isNull());
        if (!touched.isNull() && !record.ink.isNull()) {
            EXPECT_EQ(touched, record.ink);
        }
    }
}

// A whole frame draws the texts of labels and the accessories of cells that nothing drawn after
// them touches after the rest, and paints opaque backgrounds in runs: whatever lies over, under or
// around a label, a cell or a background, and whatever clips it, the frame is the one the renderer
// paints in the tree's order.
TEST_F(FrameDamageTest, AWholeFrameShowsWhatPaintingTheTreeInItsOrderShows)
{
    // The set-up receives the card and its first label from makeLabelCard, and boxes added to the
    // card come after both labels in drawing order.
    struct Case {
        const char* what;
        std::function<void(View& card, Label& label)> setUp;
    };
    // A plain coloured view; its colour decides whether it hides what lies under it or has to be
    // blended with it.
    auto box = [](const gfx::Rect& frame, const gfx::Color& colour) {
        auto v = View::create(frame);
        v->setBackgroundColor(colour);
        return v;
    };
    // A cell drawing its accessory, laid out at its place.
    auto cellAt
        = [](const gfx::Rect& frame,
              TableViewCellAccessoryType accessory = TableViewCellAccessoryType::DisclosureIndicator) {
              auto cell = TableViewCell::create(TableViewCellStyle::Default, "Row");
              cell->setFrame(frame);
              cell->setAccessoryType(accessory);
              // Places the accessory while the cell is being built, so the positions given in the
              // cases below are those of a finished cell.
              cell->layoutIfNeeded();
              return cell;
          };
    const std::vector<Case> cases = {
        { "a label alone", [](View&, Label&) {} },
        { "an opaque box laid over its text",
            [&](View& card, Label&) {
                // Spans 40 to 70 across and 18 to 38 down, inside the label's {10, 15, 200, 30}. A
                // text drawn after the rest would wrongly end up over it.
                card.addSubview(box({ 40, 18, 30, 20 }, gfx::Color(0.1, 0.4, 0.9)));
            } },
        { "a translucent badge over its text",
            [&](View& card, Label&) {
                auto badge = box({ 40, 18, 30, 20 }, gfx::Color(1, 0.2, 0.2, 0.6));
                badge->layer().setCornerRadius(8);
                card.addSubview(badge);
            } },
        { "a subview of its own over its text",
            [&](View&, Label& label) {
                // In the label's own coordinates. A subview is drawn after its parent's text, so
                // it must cover that text even though both belong to the same label.
                label.addSubview(box({ 20, 5, 20, 20 }, gfx::Color::greenColor()));
            } },
        { "its own border",
            [](View&, Label& label) {
                label.layer().setBorderWidth(3);
                label.layer().setBorderColor(gfx::Color::redColor());
            } },
        { "its superview's border over it",
            [](View& card, Label& label) {
                // The label starts 4 points outside the card's left edge, so the 6-point border,
                // which is drawn after the subviews, crosses its text.
                label.setFrame({ -4, 15, 200, 30 });
                card.layer().setBorderWidth(6);
                card.layer().setBorderColor(gfx::Color::blueColor());
            } },
        { "cut by a clipping superview",
            [](View& card, Label& label) {
                card.setClipsToBounds(true);
                // Spans from 12 points above the card to 18 points inside it, so the upper part of
                // the label must be cut away even if its text is drawn late.
                label.setFrame({ 10, -12, 200, 30 });
            } },
        { "cut by a clipping superview off the pixel grid",
            [](View& card, Label& label) {
                card.setClipsToBounds(true);
                // The clip's edges fall on pixels 20.6 and 80.6 at scale 2, so a clip rounded to
                // whole pixels would give another edge than the renderer does.
                card.setFrame({ 10.3, 40.3, 300, 120 });
                label.setFrame({ 10, -12, 200, 30 });
            } },
        { "in a rounded clipping superview",
            [](View& card, Label& label) {
                card.setClipsToBounds(true);
                card.layer().setCornerRadius(20);
                label.setFrame({ -2, -8, 200, 30 });
            } },
        { "a box of the card's colour over another box",
            [&](View& card, Label&) {
                // The next box overlaps this one from 240 to 270 across and has the card's colour.
                // It adds nothing over the card but must still hide this corner.
                card.addSubview(box({ 230, 60, 40, 40 }, gfx::Color(0.1, 0.4, 0.9)));
                card.addSubview(box({ 240, 70, 40, 40 }, gfx::Color(0.96, 0.96, 0.96)));
            } },
        { "a box across the corner of a rounded clipping superview",
            [&](View& card, Label&) {
                // The box fills the card's corner, where a radius of 20 cuts it. Its square
                // background cannot be painted there as a plain rectangle.
                card.setClipsToBounds(true);
                card.layer().setCornerRadius(20);
                card.addSubview(box({ 0, 0, 40, 40 }, gfx::Color(0.1, 0.4, 0.9)));
            } },
        { "in a translucent superview",
            [&](View& card, Label&) {
                card.setAlpha(0.5);
                card.addSubview(box({ 150, 18, 30, 20 }, gfx::Color(0.1, 0.4, 0.9)));
            } },
        { "a later label's text over it",
            [](View& card, Label&) {
                // Two texts over each other: the later one must stay on top, in its own colour,
                // even if both are put off until the end.
                auto over = Label::create({ 30, 20, 200, 30 });
                over->setText("覆盖的文字 over it");
                over->setTextColor(gfx::Color::redColor());
                card.addSubview(over);
            } },
        { "a view with a shadow after it",
            [&](View& card, Label&) {
                // The view itself starts at 60, below the label's end at 45. Its shadow is moved
                // up by 20 and blurred by 12, so it still reaches the label's text.
                auto shadowed = box({ 120, 60, 60, 30 }, gfx::Color::whiteColor());
                shadowed->layer().setShadowOpacity(0.8);
                shadowed->layer().setShadowRadius(12);
                shadowed->layer().setShadowOffset({ 0, -20 });
                card.addSubview(shadowed);
            } },
        { "a label of translucent text",
            [](View&, Label& label) { label.setTextColor(gfx::Color(0.8, 0.1, 0.1, 0.55)); } },
        { "a label of text in two colours and underlined",
            [](View&, Label& label) {
                gfx::TextAttributes blue, underlined;
                blue.foregroundColor = gfx::Color(0.1, 0.3, 0.9);
                underlined.underlineStyle = gfx::UnderlineStyle::Single;
                gfx::AttributedString text("余额 ¥ 12.00 可用");
                text.addAttributes(blue, { 0, 2 });
                text.addAttributes(underlined, { 3, 7 });
                label.setAttributedText(text);
            } },
        { "a label of more lines than its height holds",
            [](View&, Label& label) {
                label.setNumberOfLines(0);
                label.setLineBreakMode(gfx::LineBreakMode::WordWrap);
                label.setText("第一行的文字很长很长很长很长很长很长很长很长 第二行 第三行 第四行");
            } },
        { "a label shorter than its text's line",
            [](View&, Label& label) {
                // Only 9 points high and so lower than a line of its text, which tests how much of
                // the line shows outside the label's bounds.
                label.setFrame({ 10, 22, 200, 9 });
            } },
        { "a label whose marks stack above its line",
            [](View&, Label& label) {
                // Eight combining marks are stacked on one letter, so the ink rises higher than a
                // usual line does and may lie outside an estimate made from the font alone.
                label.setText("A\u0308\u0308\u0308\u0308\u0308\u0308\u0308\u0308 余额");
            } },
        { "a label with a background of its own",
            [](View&, Label& label) { label.setBackgroundColor(gfx::Color(1, 0.9, 0.3)); } },
        { "a turned label",
            [](View&, Label& label) { label.setTransform(gfx::AffineTransform::makeRotation(0.2)); } },
        { "a label whose text is centred",
            [](View&, Label& label) { label.setTextAlignment(gfx::TextAlignment::Center); } },
        { "a cell's chevron beside it",
            [&](View& card, Label&) {
                card.addSubview(cellAt({ 210, 10, 90, 44 }));
            } },
        { "an opaque box laid over a cell's chevron",
            [&](View& card, Label&) {
                card.addSubview(cellAt({ 210, 10, 90, 44 }));
                // Covers 280 to 296 across, near the right end of the cell, which spans 210 to
                // 300. The accessory under it must not be drawn over the box afterwards.
                card.addSubview(box({ 280, 20, 16, 24 }, gfx::Color(0.1, 0.4, 0.9)));
            } },
        { "a later label's text over a cell's chevron",
            [&](View& card, Label&) {
                card.addSubview(cellAt({ 210, 10, 90, 44 }));
                auto over = Label::create({ 268, 17, 32, 30 });
                over->setText("覆盖");
                over->setTextColor(gfx::Color::redColor());
                card.addSubview(over);
            } },
        { "a cell's chevron cut by a clipping superview",
            [&](View& card, Label&) {
                card.setClipsToBounds(true);
                // The cell ends at 322, which is 22 points past the card's right edge, and starts
                // 8 points above its top, so it is cut on two sides.
                card.addSubview(cellAt({ 232, -8, 90, 44 }));
            } },
        { "a cell's chevron cut by a clipping view of its own",
            [&](View& card, Label&) {
                // Shows only 16 points of height. The cell starts 8 above it, so what remains is
                // the band from 8 to 24 of its 44 points.
                auto holder = View::create({ 200, 4, 100, 16 });
                holder->setClipsToBounds(true);
                holder->addSubview(cellAt({ 10, -8, 90, 44 }));
                card.addSubview(holder);
            } },
        { "a cell's own border around its chevron",
            [&](View& card, Label&) {
                auto cell = cellAt({ 210, 10, 90, 44 });
                cell->layer().setBorderWidth(4);
                cell->layer().setBorderColor(gfx::Color::redColor());
                card.addSubview(cell);
            } },
        { "a checkmark's square ends after a chevron's round ones",
            [&](View& card, Label&) {
                // The two accessories are drawn close after each other with different line ends,
                // so a setting left over from the first would show in the second.
                card.addSubview(cellAt({ 210, 10, 90, 44 }));
                card.addSubview(cellAt({ 210, 60, 90, 44 }, TableViewCellAccessoryType::Checkmark));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LabelCard page = makeLabelCard();
        c.setUp(*page.card, *page.label);
        page.window->layoutIfNeeded();
        FrameComposer composer;
        auto image = composer.compose(
            page.window->bounds().size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
        // The case concerns whole frames only, so the test makes sure that the first compose
        // really made one.
        EXPECT_TRUE(composer.wasFullRedraw());
        EXPECT_EQ(differingPixels(*image, *paintedWhole(*page.window)), 0);
        // Drawn whole again from the walk's entries of the frame before.
        composer.invalidate();
        image = composer.compose(
            page.window->bounds().size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
        EXPECT_EQ(differingPixels(*image, *paintedWhole(*page.window)), 0) << "again";
    }
}

// A label whose text a view drawn after it changes in the same frame shows, in a whole frame that
// draws its text after the rest, the text it has then, as drawing it then does.
TEST_F(FrameDamageTest, ALabelChangedWhileAWholeFrameIsDrawnShowsTheTextItHasWhenItsTextIsDrawn)
{
    LabelCard page = makeLabelCard();
    // Added to the card after the label, so it draws later and changes a text whose turn in the
    // drawing order has already passed. At {220, 70} it overlaps neither label.
    auto retitler = Retitler::create({ 220, 70, 60, 30 }, page.label);
    page.card->addSubview(retitler);
    page.window->layoutIfNeeded();
    FrameComposer composer;
    auto image
        = composer.compose(page.window->bounds().size, 2, { { page.window.get(), { 0, 0 } } }, std::nullopt);
    ASSERT_TRUE(composer.wasFullRedraw());
    // Its text was set once as the walk recorded the retitler's drawing and again as it drew.
    EXPECT_EQ(retitler->draws, 2);
    // The text of the second drawing, so the label's text had not been painted for good before the
    // retitler drew.
    EXPECT_EQ(page.label->text(), "第 2 次");
    // The same page, its retitler changing a label of no page.
    LabelCard expected = makeLabelCard();
    // Given the final text from the start. It is read after the frame was made and before anything
    // draws again, since one more drawing would raise the number.
    expected.label->setText(page.label->text());
    // The retitler still has to be on this page because its grey square is part of the picture.
    expected.card->addSubview(Retitler::create({ 220, 70, 60, 30 }, Label::create()));
    expected.window->layoutIfNeeded();
    EXPECT_EQ(differingPixels(*image, *paintedWhole(*expected.window)), 0);
}

} // namespace
} // namespace platform::ui
