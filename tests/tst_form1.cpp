// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The game window as designed: its properties, its controls, the picture of
// every stage of the course, and the course's reachability.
#include "course_geometry.h"
#include "events.h"
#include "gametest.h"
#include "paths.h"

#include "game/course.h"
#include "game/form1.h"
#include "game/form1design.h"
#include "platform/qt/qtplatform.h"
#include "toolkit/error.h"
#include "toolkit/window.h"

#include <QFontInfo>
#include <QPalette>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using tk::Colour;
using namespace testing;

namespace {

QString where(int x, int y)
{
    return QStringLiteral("(%1, %2)").arg(x).arg(y);
}

QString joined(const std::vector<tk::String> &lines)
{
    QStringList all;
    for (const tk::String &line : lines)
        all << qstring(line);
    return all.join(QLatin1Char(' '));
}

} // namespace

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
    void courseControls();
    void idlePicture();
    void stagePicture_data();
    void stagePicture();
    void hiddenTargetUncovers_data();
    void hiddenTargetUncovers();
    void stageIsReachable_data();
    void stageIsReachable();
    void movesOverDisabledStartLabelReachWindow();
    void scalesWithResolution();

private:
    game::Form1 &form() const { return m_game->form1; }
    Colour pixel(int x, int y) const { return m_game->pixel(x, y); }

    std::unique_ptr<Game> m_game;
};

void tst_Form1::init()
{
    m_game = std::make_unique<Game>();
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
    QCOMPARE(w->windowTitle().size(), 18);
    QCOMPARE(w->size(), QSize(648, 536));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    QCOMPARE(w->geometry().topLeft(), QPoint(3, 22));
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY2(flags & Qt::WindowMinimizeButtonHint, "can be minimised");
    QVERIFY2(flags & Qt::WindowCloseButtonHint, "has a close box");
    QVERIFY2(flags & Qt::WindowSystemMenuHint, "has a system menu");
    QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), "cannot be maximised");
    QVERIFY2((flags & Qt::WindowType_Mask) == Qt::Window, "a normal window, with a taskbar button");
    QVERIFY2(!w->windowIcon().isNull(), "the mouse icon");
    QCOMPARE(w->windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    QVERIFY(form().Timer1);
    QCOMPARE(form().Timer1->interval(), 500);
    QCOMPARE(form().Running, std::int16_t(0));
    QCOMPARE(form().Stage, std::int16_t(0));
}

void tst_Form1::labels_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<quint32>("back");
    QTest::addColumn<int>("pixelSize");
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
    tk::Label *label = name == u"Label1"_s ? form().Label1 : form().Label5;
    QCOMPARE(qstring(label->name()), name);
    QCOMPARE(qrect(label->bounds()), rect);
    QCOMPARE(qstring(label->caption()), caption);
    QCOMPARE(label->backColour().packed(), back);
    QCOMPARE(label->foreColour(), game::ButtonText);
    QVERIFY(label->enabled());
    QVERIFY(label->visible());
    const tk::Font font = label->font();
    QCOMPARE(font.pixelSize, pixelSize);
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
    const Colour fill = back == game::ButtonFace.packed() ? Colour::fromRgb32(face) : Colour(back);
    QCOMPARE(pixel(rect.left(), rect.bottom()), fill);
    QCOMPARE(pixel(rect.right(), rect.bottom()), fill);
    QCOMPARE(pixel(rect.left() - 1, rect.top()), game::FieldBlue);
    QCOMPARE(pixel(rect.right() + 1, rect.bottom()), game::FieldBlue);
    QCOMPARE(pixel(rect.left(), rect.bottom() + 1), game::FieldBlue);
}

void tst_Form1::startCaptionStandsOnOneLine()
{
    const std::vector<tk::String> lines = form().Label1->lines();
    QCOMPARE(lines.size(), std::size_t(1));
    QCOMPARE(qstring(lines.front()).trimmed(), QStringLiteral("Старт игры"));
    // The letters are drawn inside the label, none cut at its right edge:
    // the label's last column is all back colour.
    for (int y = Label1Pixels.top(); y <= Label1Pixels.bottom(); ++y)
        QVERIFY2(pixel(Label1Pixels.right(), y) == game::PalePink, qPrintable(where(Label1Pixels.right(), y)));
    // The run's instruction wraps inside the label at 12 points.
    m_game->showStage(0);
    const std::vector<tk::String> runLines = form().Label1->lines();
    QVERIFY2(runLines.size() >= 2, "the instruction needs several lines");
    QCOMPARE(joined(runLines), qstring(game::text::Instruction));
}

void tst_Form1::courseControls()
{
    QCOMPARE(form().Line1.size(), 21);
    QCOMPARE(form().Shape1.size(), 21);
    for (std::int16_t k = 0; k < 21; ++k) {
        QVERIFY2(!form().Line1(k).visible(), "segments are hidden at creation");
        QVERIFY2(!form().Shape1(k).visible(), "targets are hidden at creation");
        QCOMPARE(qstring(form().Line1(k).name()), QStringLiteral("Line1(%1)").arg(k));
    }
    for (std::int16_t bad : { std::int16_t(21), std::int16_t(-1), std::int16_t(32767) }) {
        QVERIFY_THROWS_EXCEPTION(tk::Error, form().Line1(bad));
        QVERIFY_THROWS_EXCEPTION(tk::Error, form().Shape1(bad));
    }
}

void tst_Form1::idlePicture()
{
    const QRgb face = QApplication::palette().color(QPalette::Button).rgb();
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
    QCOMPARE(pixel(378, 240), game::PalePink);
    QCOMPARE(pixel(559, 31), Colour::fromRgb32(face));
}

void tst_Form1::stagePicture_data()
{
    QTest::addColumn<int>("stage");
    for (int k = 0; k < game::CourseLength; ++k)
        QTest::addRow("stage %d", k) << k;
}

void tst_Form1::stagePicture()
{
    QFETCH(int, stage);
    m_game->showStage(stage);
    const Colour targetColour = stage == game::GoalIndex ? game::GoalGreen : game::TargetRed;
    int targetPixels = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const Colour c = pixel(x, y);
            if (inTarget(stage, x, y)) {
                ++targetPixels;
                QVERIFY2(c == targetColour, qPrintable(where(x, y) + QStringLiteral(" is not the target")));
                continue;
            }
            bool edge = false, segment = false;
            for (int k = 0; k <= stage; ++k) {
                const Cover cover = segmentCover(k, x, y);
                segment |= cover == Cover::Yes;
                edge |= cover == Cover::Edge;
            }
            if (edge && !segment)
                continue;
            if (segment)
                QVERIFY2(c == game::PaleYellow, qPrintable(where(x, y) + QStringLiteral(" is not the segment")));
            else if (Label1Pixels.contains(x, y))
                QVERIFY2(c != game::FieldBlue && c != game::TargetRed && c != game::GoalGreen,
                         qPrintable(where(x, y) + QStringLiteral(" in the start label")));
            else
                QVERIFY2(c == game::FieldBlue, qPrintable(where(x, y) + QStringLiteral(" is not the field")));
        }
    }
    QCOMPARE(targetPixels, stage == game::GoalIndex ? 256 : 69);
}

void tst_Form1::hiddenTargetUncovers_data()
{
    QTest::addColumn<int>("target");
    for (int k = 0; k < game::GoalIndex; ++k)
        QTest::addRow("target %d", k) << k;
}

void tst_Form1::hiddenTargetUncovers()
{
    // Target k is hidden when stage k + 1 begins: what lies beneath shows,
    // the segments where they cover it and the field where none does.
    QFETCH(int, target);
    m_game->showStage(target + 1);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (!inTarget(target, x, y) || inTarget(target + 1, x, y))
                continue;
            bool edge = false, segment = false;
            for (int k = 0; k <= target + 1; ++k) {
                const Cover cover = segmentCover(k, x, y);
                segment |= cover == Cover::Yes;
                edge |= cover == Cover::Edge;
            }
            const Colour c = pixel(x, y);
            if (segment)
                QVERIFY2(c == game::PaleYellow, qPrintable(where(x, y) + QStringLiteral(" is not the segment")));
            else if (!edge)
                QVERIFY2(c == game::FieldBlue, qPrintable(where(x, y) + QStringLiteral(" is not the field")));
        }
    }
}

void tst_Form1::stageIsReachable_data()
{
    stagePicture_data();
}

void tst_Form1::stageIsReachable()
{
    // A search through the read-back picture: from where the player stands,
    // through anything but the field, to the current target.
    QFETCH(int, stage);
    m_game->showStage(stage);
    const QPoint start = stage == 0 ? QPoint(Label1Pixels.center()) : targetCentre(stage - 1);
    const Colour goal = stage == game::GoalIndex ? game::GoalGreen : game::TargetRed;
    QCOMPARE_NE(pixel(start.x(), start.y()), game::FieldBlue);

    const auto way = wayTo(form(), start, goal);
    QVERIFY2(!way.empty(), qPrintable(QStringLiteral("no way to target %1").arg(stage)));
}

void tst_Form1::movesOverDisabledStartLabelReachWindow()
{
    int moves = 0;
    tk::Window *w = m_game->window();
    auto rules = w->mouseMove;
    w->mouseMove = [&](std::int16_t b, std::int16_t s, double x, double y) {
        ++moves;
        rules(b, s, x, y);
    };
    m_game->move(Label1Pixels.center());
    QCOMPARE(moves, 0); // idle: the enabled label takes it
    m_game->showStage(game::GoalIndex);
    m_game->move(Label1Pixels.center());
    m_game->move(targetCentre(game::GoalIndex) + QPoint(0, 20));
    QCOMPARE(moves, 2);
    // Over the goal the read-back is green.
    const QPoint goal = targetCentre(game::GoalIndex);
    QCOMPARE(pixel(goal.x(), goal.y()), game::GoalGreen);
}

void tst_Form1::scalesWithResolution()
{
    // At 120 dpi, 12 twips a pixel: positions scale, segments keep 20 px.
    m_game.reset();
    m_game = std::make_unique<Game>(tk::Units(12));
    form().show();
    QCOMPARE(m_game->widget()->size(), QSize(810, 670));
    QCOMPARE(qrect(form().Label1->bounds()), QRect(471, 233, 188, 70));
    QCOMPARE(qrect(form().Label5->bounds()), QRect(698, 11, 101, 29));
    QCOMPARE(form().Label1->font().pixelSize, 30);

    for (int k = 0; k <= game::GoalIndex; ++k) {
        m_game->showStage(k);
        const QPoint c = targetCentre(k, 12);
        const Colour colour = k == game::GoalIndex ? game::GoalGreen : game::TargetRed;
        QVERIFY2(pixel(c.x(), c.y()) == colour, qPrintable(QStringLiteral("target %1").arg(k)));
        QVERIFY2(form().Shape1(std::int16_t(k)).bounds().width == (k == game::GoalIndex ? 23 : 11),
                 "targets are 135 twips across, the goal 270");
    }
    QCOMPARE(qrect(form().Shape1(20).bounds()), QRect(556, 258, 23, 23));

    // Segment 9 runs level at y = 7665 twips: 21 rows of pixel centres lie
    // within 10 pixels of it, at any resolution.
    const int x = 400, y = testing::px(7665, 12);
    int rows = 0;
    for (int dy = -15; dy <= 15; ++dy)
        rows += pixel(x, y + dy) == game::PaleYellow;
    QCOMPARE(rows, 21);
}

QTEST_MAIN(tst_Form1)
#include "tst_form1.moc"
