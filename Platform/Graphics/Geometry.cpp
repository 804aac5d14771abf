/*
 * Carries out the larger rectangle and affine transform operations on plain values, returning new
 * ones and sharing no state. Rectangle functions generally deal with null first and then use
 * standardised edges, while insetting by EdgeInsets works on the raw numbers. Transform
 * composition comes down to concat(), in which the left operand acts first.
 */
#include "Platform/Graphics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::gfx {

// The platform's infinite rectangle: as large as a double allows, centred on the origin.
Rect Rect::infinite()
{
    // The edges lie at plus and minus a quarter of the largest double. They stay finite, so
    // computing maxX() does not overflow and isNull() stays false.
    constexpr double big = std::numeric_limits<double>::max() / 2;
    return { -big / 2, -big / 2, big, big };
}

bool Rect::isInfinite() const
{
    return equalTo(infinite());
}

Rect Rect::standardized() const
{
    if (isNull())
        return null();
    // An x of 10 with width -4 becomes an x of 6 with width 4.
    return { minX(), minY(), width(), height() };
}

Rect Rect::integral() const
{
    if (isNull())
        return null();
    Rect r = standardized();
    // Edges are rounded rather than the size: x 1.5 with width 2 spans 1.5 to 3.5 and becomes 1 to
    // 4, width 3.
    double x0 = std::floor(r.minX());
    double y0 = std::floor(r.minY());
    double x1 = std::ceil(r.maxX());
    double y1 = std::ceil(r.maxY());
    return { x0, y0, x1 - x0, y1 - y0 };
}

Rect Rect::insetBy(double dx, double dy) const
{
    if (isNull())
        return null();
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    r.size.width -= 2 * dx;
    r.size.height -= 2 * dy;
    // A width of 10 inset by 5 leaves a valid zero width; inset by 6 it would be -2 and gives
    // null.
    if (r.size.width < 0 || r.size.height < 0)
        return null();
    return r;
}

Rect Rect::inset(const EdgeInsets& insets) const
{
    return { origin.x + insets.left, origin.y + insets.top, size.width - insets.left - insets.right,
        size.height - insets.top - insets.bottom };
}

Rect Rect::offsetBy(double dx, double dy) const
{
    if (isNull())
        return null();
    Rect r = standardized();
    r.origin.x += dx;
    r.origin.y += dy;
    return r;
}

Rect Rect::unionWith(const Rect& other) const
{
    // Null adds nothing, so it can start an accumulation. A zero-sized rectangle does count: one
    // at the origin stretches the union to include that point.
    if (isNull())
        return other.standardized();
    if (other.isNull())
        return standardized();
    double x0 = std::min(minX(), other.minX());
    double y0 = std::min(minY(), other.minY());
    double x1 = std::max(maxX(), other.maxX());
    double y1 = std::max(maxY(), other.maxY());
    return { x0, y0, x1 - x0, y1 - y0 };
}

bool Rect::contains(Point point) const
{
    if (isNull())
        return false;
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

bool Rect::equalTo(const Rect& other) const
{
    // Null depends on the origin alone, so two nulls are equal even if their sizes differ.
    if (isNull() || other.isNull())
        return isNull() && other.isNull();
    return standardized() == other.standardized();
}

AffineTransform AffineTransform::makeTranslation(double tx, double ty)
{
    return { 1, 0, 0, 1, tx, ty };
}

AffineTransform AffineTransform::makeScale(double sx, double sy)
{
    return { sx, 0, 0, sy, 0, 0 };
}

AffineTransform AffineTransform::makeRotation(double radians)
{
    double c = std::cos(radians);
    double s = std::sin(radians);
    // A quarter turn takes (1, 0) to (0, 1), which points down the screen.
    return { c, s, -s, c, 0, 0 };
}

bool AffineTransform::isIdentity() const
{
    return *this == identity();
}

AffineTransform AffineTransform::translated(double x, double y) const
{
    // The new step stands on the left and so acts first: doubling translated by 10 sends x = 0 to
    // 20, not 10.
    return makeTranslation(x, y).concat(*this);
}

AffineTransform AffineTransform::scaled(double sx, double sy) const
{
    return makeScale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::rotated(double radians) const
{
    return makeRotation(radians).concat(*this);
}

AffineTransform AffineTransform::concat(const AffineTransform& o) const
{
    // This translation passes through the other's linear part before the other's is added. Moving
    // by 10 and then doubling gives tx 20; doubling and then moving gives 10.
    return { a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
        tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty };
}

bool AffineTransform::isInvertible() const
{
    double det = a * d - b * c;
    // The finite check also rejects a determinant that overflowed or is NaN.
    return det != 0 && std::isfinite(det);
}

AffineTransform AffineTransform::inverted() const
{
    if (!isInvertible())
        return *this;
    double det = a * d - b * c;
    AffineTransform r { d / det, -b / det, -c / det, a / det, 0, 0 };
    // Uses the linear part just inverted. For scale 2 with tx 10, a is 0.5 and tx is -5, so 10
    // maps back to 0.
    r.tx = -(tx * r.a + ty * r.c);
    r.ty = -(tx * r.b + ty * r.d);
    return r;
}

Point AffineTransform::apply(Point p) const
{
    return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty };
}

Size AffineTransform::apply(Size s) const
{
    return { a * s.width + c * s.height, b * s.width + d * s.height };
}

Rect AffineTransform::apply(const Rect& rect) const
{
    // Infinite coordinates multiplied by zero coefficients would turn into NaN.
    if (rect.isNull())
        return Rect::null();
    Rect r = rect.standardized();
    Point corners[4] = { apply(Point { r.minX(), r.minY() }), apply(Point { r.maxX(), r.minY() }),
        apply(Point { r.minX(), r.maxY() }), apply(Point { r.maxX(), r.maxY() }) };
    // Starting from a corner, not from zero, keeps the origin out of the box unless the shape
    // reaches it.
    double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

} // namespace platform::gfx
