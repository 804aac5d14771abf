/*
 * Pins down the arithmetic of rectangles, points, sizes and affine transforms. Rectangles with
 * negative sizes recur throughout, because most operations must treat them as the area they cover,
 * while plain equality still sees the stored numbers. Null and empty rectangles are kept apart:
 * the first stands for no rectangle, the second has a position but no area. The transform tests
 * fix the order of composition, then check that an inverse undoes its transform.
 */
#include "Platform/Graphics/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::gfx;

namespace {

// Compares the stored origin and size without standardising, so a result left with a negative size
// fails even when it covers the right area. A null expectation is matched through isNull alone,
// and its coordinates play no part.
void expectRect(const Rect& actual, const Rect& expected, const char* what)
{
    if (expected.isNull()) {
        EXPECT_TRUE(actual.isNull()) << what;
        return;
    }
    EXPECT_FALSE(actual.isNull()) << what;
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9) << what;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9) << what;
}

} // namespace

TEST(GeometryTests, RectFunctionsFollowThePlatform)
{
    struct Case {
        const char* what;
        Rect actual;
        Rect expected;
    };
    const Rect r(10, 20, 100, 50);
    // It starts at (110, 70) and reaches back to (10, 20).
    const Rect negative(110, 70, -100, -50); // the same area as r
    // Edge insets are given as top, left, bottom, right: (1, 2, 3, 4) moves the origin to (10 + 2,
    // 20 + 1) and leaves 100 - 2 - 4 = 94 by 50 - 1 - 3 = 46. Integral rounds the edges outwards,
    // not the size: x from 0.5 to 10.6 becomes 0 to 11, and y from 1.2 to 4.5 becomes 1 to 5.
    // Insetting by 60 on both sides would leave a width of -20, which must give null and not a
    // flipped rectangle.
    const Case cases[] = {
        { "standardized negative size", negative.standardized(), r },
        { "inset", r.insetBy(10, 5), Rect(20, 25, 80, 40) },
        { "inset of a negative rect works on its standard form", negative.insetBy(10, 5),
            Rect(20, 25, 80, 40) },
        { "inset past the middle is null", r.insetBy(60, 0), Rect::null() },
        { "negative inset grows", r.insetBy(-5, -5), Rect(5, 15, 110, 60) },
        { "edge insets", r.inset(EdgeInsets(1, 2, 3, 4)), Rect(12, 21, 94, 46) },
        { "offset", r.offsetBy(-10, 5), Rect(0, 25, 100, 50) },
        { "offset standardises", negative.offsetBy(1, 1), Rect(11, 21, 100, 50) },
        { "union", r.unionWith(Rect(0, 0, 5, 5)), Rect(0, 0, 110, 70) },
        { "union with null is the other", Rect::null().unionWith(negative), r },
        { "union of nulls is null", Rect::null().unionWith(Rect::null()), Rect::null() },
        { "intersection", r.intersection(Rect(50, 0, 100, 30)), Rect(50, 20, 60, 10) },
        { "intersection with negative size", r.intersection(Rect(150, 30, -100, -30)), Rect(50, 20, 60, 10) },
        { "disjoint intersection is null", r.intersection(Rect(200, 200, 10, 10)), Rect::null() },
        { "touching edges give an empty rect", r.intersection(Rect(110, 20, 10, 10)), Rect(110, 20, 0, 10) },
        { "integral", Rect(0.5, 1.2, 10.1, 3.3).integral(), Rect(0, 1, 11, 4) },
        { "integral of negative coordinates", Rect(-0.5, -1.5, 1, 1).integral(), Rect(-1, -2, 2, 2) },
        { "integral of null", Rect::null().integral(), Rect::null() },
    };
    for (const Case& c : cases)
        expectRect(c.actual, c.expected, c.what);
}

TEST(GeometryTests, EdgesPredicatesAndContainment)
{
    const Rect negative(110, 70, -100, -50);
    // The accessors answer for the standard form, so width() is 100 here although the stored width
    // is -100.
    EXPECT_EQ(negative.minX(), 10);
    EXPECT_EQ(negative.maxX(), 110);
    EXPECT_EQ(negative.minY(), 20);
    EXPECT_EQ(negative.maxY(), 70);
    EXPECT_EQ(negative.midX(), 60);
    EXPECT_EQ(negative.midY(), 45);
    EXPECT_EQ(negative.width(), 100);
    EXPECT_EQ(negative.height(), 50);

    // Null counts as empty, but empty does not imply null, so isEmpty cannot tell the two apart.
    EXPECT_TRUE(Rect::null().isNull());
    EXPECT_TRUE(Rect::null().isEmpty());
    EXPECT_TRUE(Rect(5, 5, 0, 10).isEmpty());
    EXPECT_FALSE(Rect(5, 5, 0, 10).isNull());
    EXPECT_FALSE(negative.isEmpty());

    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.contains(Point(0, 0)));
    EXPECT_TRUE(r.contains(Point(9.99, 9.99)));
    EXPECT_FALSE(r.contains(Point(10, 5))); // max edge is outside
    EXPECT_FALSE(r.contains(Point(-0.01, 5)));
    EXPECT_FALSE(Rect::null().contains(Point(0, 0)));
    // Unlike a point, a contained rectangle may share the max edge: 2 + 8 = 10 still fits, 2 + 9 =
    // 11 does not.
    EXPECT_TRUE(r.contains(Rect(2, 2, 8, 8)));
    EXPECT_TRUE(r.contains(r));
    EXPECT_FALSE(r.contains(Rect(2, 2, 9, 8)));
    EXPECT_TRUE(r.contains(Rect(8, 8, -6, -6)));
    EXPECT_TRUE(r.intersects(Rect(9, 9, 5, 5)));
    // Sharing only an edge is no intersection here, although intersection() in the table above
    // gives an empty rectangle, not null, for touching edges.
    EXPECT_FALSE(r.intersects(Rect(10, 0, 5, 5)));

    // equalTo compares the areas covered, whereas == compares the stored fields, so the two
    // disagree on this pair.
    EXPECT_TRUE(Rect(110, 70, -100, -50).equalTo(Rect(10, 20, 100, 50)));
    EXPECT_FALSE(Rect(110, 70, -100, -50) == Rect(10, 20, 100, 50));
    EXPECT_TRUE(Rect::null().equalTo(Rect::null()));
}

TEST(GeometryTests, TransformsComposeInThePlatformOrder)
{
    // Translate then scale: a point moves first, then is scaled.
    AffineTransform t = AffineTransform::makeTranslation(10, 0).concat(AffineTransform::makeScale(2, 2));
    // Traced: x is (1 + 10) * 2 = 22 and y is 1 * 2 = 2. Scaling first would give 12.
    Point p = t.apply(Point(1, 1));
    EXPECT_DOUBLE_EQ(p.x, 22);
    EXPECT_DOUBLE_EQ(p.y, 2);

    // t.translated applies the translation before t.
    AffineTransform s = AffineTransform::makeScale(2, 2).translated(10, 0);
    p = s.apply(Point(1, 1));
    EXPECT_DOUBLE_EQ(p.x, 22);
    EXPECT_DOUBLE_EQ(p.y, 2);

    // A quarter turn takes +x to +y (clockwise on a y-down screen).
    AffineTransform quarter = AffineTransform::makeRotation(M_PI / 2);
    p = quarter.apply(Point(1, 0));
    // M_PI / 2 is rounded, so its cosine is not exactly zero and the comparison needs a tolerance.
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);

    // The turn sends (x, y) to (-y, x), so x spans -10 to 0 and y spans 0 to 20; the result is the
    // upright box around the turned corners.
    Rect box = quarter.apply(Rect(0, 0, 20, 10));
    EXPECT_NEAR(box.minX(), -10, 1e-9);
    EXPECT_NEAR(box.minY(), 0, 1e-9);
    EXPECT_NEAR(box.width(), 10, 1e-9);
    EXPECT_NEAR(box.height(), 20, 1e-9);

    Size size = AffineTransform::makeScale(2, -3).translated(100, 100).apply(Size(4, 5));
    EXPECT_DOUBLE_EQ(size.width, 8);
    EXPECT_DOUBLE_EQ(size.height, -15); // sizes ignore translation and may turn negative
}

TEST(GeometryTests, InverseUndoesAndSingularStaysPut)
{
    // Rotation, uneven scaling and translation together make all six coefficients matter, so an
    // error in one of them shows in the round trip.
    AffineTransform t = AffineTransform::makeRotation(0.7).scaled(3, 0.5).translated(-4, 9);
    AffineTransform round = t.concat(t.inverted());
    EXPECT_NEAR(round.a, 1, 1e-12);
    EXPECT_NEAR(round.b, 0, 1e-12);
    EXPECT_NEAR(round.c, 0, 1e-12);
    EXPECT_NEAR(round.d, 1, 1e-12);
    EXPECT_NEAR(round.tx, 0, 1e-12);
    EXPECT_NEAR(round.ty, 0, 1e-12);
    Point p = t.inverted().apply(t.apply(Point(3, -7)));
    EXPECT_NEAR(p.x, 3, 1e-9);
    EXPECT_NEAR(p.y, -7, 1e-9);

    AffineTransform singular = AffineTransform::makeScale(0, 2);
    EXPECT_FALSE(singular.isInvertible());
    // A scale of zero in x loses that coordinate for good. The transform comes back unchanged, so
    // callers have to ask isInvertible, as the result does not signal failure.
    EXPECT_EQ(singular.inverted(), singular);
    EXPECT_TRUE(AffineTransform::identity().isIdentity());
    EXPECT_FALSE(t.isIdentity());
}
