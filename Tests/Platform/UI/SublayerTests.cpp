/*
 * Checks keyframe, basic and grouped animations on content, shape, text and gradient layers, from
 * the values they show to the pixels drawn. The tests add an animation, move the test clock with
 * advance, then read presentation values, delegate messages or a rendered snapshot. The model
 * values set on a layer stay apart from what an animation shows and reappear once it is removed.
 * Because time moves by explicit steps, successive advance calls add up and the expected values
 * can be worked out exactly.
 */
#include "Platform/UI/ContentLayer.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/Image.h"
#include "Platform/Testing/PlatformTest.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Renderer.h"
#include "Platform/UI/ShapeLayer.h"
#include "Platform/UI/TextLayer.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::ui {
namespace {

class SublayerTest : public testing::PlatformTest { };

// Takes the position in points and multiplies by the image's scale, dropping any fraction: at
// scale 2, x = 15 reads pixel column 30.
gfx::Color sublayerPixel(const gfx::Image& image, double x, double y)
{
    return image.colorAtPixel(static_cast<int>(x * image.scale()), static_cast<int>(y * image.scale()));
}

// For key paths whose value is a single number. std::get throws if the variant holds a point or a
// list, which fails the test.
double sublayerNumber(const ContentLayer& layer, const std::string& keyPath)
{
    return std::get<double>(layer.presentationValue(keyPath));
}

// Records what a delegate hears, with the animation's name.
class SublayerRecordingDelegate : public LayerAnimationDelegate {
public:
    // Messages are kept in order of arrival, so comparing the whole list also catches repeated or
    // misplaced ones. An animation stopped before its end is recorded as "cut".
    std::vector<std::string> heard;
    void animationDidStart(const LayerAnimation& animation) override
    {
        heard.push_back(animation.name + " start");
    }
    void animationDidStop(const LayerAnimation& animation, bool finished) override
    {
        heard.push_back(animation.name + (finished ? " done" : " cut"));
    }
};

struct SublayerKeyframeCase {
    const char* name;
    LayerAnimation animation;
    std::vector<std::pair<double, double>> expected; // seconds after adding, value then
};

TEST_F(SublayerTest, KeyframeAnimationsPassThroughTheirValuesOnTheClock)
{
    std::vector<SublayerKeyframeCase> cases;
    {
        // Eleven scales over one second, evenly spread: a value each tenth of a second.
        auto a = LayerAnimation::keyframe(
            "transform.scale", { 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.1, 1.2, 1.0 }, 1.0);
        // Eleven values make ten gaps of 0.1 s. At 0.75 s the animation is halfway from 0.9 to
        // 1.1, hence 1.0; at 0.95 s it is halfway back from 1.2 to 1.0, hence 1.1.
        cases.push_back({ "even scale", a,
            { { 0, 0.2 }, { 0.05, 0.25 }, { 0.3, 0.5 }, { 0.75, 1.0 }, { 0.85, 1.15 }, { 0.9, 1.2 },
                { 0.95, 1.1 }, { 1.0, 3.0 } } });
    }
    {
        // Key times bunch the values: half the time to reach 0.1, then the rest.
        auto a = LayerAnimation::keyframe("opacity", { 0.0, 0.1, 1.0 }, 2.0);
        // Key times are fractions of the duration, not seconds. At 1.5 s of 2 the fraction is
        // 0.75, halfway through the second stretch, so the value is 0.1 + 0.9 / 2 = 0.55.
        a.keyTimes = { 0, 0.5, 1 };
        cases.push_back({ "opacity with key times", a, { { 0.5, 0.05 }, { 1.0, 0.1 }, { 1.5, 0.55 } } });
    }
    {
        // Ease-in bends the whole time: at half the duration it is only about 31.5 % through.
        auto a = LayerAnimation::keyframe("opacity", { 0.0, 1.0 }, 1.0);
        a.timingFunction = AnimationTimingFunction::EaseIn;
        cases.push_back({ "ease-in opacity", a, { { 0.5, 0.315357 }, { 0.999, 0.998 } } });
    }
    {
        // Two passes; forwards fill kept on the layer holds the last value.
        auto a = LayerAnimation::keyframe("opacity", { 0.0, 1.0 }, 1.0);
        a.repeatCount = 2;
        a.fillMode = AnimationFillMode::Forwards;
        a.removedOnCompletion = false;
        // At 1.25 s the second pass is a quarter through, so it shows 0.25 again; at 2.5 s both
        // passes are over and the fill holds 1.0.
        cases.push_back({ "repeated and kept", a, { { 0.25, 0.25 }, { 1.25, 0.25 }, { 2.5, 1.0 } } });
    }

    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = ContentLayer::create();
        // Both model values differ from the final keyframes, so a layer that has returned to its
        // model can be told from one that holds its last value.
        layer->setTransform(gfx::AffineTransform::makeScale(3, 3));
        layer->setOpacity(0.7);
        double start = Clock::current().monotonic();
        ASSERT_TRUE(layer->addAnimation(c.animation, "k"));
        for (auto& [at, value] : c.expected) {
            // The table gives times since the start but advance takes a step, so the time already
            // elapsed is subtracted: going from 0.3 to 0.75 advances by 0.45.
            advance(at - (Clock::current().monotonic() - start));
            SCOPED_TRACE(at);
            double shown = sublayerNumber(*layer, c.animation.keyPath);
            // The kept case has to be tested first, or its held 1.0 would be compared with the
            // model's 0.7. In the second branch the expected number comes from the model and the
            // table's value is not used.
            if (at >= c.animation.activeDuration() && !c.animation.removedOnCompletion)
                EXPECT_NEAR(shown, value, 1e-4);
            else if (at >= c.animation.activeDuration())
                EXPECT_NEAR(shown, c.animation.keyPath == "opacity" ? 0.7 : 3.0, 1e-9) << "the model again";
            else
                EXPECT_NEAR(shown, value, 1e-3);
        }
    }
}

TEST_F(SublayerTest, AGroupRunsItsChildrenTogetherAndItsDelegateHearsOfItOnce)
{
    auto delegate = std::make_shared<SublayerRecordingDelegate>();
    auto disc = ShapeLayer::create();
    auto scale = LayerAnimation::keyframe("transform.scale", { 0.2, 1.2, 1.0 }, 1.0);
    scale.keyTimes = { 0, 0.8, 1 };
    // The child shares the group's delegate on purpose: if children were told, "child start" would
    // turn up in the recorded list.
    scale.name = "child"; // children are not told
    scale.delegate = delegate;
    auto fade = LayerAnimation::basic("opacity", 0.0, 1.0, 0.5);
    // A child's begin time counts from the group's start, so no clock reading is added. The fade
    // runs from 0.5 s to 1.0 s of the group.
    fade.beginTime = 0.5; // the second half of the group
    fade.fillMode = AnimationFillMode::Backwards;
    auto group = LayerAnimation::group({ scale, fade }, 1.0);
    group.name = "grow";
    group.delegate = delegate;
    group.fillMode = AnimationFillMode::Forwards;
    group.removedOnCompletion = false;
    ASSERT_TRUE(disc->addAnimation(group, "g"));
    EXPECT_TRUE(delegate->heard.empty()) << "told on the loop, not while adding";

    advance(0.4);
    EXPECT_EQ(delegate->heard, std::vector<std::string> { "grow start" });
    // At 0.4 s the scale is halfway to its 0.8 key time: 0.2 + 1.0 * 0.4 / 0.8 = 0.7.
    EXPECT_NEAR(sublayerNumber(*disc, "transform.scale"), 0.7, 1e-9);
    EXPECT_NEAR(sublayerNumber(*disc, "opacity"), 0.0, 1e-9) << "the fade waits with its first value";
    advance(0.35);
    // The clock is now at 0.75 s, halfway through the fade.
    EXPECT_NEAR(sublayerNumber(*disc, "opacity"), 0.5, 1e-9);
    EXPECT_NEAR(disc->presentationTransform().a, 0.2 + 1.0 * 0.75 / 0.8, 1e-9)
        << "on the way to the overshoot";
    advance(0.3);
    EXPECT_EQ(delegate->heard, (std::vector<std::string> { "grow start", "grow done" }));
    // Kept forwards: the group's end; a child that ends with the group shows its model value again.
    EXPECT_EQ(disc->animationKeys(), std::vector<std::string> { "g" });
    EXPECT_NEAR(sublayerNumber(*disc, "transform.scale"), 1.0, 1e-9);
    disc->removeAnimationForKey("g");
    advance(1);
    EXPECT_EQ(delegate->heard.size(), 2u) << "a finished animation is not told again when removed";
}

TEST_F(SublayerTest, RemovalStopsUnfinishedAndAGoneDelegateHearsNothing)
{
    auto delegate = std::make_shared<SublayerRecordingDelegate>();
    auto layer = GradientLayer::create();
    layer->setColors({ gfx::Color::redColor(), gfx::Color::blueColor() });
    layer->setLocations({ 0, 1 });
    // Lists are interpolated element by element: at half time 0 to 0.9 gives 0.45 and 0.1 to 1
    // gives 0.55.
    auto sweep = LayerAnimation::basic(
        "locations", std::vector<double> { 0, 0.1 }, std::vector<double> { 0.9, 1 }, 2.0);
    sweep.name = "onestep";
    sweep.delegate = delegate;
    ASSERT_TRUE(layer->addAnimation(sweep, "animilocation"));
    advance(1);
    EXPECT_EQ(std::get<std::vector<double>>(layer->presentationValue("locations")),
        (std::vector<double> { 0.45, 0.55 }));
    // The key given to addAnimation finds the animation on the layer; its name is a separate
    // label, and is what the delegate records.
    EXPECT_EQ(layer->animationForKey("animilocation")->name, "onestep");
    layer->removeAllAnimations();
    // The unfinished stop is heard at once, with no advance after the removal.
    EXPECT_EQ(delegate->heard, (std::vector<std::string> { "onestep start", "onestep cut" }));
    EXPECT_EQ(
        std::get<std::vector<double>>(layer->presentationValue("locations")), (std::vector<double> { 0, 1 }));

    // The delegate goes before the animation ends: nobody is told, nothing breaks.
    auto gone = std::make_shared<SublayerRecordingDelegate>();
    auto again = sweep;
    again.delegate = gone;
    std::vector<std::string> before;
    ASSERT_TRUE(layer->addAnimation(again, "animilocation"));
    advance(0.1);
    // Copied now because the recorder cannot be read through gone after the reset. The 0.1 s step
    // before it lets the start message arrive first.
    before = gone->heard;
    gone.reset();
    advance(3);
    EXPECT_EQ(before, std::vector<std::string> { "onestep start" });
    EXPECT_TRUE(layer->animationKeys().empty());
}

TEST_F(SublayerTest, EachLayerAnimatesOnlyItsOwnKeyPathsWithValuesOfTheirKind)
{
    struct Refusal {
        const char* name;
        std::shared_ptr<ContentLayer> layer;
        LayerAnimation animation;
        bool accepted;
    };
    auto locations = LayerAnimation::basic("locations", std::nullopt, std::vector<double> { 1 }, 1);
    auto numberLocations = LayerAnimation::basic("locations", std::nullopt, 1.0, 1);
    auto strokeEnd = LayerAnimation::basic("strokeEnd", 0.0, 1.0, 1);
    auto pointScale = LayerAnimation::keyframe("transform.scale", { 1.0, gfx::Point { 1, 1 } }, 1);
    // One child is valid on a plain layer and the other is not, which shows that a group is
    // accepted or refused as a whole.
    auto groupWithStroke
        = LayerAnimation::group({ LayerAnimation::basic("opacity", 0.0, 1.0, 1), strokeEnd }, 1);
    const Refusal cases[] = {
        { "gradient locations", GradientLayer::create(), locations, true },
        { "locations as a number", GradientLayer::create(), numberLocations, false },
        { "locations on a shape", ShapeLayer::create(), locations, false },
        { "stroke on a text layer", TextLayer::create(), strokeEnd, false },
        { "a point among scales", ContentLayer::create(), pointScale, false },
        { "a group with one unknown key", ContentLayer::create(), groupWithStroke, false },
        { "the same group on a shape", ShapeLayer::create(), groupWithStroke, true },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool told = false;
        auto animation = c.animation;
        animation.didStop = [&told](bool) { told = true; };
        EXPECT_EQ(c.layer->addAnimation(animation, "x"), c.accepted);
        EXPECT_EQ(c.layer->animationKeys().size(), c.accepted ? 1u : 0u);
        // Runs past the one-second duration so that an accepted animation stops inside this
        // iteration. The layers in the table outlive the local flag that the callback refers to,
        // so the callback must have fired before the iteration ends.
        advance(1.5);
        EXPECT_EQ(told, c.accepted);
    }
}

TEST_F(SublayerTest, GradientStopsForAnyCountOfLocations)
{
    struct StopCase {
        std::size_t colors;
        std::vector<double> locations;
        std::vector<double> stops;
    };
    // The result has one stop per colour: surplus locations are dropped and missing ones filled
    // in. For 0.2 and 0.6 with four colours, the remaining 0.4 is shared by two stops, giving 0.8
    // and 1.0. A location below its predecessor is raised to it, so 0.2 after 0.5 becomes 0.5, and
    // 1.4 is cut to 1.
    const StopCase cases[] = {
        { 3, {}, { 0, 0.5, 1 } },
        { 2, { 0, 0, 1 }, { 0, 0 } }, // one location too many
        { 4, { 0.02, 0.05, 0.1, 0.105, 1 }, { 0.02, 0.05, 0.1, 0.105 } },
        { 4, { 0.2, 0.6 }, { 0.2, 0.6, 0.8, 1.0 } }, // the rest spread up to 1
        { 3, { 0.5, 0.2, 1.4 }, { 0.5, 0.5, 1.0 } }, // out of order and out of range
        { 1, {}, { 0 } },
        { 0, { 0.5 }, {} },
    };
    for (auto& c : cases) {
        auto stops = GradientLayer::stopsFor(c.colors, c.locations);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(stops.size(), c.stops.size());
        for (std::size_t i = 0; i < stops.size(); ++i)
            EXPECT_NEAR(stops[i], c.stops[i], 1e-12) << c.colors << " colours, stop " << i;
    }
}

TEST_F(SublayerTest, RendererDrawsImageTextAndGradientLayersAsAnimated)
{
    auto root = View::create({ 0, 0, 120, 100 });
    root->setBackgroundColor(gfx::Color::whiteColor());

    // A 2 x 2 picture, red left and blue right, stretched over a 40 x 20 layer.
    gfx::DrawingContext picture({ 2, 2 });
    picture.setFillColor(gfx::Color::redColor());
    picture.fillRect({ 0, 0, 1, 2 });
    picture.setFillColor(gfx::Color::blueColor());
    picture.fillRect({ 1, 0, 1, 2 });
    auto image = ContentLayer::create();
    image->setFrame({ 10, 10, 40, 20 });
    image->setContents(picture.makeImage());
    root->layer().addSublayer(image);

    auto text = TextLayer::create();
    text->setFrame({ 0, 40, 120, 24 });
    text->setString("支付成功");
    text->setFont(gfx::Font::systemFontOfSize(20));
    text->setForegroundColor(gfx::Color::blackColor());
    text->setAlignmentMode(gfx::TextAlignment::Center);
    root->layer().addSublayer(text);

    // Black up to the first location, white from the second; the locations sweep to the right.
    auto bar = GradientLayer::create();
    bar->setFrame({ 0, 80, 120, 10 });
    bar->setStartPoint({ 0, 0 });
    bar->setEndPoint({ 1, 0 });
    bar->setColors({ gfx::Color::blackColor(), gfx::Color::whiteColor() });
    // Two equal locations make a hard edge instead of a blend. At 0 the whole bar is white, which
    // tells the model state from the sweep.
    bar->setLocations({ 0, 0 });
    root->layer().addSublayer(bar);
    auto sweep = LayerAnimation::basic(
        "locations", std::vector<double> { 0.1, 0.1 }, std::vector<double> { 0.9, 0.9 }, 1.0);
    ASSERT_TRUE(bar->addAnimation(sweep, "sweep"));
    auto fade = LayerAnimation::basic("opacity", 0.0, 1.0, 1.0);
    ASSERT_TRUE(text->addAnimation(fade, "fade"));

    // Both animations are halfway. The locations are at 0.5, which puts the edge at x = 60 of 120,
    // between the probes at 40 and 80.
    advance(0.5);
    auto shot = Renderer::snapshot(*root, 2);
    ASSERT_NE(shot, nullptr);
    ASSERT_TRUE(Renderer::savePNG(*root, std::string(WALLET_TEST_OUTPUT_DIR) + "/Platform/UI/Sublayers.png"));
    // The picture's halves meet at x = 30, so the probes stay well away from the seam, where
    // stretching could mix the colours. The third lies just outside the layer.
    EXPECT_EQ(sublayerPixel(*shot, 15, 20).argb(), 0xFFFF0000u);
    EXPECT_EQ(sublayerPixel(*shot, 45, 20).argb(), 0xFF0000FFu);
    EXPECT_EQ(sublayerPixel(*shot, 55, 20).argb(), 0xFFFFFFFFu);
    EXPECT_EQ(sublayerPixel(*shot, 40, 85).argb(), 0xFF000000u) << "black up to half way";
    EXPECT_EQ(sublayerPixel(*shot, 80, 85).argb(), 0xFFFFFFFFu);
    // The text at half opacity: its darkest pixel is about mid grey, none black.
    auto darkest = [](const gfx::Image& shown) {
        double least = 1;
        // Half-point steps visit every pixel in this area at scale 2. Black text on white gives
        // greys, so the red channel alone measures darkness.
        for (double x = 20; x < 100; x += 0.5) {
            for (double y = 40; y < 64; y += 0.5)
                least = std::min(least, sublayerPixel(shown, x, y).red());
        }
        return least;
    };
    EXPECT_NEAR(darkest(*shot), 0.5, 0.08);
    // At 1.1 s both one-second animations are over and removed, so text and bar are drawn from
    // their model values.
    advance(0.6);
    auto later = Renderer::snapshot(*root, 2);
    EXPECT_LT(darkest(*later), 0.1) << "fully in once the fade is over";
    EXPECT_EQ(sublayerPixel(*later, 80, 85).argb(), 0xFFFFFFFFu) << "the model locations: all white";
    EXPECT_EQ(sublayerPixel(*later, 1, 85).argb(), 0xFFFFFFFFu);
}

} // namespace
} // namespace platform::ui
