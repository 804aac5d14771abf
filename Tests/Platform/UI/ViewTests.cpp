#include "Platform/UI/View.h"

#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace platform::ui {
namespace {

using gfx::Point;
using gfx::Rect;

class ViewTest : public testing::PlatformTest { };

void expectNear(Point actual, Point expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST_F(ViewTest, FrameFollowsCenterBoundsAndTransform)
{
    auto view = View::create({ 10, 20, 100, 50 });
    EXPECT_EQ(view->center(), Point(60, 45));
    EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 50));
    view->setTransform(gfx::AffineTransform::makeScale(2, 2));
    EXPECT_EQ(view->frame(), Rect(-40, -5, 200, 100));
    EXPECT_EQ(view->bounds(), Rect(0, 0, 100, 50)); // bounds do not change with the transform
    view->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 2));
    Rect rotated = view->frame();
    EXPECT_NEAR(rotated.size.width, 50, 1e-9);
    EXPECT_NEAR(rotated.size.height, 100, 1e-9);
    EXPECT_NEAR(rotated.midX(), 60, 1e-9);
}

TEST_F(ViewTest, ConvertsPointsThroughOffsetsBoundsOriginsAndTransforms)
{
    auto window = Window::create({ 0, 0, 320, 480 });
    auto outer = View::create({ 20, 30, 200, 200 });
    auto inner = View::create({ 10, 10, 50, 50 });
    window->addSubview(outer);
    outer->addSubview(inner);

    expectNear(inner->convertPointToView({ 0, 0 }, nullptr), { 30, 40 });
    expectNear(inner->convertPointToView({ 5, 5 }, outer.get()), { 15, 15 });
    expectNear(outer->convertPointFromView({ 30, 40 }, nullptr), { 10, 10 });

    // Scrolling the outer view moves its content the other way.
    outer->setBounds({ 0, 100, 200, 200 });
    expectNear(inner->convertPointToView({ 0, 0 }, nullptr), { 30, -60 });

    // A sibling tree in the same window.
    auto other = View::create({ 100, 300, 10, 10 });
    window->addSubview(other);
    expectNear(inner->convertPointToView({ 0, 0 }, other.get()), { -70, -360 });

    Rect r = inner->convertRectToView({ 0, 0, 10, 10 }, nullptr);
    EXPECT_EQ(r, Rect(30, -60, 10, 10));

    // Scaled view: a point at its right edge lands twice as far from its centre.
    outer->setBounds({ 0, 0, 200, 200 });
    outer->setTransform(gfx::AffineTransform::makeScale(2, 2));
    expectNear(outer->convertPointToView({ 200, 100 }, nullptr), { 320, 130 });
    expectNear(outer->convertPointFromView({ 320, 130 }, nullptr), { 200, 100 });
}

TEST_F(ViewTest, AutoresizingFollowsTheMask)
{
    struct Case {
        unsigned mask;
        Rect expected;
    };
    // Superview 100x100 grows to 200x150; child at (10, 20, 30, 40).
    const Case cases[] = {
        { AutoresizingNone, { 10, 20, 30, 40 } },
        { AutoresizingFlexibleWidth, { 10, 20, 130, 40 } },
        { AutoresizingFlexibleHeight, { 10, 20, 30, 90 } },
        { AutoresizingFlexibleLeftMargin, { 110, 20, 30, 40 } },
        { AutoresizingFlexibleTopMargin, { 10, 70, 30, 40 } },
        { AutoresizingFlexibleWidth | AutoresizingFlexibleHeight, { 10, 20, 130, 90 } },
        // Both margins share the change in proportion to their lengths (10 and 60).
        { AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin,
            { 10 + 100.0 * 10 / 70, 20, 30, 40 } },
    };
    for (auto& c : cases) {
        auto parent = View::create({ 0, 0, 100, 100 });
        auto child = View::create({ 10, 20, 30, 40 });
        child->setAutoresizingMask(c.mask);
        parent->addSubview(child);
        parent->setFrame({ 0, 0, 200, 150 });
        Rect f = child->frame();
        EXPECT_NEAR(f.origin.x, c.expected.origin.x, 1e-9) << c.mask;
        EXPECT_NEAR(f.origin.y, c.expected.origin.y, 1e-9) << c.mask;
        EXPECT_NEAR(f.size.width, c.expected.size.width, 1e-9) << c.mask;
        EXPECT_NEAR(f.size.height, c.expected.size.height, 1e-9) << c.mask;
    }

    // Turning autoresizing off keeps children as they are.
    auto parent = View::create({ 0, 0, 100, 100 });
    auto child = View::create({ 10, 20, 30, 40 });
    child->setAutoresizingMask(AutoresizingFlexibleWidth);
    parent->setAutoresizesSubviews(false);
    parent->addSubview(child);
    parent->setFrame({ 0, 0, 300, 100 });
    EXPECT_EQ(child->frame(), Rect(10, 20, 30, 40));
}

TEST_F(ViewTest, HitTestSkipsHiddenDisabledAndTransparentViewsAndPrefersTheFront)
{
    auto root = View::create({ 0, 0, 300, 300 });
    auto back = View::create({ 0, 0, 200, 200 });
    auto front = View::create({ 100, 100, 200, 200 });
    auto child = View::create({ 10, 10, 20, 20 });
    root->addSubview(back);
    root->addSubview(front);
    back->addSubview(child);

    EXPECT_EQ(root->hitTest({ 150, 150 }, nullptr), front); // covered: the front view wins
    EXPECT_EQ(root->hitTest({ 15, 15 }, nullptr), child);
    EXPECT_EQ(root->hitTest({ 50, 50 }, nullptr), back);

    front->setHidden(true);
    EXPECT_EQ(root->hitTest({ 150, 150 }, nullptr), back);
    front->setHidden(false);
    front->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({ 150, 150 }, nullptr), back);
    front->setUserInteractionEnabled(true);
    front->setAlpha(0);
    EXPECT_EQ(root->hitTest({ 150, 150 }, nullptr), back);
    front->setAlpha(1);

    // A disabled superview hides its whole subtree from touches.
    back->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({ 15, 15 }, nullptr), root);

    // Outside the parent's bounds a child is not hit, even where it draws.
    back->setUserInteractionEnabled(true);
    auto overhang = View::create({ 190, 0, 50, 50 });
    back->addSubview(overhang);
    EXPECT_EQ(root->hitTest({ 220, 20 }, nullptr), root);
    EXPECT_EQ(root->hitTest({ 195, 20 }, nullptr), overhang);

    EXPECT_EQ(root->hitTest({ 400, 400 }, nullptr), nullptr);
}

TEST_F(ViewTest, SubviewOrderingAndTags)
{
    auto parent = View::create();
    auto a = View::create();
    auto b = View::create();
    auto c = View::create();
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubview(c, 0);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>> { c, a, b }));
    parent->bringSubviewToFront(c);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>> { a, b, c }));
    parent->sendSubviewToBack(b);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>> { b, a, c }));
    parent->insertSubviewAbove(b, a);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>> { a, b, c }));
    parent->insertSubviewBelow(c, a);
    EXPECT_EQ(parent->subviews(), (std::vector<std::shared_ptr<View>> { c, a, b }));

    auto grandchild = View::create();
    grandchild->setTag(7);
    b->addSubview(grandchild);
    EXPECT_EQ(parent->viewWithTag(7), grandchild);
    EXPECT_EQ(parent->viewWithTag(8), nullptr);

    // Moving to another superview takes it out of the first.
    auto other = View::create();
    other->addSubview(a);
    EXPECT_EQ(parent->subviews().size(), 2u);
    EXPECT_EQ(a->superview(), other);
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_TRUE(other->subviews().empty());
}

class HookView : public View {
public:
    static std::shared_ptr<HookView> create(std::vector<std::string>& log, std::string name)
    {
        auto view = std::shared_ptr<HookView>(new HookView());
        view->log_ = &log;
        view->name_ = std::move(name);
        return view;
    }
    int layouts = 0;

protected:
    HookView()
        : View({ 0, 0, 10, 10 })
    {
    }
    void willMoveToSuperview(const std::shared_ptr<View>& s) override
    {
        log_->push_back(name_ + (s ? ".willMove" : ".willMoveNil"));
    }
    void didMoveToSuperview() override { log_->push_back(name_ + ".didMove"); }
    void willMoveToWindow(const std::shared_ptr<Window>& w) override
    {
        log_->push_back(name_ + (w ? ".willWindow" : ".willWindowNil"));
    }
    void didMoveToWindow() override { log_->push_back(name_ + (window() ? ".didWindow" : ".didWindowNil")); }
    void layoutSubviews() override { ++layouts; }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
};

TEST_F(ViewTest, MoveHooksReachTheWholeSubtree)
{
    std::vector<std::string> log;
    auto window = Window::create({ 0, 0, 100, 100 });
    auto parent = HookView::create(log, "p");
    auto child = HookView::create(log, "c");
    parent->addSubview(child);
    EXPECT_EQ(log, (std::vector<std::string> { "c.willMove", "c.didMove" }));
    log.clear();

    window->addSubview(parent);
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "p.willMove", "p.willWindow", "c.willWindow", "c.didWindow", "p.didWindow", "p.didMove" }));
    EXPECT_EQ(child->window(), window);
    EXPECT_EQ(window->window(), window);
    log.clear();

    parent->removeFromSuperview();
    EXPECT_EQ(child->window(), nullptr);
    EXPECT_EQ(log,
        (std::vector<std::string> { "p.willMoveNil", "p.willWindowNil", "c.willWindowNil", "c.didWindowNil",
            "p.didWindowNil", "p.didMove" }));
}

TEST_F(ViewTest, LayoutRunsOncePerPassOnTheMainLoop)
{
    std::vector<std::string> log;
    auto window = Window::create({ 0, 0, 100, 100 });
    auto view = HookView::create(log, "v");
    window->addSubview(view);
    runMainUntilIdle();
    EXPECT_EQ(view->layouts, 1);

    view->setNeedsLayout();
    view->setNeedsLayout();
    view->setFrame({ 0, 0, 50, 50 }); // a size change asks for layout as well
    EXPECT_EQ(view->layouts, 1);
    runMainUntilIdle();
    EXPECT_EQ(view->layouts, 2);

    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 3);
    view->layoutIfNeeded(); // nothing pending
    EXPECT_EQ(view->layouts, 3);
}

TEST_F(ViewTest, APassLaysOutWhatWaitsWhereverItLiesAndNothingElse)
{
    std::vector<std::string> log;
    auto window = Window::create({ 0, 0, 100, 100 });
    auto a = HookView::create(log, "a");
    auto b = HookView::create(log, "b");
    auto c = HookView::create(log, "c");
    window->addSubview(a);
    a->addSubview(b);
    window->addSubview(c);
    window->layoutIfNeeded();
    ASSERT_EQ(a->layouts, 1);
    ASSERT_EQ(b->layouts, 1);
    ASSERT_EQ(c->layouts, 1);

    // A mark deep in the tree: only that view runs again.
    b->setNeedsLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(b->layouts, 2);
    EXPECT_EQ(a->layouts, 1);
    EXPECT_EQ(c->layouts, 1);

    // A subtree built apart, never laid out, joins a tree that is laid out already.
    auto d = HookView::create(log, "d");
    auto e = HookView::create(log, "e");
    d->addSubview(e);
    c->addSubview(d);
    window->layoutIfNeeded();
    EXPECT_EQ(d->layouts, 1);
    EXPECT_EQ(e->layouts, 1);
    EXPECT_EQ(c->layouts, 2) << "a new subview asks its superview for layout";

    // A view marked while it is apart, then moved under a laid-out view.
    d->removeFromSuperview();
    e->setNeedsLayout();
    b->addSubview(d);
    window->layoutIfNeeded();
    EXPECT_EQ(e->layouts, 2);
    window->layoutIfNeeded();
    EXPECT_EQ(e->layouts, 2);
    EXPECT_EQ(b->layouts, 3);
}

TEST_F(ViewTest, SizeToFitKeepsTheOrigin)
{
    class Fixed : public View {
    public:
        Fixed()
            : View({ 5, 6, 1, 1 })
        {
        }
        gfx::Size sizeThatFits(gfx::Size) const override { return { 40, 12 }; }
    };
    auto view = std::shared_ptr<Fixed>(new Fixed());
    view->sizeToFit();
    EXPECT_EQ(view->frame(), Rect(5, 6, 40, 12));
}

class FocusView : public View {
public:
    static std::shared_ptr<FocusView> create() { return std::shared_ptr<FocusView>(new FocusView()); }
    bool canBecomeFirstResponder() const override { return true; }
    bool canResignFirstResponder() const override { return resignable; }
    bool resignable = true;

protected:
    FocusView()
        : View({})
    {
    }
};

TEST_F(ViewTest, FirstResponderChangesAreObservedAndRemovalResigns)
{
    auto window = Window::create({ 0, 0, 100, 100 });
    auto a = FocusView::create();
    auto b = FocusView::create();
    window->addSubview(a);
    window->addSubview(b);
    std::vector<std::pair<Responder*, Responder*>> changes;
    long id = Responder::addFirstResponderObserver(
        [&](const std::shared_ptr<Responder>& from, const std::shared_ptr<Responder>& to) {
            changes.emplace_back(from.get(), to.get());
        });

    EXPECT_TRUE(a->becomeFirstResponder());
    EXPECT_TRUE(a->isFirstResponder());
    a->resignable = false;
    EXPECT_FALSE(b->becomeFirstResponder()); // a refuses to give up
    EXPECT_TRUE(a->isFirstResponder());
    a->resignable = true;
    EXPECT_TRUE(b->becomeFirstResponder());
    b->removeFromSuperview();
    EXPECT_EQ(Responder::firstResponder(), nullptr);
    Responder::removeFirstResponderObserver(id);

    std::vector<std::pair<Responder*, Responder*>> expected { { nullptr, a.get() }, { a.get(), nullptr },
        { nullptr, b.get() }, { b.get(), nullptr } };
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(a->nextResponder(), window);
}

} // namespace
} // namespace platform::ui
