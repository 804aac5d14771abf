/*
 * Draws a linear gradient whose stop positions can be animated. drawContent() takes the
 * presentation value of "locations", has stopsFor() turn it into one rising stop per colour, and
 * maps the unit end points onto the bounds.
 */
#include "Platform/UI/GradientLayer.h"

#include "Platform/Graphics/DrawingContext.h"

#include <algorithm>

namespace platform::ui {

std::shared_ptr<GradientLayer> GradientLayer::create()
{
    return std::shared_ptr<GradientLayer>(new GradientLayer());
}

std::optional<LayerAnimationValue> GradientLayer::modelValue(const std::string& keyPath) const
{
    // This must return the same vector type that drawContent() extracts with std::get, which
    // throws on another type.
    if (keyPath == "locations")
        return locations_;
    return ContentLayer::modelValue(keyPath);
}

std::vector<double> GradientLayer::stopsFor(std::size_t colorCount, const std::vector<double>& locations)
{
    std::vector<double> stops;
    if (colorCount == 0)
        return stops;
    std::size_t given = std::min(colorCount, locations.size());
    double last = 0;
    for (std::size_t i = 0; i < given; ++i) {
        // Locations 0.5, 0.2, 1.4 become 0.5, 0.5, 1.
        last = std::clamp(std::max(last, locations[i]), 0.0, 1.0);
        stops.push_back(last);
    }
    if (given == colorCount)
        return stops;
    // The rest spread from the last given location (from 0 when none is given) to 1.
    std::size_t rest = colorCount - given;
    double from = given ? last : 0;
    for (std::size_t i = 0; i < rest; ++i) {
        // Three colours left after 0.4 land at 0.6, 0.8 and 1. With no locations three colours
        // take 0, 0.5 and 1, and a single colour takes 0, which avoids dividing by zero.
        if (given)
            stops.push_back(from + (1 - from) * static_cast<double>(i + 1) / static_cast<double>(rest));
        else
            stops.push_back(rest > 1 ? static_cast<double>(i) / static_cast<double>(rest - 1) : 0);
    }
    return stops;
}

void GradientLayer::drawContent(gfx::DrawingContext& context) const
{
    if (colors_.empty())
        return;
    gfx::Rect bounds = this->bounds();
    auto shown = std::get<std::vector<double>>(presentationValue("locations"));
    gfx::Gradient gradient { colors_, stopsFor(colors_.size(), shown) };
    auto at = [&](gfx::Point unit) {
        return gfx::Point { bounds.origin.x + unit.x * bounds.size.width,
            bounds.origin.y + unit.y * bounds.size.height };
    };
    context.save();
    context.clipToRect(bounds);
    context.drawLinearGradient(gradient, at(startPoint_), at(endPoint_));
    context.restore();
}

} // namespace platform::ui
