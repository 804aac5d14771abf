#include "Platform/UI/Renderer.h"

#include "Platform/Graphics/DrawingContext.h"
#include "Platform/Graphics/Image.h"
#include "Platform/UI/ContentLayer.h"
#include "Platform/UI/View.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace platform::ui {

namespace {

double& scaleSetting()
{
    static double scale = 2.0;
    return scale;
}

// The bitmap a view was last drawn into, kept for its next frame of the same size: drawing a screen
// again then touches no new memory. A few views at a time (a window, the alert over it, the keyboard).
struct Backing {
    std::weak_ptr<Responder> view;
    gfx::Size size;
    double scale = 0;
    std::unique_ptr<gfx::DrawingContext> context;
};

constexpr std::size_t maxBackings = 4;

std::vector<Backing>& backings()
{
    thread_local std::vector<Backing> kept;
    return kept;
}

// Whether drawing the view paints every pixel of its bitmap with opaque colour (its own opaque
// background over whole pixels), so the bitmap needs no clearing first.
bool coversItsBitmap(const View& view, gfx::Size size, double scale)
{
    auto whole
        = [scale](double points) { return std::fabs(points * scale - std::round(points * scale)) < 1e-9; };
    auto background = view.backgroundColor();
    const Layer& layer = view.layer();
    return background && !background->isPattern() && background->alpha() >= 1 && view.alpha() >= 1
        && layer.opacity() >= 1 && layer.cornerRadius() <= 0 && layer.shadowOpacity() <= 0 && !view.isHidden()
        && view.bounds().size == size && whole(size.width) && whole(size.height);
}

// The context for a frame of the view: its kept one, started over, or a new one that is kept.
gfx::DrawingContext& backingFor(
    View& view, gfx::Size size, double scale, std::unique_ptr<gfx::DrawingContext>& own)
{
    std::weak_ptr<Responder> weak = view.weak_from_this();
    if (weak.expired()) {
        own = std::make_unique<gfx::DrawingContext>(size, false, scale);
        return *own;
    }
    auto& kept = backings();
    std::erase_if(kept, [](const Backing& b) { return b.view.expired(); });
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->view.lock().get() != &view)
            continue;
        if (it->size == size && it->scale == scale) {
            // Most recently used last.
            std::rotate(it, it + 1, kept.end());
            kept.back().context->reset(false,
                coversItsBitmap(view, size, scale) ? gfx::DrawingContext::Clearing::Skip
                                                   : gfx::DrawingContext::Clearing::Clear);
            return *kept.back().context;
        }
        kept.erase(it);
        break;
    }
    if (kept.size() >= maxBackings)
        kept.erase(kept.begin());
    kept.push_back({ weak, size, scale, std::make_unique<gfx::DrawingContext>(size, false, scale) });
    return *kept.back().context;
}

void addShape(gfx::DrawingContext& context, const gfx::Rect& rect, double radius)
{
    context.beginPath();
    if (radius > 0)
        context.addRoundedRect(rect, std::min(radius, std::min(rect.size.width, rect.size.height) / 2));
    else
        context.addRect(rect);
}

void fillWithColor(
    gfx::DrawingContext& context, const gfx::Rect& rect, double radius, const gfx::Color& color)
{
    if (color.isPattern()) {
        context.save();
        addShape(context, rect, radius);
        context.clip();
        context.drawTiledImage(*color.patternImage(), rect);
        context.restore();
        return;
    }
    context.setFillColor(color);
    addShape(context, rect, radius);
    context.fillPath();
}

// A soft shadow from rings of falling opacity around the shape, offset like the layer's.
void drawShadow(gfx::DrawingContext& context, const View& view)
{
    const Layer& layer = view.layer();
    gfx::Color color = layer.shadowColor().value_or(gfx::Color::blackColor());
    double opacity = std::clamp(layer.shadowOpacity(), 0.0, 1.0) * color.alpha();
    if (opacity <= 0)
        return;
    gfx::Rect shape = view.bounds().offsetBy(layer.shadowOffset().width, layer.shadowOffset().height);
    double radius = std::max(0.0, layer.shadowRadius());
    int rings = std::max(1, int(std::ceil(radius)));
    context.save();
    for (int i = rings; i >= 0; --i) {
        double spread = radius * i / rings;
        double a = opacity * (1.0 - double(i) / (rings + 1)) / (rings + 1) * 2;
        context.setFillColor(color.colorWithAlphaComponent(std::min(1.0, a)));
        addShape(context, shape.insetBy(-spread, -spread), layer.cornerRadius() + spread);
        context.fillPath();
    }
    context.restore();
}

} // namespace

double Renderer::defaultScale()
{
    return scaleSetting();
}

void Renderer::setDefaultScale(double scale)
{
    if (scale > 0)
        scaleSetting() = scale;
}

std::shared_ptr<gfx::Image> Renderer::snapshot(View& view, double scale)
{
    if (scale <= 0)
        scale = defaultScale();
    view.layoutIfNeeded();
    gfx::Size size = view.bounds().size;
    size.width = std::max(1.0, size.width);
    size.height = std::max(1.0, size.height);
    std::unique_ptr<gfx::DrawingContext> own;
    gfx::DrawingContext& context = backingFor(view, size, scale, own);
    drawTree(view, context, true);
    return context.makeImage();
}

bool Renderer::savePNG(View& view, const std::string& path, double scale)
{
    auto image = snapshot(view, scale);
    if (!image)
        return false;
    std::error_code error;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, error);
    return image->writePNG(path);
}

void Renderer::render(View& view, gfx::DrawingContext& context)
{
    view.layoutIfNeeded();
    drawTree(view, context, true);
}

void Renderer::drawTree(View& view, gfx::DrawingContext& context, bool isRoot)
{
    double alpha = view.alpha() * view.layer().opacity();
    if (view.isHidden() || alpha <= 0.001)
        return;
    const gfx::Rect bounds = view.bounds();
    const Layer& layer = view.layer();

    context.save();
    if (isRoot) {
        context.translate(-bounds.origin.x, -bounds.origin.y);
    } else {
        gfx::Point center = view.center();
        context.translate(center.x, center.y);
        if (!view.transform().isIdentity())
            context.concat(view.transform());
        gfx::Point anchor = layer.anchorPoint();
        context.translate(-bounds.origin.x - bounds.size.width * anchor.x,
            -bounds.origin.y - bounds.size.height * anchor.y);
    }
    bool layered = alpha < 0.999;
    if (layered) {
        context.setAlpha(context.alpha() * alpha);
        context.beginTransparencyLayer();
    }

    if (layer.shadowOpacity() > 0)
        drawShadow(context, view);
    if (auto background = view.backgroundColor(); background && !background->isClear())
        fillWithColor(context, bounds, layer.cornerRadius(), *background);

    // Only a clipping view needs a state of its own for its subviews.
    bool clips = view.clipsToBounds();
    if (clips) {
        context.save();
        addShape(context, bounds, layer.cornerRadius());
        context.clip();
    }
    context.save();
    gfx::DrawingContext::pushContext(context);
    view.drawRect(context, bounds);
    gfx::DrawingContext::popContext();
    context.restore();

    // Copied: a layer's drawing must not see the list change under it.
    auto sublayers = layer.sublayers();
    for (auto& sublayer : sublayers)
        sublayer->draw(context);

    auto subviews = view.subviews();
    for (auto& subview : subviews)
        drawTree(*subview, context, false);
    view.drawOverSubviews(context);
    if (clips)
        context.restore();

    if (layer.borderWidth() > 0 && !layer.borderColor().isClear()) {
        double w = layer.borderWidth();
        context.setStrokeColor(layer.borderColor());
        context.setLineWidth(w);
        addShape(context, bounds.insetBy(w / 2, w / 2), std::max(0.0, layer.cornerRadius() - w / 2));
        context.strokePath();
    }

    if (layered)
        context.endTransparencyLayer();
    context.restore();
}

} // namespace platform::ui
