#include "Platform/UI/ShapeLayer.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace platform::ui {
namespace {

class ShapeLayerTest : public testing::PlatformTest { };

gfx::Color shapeLayerPixel(const gfx::Image& image, double x, double y)
{
    return image.colorAtPixel(static_cast<int>(x * image.scale()), static_cast<int>(y * image.scale()));
}

BasicAnimation shapeAnimation(std::string keyPath, std::optional<LayerAnimationValue> from,
    std::optional<LayerAnimationValue> to, double duration)
{
    BasicAnimation a;
    a.keyPath = std::move(keyPath);
    a.fromValue = from;
    a.toValue = to;
    a.duration = duration;
    return a;
}

struct PresentationCase {
    const char* name;
    BasicAnimation animation; // beginTime counts from the test's start
    // (seconds after the start, value expected then)
    std::vector<std::pair<double, LayerAnimationValue>> expected;
    bool staysAfterEnd = false;
};

TEST_F(ShapeLayerTest, PresentationValuesFollowTheClock)
{
    constexpr double pi = std::numbers::pi;
    std::vector<PresentationCase> cases;
    {
        BasicAnimation a = shapeAnimation("strokeEnd", 0.0, 1.0, 1.0);
        // Model strokeEnd is 0.4, shown again once the animation is gone.
        cases.push_back({ "linear strokeEnd", a,
            { { 0, 0.0 }, { 0.25, 0.25 }, { 0.5, 0.5 }, { 0.99, 0.99 }, { 1.0, 0.4 } } });
    }
    {
        BasicAnimation a = shapeAnimation("opacity", 1.0, 0.0, 2.0);
        a.timingFunction = AnimationTimingFunction::EaseInEaseOut;
        cases.push_back({ "ease-in-out opacity", a,
            { { 0.5, 1 - 0.129162 }, { 1.0, 0.5 }, { 1.5, 1 - 0.870838 }, { 2.5, 0.8 } } });
    }
    {
        // Starts half a second late; backwards fill shows the from value while it waits.
        BasicAnimation a = shapeAnimation("transform.rotation", pi / 2, pi, 1.0);
        a.beginTime = 0.5;
        a.fillMode = AnimationFillMode::Backwards;
        cases.push_back({ "delayed rotation", a, { { 0.2, pi / 2 }, { 1.0, 3 * pi / 4 }, { 1.6, 0.0 } } });
    }
    {
        BasicAnimation a = shapeAnimation("position", gfx::Point { 0, 0 }, gfx::Point { 100, 50 }, 1.0);
        a.fillMode = AnimationFillMode::Forwards;
        a.removedOnCompletion = false;
        cases.push_back({ "position kept forwards", a,
            { { 0.5, gfx::Point { 50, 25 } }, { 1.0, gfx::Point { 100, 50 } },
                { 3.0, gfx::Point { 100, 50 } } },
            true });
    }
    {
        // No from value: it starts at the model value (scale 2 from the model transform).
        BasicAnimation a = shapeAnimation("transform.scale", std::nullopt, 4.0, 1.0);
        cases.push_back({ "scale from the model", a, { { 0, 2.0 }, { 0.5, 3.0 }, { 1.2, 2.0 } } });
    }
    {
        // Removed on completion but filling forwards: gone at the end, so the model value shows.
        BasicAnimation a = shapeAnimation("lineWidth", 2.0, 6.0, 0.5);
        a.fillMode = AnimationFillMode::Forwards;
        cases.push_back({ "lineWidth removed despite fill", a, { { 0.25, 4.0 }, { 0.6, 3.0 } } });
    }

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = ShapeLayer::create();
        layer->setStrokeEnd(0.4);
        layer->setOpacity(0.8);
        layer->setLineWidth(3);
        layer->setPosition({ 7, 9 });
        layer->setTransform(gfx::AffineTransform::makeScale(2, 2));
        double start = Clock::current().monotonic();
        BasicAnimation animation = c.animation;
        if (animation.beginTime > 0)
            animation.beginTime += start;
        ASSERT_TRUE(layer->addAnimation(animation, "a"));
        for (auto& [at, value] : c.expected) {
            advance(at - (Clock::current().monotonic() - start));
            SCOPED_TRACE(at);
            auto shown = layer->presentationValue(c.animation.keyPath);
            ASSERT_EQ(shown.index(), value.index());
            if (auto* number = std::get_if<double>(&value)) {
                if (c.animation.keyPath == "transform.rotation" && *number == 0.0)
                    EXPECT_NEAR(std::get<double>(shown), 0.0, 1e-9);
                else
                    EXPECT_NEAR(std::get<double>(shown), *number, 1e-4);
            } else {
                EXPECT_NEAR(std::get<gfx::Point>(shown).x, std::get<gfx::Point>(value).x, 1e-6);
                EXPECT_NEAR(std::get<gfx::Point>(shown).y, std::get<gfx::Point>(value).y, 1e-6);
            }
        }
        EXPECT_EQ(layer->animationKeys().size(), c.staysAfterEnd ? 1u : 0u);
        // The model never moved.
        EXPECT_EQ(std::get<double>(*layer->modelValue("strokeEnd")), 0.4);
        EXPECT_EQ(layer->position(), gfx::Point(7, 9));
    }
}

TEST_F(ShapeLayerTest, RotationAndScaleShowInThePresentationTransform)
{
    auto layer = ShapeLayer::create();
    layer->setTransform(gfx::AffineTransform::makeTranslation(3, 4));
    EXPECT_EQ(layer->presentationTransform(), gfx::AffineTransform::makeTranslation(3, 4));
    ASSERT_TRUE(layer->addAnimation(shapeAnimation("transform.rotation", 0.0, std::numbers::pi, 1), "spin"));
    advance(0.5);
    auto t = layer->presentationTransform();
    EXPECT_NEAR(t.a, 0, 1e-9);
    EXPECT_NEAR(t.b, 1, 1e-9); // a quarter turn clockwise
    EXPECT_EQ(t.tx, 3);
    EXPECT_EQ(t.ty, 4);
}

TEST_F(ShapeLayerTest, DelegateHearsStartAndStopOnceAndRemovalStopsUnfinished)
{
    auto layer = ShapeLayer::create();
    std::vector<std::string> heard;
    auto told = [&](std::string name) {
        BasicAnimation a = shapeAnimation("strokeEnd", 0.0, 1.0, 1.0);
        a.didStart = [&heard, name] { heard.push_back(name + " start"); };
        a.didStop = [&heard, name](bool finished) { heard.push_back(name + (finished ? " done" : " cut")); };
        return a;
    };

    // Starts later: nothing is heard before its begin time, then start, then stop at its end.
    auto late = told("late");
    late.beginTime = Clock::current().monotonic() + 0.5;
    ASSERT_TRUE(layer->addAnimation(late, "draw"));
    advance(0.4);
    EXPECT_TRUE(heard.empty());
    advance(0.2);
    EXPECT_EQ(heard, std::vector<std::string> { "late start" });
    advance(0.85);
    EXPECT_EQ(heard, std::vector<std::string> { "late start" }); // ends at 1.5 s, not 1 s after adding
    advance(0.1);
    EXPECT_EQ(heard, (std::vector<std::string> { "late start", "late done" }));
    EXPECT_EQ(layer->animationForKey("draw"), nullptr);
    advance(5);
    EXPECT_EQ(heard.size(), 2u);

    // Replaced under its key, then removed: each stops unfinished once.
    heard.clear();
    ASSERT_TRUE(layer->addAnimation(told("first"), "draw"));
    advance(0.3);
    ASSERT_TRUE(layer->addAnimation(told("second"), "draw"));
    EXPECT_EQ(heard, (std::vector<std::string> { "first start", "first cut" }));
    advance(0.1);
    layer->removeAnimationForKey("draw");
    advance(2);
    EXPECT_EQ(heard, (std::vector<std::string> { "first start", "first cut", "second start", "second cut" }));

    // Kept after completion: done once at its end; removing it later says nothing more.
    heard.clear();
    auto kept = told("kept");
    kept.removedOnCompletion = false;
    kept.fillMode = AnimationFillMode::Forwards;
    ASSERT_TRUE(layer->addAnimation(kept, "k"));
    ASSERT_TRUE(layer->addAnimation(told("other"), "o"));
    advance(1.5);
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string> { "k" });
    EXPECT_EQ(std::get<double>(layer->presentationValue("strokeEnd")), 1.0);
    layer->removeAllAnimations();
    EXPECT_TRUE(layer->animationKeys().empty());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "kept done"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "other done"), 1);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(ShapeLayerTest, RefusesUnknownKeyPathsAndValuesOfTheWrongKind)
{
    auto layer = ShapeLayer::create();
    EXPECT_FALSE(layer->addAnimation(shapeAnimation("cornerRadius", std::nullopt, 3.0, 0.25), "x"));
    EXPECT_FALSE(layer->addAnimation(shapeAnimation("position", std::nullopt, 3.0, 0.25), "x"));
    EXPECT_FALSE(
        layer->addAnimation(shapeAnimation("opacity", gfx::Point { 1, 1 }, std::nullopt, 0.25), "x"));
    EXPECT_TRUE(layer->animationKeys().empty());
    advance(1);
}

TEST_F(ShapeLayerTest, LayerDestroyedWithAnimationsLeavesNoTimerBehind)
{
    bool called = false;
    {
        auto layer = ShapeLayer::create();
        BasicAnimation a = shapeAnimation("opacity", std::nullopt, 0.0, 1);
        a.didStop = [&](bool) { called = true; };
        layer->addAnimation(a, "fade");
    }
    advance(2);
    EXPECT_FALSE(called);
}

TEST_F(ShapeLayerTest, RendererDrawsAHalfDrawnStrokeOverTheViewAndUnderSubviews)
{
    auto root = View::create({ 0, 0, 100, 100 });
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto ring = ShapeLayer::create();
    ring->setFrame({ 10, 10, 80, 80 });
    ShapePath circle;
    // From the top, clockwise round.
    circle.addArc({ 40, 40 }, 35, -std::numbers::pi / 2, 3 * std::numbers::pi / 2, true);
    ring->setPath(circle);
    ring->setFillColor(std::nullopt);
    ring->setStrokeColor(gfx::Color::redColor());
    ring->setLineWidth(8);
    ring->setStrokeEnd(1);
    root->layer().addSublayer(ring);

    // A faded blue square turned an eighth, so it stands on a corner.
    auto square = ShapeLayer::create();
    square->setFrame({ 40, 40, 20, 20 });
    ShapePath box;
    box.addRect({ 0, 0, 20, 20 });
    square->setPath(box);
    square->setFillColor(gfx::Color::blueColor());
    square->setOpacity(0.5);
    square->setTransform(gfx::AffineTransform::makeRotation(std::numbers::pi / 4));
    root->layer().addSublayer(square);

    // A subview over the ring's right side.
    auto cover = View::create({ 80, 45, 10, 10 });
    cover->setBackgroundColor(gfx::Color::greenColor());
    root->addSubview(cover);

    ASSERT_TRUE(ring->addAnimation(shapeAnimation("strokeEnd", 0.0, 1.0, 1.0), "draw"));
    advance(0.5);
    auto image = Renderer::snapshot(*root, 2);
    ASSERT_NE(image, nullptr);
    std::string path = std::string(WALLET_TEST_OUTPUT_DIR) + "/Platform/UI/HalfDrawnStroke.png";
    ASSERT_TRUE(Renderer::savePNG(*root, path));

    EXPECT_EQ(shapeLayerPixel(*image, 52, 15).argb(), 0xFFFF0000u); // top, just past the start
    EXPECT_EQ(shapeLayerPixel(*image, 75, 75).argb(), 0xFFFF0000u); // an eighth past the right side
    EXPECT_EQ(shapeLayerPixel(*image, 60, 83).argb(), 0xFFFF0000u); // bottom right, before the half
    EXPECT_EQ(shapeLayerPixel(*image, 40, 83).argb(), 0xFFFFFFFFu); // bottom left, past the half
    EXPECT_EQ(shapeLayerPixel(*image, 15, 50).argb(), 0xFFFFFFFFu); // left: not drawn yet
    gfx::Color faded = shapeLayerPixel(*image, 50, 50);
    EXPECT_NEAR(faded.blue(), 1.0, 0.02);
    EXPECT_NEAR(faded.red(), 0.5, 0.02); // half blue over white
    EXPECT_EQ(shapeLayerPixel(*image, 50, 63).argb(), faded.argb()); // the turned square's lower corner
    EXPECT_EQ(shapeLayerPixel(*image, 59, 59).argb(), 0xFFFFFFFFu); // where the unturned corner would be
    EXPECT_EQ(shapeLayerPixel(*image, 85, 50).argb(), 0xFF00FF00u); // the subview covers the ring

    // Once the animation ends the model strokeEnd draws the whole ring.
    advance(0.6);
    auto whole = Renderer::snapshot(*root, 2);
    EXPECT_EQ(shapeLayerPixel(*whole, 15, 50).argb(), 0xFFFF0000u);
    root->layer().removeSublayer(*ring);
    auto gone = Renderer::snapshot(*root, 2);
    EXPECT_EQ(shapeLayerPixel(*gone, 15, 50).argb(), 0xFFFFFFFFu);
}

TEST_F(ShapeLayerTest, StrokeStartAndEndTrimEachSubpathByLength)
{
    auto root = View::create({ 0, 0, 100, 100 });
    root->setBackgroundColor(gfx::Color::whiteColor());
    auto outline = ShapeLayer::create();
    outline->setFrame(root->bounds());
    ShapePath paths;
    paths.addRect({ 10, 10, 30, 30 }); // first half of the length
    paths.addRect({ 60, 60, 30, 30 }); // second half
    outline->setPath(paths);
    outline->setFillColor(std::nullopt);
    outline->setStrokeColor(gfx::Color::blackColor());
    outline->setLineWidth(4);
    outline->setStrokeStart(0.125); // from the first square's right side...
    outline->setStrokeEnd(0.625); // ...to the second square's top side
    root->layer().addSublayer(outline);
    auto image = Renderer::snapshot(*root, 2);

    struct Probe {
        double x, y;
        bool inked;
    };
    const Probe probes[] = {
        { 25, 10, false }, // first square: top
        { 40, 25, true }, // right
        { 25, 40, true }, // bottom
        { 10, 25, true }, // left
        { 75, 60, true }, // second square: top
        { 90, 75, false }, // right
        { 75, 90, false }, // bottom
        { 60, 75, false }, // left
    };
    for (auto& p : probes) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(shapeLayerPixel(*image, p.x, p.y).argb(), p.inked ? 0xFF000000u : 0xFFFFFFFFu);
    }
}

} // namespace
} // namespace platform::ui
