#include "KVCommonLibs/KVBase/Category/KVGradientLayer.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"

void KVGradientLayer::renderInContext(platform::gfx::DrawingContext& context) const
{
    const platform::gfx::Size size = frame_.size;
    if (colors_.empty() || size.width <= 0 || size.height <= 0)
        return;
    const platform::gfx::Rect bounds { 0, 0, size.width, size.height };
    if (colors_.size() == 1) {
        context.setFillColor(colors_.front());
        context.fillRect(bounds);
        return;
    }
    std::vector<double> locations = locations_;
    if (locations.size() != colors_.size()) {
        locations.clear();
        for (std::size_t i = 0; i < colors_.size(); ++i)
            locations.push_back(static_cast<double>(i) / static_cast<double>(colors_.size() - 1));
    }
    context.save();
    context.clipToRect(bounds);
    context.drawLinearGradient({ colors_, locations },
        { startPoint_.x * size.width, startPoint_.y * size.height },
        { endPoint_.x * size.width, endPoint_.y * size.height });
    context.restore();
}

std::shared_ptr<platform::gfx::Image> KVGradientLayer::image(double scale) const
{
    if (frame_.size.width <= 0 || frame_.size.height <= 0)
        return nullptr;
    platform::gfx::DrawingContext context(frame_.size, false, scale);
    renderInContext(context);
    return context.makeImage();
}
