#include "KVCommonLibs/KVBase/Category/KVGraphics.h"

#include "KVCommonLibs/KVBase/Category/KVGradientLayer.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/Screen.h"

#include <cmath>

using platform::gfx::DrawingContext;
using platform::gfx::Image;

std::shared_ptr<Image> KVGraphics::colorImage(platform::gfx::Color color, const platform::gfx::Rect& frame)
{
    if (frame.size.width <= 0 || frame.size.height <= 0)
        return nullptr;
    DrawingContext context(frame.size, false, platform::ui::Screen::mainScreen().scale());
    context.setFillColor(color);
    context.fillRect(frame);
    return context.makeImage();
}

std::shared_ptr<KVGradientLayer> KVGraphics::gradientLayerWithTop(
    platform::gfx::Color top, platform::gfx::Color bottom, const platform::gfx::Rect& frame)
{
    auto layer = KVGradientLayer::layer();
    layer->setFrame(frame);
    layer->setColors({ top, bottom });
    layer->setStartPoint({ 0.5, 0 });
    layer->setEndPoint({ 0.5, 1 });
    return layer;
}

std::shared_ptr<Image> KVGraphics::gradientImageWithTop(
    platform::gfx::Color top, platform::gfx::Color bottom, const platform::gfx::Rect& frame)
{
    return gradientLayerWithTop(top, bottom, frame)->image(1.0);
}

std::shared_ptr<Image> ImageManipulator::makeRoundCornerImage(
    const std::shared_ptr<Image>& image, int cornerWidth, int cornerHeight)
{
    if (!image)
        return nullptr;
    double w = std::trunc(image->size().width);
    double h = std::trunc(image->size().height);
    if (w <= 0 || h <= 0)
        return nullptr;
    DrawingContext context({ w, h }, false, 1.0);
    if (cornerWidth != 0 && cornerHeight != 0) {
        context.beginPath();
        // Quarter ellipses ow wide and oh high at each corner.
        context.scaleBy(cornerWidth, cornerHeight);
        double fw = w / cornerWidth;
        double fh = h / cornerHeight;
        context.moveTo({ fw, fh / 2 });
        context.addArcToPoint({ fw, fh }, { fw / 2, fh }, 1);
        context.addArcToPoint({ 0, fh }, { 0, fh / 2 }, 1);
        context.addArcToPoint({ 0, 0 }, { fw / 2, 0 }, 1);
        context.addArcToPoint({ fw, 0 }, { fw, fh / 2 }, 1);
        context.closePath();
        context.clip();
        // Back to points; the clip stays.
        context.scaleBy(1.0 / cornerWidth, 1.0 / cornerHeight);
    } else {
        context.clipToRect({ 0, 0, w, h });
    }
    // The stored bitmap, drawn into the point size.
    context.drawImage(*image->normalized()->imageWithScale(image->pixelWidth() / w), { 0, 0, w, h });
    return context.makeImage();
}

std::shared_ptr<Image> ImageManipulator::imageWithBorderFromImage(const std::shared_ptr<Image>& image)
{
    if (!image)
        return nullptr;
    platform::gfx::Size size = image->size();
    if (size.width <= 0 || size.height <= 0)
        return nullptr;
    DrawingContext context(size, false, 1.0);
    context.drawImage(*image, { 0, 0, size.width, size.height });
    context.setStrokeColor(platform::gfx::Color(1, 0.5, 1, 1));
    context.setLineWidth(1);
    context.strokeRect({ 0, 0, size.width, size.height });
    return context.makeImage();
}
