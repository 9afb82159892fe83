// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit on the Qt platform: the widget shows exactly the picture, the
// message box, input through Qt's events, captions in real fonts and the
// disabled look.
#include "events.h"
#include "gametest.h"
#include "core/testform.h"

#include "platform/qt/qtplatform.h"
#include "toolkit/form.h"
#include "toolkit/program.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

using tk::Colour;

namespace {

using testing::Blue;
using testing::Green;
using testing::Red;
using testing::TestForm;
using testing::Yellow;
// The background of the disabled label; the pixel scan compares against its Rgb32 value.
constexpr Colour PaleYellow = Yellow;

// WCAG's contrast ratio of two colours.
double contrast(QRgb a, QRgb b)
{
    // Relative luminance: each channel is made linear (a straight scale below 0.03928, a 2.4 power
    // above it) and the three are weighted. A 0x808080 grey comes out near 0.216, so against white
    // (luminance 1) the ratio is 1.05 / 0.266 ≈ 3.9.
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the ratio runs from 1 for equal colours up to 21 for
    // black on white, whichever argument is which.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Each test builds a platform, program, guard and a shown TestForm, then drives the form through
// Qt's real events and message boxes.
class tst_QtPlatform : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void screenShowsThePicture();
    void qtEventsReachTheWindow();
    void rightButtonNeverClicks();
    void doubleClickClicksOnce();
    void timerTicksOnQtsEventLoop();
    void messageBox();
    void messageBoxKeepsTimersAndBlocksInput();
    void labelLines_data();
    void labelLines();
    void disabledLabelIsEmbossedAndReadable();
    void closeBoxUnloads();

private:
    QWidget *widget() const { return qt::widget(*m_form->window()); }

    std::unique_ptr<qt::QtPlatform> m_platform;
    std::unique_ptr<tk::Program> m_program;
    std::unique_ptr<testing::Guard> m_guard;
    // Built in this order by init and reset in reverse by cleanup, so nothing outlives the object
    // it was built on.
    std::unique_ptr<TestForm> m_form;
};

void tst_QtPlatform::init()
{
    m_platform = std::make_unique<qt::QtPlatform>();
    m_program = std::make_unique<tk::Program>(*m_platform, tk::Units(15));
    m_guard = std::make_unique<testing::Guard>(*m_program);
    m_form = std::make_unique<TestForm>(*m_program);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget()));
}

void tst_QtPlatform::cleanup()
{
    // A message box a test expected but that never opened fails here, before the form is torn
    // down.
    QVERIFY2(!m_guard->messageBoxPending(), "an expected message box never showed");
    m_form.reset();
    m_guard.reset();
    m_program.reset();
    m_platform.reset();
}

void tst_QtPlatform::screenShowsThePicture()
{
    // The line is hidden through the window's dispatch, so the picture is grabbed after a change
    // and not only after the first paint.
    m_form->window()->dispatch(u"test", [&] { m_form->Line1->setVisible(false); });
    // Converted to RGB32 because QImage equality also needs equal formats.
    const QImage shown = widget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = testing::toImage(m_form->window()->picture());
    QCOMPARE(shown.size(), picture.size());
    QVERIFY2(shown == picture, "the widget paints exactly the read-back picture");
}

void tst_QtPlatform::qtEventsReachTheWindow()
{
    testing::move(widget(), QPoint(5, 5));
    // The second move lands on the label, so the form records only the first.
    testing::move(widget(), QPoint(25, 22)); // the label has it
    QCOMPARE(m_form->moves.size(), std::size_t(1));
    // The form gets 0.75 of the widget position: (5, 5) arrives as (3.75, 3.75).
    QCOMPARE(QPointF(m_form->moves.front().x, m_form->moves.front().y), QPointF(5 * 0.75, 5 * 0.75));
    int clicks = 0;
    m_form->Label1->click = [&] { ++clicks; };
    testing::click(widget(), QPoint(25, 22));
    QCOMPARE(clicks, 1);
}

void tst_QtPlatform::rightButtonNeverClicks()
{
    int clicks = 0;
    m_form->Label1->click = [&] { ++clicks; };
    // A press and release of each of these buttons on the label must not count as a click.
    for (Qt::MouseButton button : { Qt::RightButton, Qt::MiddleButton }) {
        testing::sendMouse(widget(), QEvent::MouseButtonPress, QPoint(25, 22), button, button);
        testing::sendMouse(widget(), QEvent::MouseButtonRelease, QPoint(25, 22), button, Qt::NoButton);
    }
    QCOMPARE(clicks, 0);
}

void tst_QtPlatform::doubleClickClicksOnce()
{
    int clicks = 0;
    m_form->Label1->click = [&] { ++clicks; };
    // Through the window system, as a user's double click arrives.
    QTest::mouseDClick(widget()->windowHandle(), Qt::LeftButton, {}, QPoint(25, 22));
    QCOMPARE(clicks, 1);
    // And the events one by one, as Qt delivers them.
    const QPoint p(26, 23);
    testing::sendMouse(widget(), QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    testing::sendMouse(widget(), QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    // After a press and release, the double-click event and its release add nothing, so the count
    // grows by one to 2.
    testing::sendMouse(widget(), QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    testing::sendMouse(widget(), QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicks, 2);
}

void tst_QtPlatform::timerTicksOnQtsEventLoop()
{
    int ticks = 0;
    m_form->Timer1->tick = [&] {
        ++ticks;
        m_form->Shape1->setVisible(!m_form->Shape1->visible());
    };
    QCOMPARE(m_form->Timer1->interval(), 20);
    // Spins Qt's event loop until the timer has ticked three times, so ticks come from that loop
    // alone.
    QTRY_VERIFY2(ticks >= 3, "the timer ticks while its window is loaded");
    // The pixel inside Shape1 shows red while it is visible and yellow while it is hidden, so it
    // must agree with the last tick.
    QCOMPARE(m_form->at(104, 40), m_form->Shape1->visible() ? Red : Yellow);
    m_form->unload();
    const int atUnload = ticks;
    // 100 ms is five 20 ms intervals; none may tick once the form is unloaded.
    QTest::qWait(100);
    QCOMPARE(ticks, atUnload);
}

void tst_QtPlatform::messageBox()
{
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QList<QAbstractButton *> buttons;
    bool okHasPicture = true;
    // The callback runs while the box is open, collects what it shows, then presses OK so msgBox
    // returns.
    m_guard->expectMessageBox([&](QMessageBox &box) {
        text = box.text();
        title = box.windowTitle();
        icon = box.icon();
        buttons = box.buttons();
        QCOMPARE(box.textFormat(), Qt::PlainText);
        okHasPicture = !box.button(QMessageBox::Ok)->icon().isNull();
        box.button(QMessageBox::Ok)->click();
    });
    m_form->msgBox(u"one\r\n\r\n   two", u"");
    // CR LF becomes LF, while the blank line and the leading spaces stay.
    QCOMPARE(text, QStringLiteral("one\n\n   two"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons.size(), 1);
    QVERIFY2(!okHasPicture, "a plain OK button, without the style's picture");
    QVERIFY2(!title.isEmpty(), "an empty title must not fall back to the application name");
    // The title may hold only blanks and zero-width spaces, anything non-empty that still reads as
    // no title.
    QVERIFY2(title.trimmed().remove(QChar(0x200B)).isEmpty(), qPrintable(title));

    // Escape and the close box dismiss it too.
    for (int key : { int(Qt::Key_Escape), -1 }) {
        bool dismissed = false;
        m_guard->expectMessageBox([key, &dismissed](QMessageBox &box) {
            if (key < 0)
                box.close();
            else
                QTest::keyClick(&box, Qt::Key(key));
            // Read inside the callback, straight after the key or close, while the box could still
            // be showing.
            dismissed = !box.isVisible();
        });
        m_form->msgBox(u"x", u"");
        QVERIFY(dismissed);
    }
}

void tst_QtPlatform::messageBoxKeepsTimersAndBlocksInput()
{
    int ticks = 0;
    m_form->Timer1->tick = [&] {
        ++ticks;
        m_form->Shape1->setVisible(!m_form->Shape1->visible());
    };
    Colour seen[2];
    bool blocked = false;
    m_guard->expectMessageBox([&](QMessageBox &box) {
        // QTRY_VERIFY spins the event loop inside the box, so the timer ticks while it is open.
        QTRY_VERIFY(ticks >= 3);
        // Ticks inside the box are drawn as usual.
        seen[0] = m_form->at(104, 40);
        seen[1] = m_form->Shape1->visible() ? Red : Yellow;
        // Real pointer input through the window system does not get through.
        QWindow *window = widget()->windowHandle();
        QTest::mouseMove(window, QPoint(5, 5));
        QTest::mouseMove(window, QPoint(6, 6));
        // The box blocks real pointer input to the form's window, so no move is recorded.
        blocked = m_form->moves.empty();
        box.close();
    });
    m_form->msgBox(u"x", u"");
    QCOMPARE(seen[0], seen[1]);
    QVERIFY2(blocked, "pointer moves reached a window while the box was open");
    // The same delivery does reach the window once the box is gone.
    QTest::mouseMove(widget()->windowHandle(), QPoint(7, 7));
    QVERIFY2(!m_form->moves.empty(), "window-system moves are delivered without a box");
}

void tst_QtPlatform::labelLines_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << QStringLiteral("ab cd") << 12 << 2250 << QStringList { u"ab cd"_s };
    QTest::newRow("CR LF breaks") << QStringLiteral("ab\r\ncd") << 12 << 2250
                                  << QStringList { u"ab"_s, u"cd"_s };
    QTest::newRow("doubled blank kept") << QStringLiteral("a.  b") << 12 << 2250
                                        << QStringList { u"a.  b"_s };
    // At 300 wide a word wider than the label keeps to one line instead of breaking between
    // letters.
    QTest::newRow("long word stays whole") << QStringLiteral("WWWWWWWWWWWW") << 12 << 300
                                           << QStringList { u"WWWWWWWWWWWW"_s };
    // The game's own captions in its own label: the instruction breaks
    // into lines, the start caption keeps to one.
    QTest::newRow("instruction") << qt::toQString(game::text::Instruction) << 12 << 2250
                                 << QStringList { u"Иди к красному"_s, u"кружку, не выходя"_s,
                                                  u"на синее поле"_s };
}

void tst_QtPlatform::labelLines()
{
    QFETCH(QString, caption);
    QFETCH(int, points);
    QFETCH(int, widthTwips);
    QFETCH(QStringList, lines);
    const tk::String design = qt::fromQString(caption);
    tk::Label *label = nullptr;
    // The label is added through dispatch like other window changes, and its lines are read only
    // afterwards.
    m_form->window()->dispatch(u"test", [&] {
        label = &m_form->window()->addLabel(
                u"L", { .rect = { 0, 0, widthTwips, 840 }, .caption = design,
                        .font = tk::FontDesign { .family = u"Times New Roman", .points = points,
                                                 .weight = 700, .italic = true } });
    });
    QStringList actual;
    for (const tk::String &line : label->lines())
        actual << qt::toQString(line);
    // Joined with '|', so a mismatch prints the whole set of lines as one string.
    QCOMPARE(actual.join(u'|'), lines.join(u'|'));
}

void tst_QtPlatform::disabledLabelIsEmbossedAndReadable()
{
    tk::Window *w = m_form->window();
    // The game's instruction on pale yellow, as during a run.
    w->dispatch(u"test", [&] {
        m_form->Label1->setVisible(false);
        m_form->Line1->setVisible(false);
        m_form->Label2->setVisible(false);
        m_form->Shape1->setVisible(false);
        // Disabled, with black fore colour on PaleYellow, as the game's instruction appears during
        // a run.
        w->addLabel(u"L", { .rect = { 0, 0, 3000, 1500 }, .caption = u"Иди к красному",
                            .back = PaleYellow, .fore = Colour(0),
                            .font = tk::FontDesign { .family = u"Times New Roman", .points = 12,
                                                     .weight = 700, .italic = true },
                            .enabled = false });
    });
    const QImage p = testing::toImage(w->picture());
    const QRgb shadow = m_platform->systemColour(Colour::System::ButtonShadow);
    const QRgb highlight = m_platform->systemColour(Colour::System::ButtonHighlight);
    // Masked to 24 bits, so the alpha byte takes no part in the comparison.
    QCOMPARE(shadow & 0xffffff, 0x808080u);
    QCOMPARE(highlight & 0xffffff, 0xffffffu);
    int shadows = 0, highlights = 0, blacks = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const QRgb c = p.pixel(x, y);
            shadows += c == shadow;
            highlights += c == highlight;
            // Any black pixel would mean the disabled label was drawn in its fore colour.
            blacks += (c & 0xffffff) == 0;
            // A letter's own pixel has its copy one pixel right and down,
            // unless another letter's pixel lies there.
            if (c == shadow && x + 1 < p.width() && y + 1 < p.height()) {
                const QRgb below = p.pixel(x + 1, y + 1);
                // Below and to the right of each shadow pixel lies the highlight copy or another
                // shadow pixel, never the bare background.
                QVERIFY2(below != PaleYellow.toRgb32(),
                         qPrintable(QStringLiteral("no copy at (%1, %2)").arg(x + 1).arg(y + 1)));
            }
        }
    QVERIFY2(shadows > 50 && highlights > 20, "letters in the shadow colour over a highlight copy");
    QCOMPARE(blacks, 0);
    // The shadow grey must stand out against the yellow by a ratio above 3.5.
    QVERIFY2(contrast(shadow, PaleYellow.toRgb32()) > 3.5,
             qPrintable(QStringLiteral("contrast %1").arg(contrast(shadow, PaleYellow.toRgb32()))));
}

void tst_QtPlatform::closeBoxUnloads()
{
    // Whatever close() reports, the form must end up unloaded and the program must count no loaded
    // windows.
    QVERIFY(widget()->close() == false || !m_form->isLoaded());
    QVERIFY(!m_form->isLoaded());
    QCOMPARE(m_program->loadedWindows(), 0);
}

QTEST_MAIN(tst_QtPlatform)
#include "tst_qtplatform.moc"
