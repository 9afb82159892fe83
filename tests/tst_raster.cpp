// The exact rasterisation of wide lines and circles, against the plain
// definition: pixels whose centre lies within the radius.
#include "game/course.h"
#include "toolkit/raster.h"

#include <QTest>

#include <cmath>

using tk::raster::Disc;
using tk::raster::WideLine;

namespace {

// Projects the point onto the segment, clamping to its ends. From (0, 0) to (10, 0), the point
// (15, 3) gives t = 1.5, clamped to 1, so the distance is hypot(5, 3) ≈ 5.83.
double distanceToSegment(double px, double py, double ax, double ay, double bx, double by)
{
    const double dx = bx - ax, dy = by - ay;
    const double len2 = dx * dx + dy * dy;
    // A zero-length segment keeps t at 0, giving the distance to its one point.
    double t = len2 > 0 ? ((px - ax) * dx + (py - ay) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool inSpan(const tk::raster::Span &s, int x)
{
    // Both ends are included, so a span covers x1 − x0 + 1 pixels.
    return x >= s.x0 && x <= s.x1;
}

} // namespace

class tst_Raster : public QObject
{
    Q_OBJECT

private slots:
    void discArea_data();
    void discArea();
    void discIsSymmetric();
    void wideLineMatchesDefinition_data();
    void wideLineMatchesDefinition();
};

void tst_Raster::discArea_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("pixels");
    // Expected pixel counts, so a change in the rounding at the edge shows up.
    QTest::newRow("target at 96 dpi") << 9 << 69;
    QTest::newRow("goal at 96 dpi") << 18 << 256;
    QTest::newRow("single pixel") << 1 << 1;
}

void tst_Raster::discArea()
{
    QFETCH(int, size);
    QFETCH(int, pixels);
    const Disc disc(100, 50, size);
    QCOMPARE(disc.bounds(), QRect(100, 50, size, size));
    int count = 0;
    // Scans rows 10 above the square and 30 below it, so any row drawn outside the square fails
    // the bounds check.
    for (int y = 40; y < 80 + size; ++y) {
        const auto span = disc.row(y);
        if (span.empty())
            continue;
        QVERIFY2(span.x0 >= 100 && span.x1 < 100 + size, "a circle stays inside its square");
        count += span.x1 - span.x0 + 1;
    }
    QCOMPARE(count, pixels);
    // The circle reaches every edge of its square.
    QVERIFY2(!disc.row(50).empty() && !disc.row(50 + size - 1).empty(), "top and bottom rows");
    // The middle row, 54 for size 9, must touch both sides of the square.
    QVERIFY2(disc.row(50 + size / 2).x0 == 100, "left edge");
    QVERIFY2(disc.row(50 + size / 2).x1 == 100 + size - 1, "right edge");
}

void tst_Raster::discIsSymmetric()
{
    for (int size : { 9, 11, 18, 23 }) {
        const Disc disc(0, 0, size);
        for (int y = 0; y < size; ++y) {
            const auto a = disc.row(y), b = disc.row(size - 1 - y);
            QVERIFY2(a == b, qPrintable(QStringLiteral("size %1 row %2").arg(size).arg(y)));
            // Horizontal centring: for size 9, a span ending at x1 = 5 must start at 3.
            QVERIFY2(a.x0 == size - 1 - a.x1,
                     qPrintable(QStringLiteral("size %1 row %2 not centred").arg(size).arg(y)));
        }
    }
}

void tst_Raster::wideLineMatchesDefinition_data()
{
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y2");
    // Every segment of the game's course, its ends divided by 15.
    for (int k = 0; k < game::CourseLength; ++k) {
        const auto &e = game::Course[std::size_t(k)];
        QTest::addRow("segment %d", k) << e.end1.x / 15 << e.end1.y / 15 << e.end2.x / 15
                                       << e.end2.y / 15;
    }
    QTest::newRow("a single point") << 10 << 10 << 10 << 10;
    // A nearly vertical line, where each row covers only a few pixels.
    QTest::newRow("steep") << 0 << 0 << 3 << 200;
}

void tst_Raster::wideLineMatchesDefinition()
{
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, x2);
    QFETCH(int, y2);
    // Width 20, so inside means closer than 10 to the segment.
    const WideLine line(x1, y1, x2, y2, 20);
    // Padded by 3 on each side, so pixels just outside the line must stay undrawn.
    const QRect area = line.bounds().adjusted(-3, -3, 3, 3);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto span = line.row(y);
        for (int x = area.left(); x <= area.right(); ++x) {
            const double d = distanceToSegment(x, y, x1, y1, x2, y2);
            // Exactly on the edge either answer is within rounding.
            if (std::abs(d - 10.0) < 1e-9)
                continue;
            const bool inside = d < 10.0;
            QVERIFY2(inSpan(span, x) == inside,
                     qPrintable(QStringLiteral("pixel (%1, %2) at distance %3 %4")
                                        .arg(x).arg(y).arg(d)
                                        .arg(inside ? QLatin1String("missing") : QLatin1String("drawn"))));
        }
    }
}

QTEST_APPLESS_MAIN(tst_Raster)
#include "tst_raster.moc"
