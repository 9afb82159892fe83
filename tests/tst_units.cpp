// Colours, units and checked arithmetic: the toolkit's value types.
#include "toolkit/colour.h"
#include "toolkit/error.h"
#include "toolkit/units.h"

#include <QTest>

using tk::Colour;

// Runs without a QApplication; every check here is on plain values.
class tst_Units : public QObject
{
    Q_OBJECT

private slots:
    void colourPacking_data();
    void colourPacking();
    void colourIsNotQRgb();
    void specialColours();
    void pixelsFromTwips_data();
    void pixelsFromTwips();
    void scaleRoundTrip_data();
    void scaleRoundTrip();
    void unitsForDpi_data();
    void unitsForDpi();
    void add16_data();
    void add16();
};

// Packed values keep red in the low byte and blue in the high one: 0xC0FFFF is red 255, green 255,
// blue 192.
void tst_Units::colourPacking_data()
{
    QTest::addColumn<quint32>("packed");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::newRow("field blue") << 0xFF0000u << 0 << 0 << 255;
    QTest::newRow("red") << 0x0000FFu << 255 << 0 << 0;
    QTest::newRow("green") << 0x00FF00u << 0 << 255 << 0;
    QTest::newRow("pale yellow") << 0xC0FFFFu << 255 << 255 << 192;
    QTest::newRow("pale pink") << 0xFFC0FFu << 255 << 192 << 255;
}

void tst_Units::colourPacking()
{
    QFETCH(quint32, packed);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    const Colour c(packed);
    QCOMPARE(Colour::rgb(r, g, b), c);
    QCOMPARE(c.red(), r);
    QCOMPARE(c.green(), g);
    QCOMPARE(c.blue(), b);
    QCOMPARE(c.toQRgb(), qRgb(r, g, b));
    QCOMPARE(Colour::fromQRgb(qRgb(r, g, b)), c);
    QVERIFY2(c.isRgb(), "a packed RGB value counts as a colour");
}

// The QRgb 0xFF0000FF reads as alpha 0xFF, red 0, green 0, blue 0xFF, so it becomes the packed
// blue 0xFF0000.
void tst_Units::colourIsNotQRgb()
{
    // The same number is red packed and blue in Qt's order.
    const Colour red(0x0000FF);
    QCOMPARE(QColor(red.toQRgb()), QColor(Qt::red));
    QCOMPARE(Colour::fromQRgb(QRgb(0xFF0000FFu)), Colour(0xFF0000));
    // Alpha from Qt never leaks into the packed value.
    QCOMPARE(Colour::fromQRgb(qRgba(1, 2, 3, 0)).packed(), 0x030201u);
}

void tst_Units::specialColours()
{
    QVERIFY2(!Colour::none().isRgb(), "no colour must not equal any RGB value");
    QVERIFY2(!Colour::none().isSystem(), "no colour is not a system colour either");
    const Colour face = Colour::system(Colour::System::ButtonFace);
    QVERIFY(face.isSystem());
    QVERIFY(!face.isRgb());
    // System colours carry the high bit with an index in the low bits: 0x0F for ButtonFace, 0x12
    // for ButtonText.
    QCOMPARE(face.packed(), 0x8000000Fu);
    QCOMPARE(Colour::system(Colour::System::ButtonText).packed(), 0x80000012u);
}

// Pixels are twips over twips per pixel, rounded to the nearest: 5655 / 12 = 471.25 gives 471, and
// 270 / 12 = 22.5 gives 23.
void tst_Units::pixelsFromTwips_data()
{
    QTest::addColumn<int>("twipsPerPixel");
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("96 dpi start label left") << 15 << 5655 << 377;
    QTest::newRow("96 dpi client width") << 15 << 9720 << 648;
    QTest::newRow("96 dpi client height") << 15 << 8040 << 536;
    QTest::newRow("96 dpi target size") << 15 << 135 << 9;
    QTest::newRow("120 dpi start label left") << 12 << 5655 << 471;
    QTest::newRow("120 dpi client width") << 12 << 9720 << 810;
    QTest::newRow("120 dpi target size") << 12 << 135 << 11;
    QTest::newRow("120 dpi goal size") << 12 << 270 << 23;
}

void tst_Units::pixelsFromTwips()
{
    QFETCH(int, twipsPerPixel);
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(tk::Units(twipsPerPixel).pixels(twips), pixels);
}

void tst_Units::scaleRoundTrip_data()
{
    QTest::addColumn<int>("twipsPerPixel");
    QTest::addColumn<int>("twipsPerUnit");
    QTest::addColumn<int>("extent");
    // A row and a column of the game window, in points and in twips.
    QTest::newRow("points, 96 dpi, row") << 15 << tk::TwipsPerPoint << 648;
    QTest::newRow("points, 96 dpi, column") << 15 << tk::TwipsPerPoint << 536;
    QTest::newRow("points, 120 dpi, row") << 12 << tk::TwipsPerPoint << 810;
    QTest::newRow("points, 120 dpi, column") << 12 << tk::TwipsPerPoint << 670;
    QTest::newRow("points, 144 dpi, row") << 10 << tk::TwipsPerPoint << 972;
    QTest::newRow("twips, 96 dpi, row") << 15 << tk::TwipsPerTwip << 648;
}

// Every pixel, from two before the window to two past its extent, must come back as the same pixel
// after going to scale units and back.
void tst_Units::scaleRoundTrip()
{
    QFETCH(int, twipsPerPixel);
    QFETCH(int, twipsPerUnit);
    QFETCH(int, extent);
    const tk::Units units(twipsPerPixel);
    for (int px = -2; px < extent + 2; ++px) {
        const double v = units.toScale(px, twipsPerUnit);
        QVERIFY2(units.toPixel(v, twipsPerUnit) == px,
                 qPrintable(QStringLiteral("pixel %1 -> %2 -> pixel %3")
                                    .arg(px).arg(v).arg(units.toPixel(v, twipsPerUnit))));
    }
}

void tst_Units::unitsForDpi_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("twipsPerPixel");
    // The rows fit 1440 twips per inch over the dpi: 1440 / 120 = 12.
    QTest::newRow("96") << 96.0 << 15;
    QTest::newRow("120") << 120.0 << 12;
    QTest::newRow("144") << 144.0 << 10;
}

void tst_Units::unitsForDpi()
{
    QFETCH(double, dpi);
    QFETCH(int, twipsPerPixel);
    QCOMPARE(tk::Units::forDpi(dpi).twipsPerPixel(), twipsPerPixel);
}

// The rows sit at the int16 bounds: 32766 + 1 = 32767 still fits, while 32767 + 1 and -32768 - 1
// do not.
void tst_Units::add16_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("overflows");
    QTest::newRow("stage advance") << 19 << 1 << false;
    QTest::newRow("back one") << 20 << -1 << false;
    QTest::newRow("to the top") << 32766 << 1 << false;
    QTest::newRow("past the top") << 32767 << 1 << true;
    QTest::newRow("past the bottom") << -32768 << -1 << true;
}

void tst_Units::add16()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, overflows);
    // An overflow must throw a tk::Error with the Overflow code; QFAIL is reached only if add16
    // returns instead.
    if (overflows) {
        try {
            tk::add16(std::int16_t(a), b);
            QFAIL("an overflow must raise");
        } catch (const tk::Error &e) {
            QCOMPARE(e.code(), tk::Error::Overflow);
        }
    } else {
        QCOMPARE(int(tk::add16(std::int16_t(a), b)), a + b);
    }
}

QTEST_APPLESS_MAIN(tst_Units)
#include "tst_units.moc"
