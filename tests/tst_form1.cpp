// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window as Qt shows it: the real widget's properties, the labels in
// the real fonts and the system's colours, the idle picture. The course at
// every stage and the rules are the core's tests (tests/core), on the
// tests' own platform.
#include "events.h"
#include "gametest.h"

#include "game/course.h"
#include "game/form1.h"
#include "game/form1design.h"
#include "platform/qt/qtplatform.h"
#include "toolkit/window.h"

#include <QFontInfo>
#include <QPalette>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using tk::Colour;
using namespace testing;

namespace {

// Formats a pixel's place for failure messages, so where(378, 240) gives "(378, 240)".
QString where(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

// Joins the label's wrapped lines with one blank each, so a caption spread over several lines can
// be compared with the text as one string; this holds only where each break fell on a single
// blank.
QString joined(const std::vector<tk::String> &lines)
{
    QStringList all;
    for (const tk::String &line : lines)
        all << qstring(line);
    return all.join(QLatin1Char(' '));
}

} // namespace

// init gives each test function a fresh, started Game and cleanup destroys it, so no state carries
// from one test to the next.
class tst_Form1 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void windowProperties();
    void labels_data();
    void labels();
    void startCaptionStandsOnOneLine();
    void idlePicture();
    void scalesWithResolution();

private:
    game::Form1 &form() const { return m_game->form1; }
    Colour pixel(int x, int y) const { return m_game->pixel(x, y); }

    // Owned here; replaced in scalesWithResolution by a game built at another resolution.
    std::unique_ptr<Game> m_game;
};

void tst_Form1::init()
{
    m_game = std::make_unique<Game>();
    // Every check reads the widget or its pixels, so a game that fails to start ends the test
    // here.
    QVERIFY(m_game->start());
}

void tst_Form1::cleanup()
{
    m_game.reset();
}

void tst_Form1::windowProperties()
{
    const QWidget *w = m_game->widget();
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral(" KVE Зигун   v.4.1"));
    // Counts the UTF-16 units, 18 here, so that the leading blank and the runs of blanks are
    // checked too.
    QCOMPARE(w->windowTitle().size(), 18);
    QCOMPARE(w->size(), QSize(648, 536));
    // Equal minimum and maximum sizes keep the window at its fixed size.
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->geometry().topLeft(), QPoint(3, 22));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY2(flags & Qt::WindowMinimizeButtonHint, "can be minimised");
    QVERIFY2(flags & Qt::WindowCloseButtonHint, "has a close box");
    QVERIFY2(flags & Qt::WindowSystemMenuHint, "has a system menu");
    QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), "cannot be maximised");
    // WindowType_Mask keeps only the window type bits; equal to Qt::Window, it is neither a dialog
    // nor a tool window.
    QVERIFY2((flags & Qt::WindowType_Mask) == Qt::Window, "a normal window, with a taskbar button");
    QVERIFY2(!w->windowIcon().isNull(), "the mouse icon");
    QCOMPARE(w->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    QVERIFY(form().timer1());
    QCOMPARE(form().timer1()->interval(), 500);
    // Both zero: the game is idle until Start is clicked.
    QCOMPARE(form().running(), std::int16_t(0));
    QCOMPARE(form().stage(), std::int16_t(0));
}

void tst_Form1::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<quint32>("back");
    QTest::addColumn<int>("pixelSize");
    // Each row names a label with its rectangle, caption, packed back colour and pixel size.
    QTest::newRow("start") << u"Label1"_s << Label1Pixels << u"   Старт игры"_s
                           << game::PalePink.packed() << 24;
    QTest::newRow("help") << u"Label5"_s << Label5Pixels << u"Помощь"_s
                          << game::ButtonFace.packed() << 16;
}

void tst_Form1::labels()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QFETCH(quint32, back);
    QFETCH(int, pixelSize);
    // With only two rows, any name but Label1 picks Label5.
    const tk::Label *label = name == u"Label1"_s ? &form().label1() : &form().label5();
    QCOMPARE(qstring(label->name()), name);
    QCOMPARE(qrect(label->bounds()), rect);
    QCOMPARE(qstring(label->caption()), caption);
    QCOMPARE(label->backColour().packed(), back);
    QCOMPARE(label->foreColour(), game::ButtonText);
    QVERIFY(label->enabled());
    QVERIFY(label->visible());
    const tk::Font font = label->font();
    QCOMPARE(font.pixelSize, pixelSize);
    // A weight of 700 or more counts as bold.
    QVERIFY2(font.weight >= 700, "bold");
    QVERIFY(font.italic);
    QVERIFY(!font.underline);
    QVERIFY(!font.strikeOut);
    const QFont qfont = m_game->platform.qtFonts().qfont(font);
    QCOMPARE(qfont.pixelSize(), pixelSize);
    QVERIFY(qfont.bold());
    QVERIFY(qfont.italic());
    QVERIFY(!qfont.underline());
    QVERIFY(!qfont.strikeOut());
    // The metric twin of the design's serif, with Cyrillic letters.
    QCOMPARE(QFontInfo(qfont).family(), QStringLiteral("Liberation Serif"));

    // Its back colour fills the rectangle; the field lies right outside.
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
    // ButtonFace stands for the system's button colour, so its expected fill is read from the
    // palette; any other back colour is compared as packed.
    const Colour fill = back == game::ButtonFace.packed() ? Colour::fromRgb32(face) : Colour(back);
    // The label's bottom corners carry its fill; one pixel to the left, to the right or below lies
    // on the blue field.
    QCOMPARE(pixel(rect.left(), rect.bottom()), fill);
    QCOMPARE(pixel(rect.right(), rect.bottom()), fill);
    QCOMPARE(pixel(rect.left() - 1, rect.top()), game::FieldBlue);
    QCOMPARE(pixel(rect.right() + 1, rect.bottom()), game::FieldBlue);
    QCOMPARE(pixel(rect.left(), rect.bottom() + 1), game::FieldBlue);
}

void tst_Form1::startCaptionStandsOnOneLine()
{
    const std::vector<tk::String> lines = form().label1().lines();
    QCOMPARE(lines.size(), std::size_t(1));
    // Trimmed, since the caption opens with three blanks.
    QCOMPARE(qstring(lines.front()).trimmed(), QStringLiteral("Старт игры"));
    // The letters are drawn inside the label, none cut at its right edge:
    // the label's last column is all back colour.
    for (int y = Label1Pixels.top(); y <= Label1Pixels.bottom(); ++y)
        QVERIFY2(pixel(Label1Pixels.right(), y) == game::PalePink, qPrintable(where(Label1Pixels.right(), y)));
    // The run's instruction wraps inside the label at 12 points.
    m_game->clickStart();
    // Start sets running to 1 and leaves the stage at 0.
    QCOMPARE(form().stage(), std::int16_t(0));
    QCOMPARE(form().running(), std::int16_t(1));
    const std::vector<tk::String> runLines = form().label1().lines();
    QVERIFY2(runLines.size() >= 2, "the instruction needs several lines");
    QCOMPARE(joined(runLines), qstring(game::text::Instruction));
}


void tst_Form1::idlePicture()
{
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
    // Every pixel of the client area is scanned; inside either label any colour but the field's
    // blue passes, since letters and back colours share that area.
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const Colour c = pixel(x, y);
            if (Label1Pixels.contains(x, y) || Label5Pixels.contains(x, y)) {
                QVERIFY2(c != game::FieldBlue, qPrintable(where(x, y)));
                continue;
            }
            QVERIFY2(c == game::FieldBlue, qPrintable(where(x, y) + QStringLiteral(" is not the field")));
        }
    }
    // Two sample points: one carries Label1's pale pink, the other the palette's button face.
    QCOMPARE(pixel(378, 240), game::PalePink);
    QCOMPARE(pixel(559, 31), Colour::fromRgb32(face));
}








void tst_Form1::scalesWithResolution()
{
    // At 120 dpi, 12 twips a pixel, the widget and its labels grow (the
    // course at that resolution is the core's test).
    m_game.reset();
    // A game built at 12 twips a pixel; it is not started, so show() puts its form on the screen.
    m_game = std::make_unique<Game>(tk::Units(12));
    form().show();
    // Everything grows by 15 / 12 = 1.25: 648 x 536 becomes 810 x 670, and the 24 px font of
    // Label1 becomes 30 px.
    QCOMPARE(m_game->widget()->size(), QSize(810, 670));
    // The bounds are compared with the design's own rectangles at the same units, not with scaled
    // numbers.
    QCOMPARE(qrect(form().label1().bounds()), qrect(design::label1Pixels(tk::Units(12))));
    QCOMPARE(qrect(form().label5().bounds()), qrect(design::label5Pixels(tk::Units(12))));
    QCOMPARE(form().label1().font().pixelSize, 30);
    const QFont qfont = m_game->platform.qtFonts().qfont(form().label1().font());
    QCOMPARE(qfont.pixelSize(), 30);
}

// QTEST_MAIN builds a full QApplication, which the widgets and the palette read above need.
QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
