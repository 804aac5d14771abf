#pragma once

#include "Platform/UI/ContentLayer.h"

#include <vector>

namespace platform::ui {

// A layer filled with a linear gradient along the line from startPoint to endPoint (unit
// coordinates of its bounds, (0, 0) the top left). Colour i sits at locations[i]; without locations
// the colours spread evenly. Locations beyond the colours are left unused, colours beyond the
// locations spread evenly between the last location and 1, and a location below the one before it
// counts as that one, so any list draws. Over the keys of every layer it animates "locations".
class GradientLayer : public ContentLayer {
public:
    static std::shared_ptr<GradientLayer> create();

    const std::vector<gfx::Color>& colors() const { return colors_; }
    void setColors(std::vector<gfx::Color> colors) { colors_ = std::move(colors); }
    const std::vector<double>& locations() const { return locations_; }
    void setLocations(std::vector<double> locations) { locations_ = std::move(locations); }
    gfx::Point startPoint() const { return startPoint_; }
    void setStartPoint(gfx::Point point) { startPoint_ = point; }
    gfx::Point endPoint() const { return endPoint_; }
    void setEndPoint(gfx::Point point) { endPoint_ = point; }

    std::optional<LayerAnimationValue> modelValue(const std::string& keyPath) const override;

    // Where each colour is drawn for these locations, by the rules above.
    static std::vector<double> stopsFor(std::size_t colorCount, const std::vector<double>& locations);

protected:
    GradientLayer() = default;
    void drawContent(gfx::DrawingContext& context) const override;

private:
    std::vector<gfx::Color> colors_;
    std::vector<double> locations_;
    gfx::Point startPoint_ { 0.5, 0 };
    gfx::Point endPoint_ { 0.5, 1 };
};

} // namespace platform::ui
