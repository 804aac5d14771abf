#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::gfx {

// A point in points (not pixels); y grows downwards as on the screen.
struct Point {
    double x = 0;
    double y = 0;

    constexpr Point() = default;
    constexpr Point(double x, double y)
        : x(x)
        , y(y)
    {
    }
    static constexpr Point zero() { return {}; }

    friend constexpr bool operator==(const Point&, const Point&) = default;
    friend constexpr Point operator+(Point a, Point b) { return { a.x + b.x, a.y + b.y }; }
    friend constexpr Point operator-(Point a, Point b) { return { a.x - b.x, a.y - b.y }; }
};

struct Size {
    double width = 0;
    double height = 0;

    constexpr Size() = default;
    constexpr Size(double width, double height)
        : width(width)
        , height(height)
    {
    }
    static constexpr Size zero() { return {}; }

    friend constexpr bool operator==(const Size&, const Size&) = default;
};

// Distances inward from each edge of a rectangle.
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    constexpr EdgeInsets() = default;
    constexpr EdgeInsets(double top, double left, double bottom, double right)
        : top(top)
        , left(left)
        , bottom(bottom)
        , right(right)
    {
    }
    static constexpr EdgeInsets zero() { return {}; }

    friend constexpr bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// A rectangle with the platform's semantics: a negative width or height is allowed and every
// function works on the standardised form; the null rectangle (infinite origin) is what an empty
// intersection gives and is absorbed by union.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size)
        : origin(origin)
        , size(size)
    {
    }
    constexpr Rect(double x, double y, double width, double height)
        : origin(x, y)
        , size(width, height)
    {
    }

    static constexpr Rect zero() { return {}; }
    static Rect null();
    static Rect infinite();

    // Edges of the standardised rectangle.
    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    double width() const; // never negative
    double height() const; // never negative

    bool isNull() const;
    bool isEmpty() const; // null, or zero width or height
    bool isInfinite() const;

    Rect standardized() const;
    Rect integral() const; // smallest rect with whole-number edges containing this one
    Rect insetBy(double dx, double dy) const; // null when the result has a negative size
    Rect inset(const EdgeInsets& insets) const; // the platform's "inset rect" (no standardising)
    Rect offsetBy(double dx, double dy) const;
    Rect unionWith(const Rect& other) const;
    Rect intersection(const Rect& other) const; // null when they do not overlap
    bool intersects(const Rect& other) const;
    bool contains(Point point) const; // min edges inclusive, max edges exclusive
    bool contains(const Rect& other) const;
    Point center() const { return { midX(), midY() }; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
    // The platform's rect equality: standardised forms compared, null equals null.
    bool equalTo(const Rect& other) const;
};

// The small queries are inline: the renderer asks them of every view in every frame.
inline Rect Rect::null()
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return { infinity, infinity, 0, 0 };
}
inline double Rect::minX() const
{
    return size.width < 0 ? origin.x + size.width : origin.x;
}
inline double Rect::maxX() const
{
    return size.width < 0 ? origin.x : origin.x + size.width;
}
inline double Rect::midX() const
{
    return origin.x + size.width / 2;
}
inline double Rect::minY() const
{
    return size.height < 0 ? origin.y + size.height : origin.y;
}
inline double Rect::maxY() const
{
    return size.height < 0 ? origin.y : origin.y + size.height;
}
inline double Rect::midY() const
{
    return origin.y + size.height / 2;
}
inline double Rect::width() const
{
    return std::fabs(size.width);
}
inline double Rect::height() const
{
    return std::fabs(size.height);
}
inline bool Rect::isNull() const
{
    return std::isinf(origin.x) || std::isinf(origin.y);
}
inline bool Rect::isEmpty() const
{
    return isNull() || size.width == 0 || size.height == 0;
}
inline Rect Rect::intersection(const Rect& other) const
{
    if (isNull() || other.isNull())
        return null();
    double x0 = std::max(minX(), other.minX());
    double y0 = std::max(minY(), other.minY());
    double x1 = std::min(maxX(), other.maxX());
    double y1 = std::min(maxY(), other.maxY());
    // Touching edges still intersect (in a zero-sized rectangle), as on the platform.
    if (x1 < x0 || y1 < y0)
        return null();
    return { x0, y0, x1 - x0, y1 - y0 };
}
// Whether the intersection would be neither null nor empty, without making it.
inline bool Rect::intersects(const Rect& other) const
{
    if (isNull() || other.isNull())
        return false;
    const double x0 = std::max(minX(), other.minX());
    const double y0 = std::max(minY(), other.minY());
    const double x1 = std::min(maxX(), other.maxX());
    const double y1 = std::min(maxY(), other.maxY());
    if (x1 < x0 || y1 < y0 || std::isinf(x0) || std::isinf(y0))
        return false;
    return x1 - x0 != 0 && y1 - y0 != 0;
}
inline bool Rect::contains(const Rect& other) const
{
    if (isNull() || other.isNull())
        return false;
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY()
        && other.maxY() <= maxY();
}

// [a b 0; c d 0; tx ty 1], applied to row vectors: x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(double a, double b, double c, double d, double tx, double ty)
        : a(a)
        , b(b)
        , c(c)
        , d(d)
        , tx(tx)
        , ty(ty)
    {
    }

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform makeTranslation(double tx, double ty);
    static AffineTransform makeScale(double sx, double sy);
    static AffineTransform makeRotation(double radians); // positive turns clockwise on screen

    bool isIdentity() const;
    // t.translated(x, y) first translates, then applies t (the platform's TransformTranslate).
    AffineTransform translated(double tx, double ty) const;
    AffineTransform scaled(double sx, double sy) const;
    AffineTransform rotated(double radians) const;
    // this then other (the platform's TransformConcat(this, other)).
    AffineTransform concat(const AffineTransform& other) const;
    // The inverse, or the transform itself when it cannot be inverted (as the platform does).
    AffineTransform inverted() const;
    bool isInvertible() const;

    Point apply(Point point) const;
    Size apply(Size size) const; // no translation; may give negative sizes
    Rect apply(const Rect& rect) const; // bounding box of the transformed corners

    friend constexpr bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

} // namespace platform::gfx
