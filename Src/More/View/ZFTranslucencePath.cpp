/*
 * Keeps an arc with its stroke settings and draws it into a context on request; the angles and
 * direction reach the context unchanged.
 */
#include "Src/More/View/ZFTranslucencePath.h"

#include "Platform/Graphics/DrawingContext.h"

std::shared_ptr<ZFTranslucencePath> ZFTranslucencePath::layerWithArcCenter(
    platform::gfx::Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    return std::shared_ptr<ZFTranslucencePath>(
        new ZFTranslucencePath(center, radius, startAngle, endAngle, clockwise));
}

ZFTranslucencePath::ZFTranslucencePath(
    platform::gfx::Point center, double radius, double startAngle, double endAngle, bool clockwise)
    : path_(translucencePathWithArcCenter(center, radius, startAngle, endAngle, clockwise))
{
}

ZFArcPath ZFTranslucencePath::translucencePathWithArcCenter(
    platform::gfx::Point center, double radius, double startAngle, double endAngle, bool clockwise)
{
    return { center, radius, startAngle, endAngle, clockwise };
}

bool ZFTranslucencePath::drawInContext(platform::gfx::DrawingContext& context) const
{
    // Checked before the context is touched, so a false result leaves its state as it was. A zero
    // or negative radius counts as nothing to draw.
    if (!strokeColor_ || path_.radius <= 0)
        return false;
    // Paired with restore() below, so the alpha, colour and width do not carry over into later
    // drawing.
    context.save();
    context.setAlpha(opacity_);
    context.setStrokeColor(*strokeColor_);
    context.setLineWidth(lineWidth_);
    context.beginPath();
    context.addArc(path_.center, path_.radius, path_.startAngle, path_.endAngle, path_.clockwise);
    context.strokePath();
    context.restore();
    return true;
}
