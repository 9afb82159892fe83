// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The pixel under the pointer on a scaled desktop: the positions Qt 6.4
// and Qt 6.8 report for the same device pixel both give the pixel the
// screen shows there.
#include "platform/qt/scaling.h"

#include <QTest>

#include <cmath>

class tst_Scaling : public QObject
{
    Q_OBJECT

private slots:
    void pointerPixel_data();
    void pointerPixel();
    void pointerPixelMatchesThePainting_data();
    void pointerPixelMatchesThePainting();
};

namespace {

constexpr int Width = 648; // the game window's client area, logical pixels

// What Qt reports for device position d at ratio r: Qt 6.4 the whole
// logical pixel round(d / r), half up; Qt 6.8 d / r itself.
qreal reported64(int device, qreal ratio)
{
    return std::floor(device / ratio + 0.5);
}

qreal reported68(qreal device, qreal ratio)
{
    return device / ratio;
}

} // namespace

void tst_Scaling::pointerPixel_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<qreal>("position");
    QTest::addColumn<int>("pixel");

    // At 200 % device pixels 39 and 40 show pixel 20, 41 and 42 pixel 21.
    QTest::newRow("200 %, Qt 6.8, device 40") << 2.0 << 20.0 << 20;
    QTest::newRow("200 %, Qt 6.8, device 41") << 2.0 << 20.5 << 21;
    QTest::newRow("200 %, Qt 6.8, device 42") << 2.0 << 21.0 << 21;
    QTest::newRow("200 %, Qt 6.8, device 43") << 2.0 << 21.5 << 22;
    QTest::newRow("200 %, Qt 6.4, device 40") << 2.0 << 20.0 << 20;
    QTest::newRow("200 %, Qt 6.4, device 41") << 2.0 << 21.0 << 21;
    QTest::newRow("200 %, Qt 6.4, device 42") << 2.0 << 21.0 << 21;
    QTest::newRow("200 %, Qt 6.4, device 43") << 2.0 << 22.0 << 22;
    QTest::newRow("200 %, Qt 6.8, between device 41 and 42") << 2.0 << 41.75 / 2 << 21;
    // At 150 % device pixels 40 and 41 show pixel 27, 42 pixel 28, 43 29.
    QTest::newRow("150 %, Qt 6.8, device 40") << 1.5 << 40 / 1.5 << 27;
    QTest::newRow("150 %, Qt 6.8, device 41") << 1.5 << 41 / 1.5 << 27;
    QTest::newRow("150 %, Qt 6.8, device 42") << 1.5 << 42 / 1.5 << 28;
    QTest::newRow("150 %, Qt 6.8, device 43") << 1.5 << 43 / 1.5 << 29;
    QTest::newRow("150 %, Qt 6.4, device 40") << 1.5 << 27.0 << 27;
    QTest::newRow("150 %, Qt 6.4, device 41") << 1.5 << 27.0 << 27;
    QTest::newRow("150 %, Qt 6.4, device 42") << 1.5 << 28.0 << 28;
    QTest::newRow("150 %, Qt 6.4, device 43") << 1.5 << 29.0 << 29;
    QTest::newRow("150 %, Qt 6.8, device 1") << 1.5 << 1 / 1.5 << 1;
    QTest::newRow("150 %, Qt 6.8, device 2") << 1.5 << 2 / 1.5 << 1;
    // Unscaled, a fractional position (XInput's) lies in the pixel it is in.
    QTest::newRow("100 %, whole") << 1.0 << 20.0 << 20;
    QTest::newRow("100 %, a quarter on") << 1.0 << 20.25 << 20;
    QTest::newRow("100 %, three quarters on") << 1.0 << 20.75 << 20;
    // The last device pixels show the last pixel; beyond them, and left of
    // the window, a held button reports pixels outside the picture.
    QTest::newRow("200 %, Qt 6.8, last device pixel") << 2.0 << 1295 / 2.0 << Width - 1;
    QTest::newRow("200 %, Qt 6.8, right of the window") << 2.0 << 1296 / 2.0 << Width;
    QTest::newRow("150 %, Qt 6.8, last device pixel") << 1.5 << 971 / 1.5 << Width - 1;
    QTest::newRow("200 %, Qt 6.8, device -1") << 2.0 << -0.5 << -1;
    QTest::newRow("150 %, Qt 6.8, device -1") << 1.5 << -1 / 1.5 << -1;
    QTest::newRow("100 %, left of the window") << 1.0 << -0.25 << -1;
}

void tst_Scaling::pointerPixel()
{
    QFETCH(qreal, ratio);
    QFETCH(qreal, position);
    QFETCH(int, pixel);
    QCOMPARE(qt::pointerPixel(position, ratio, Width), pixel);
}

void tst_Scaling::pointerPixelMatchesThePainting_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : { 1.0, 1.25, 1.5, 1.75, 2.0, 3.0 })
        QTest::addRow("%d %%", int(ratio * 100)) << ratio;
}

// Every device pixel of the window, as each Qt reports it.
void tst_Scaling::pointerPixelMatchesThePainting()
{
    QFETCH(qreal, ratio);
    const int devices = int(std::ceil(Width * ratio));
    for (int d = 0; d < devices; ++d) {
        const int shown = qt::shownPixel(d, ratio, Width);
        QVERIFY2(shown >= 0 && shown < Width, qPrintable(QStringLiteral("device %1 shows %2").arg(d).arg(shown)));
        const qreal positions[] = { reported64(d, ratio), reported68(d, ratio), reported68(d + 0.5, ratio) };
        const char *names[] = { "Qt 6.4", "Qt 6.8", "Qt 6.8, mid-pixel" };
        for (std::size_t i = 0; i < std::size(positions); ++i) {
            // Qt 6.4 reports one past the last pixel for the last device
            // pixel at some ratios: a whole position is taken as it is.
            if (i == 0 && positions[i] >= Width)
                continue;
            const int got = qt::pointerPixel(positions[i], ratio, Width);
            QVERIFY2(got == shown, qPrintable(QStringLiteral("device %1 shows pixel %2; %3 reports %4, read as %5")
                                                      .arg(d).arg(shown).arg(QLatin1String(names[i]))
                                                      .arg(positions[i]).arg(got)));
        }
    }
}

QTEST_GUILESS_MAIN(tst_Scaling)
#include "tst_scaling.moc"
