// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window with the game window's two handlers that open and close
// it: its states and how each event moves between them, its design, the
// blink, the enlargement, the links and the programs text.
#include "gametest.h"

#include "help/about.h"
#include "help/aboutdesign.h"
#include "help/personal.h"
#include "toolkit/font.h"
#include "toolkit/frame.h"
#include "toolkit/picturebox.h"
#include "toolkit/textbox.h"

#include <QFile>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

using help::About;
using testing::qpoint;
using testing::qrect;
using testing::qstring;
using tk::Colour;

namespace {

// States as state() reads them from the live widgets. Other covers a loaded window that is hidden,
// or one whose height matches neither the design nor the enlarged height. reach() has no steps for
// it.
enum class State { NotCreated, Closed, Open, Enlarged, Other };
// Events trigger() can fire. LinkClick always uses Label10. GameUnloads closes the game window,
// not the help window.
enum class Trigger { HelpLabelClick, Label6Click, LinkClick, UserCloses, GameUnloads };

// Gives QCOMPARE readable state names, so a failed transition prints words rather than enum
// values. Other falls through to the same text as any value outside the enum.
QString name(State s)
{
    switch (s) {
    case State::NotCreated: return QStringLiteral("not created");
    case State::Closed: return QStringLiteral("closed");
    case State::Open: return QStringLiteral("open");
    case State::Enlarged: return QStringLiteral("enlarged");
    case State::Other: break;
    }
    return QStringLiteral("something else");
}

// What a link opener was asked: how often it was made, each link it was
// handed with its flags, and how many hand-overs are still to fail.
struct OpenerLog
{
    // Counts calls to the factory that recordLinks installs, so tests can check that the opener is
    // made once and then reused.
    int made = 0;
    // Every Navigate call in order, with its flags. A hand-over that then throws is still recorded
    // here.
    std::vector<std::pair<tk::String, std::int16_t>> links;
    // While this is above zero, each Navigate records its link, decrements it and throws. Set to
    // 1, exactly the next hand-over fails and later ones succeed.
    int failuresToCome = 0;
};

// A LinkOpener that opens nothing and writes into a log the test owns. The log is a member of the
// test object, which lives longer than each game and its About.
class RecordingOpener : public help::LinkOpener
{
public:
    explicit RecordingOpener(OpenerLog &log) : m_log(log) { }
    // Records first and only then decides to fail, so failingHandOver sees both links even though
    // the first one threw.
    void Navigate(tk::StringView url, std::int16_t flags) override
    {
        m_log.links.emplace_back(url, flags);
        if (m_log.failuresToCome > 0) {
            --m_log.failuresToCome;
            throw tk::Error(tk::Error::OperationFailed, "Method 'Navigate' failed");
        }
    }

private:
    // A reference, so the test reads the counts directly after the help window's own code has
    // called in.
    OpenerLog &m_log;
};

// Scans every pixel of area, including its right and bottom edges, since QRect's right() and
// bottom() are the last column and row. It compares only the low 24 bits, so alpha is ignored, and
// returns at the first match. An empty area gives false.
bool hasPixel(const QImage &image, const QRect &area, tk::Rgb32 colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xffffffu) == (colour & 0xffffffu))
                return true;
    return false;
}

// How far towards \a ink from \a back the inkiest pixel of \a area goes,
// 0 to 1, counting only pixels of a blend of the two: small text has few
// pixels, if any, of exactly its colour.
double inkiness(const QImage &image, const QRect &area, QRgb ink, QRgb back)
{
    // d is the step from back to ink in each channel. For example, black ink on a (200, 200, 200)
    // back gives d = (-200, -200, -200) and len2 = 120000.
    const double d[3] = { double(qRed(ink) - qRed(back)), double(qGreen(ink) - qGreen(back)),
                          double(qBlue(ink) - qBlue(back)) };
    const double len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    double best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            const double v[3] = { double(qRed(c) - qRed(back)), double(qGreen(c) - qGreen(back)),
                                  double(qBlue(c) - qBlue(back)) };
            // t projects the pixel's offset from back onto d, where 0 is the back and 1 is the
            // ink. In the example, a (100, 100, 100) pixel gives v = (-100, -100, -100) and t =
            // 60000 / 120000 = 0.5.
            const double t = (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / len2;
            // off is the channel-by-channel distance from the pixel to the blend back + t·d. Only
            // pixels within 24 of that line count, so a pixel of some third colour cannot raise
            // best, however far it projects along d.
            double off = 0;
            for (int k = 0; k < 3; ++k)
                off += std::abs(v[k] - t * d[k]);
            if (off < 24)
                best = std::max(best, t);
        }
    // The largest t among pixels near the line. It stays 0 if none lies near it, and it can exceed
    // 1 for a pixel beyond the ink.
    return best;
}

// Maps a data-row name to the About member of that name. std::map::at throws std::out_of_range for
// any name not listed here.
tk::Label *labelNamed(const About &a, const QString &name)
{
    const std::map<QString, tk::Label *> labels = {
        { u"Label1"_s, a.Label1 }, { u"Label2"_s, a.Label2 }, { u"Label5"_s, a.Label5 },
        { u"Label6"_s, a.Label6 }, { u"Label9"_s, a.Label9 }, { u"Label10"_s, a.Label10 },
        { u"Label4"_s, a.Label4 },
    };
    return labels.at(name);
}

// Converts each line with testing::qstring, so a whole layout compares in one QCOMPARE.
QStringList qstrings(const std::vector<tk::String> &texts)
{
    QStringList out;
    for (const tk::String &t : texts)
        out << qstring(t);
    return out;
}

// Reads a file through qt::resourcePath. A file that cannot be opened gives an empty array, which
// programsTextLayout reports as a missing resource.
QByteArray resource(tk::StringView name)
{
    QFile file(qt::resourcePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each slot runs against a fresh testing::Game. init makes and starts it and cleanup destroys it,
// so no help window, wrapped timer handler or opener carries over from one test to the next.
class tst_About : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stateTable_data();
    void stateTable();
    void programEndsWithGameWindow_data();
    void programEndsWithGameWindow();
    void windowAsDesigned();
    void controlPlaces_data();
    void controlPlaces();
    void labelTexts_data();
    void labelTexts();
    void label5LinesAndTheLabelsOnThem();
    void linkCaptionsFitTheirLabels_data();
    void linkCaptionsFitTheirLabels();
    void clickOnTheWordsReachesLabel6();
    void blinkSequence();
    void enlargement();
    void links_data();
    void links();
    void everyColumnOfALinkOpensIt_data();
    void everyColumnOfALinkOpensIt();
    void doubleClickIsOneClick_data();
    void doubleClickIsOneClick();
    void oneOpenerForAllClicks();
    void failingHandOver();
    void openerCannotBeMade();
    void tooltips_data();
    void tooltips();
    void pointers();
    void tabOrder();
    void programsTextLayout();
    void helpLabelHiddenDuringRun_data();
    void helpLabelHiddenDuringRun();
    void helpWindowStaysDuringRun();

private:
    // Callers use this once the help window exists. state() checks exists() first instead, so it
    // can tell the not-created case apart.
    About &about() { return m_game->windows.about(); }
    // The Qt widget behind the help window. Clicks, geometry, cursor and closing all go through
    // it.
    QWidget *helpWidget() { return qt::widget(*about().window()); }
    QPlainTextEdit *text1() { return qt::editor(*about().Text1); }
    // The window's own picture turned into a QImage. Pixel checks read this rather than a grab of
    // the screen.
    QImage helpPicture() { return testing::toImage(about().window()->picture()); }
    // Twip-to-pixel conversion of the running program. It turns design sizes such as the enlarged
    // height into pixels.
    tk::Units units() const { return m_game->program.units(); }
    //! Qt's own metrics of the font \a label draws its caption in.
    QFontMetrics metrics(const tk::Label &label) const
    {
        return QFontMetrics(m_game->platform.qtFonts().qfont(label.font()));
    }
    State state() const;
    int helpWindows() const;
    void reach(State s);
    void trigger(Trigger t);
    void clickHelpLabel();
    //! Opens the help window with the Help label and waits until it is drawn.
    void openHelp();
    void clickLabel(tk::Label *label);
    //! Closes a window as its close box does.
    void closeWindow(QWidget *window);
    //! Lets the event that unloaded a window end: its widget goes then.
    static void endEvent() { QCoreApplication::sendPostedEvents(); }
    //! Makes the help window's link opener one that logs what it is asked.
    void recordLinks();
    //! Replaces the timer's handler with one that also logs Label6's colour.
    void logBlink(std::vector<Colour> &log);

    // Owned here so that cleanup can destroy it explicitly, before it delivers the posted events.
    std::unique_ptr<testing::Game> m_game;
    // Filled by the RecordingOpener from recordLinks. init clears it before each new game.
    OpenerLog m_opener;
};

void tst_About::init()
{
    // The log is cleared before the game is made, so made and links start from zero. A QVERIFY
    // failing here ends the test before its body runs.
    m_opener = {};
    m_game = std::make_unique<testing::Game>();
    QVERIFY(m_game->start());
}

void tst_About::cleanup()
{
    // The game goes first, then posted events are delivered, so nothing its unload posted reaches
    // the next test's game.
    m_game.reset();
    endEvent();
}

// Reads the state from outside. exists and isLoaded give the first two states; after that the
// widget's outer height decides. Enlarged compares the whole outer height with
// EnlargedOuterHeight, while Open compares the design client height plus the frame. With a
// 175-pixel client height and a 30-pixel frame, an outer height of 205 reads as Open, 352 as
// Enlarged, and any other value as Other.
State tst_About::state() const
{
    if (!m_game->windows.about.exists())
        return State::NotCreated;
    const About &a = *m_game->windows.about.get();
    if (!a.isLoaded())
        return State::Closed;
    const QWidget *w = qt::widget(*a.window());
    if (!w->isVisible())
        return State::Other;
    const int outer = w->frameGeometry().height();
    const int frame = outer - w->geometry().height();
    if (outer == units().pixels(help::EnlargedOuterHeight))
        return State::Enlarged;
    if (outer == units().pixels(help::WindowDesign.client.height) + frame)
        return State::Open;
    return State::Other;
}

int tst_About::helpWindows() const
{
    // Counts visible top-level widgets titled with the author name, adding each bool as 0 or 1. It
    // counts across the whole application, so a duplicate help window is caught even if the About
    // object knows only one.
    int n = 0;
    for (const QWidget *w : QApplication::topLevelWidgets())
        n += w->isVisible() && w->windowTitle() == qstring(help::personal::AuthorName);
    return n;
}

void tst_About::clickHelpLabel()
{
    // Clicks the game window at the centre of Label5Pixels, where the Help label lies. Unlike
    // openHelp, it does not wait for the help window to show.
    testing::click(m_game->widget(), testing::Label5Pixels.center());
}

void tst_About::openHelp()
{
    clickHelpLabel();
    QVERIFY(QTest::qWaitForWindowExposed(helpWidget()));
    // After exposure, pending paint and timer events run, so the picture is current when the test
    // reads it.
    QCoreApplication::processEvents();
}

void tst_About::clickLabel(tk::Label *label)
{
    // A failed QVERIFY2 in this helper returns from the helper only. QtTest records the failure,
    // and the calling test goes on.
    QVERIFY2(label, "the label exists");
    testing::click(helpWidget(), qpoint(label->bounds().centre()));
}

void tst_About::closeWindow(QWidget *window)
{
    // close() sends the same close event as the close box, so the window's unload handler runs.
    window->close();
    endEvent();
}

void tst_About::recordLinks()
{
    // Replaces About's makeBrowser factory, so it must run after the help window exists and before
    // the first link click. The tests expect the factory to be called only while Browser is empty,
    // which is why made stays 1 across many clicks.
    about().makeBrowser = [this] {
        ++m_opener.made;
        return std::make_unique<RecordingOpener>(m_opener);
    };
}

void tst_About::reach(State s)
{
    // Drives a freshly started game to state s with real clicks, then checks the result.
    // NotCreated is the start state. Other has no steps, so the final compare fails unless the
    // window got there some other way.
    switch (s) {
    case State::NotCreated:
    case State::Other:
        break;
    // Closed needs the About object to exist, so the window is opened once and then closed through
    // its close box.
    case State::Closed:
        clickHelpLabel();
        closeWindow(helpWidget());
        break;
    case State::Open:
        clickHelpLabel();
        break;
    // Enlarged is reached by opening the window and clicking Label6, whose click enlarges it.
    case State::Enlarged:
        clickHelpLabel();
        clickLabel(about().Label6);
        break;
    }
    // Compares names rather than enums, so a mismatch prints both states in words.
    QCOMPARE(name(state()), name(s));
}

void tst_About::trigger(Trigger t)
{
    // Fires one event and returns without waiting. The click helpers deliver their mouse events
    // synchronously, so the state can be read right after.
    switch (t) {
    case Trigger::HelpLabelClick:
        clickHelpLabel();
        break;
    case Trigger::Label6Click:
        clickLabel(about().Label6);
        break;
    // Label10 is the web-site label, which is why stateTable expects help::link::WebSite for this
    // trigger.
    case Trigger::LinkClick:
        clickLabel(about().Label10);
        break;
    case Trigger::UserCloses:
        closeWindow(helpWidget());
        break;
    case Trigger::GameUnloads:
        closeWindow(m_game->widget());
        break;
    }
}

void tst_About::logBlink(std::vector<Colour> &log)
{
    // Wraps Timer1's tick so it runs the real Timer1_Timer and then logs Label6's colour, so the
    // log holds the colour after each tick. The wrapper holds the About and the log by reference.
    // It is set on the current Timer1 only, so a reloaded window needs logBlink again.
    About &a = about();
    a.Timer1->tick = [&a, &log] {
        a.Timer1_Timer();
        log.push_back(a.Label6->foreColour());
    };
}

void tst_About::stateTable_data()
{
    // Each row is one transition: the state reached first, the event, the expected state, and
    // whether the program ends, read as no window loaded.
    QTest::addColumn<State>("from");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<State>("to");
    QTest::addColumn<bool>("programEnds");

    QTest::newRow("not created, Help label") << State::NotCreated << Trigger::HelpLabelClick << State::Open << false;
    // Unloading the game also makes the About object and unloads it, so even a help window that
    // was never made ends as Closed.
    QTest::newRow("not created, game unloads") << State::NotCreated << Trigger::GameUnloads << State::Closed << true;
    QTest::newRow("closed, Help label") << State::Closed << Trigger::HelpLabelClick << State::Open << false;
    QTest::newRow("closed, game unloads") << State::Closed << Trigger::GameUnloads << State::Closed << true;
    QTest::newRow("open, Label6") << State::Open << Trigger::Label6Click << State::Enlarged << false;
    // A Help label click on a window that is already open or enlarged leaves it as it is. No
    // second window appears and the height stays the same.
    QTest::newRow("open, Help label") << State::Open << Trigger::HelpLabelClick << State::Open << false;
    QTest::newRow("open, link label") << State::Open << Trigger::LinkClick << State::Open << false;
    QTest::newRow("open, user closes") << State::Open << Trigger::UserCloses << State::Closed << false;
    QTest::newRow("open, game unloads") << State::Open << Trigger::GameUnloads << State::Closed << true;
    QTest::newRow("enlarged, Label6") << State::Enlarged << Trigger::Label6Click << State::Enlarged << false;
    QTest::newRow("enlarged, Help label") << State::Enlarged << Trigger::HelpLabelClick << State::Enlarged << false;
    QTest::newRow("enlarged, link label") << State::Enlarged << Trigger::LinkClick << State::Enlarged << false;
    QTest::newRow("enlarged, user closes") << State::Enlarged << Trigger::UserCloses << State::Closed << false;
    QTest::newRow("enlarged, game unloads") << State::Enlarged << Trigger::GameUnloads << State::Closed << true;
}

void tst_About::stateTable()
{
    QFETCH(State, from);
    QFETCH(Trigger, trigger);
    QFETCH(State, to);
    QFETCH(bool, programEnds);

    reach(from);
    // recordLinks needs the About object, which a NotCreated start lacks. The LinkClick rows all
    // start from Open or Enlarged, where it exists.
    if (m_game->windows.about.exists())
        recordLinks();
    // before is taken only when a window is showing. Its invalid default turns off the position
    // check further down for the other rows.
    const QRect before = from == State::Open || from == State::Enlarged
            ? helpWidget()->frameGeometry() : QRect();

    this->trigger(trigger);

    QCOMPARE(name(state()), name(to));
    // guard.errors gathers the errors the game reported. Any entry fails the row, and the joined
    // text is shown.
    QVERIFY2(m_game->guard.errors.isEmpty(), qPrintable(m_game->guard.errors.join(u'\n')));
    // Checked on its own so that a duplicate window fails with this message before the exact count
    // below.
    QVERIFY2(helpWindows() <= 1, "never a second help window");
    QCOMPARE(helpWindows(), to == State::Open || to == State::Enlarged ? 1 : 0);
    // loadedWindows reaching zero is how this file reads the end of the program.
    QCOMPARE(m_game->program.loadedWindows() == 0, programEnds);
    if (!programEnds)
        QVERIFY2(m_game->form1.isLoaded(), "the game window stays");
    if (trigger == Trigger::LinkClick) {
        QCOMPARE(m_opener.links.size(), std::size_t(1));
        QCOMPARE(qstring(m_opener.links.front().first), qstring(help::link::WebSite));
    }
    // The window an event leaves open stays where it was, at its width.
    if (before.isValid() && (to == State::Open || to == State::Enlarged)) {
        QCOMPARE(helpWidget()->frameGeometry().topLeft(), before.topLeft());
        QCOMPARE(helpWidget()->frameGeometry().width(), before.width());
    }
    // A window opened anew is loaded from its design.
    if (from == State::Closed && to == State::Open) {
        QCOMPARE(about().Label6->foreColour(), help::Blue);
        QCOMPARE(text1()->verticalScrollBar()->value(), 0);
    }
}

void tst_About::programEndsWithGameWindow_data()
{
    QTest::addColumn<State>("help");
    QTest::newRow("help window never made") << State::NotCreated;
    QTest::newRow("help window closed") << State::Closed;
    QTest::newRow("help window open") << State::Open;
    QTest::newRow("help window enlarged") << State::Enlarged;
}

void tst_About::programEndsWithGameWindow()
{
    // From every state, closing the game window must unload everything without errors. The About
    // object exists afterwards even when the run started with none.
    QFETCH(State, help);
    reach(help);
    closeWindow(m_game->widget());
    QCOMPARE(m_game->program.loadedWindows(), 0);
    QVERIFY2(m_game->windows.about.exists(), "the Unload makes the help window object if need be");
    QVERIFY2(!about().isLoaded(), "the help window is unloaded");
    QCOMPARE(helpWindows(), 0);
    QVERIFY2(m_game->guard.errors.isEmpty(), qPrintable(m_game->guard.errors.join(u'\n')));
}

void tst_About::windowAsDesigned()
{
    QVERIFY2(!m_game->windows.about.exists(), "the help window is not made at start");
    clickHelpLabel();
    QVERIFY2(m_game->windows.about.exists(), "the Help label makes it");
    About &a = about();
    QWidget *w = helpWidget();
    QVERIFY(QTest::qWaitForWindowExposed(w));

    QCOMPARE(w->windowTitle(), qstring(help::personal::AuthorName));
    // Client size in pixels. 175 is also the height that state() treats as Open and that the
    // enlargement returns to after a reload.
    QCOMPARE(w->size(), QSize(455, 175));
    QCOMPARE(w->minimumSize(), w->maximumSize()); // not resizable
    const Qt::WindowFlags flags = w->windowFlags();
    // The mask compares only the window type, not the hint flags tested next.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // no taskbar entry
    QVERIFY2(flags & Qt::WindowCloseButtonHint, "a close button");
    QVERIFY2(!(flags & Qt::WindowMinimizeButtonHint), "no minimize button");
    QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), "no maximize button");
    QVERIFY2(!w->windowIcon().isNull(), "its own icon");
    // The icon is compared pixel by pixel with the about.xpm resource at 32 by 32. Both are
    // converted to ARGB32 so their formats cannot differ.
    QCOMPARE(w->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(QStringLiteral(":/icons/about.xpm")).convertToFormat(QImage::Format_ARGB32));
    const QPoint centre = w->screen()->availableGeometry().center();
    // Allows two pixels in all between the frame's centre and the centre of the screen's available
    // area.
    QVERIFY2((w->frameGeometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centred: window centre (%1, %2), screen centre (%3, %4)")
                                .arg(w->frameGeometry().center().x()).arg(w->frameGeometry().center().y())
                                .arg(centre.x()).arg(centre.y())));
    // Text1 counts as out of sight if it is hidden or if it starts at or below the client height.
    QVERIFY2(!text1()->isVisible() || text1()->geometry().top() >= w->height(),
             "the programs text lies below the client area");
    QCOMPARE(a.Label6->foreColour(), help::Blue);
    // Timer1 ticks every 200 ms. blinkSequence waits up to 5 s for four ticks.
    QCOMPARE(a.Timer1->interval(), 200);
    // Browser stays null until a link click calls makeBrowser.
    QVERIFY2(!a.Browser, "no link opener before the first link click");
    QVERIFY2(m_game->form1.isLoaded() && m_game->widget()->isVisible(), "the game window stays open");
}

void tst_About::controlPlaces_data()
{
    QTest::addColumn<QString>("control");
    // Each rectangle is QRect(x, y, width, height). Text1 starts at y 177, below the 175-pixel
    // client height, which is why it shows only once the window is enlarged.
    QTest::addColumn<QRect>("pixels"); // in the window's client area
    QTest::newRow("Text1") << "Text1" << QRect(10, 177, 437, 141);
    QTest::newRow("Frame1") << "Frame1" << QRect(135, 104, 312, 60);
    QTest::newRow("Picture2") << "Picture2" << QRect(8, 6, 121, 160);
    QTest::newRow("Label2") << "Label2" << QRect(146, 76, 265, 31);
    QTest::newRow("Label1") << "Label1" << QRect(146, 8, 293, 65);
    // In the frame, 6 and 13 pixels from its corner.
    QTest::newRow("Label5") << "Label5" << QRect(135 + 6, 104 + 13, 233, 40);
}

void tst_About::controlPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, pixels);
    openHelp();
    About &a = about();
    QRect actual;
    // Looks the control up by name. An unknown name leaves actual as a null QRect, so the compare
    // fails.
    if (control == u"Text1")
        actual = text1()->geometry();
    else if (control == u"Frame1")
        actual = qrect(a.Frame1->bounds());
    else if (control == u"Picture2")
        actual = qrect(a.Picture2->bounds());
    else if (control == u"Label2")
        actual = qrect(a.Label2->bounds());
    else if (control == u"Label1")
        actual = qrect(a.Label1->bounds());
    else if (control == u"Label5")
        actual = qrect(a.Label5->bounds());
    QCOMPARE(actual, pixels);
    // For the frame, two more checks: it must lie in the window's picture, and every label placed
    // on it must lie within its bounds.
    if (control == u"Frame1") {
        QVERIFY2(qrect(a.window()->picture().rect()).contains(actual), "the frame lies in the window");
        for (const tk::Label *l : { a.Label5, a.Label6, a.Label9, a.Label10, a.Label4 })
            QVERIFY2(actual.contains(qrect(l->bounds())),
                     qPrintable(qstring(l->name()) + u" lies in the frame"_s));
    }
}

void tst_About::labelTexts_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("transparent");
    // The Red constant in labelTexts is 0x0000FF, so Colour keeps red in its low byte. The four
    // link labels share the value 0xFF0000.
    QTest::addColumn<Colour>("fore");

    // A system colour, kept symbolic here. The platform resolves it to RGB only when pixels are
    // compared.
    const Colour buttonText = Colour::system(Colour::System::ButtonText);
    QTest::newRow("Label1")
            << "Label1"
            << QStringLiteral("Данная программа написана специально для начального обучения.  Как "
                              "известно, довольно трудно привыкнуть к управлению мышки. Особенно, к "
                              "необходимости точности перемещения указателя мышки по \"главному "
                              "меню\" Window.\r\n")
            << false << buttonText;
    QTest::newRow("Label2")
            << "Label2"
            << QStringLiteral("Эта программа приучит к аккуратному и точному перемещению указателя "
                              "мышки по экрану.")
            << false << buttonText;
    QTest::newRow("Label5") << "Label5"
                            << QStringLiteral("Отзывы и свои предложения присылайте на\r\nДругие мои "
                                              "программы Вы найдёте на\r\nРежим On-Line тоже "
                                              "приветствуется на ICQ")
                            << true << buttonText;
    QTest::newRow("Label6") << "Label6" << QStringLiteral("Другие мои программы") << true << Colour(0xFF0000);
    QTest::newRow("Label9") << "Label9" << qstring(help::personal::Email) << false << Colour(0xFF0000);
    QTest::newRow("Label10") << "Label10" << qstring(help::personal::WebHost) << false << Colour(0xFF0000);
    QTest::newRow("Label4") << "Label4" << qstring(help::personal::MessengerNumber) << false
                            << Colour(0xFF0000);
}

void tst_About::labelTexts()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(bool, transparent);
    QFETCH(Colour, fore);
    openHelp();
    About &a = about();
    tk::Label *l = labelNamed(a, label);
    QCOMPARE(qstring(l->caption()), caption);
    QCOMPARE(l->foreColour(), fore);
    QCOMPARE(l->backColour(), Colour::system(Colour::System::ButtonFace));

    tk::Platform &platform = m_game->platform;
    const QRect r = qrect(l->bounds());
    // platform.resolve turns the label's Colour, system or not, into the RGB that is drawn. The
    // back is ButtonFace, as the compare above requires.
    const double inked = inkiness(helpPicture(), r, platform.resolve(fore),
                                  platform.systemColour(Colour::System::ButtonFace));
    QVERIFY2(inked > 0.8, qPrintable(QStringLiteral("the caption is drawn in the label's text colour "
                                                    "(at most %1 of the way)").arg(inked)));

    // An opaque label fills its rectangle with its back colour; through a
    // transparent one what lies beneath shows, whatever its back colour.
    constexpr Colour Red { 0x0000FF };
    // The change runs through the window's dispatch, as game code would. hasPixel then finds red
    // in the rectangle exactly when the label is opaque.
    a.window()->dispatch(u"test", [&] { l->setBackColour(Red); });
    QCOMPARE(hasPixel(helpPicture(), r, Red.toRgb32()), !transparent);
}

void tst_About::label5LinesAndTheLabelsOnThem()
{
    openHelp();
    About &a = about();
    // Label5's caption breaks at its CR LF pairs into exactly three lines, with no extra wrapping.
    const QStringList lines = qstrings(a.Label5->lines());
    QCOMPARE(lines, QStringList({ QStringLiteral("Отзывы и свои предложения присылайте на"),
                                  QStringLiteral("Другие мои программы Вы найдёте на"),
                                  QStringLiteral("Режим On-Line тоже приветствуется на ICQ") }));
    const QFontMetrics fm = metrics(*a.Label5);
    const int line = fm.height();
    // Both sides are in twips. With 15 twips per pixel, a Qt line of 16 pixels gives 240, and it
    // matches a toolkit line height of 16 when twipsPerPixel is 15.
    QCOMPARE(line * 15,
             m_game->platform.fonts().lineHeight(tk::defaultFont(units())) * units().twipsPerPixel());
    const QRect label5 = qrect(a.Label5->bounds());
    QVERIFY2(3 * line <= label5.height(), "Label5 shows its three lines");

    // Each link label on its line, right of the line's end; Label6 at the
    // start of the second line.
    const std::vector<std::pair<tk::Label *, int>> onLines = {
        { a.Label9, 0 }, { a.Label6, 1 }, { a.Label10, 1 }, { a.Label4, 2 }
    };
    for (const auto &[label, k] : onLines) {
        QCOMPARE(label->bounds().top, label5.top() + k * line);
        QVERIFY2(label->bounds().bottom() < label5.top() + (k + 1) * line + 2,
                 qPrintable(qstring(label->name()) + u" reaches no further into the next line than designed"_s));
    }
    QCOMPARE(a.Label6->bounds().left, label5.left());
    for (const auto &[label, k] : onLines) {
        if (label == a.Label6)
            continue;
        // end is where line k's text stops. With Label5's left at 141 and an advance of 230, end
        // is 371, so the label must start at 372 or later.
        const int end = label5.left() + fm.horizontalAdvance(lines[k]);
        QVERIFY2(label->bounds().left > end,
                 qPrintable(QStringLiteral("%1 at %2 follows the end of line %3 at %4")
                                    .arg(qstring(label->name())).arg(label->bounds().left).arg(k).arg(end)));
    }
}

void tst_About::linkCaptionsFitTheirLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("Label6") << "Label6";
    QTest::newRow("Label9") << "Label9";
    QTest::newRow("Label10") << "Label10";
    QTest::newRow("Label4") << "Label4";
}

void tst_About::linkCaptionsFitTheirLabels()
{
    QFETCH(QString, label);
    openHelp();
    tk::Label *l = labelNamed(about(), label);
    // A link caption must lay out as one line equal to the whole caption, and its Qt width and
    // height must fit the label's bounds.
    QCOMPARE(qstrings(l->lines()), QStringList(qstring(l->caption())));
    const int width = metrics(*l).horizontalAdvance(qstring(l->caption()));
    QVERIFY2(width <= l->bounds().width,
             qPrintable(QStringLiteral("caption %1 px wide in a label of %2 px").arg(width).arg(l->bounds().width)));
    QVERIFY2(metrics(*l).height() <= l->bounds().height, "the line is not cut off below");
}

void tst_About::clickOnTheWordsReachesLabel6()
{
    openHelp();
    About &a = about();
    const QFontMetrics fm = metrics(*a.Label5);
    const QRect label5 = qrect(a.Label5->bounds());
    // The part of Label5's second line that Label6's caption matches: from the line's left edge,
    // one line down, as wide as that text in Label5's font.
    const QRect words(label5.left(), label5.top() + fm.height(),
                      fm.horizontalAdvance(QStringLiteral("Другие мои программы")), fm.height());
    QVERIFY2(qrect(a.Label6->bounds()).contains(words), "Label6 covers the words");
    // The words show in Label6's colour: blue pixels among them. A tick may
    // have come while the window opened; one more makes them blue again.
    if (a.Label6->foreColour() != help::Blue)
        a.Timer1->fire();
    QCOMPARE(a.Label6->foreColour(), help::Blue);
    QVERIFY2(hasPixel(helpPicture(), words, help::Blue.toRgb32()), "the words are blue");

    // A click just past the words is Label5's, which handles none.
    testing::click(helpWidget(), QPoint(words.right() + 12, words.center().y()));
    QCOMPARE(name(state()), name(State::Open));
    for (const QPoint p : { words.topLeft(), words.center(), words.bottomRight() }) {
        // Before each click, the client height goes back to 175 so the window is Open again. Each
        // of the three points must then enlarge it, so Label6 covers the whole area of the words.
        a.window()->setClientHeight(175);
        QCOMPARE(name(state()), name(State::Open));
        testing::click(helpWidget(), p);
        QVERIFY2(state() == State::Enlarged,
                 qPrintable(QStringLiteral("a click at (%1, %2) reaches Label6").arg(p.x()).arg(p.y())));
    }
    QVERIFY2(m_game->guard.errors.isEmpty(), qPrintable(m_game->guard.errors.join(u'\n')));
}

void tst_About::blinkSequence()
{
    clickHelpLabel();
    QCOMPARE(about().Label6->foreColour(), help::Blue);
    std::vector<Colour> log;
    logBlink(log);
    // The window opens blue, and the log starts with the colour after the first tick, so the ticks
    // must read black, blue, black, blue.
    QTRY_VERIFY_WITH_TIMEOUT(log.size() >= 4, 5000);
    QCOMPARE(log[0], help::Black);
    QCOMPARE(log[1], help::Blue);
    QCOMPARE(log[2], help::Black);
    QCOMPARE(log[3], help::Blue);

    // The colour reaches the picture: the words have pixels of the current
    // colour and none of the other.
    About &a = about();
    const QRect r = qrect(a.Label6->bounds());
    for (int i = 0; i < 2; ++i) {
        // Two ticks run through dispatch so the picture follows each change. Each check uses the
        // colour now set, so it holds even if a timer tick came in between.
        a.window()->dispatch(u"test", [&] { a.Timer1_Timer(); });
        const Colour now = a.Label6->foreColour();
        const Colour other = now == help::Blue ? help::Black : help::Blue;
        QVERIFY2(hasPixel(helpPicture(), r, now.toRgb32()), "the current colour is drawn");
        QVERIFY2(!hasPixel(helpPicture(), r, other.toRgb32()), "the other colour is gone");
    }

    // Nothing else changes with the blink.
    const Colour label9 = a.Label9->foreColour();
    // A tick called directly must leave the other link labels' colours alone. Label9 stands for
    // them.
    a.Timer1_Timer();
    QCOMPARE(a.Label9->foreColour(), label9);

    // The blink goes on while the window is enlarged.
    clickLabel(a.Label6);
    log.clear();
    QTRY_VERIFY_WITH_TIMEOUT(log.size() >= 2, 5000);
    QVERIFY2(log[0] != log[1], "it alternates while enlarged");

    // Reloaded, the window starts from blue again, and black after a tick.
    a.unload();
    QVERIFY(!a.Timer1);
    endEvent();
    clickHelpLabel();
    QCOMPARE(a.Label6->foreColour(), help::Blue);
    log.clear();
    // The new Timer1 has the original tick handler, so the wrapper must be set again.
    logBlink(log);
    QTRY_VERIFY_WITH_TIMEOUT(log.size() >= 1, 5000);
    QCOMPARE(log[0], help::Black);
}

void tst_About::enlargement()
{
    openHelp();
    About &a = about();
    QWidget *w = helpWidget();
    const QRect before = w->frameGeometry();
    QVERIFY2(text1()->geometry().top() >= w->height(), "Text1 hidden at design height");

    // Two clicks: the second must leave the enlarged geometry exactly as the first left it,
    // without growing it further.
    for (int click = 1; click <= 2; ++click) {
        clickLabel(a.Label6);
        const QRect after = w->frameGeometry();
        QCOMPARE(after.height(), 352); // 5280 twips
        QCOMPARE(after.top(), before.top());
        QCOMPARE(after.left(), before.left());
        QCOMPARE(after.width(), before.width());
        QVERIFY2(w->rect().contains(text1()->geometry()), "Text1 fully in view");
    }
    // Opening it again from the game window changes nothing.
    clickHelpLabel();
    QCOMPARE(w->frameGeometry().height(), 352);

    // After an unload and reload the height is back to 175, so the enlargement is not kept across
    // loads.
    a.unload();
    endEvent();
    clickHelpLabel();
    QCOMPARE(helpWidget()->height(), 175);
    QCOMPARE(name(state()), name(State::Open));
}

void tst_About::links_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("link");
    using namespace help::personal;
    // Expected links are built from the personal constants, not from the captions, because the
    // links test changes the caption before clicking.
    QTest::newRow("Label9") << "Label9" << u"mailto:"_s + qstring(Email);
    QTest::newRow("Label10") << "Label10" << u"http://"_s + qstring(WebHost);
    QTest::newRow("Label4") << "Label4"
                            << u"http://"_s + qstring(MessengerHost) + u"/whitepages/cmd.php?uin="_s
                    + qstring(MessengerNumber) + u"&action=add"_s;
}

void tst_About::links()
{
    QFETCH(QString, label);
    QFETCH(QString, link);
    openHelp();
    About &a = about();
    recordLinks();
    tk::Label *l = labelNamed(a, label);
    // The link is the program's own, whatever the caption says.
    a.window()->dispatch(u"test", [&] { l->setCaption(u"x"); });
    clickLabel(l);
    // made is 1 because recordLinks ran before this window's first link click. Navigate gets flags
    // 1 for every link.
    QCOMPARE(m_opener.made, 1);
    QCOMPARE(m_opener.links.size(), std::size_t(1));
    QCOMPARE(qstring(m_opener.links.front().first), link);
    QCOMPARE(m_opener.links.front().second, std::int16_t(1));
    QVERIFY2(m_game->guard.errors.isEmpty(), qPrintable(m_game->guard.errors.join(u'\n')));
    QCOMPARE(name(state()), name(State::Open));
}

void tst_About::everyColumnOfALinkOpensIt_data()
{
    // Reuses the rows of links: the same label names and expected links.
    links_data();
}

void tst_About::everyColumnOfALinkOpensIt()
{
    QFETCH(QString, label);
    QFETCH(QString, link);
    openHelp();
    recordLinks();
    tk::Label *l = labelNamed(about(), label);
    const QFontMetrics fm = metrics(*l);
    const int width = fm.horizontalAdvance(qstring(l->caption()));
    // y is the middle of the caption's single line inside the label.
    const int y = l->bounds().top + fm.height() / 2;
    QVERIFY2(width > 0, "the caption has pixels");
    // From the caption's first pixel column to its last, on its line.
    for (int x = l->bounds().left; x < l->bounds().left + width; ++x) {
        const std::size_t before = m_opener.links.size();
        testing::click(helpWidget(), QPoint(x, y));
        QVERIFY2(m_opener.links.size() == before + 1,
                 qPrintable(QStringLiteral("a click at (%1, %2), %3 pixels into %4, opens its link")
                                    .arg(x).arg(y).arg(x - l->bounds().left).arg(label)));
        QCOMPARE(qstring(m_opener.links.back().first), link);
    }
    // All those clicks share one opener, made at the first click.
    QCOMPARE(m_opener.made, 1);
    QCOMPARE(name(state()), name(State::Open));
}

void tst_About::doubleClickIsOneClick_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("link"); // empty: none
    links_data();
    // Label6 has no link. Its row checks that a double click enlarges the window through one click
    // and hands nothing over.
    QTest::newRow("Label6") << "Label6" << QString();
}

void tst_About::doubleClickIsOneClick()
{
    QFETCH(QString, label);
    QFETCH(QString, link);
    openHelp();
    recordLinks();
    tk::Label *l = labelNamed(about(), label);
    int clicks = 0;
    // Wraps the label's click handler to count calls while still running it. The old handler is
    // captured by value, so the wrapper does not call itself.
    l->click = [&clicks, handler = l->click] {
        ++clicks;
        handler();
    };
    // As Qt delivers a double click: press, release, the second press as a
    // double click, release.
    QWidget *w = helpWidget();
    const QPoint at = qpoint(l->bounds().centre());
    testing::sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    testing::sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // Qt sends the second press as MouseButtonDblClick. The count of 1 means the window does not
    // turn it into a second click.
    testing::sendMouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    testing::sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(clicks, 1);
    if (link.isEmpty()) {
        QCOMPARE(name(state()), name(State::Enlarged));
        QVERIFY2(m_opener.links.empty(), "no link");
        return;
    }
    QCOMPARE(m_opener.links.size(), std::size_t(1));
    QCOMPARE(qstring(m_opener.links.front().first), link);
    // The next click is a click again.
    testing::click(w, at);
    QCOMPARE(clicks, 2);
    QCOMPARE(m_opener.links.size(), std::size_t(2));
}

void tst_About::oneOpenerForAllClicks()
{
    openHelp();
    About &a = about();
    recordLinks();
    clickLabel(a.Label9);
    // The opener's address is kept to show that later clicks, a close and reopen, and finally the
    // game's unload all leave the same object in place.
    const help::LinkOpener *first = a.Browser.get();
    QVERIFY2(first, "the first link click makes the opener");
    clickLabel(a.Label10);
    clickLabel(a.Label4);
    closeWindow(helpWidget());
    // Closing the help window keeps Browser, so the opener belongs to the About object rather than
    // to the loaded window.
    QCOMPARE(a.Browser.get(), first);
    clickHelpLabel();
    clickLabel(a.Label6);
    clickLabel(a.Label4);
    clickLabel(a.Label9);
    QCOMPARE(a.Browser.get(), first);
    QCOMPARE(m_opener.made, 1);
    // Five link clicks in order. The Label6 click between them hands nothing over.
    const std::vector<std::pair<tk::String, std::int16_t>> expected = {
        { tk::String(help::link::Mail), 1 }, { tk::String(help::link::WebSite), 1 },
        { tk::String(help::link::Messenger), 1 }, { tk::String(help::link::Messenger), 1 },
        { tk::String(help::link::Mail), 1 },
    };
    QVERIFY2(m_opener.links == expected, "each click hands its link once, with flags 1");
    closeWindow(m_game->widget());
    QCOMPARE(a.Browser.get(), first);
}

void tst_About::failingHandOver()
{
    openHelp();
    About &a = about();
    recordLinks();
    m_game->guard.expectErrors();
    // A reference, so later counts see the errors that later clicks add.
    QStringList &errors = m_game->guard.errors;
    m_opener.failuresToCome = 1;
    clickLabel(a.Label10);
    QCOMPARE(errors.size(), 1);
    // The error text must name the handler that failed.
    QVERIFY2(errors.front().contains(u"about.Label10_Click"_s), qPrintable(errors.front()));
    QVERIFY2(a.Browser, "the opener stays after a failed hand-over");
    // Both windows are still loaded. The failure ends the click handler but not the program.
    QCOMPARE(m_game->program.loadedWindows(), 2);
    QCOMPARE(name(state()), name(State::Open));
    // The program goes on, and the next click uses the same opener.
    const help::LinkOpener *opener = a.Browser.get();
    clickLabel(a.Label9);
    QCOMPARE(a.Browser.get(), opener);
    QCOMPARE(m_opener.made, 1);
    QCOMPARE(m_opener.links.size(), std::size_t(2));
    QCOMPARE(errors.size(), 1);
}

void tst_About::openerCannotBeMade()
{
    openHelp();
    About &a = about();
    m_game->guard.expectErrors();
    QStringList &errors = m_game->guard.errors;
    // A factory that throws. The click reports one error naming about.Label4_Click and leaves
    // Browser empty.
    a.makeBrowser = []() -> std::unique_ptr<help::LinkOpener> {
        throw tk::Error(tk::Error::CannotCreateObject, "Cannot create object");
    };
    clickLabel(a.Label4);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.front().contains(u"about.Label4_Click"_s), qPrintable(errors.front()));
    QVERIFY2(!a.Browser, "no opener");
    // A factory that returns null also ends the click with an error, a second one, and Browser
    // stays null.
    a.makeBrowser = [] { return std::unique_ptr<help::LinkOpener>(); };
    clickLabel(a.Label4);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(!a.Browser, "still no opener");
    // With a working factory the next click makes the opener, so failed attempts do not block
    // later ones.
    recordLinks();
    clickLabel(a.Label4);
    QVERIFY2(a.Browser, "made at the next click");
    QCOMPARE(m_opener.links.size(), std::size_t(1));
    QCOMPARE(name(state()), name(State::Open));
}

void tst_About::tooltips_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tip");
    // The genitive name fills the Label4 and Picture2 tips. Picture2's tip begins with two spaces,
    // Label4's with one.
    const QString genitive = qstring(help::personal::AuthorNameGenitive);
    QTest::newRow("Label6") << "Label6" << QStringLiteral(" Показать список программ ");
    QTest::newRow("Label9") << "Label9" << QStringLiteral(" Только без мата !!! ");
    QTest::newRow("Label10")
            << "Label10"
            << QStringLiteral(" Бесплатные программы для учащихся, учителей, программистов и Web-дизайнеров ");
    QTest::newRow("Label4") << "Label4"
                            << u" Добавить "_s + genitive + u" в свой список ICQ контактов "_s;
    QTest::newRow("Picture2") << "Picture2"
                              << u"  Добавить "_s + genitive + u" в свой список ICQ контактов "_s;
    // An empty tip means the control has none and no tooltip must show over it.
    QTest::newRow("Label5") << "Label5" << QString();
    QTest::newRow("Label1") << "Label1" << QString();
    QTest::newRow("Label2") << "Label2" << QString();
}

void tst_About::tooltips()
{
    QFETCH(QString, control);
    QFETCH(QString, tip);
    openHelp();
    About &a = about();
    QPoint at;
    // Picture2 is not a label, so labelNamed cannot find it and it is handled on its own.
    if (control == u"Picture2") {
        QCOMPARE(qstring(a.Picture2->toolTip()), tip);
        at = qpoint(a.Picture2->bounds().centre());
    } else {
        tk::Label *l = labelNamed(a, control);
        QCOMPARE(qstring(l->toolTip()), tip);
        at = qpoint(l->bounds().centre());
        if (l == a.Label5) // below the labels that lie on it
            at = QPoint(l->bounds().left + 30, l->bounds().top + 4);
    }
    // The window shows it when asked over the control.
    QWidget *w = helpWidget();
    // Hidden first, so a tooltip left from an earlier row is not read as this row's.
    QToolTip::hideText();
    // The same kind of ToolTip help event Qt sends when the pointer rests. The window must find
    // the control under the point and show that control's text.
    QHelpEvent event(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &event);
    if (tip.isEmpty())
        QVERIFY2(!QToolTip::isVisible(), "no tooltip");
    else
        QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();
}

void tst_About::pointers()
{
    openHelp();
    About &a = about();
    QWidget *w = helpWidget();
    const QImage link = QImage(QStringLiteral(":/pointers/link.xpm")).convertToFormat(QImage::Format_ARGB32);
    // Each link label shows the link.xpm pointer with hot spot (12, 1). Moving onto Label5's own
    // words between them must bring back the arrow, so a pointer is not left over from one control
    // to the next.
    for (tk::Label *l : { a.Label6, a.Label9, a.Label10, a.Label4 }) {
        testing::move(w, qpoint(l->bounds().centre()));
        QCOMPARE(w->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(w->cursor().hotSpot(), QPoint(12, 1));
        QCOMPARE(w->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32), link);
        // Off the link labels, on Label5's words: the default pointer.
        testing::move(w, QPoint(a.Label5->bounds().left + 150, a.Label5->bounds().top + 4));
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    }
    // Picture2 has its own pointer, picture.xpm, with hot spot (6, 0).
    testing::move(w, qpoint(a.Picture2->bounds().centre()));
    QCOMPARE(w->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(w->cursor().hotSpot(), QPoint(6, 0));
    QCOMPARE(w->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(QStringLiteral(":/pointers/picture.xpm")).convertToFormat(QImage::Format_ARGB32));
    // On the window itself, right of the frame.
    testing::move(w, QPoint(w->width() - 3, w->height() - 3));
    QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
}

void tst_About::tabOrder()
{
    openHelp();
    QWidget *w = helpWidget();
    // The window must be active before its focus can be checked.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The picture box and the frame are drawn into the window's picture and
    // take no focus: Text1 is the one control Tab reaches, and it has the
    // focus from the start.
    QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), "the window's picture takes no focus by Tab");
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(text1()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(text1()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(text1()));
}

void tst_About::programsTextLayout()
{
    const QByteArray bytes = resource(u"texts/programs.txt");
    QVERIFY2(!bytes.isEmpty(), "the programs text is a resource");
    // invalid sequences set hasError, which the next check reads.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString all = utf8(bytes);
    QVERIFY2(!utf8.hasError(), "UTF-8");
    // CR LF and nothing else ends a line.
    for (qsizetype i = 0; i < all.size(); ++i) {
        // i > 0 keeps an LF at the very start from reading before the string.
        if (all[i] == u'\n')
            QVERIFY2(i > 0 && all[i - 1] == u'\r', qPrintable(QStringLiteral("LF without CR at %1").arg(i)));
        if (all[i] == u'\r')
            QVERIFY2(i + 1 < all.size() && all[i + 1] == u'\n', qPrintable(QStringLiteral("CR without LF at %1").arg(i)));
    }
    // A rule line is 69 hyphens. It opens every entry and closes the file.
    const QString rule(69, u'-');
    QVERIFY2(all.endsWith(rule + u"\r\n"_s), "ends with a rule line and a line break");
    // The size counts UTF-16 units of the decoded text, not bytes.
    QVERIFY2(all.size() > 15000 && all.size() < 17500,
             qPrintable(QStringLiteral("about 16,000 characters, not %1").arg(all.size())));

    // The text splits on CR LF. The file's tail, rule CR LF, leaves a rule and then an empty
    // element, and both are taken off so the loop sees only entries.
    QStringList lines = all.split(u"\r\n"_s);
    QCOMPARE(lines.takeLast(), QString()); // after the final line break
    QCOMPARE(lines.takeLast(), rule);      // the final rule line
    qsizetype i = 0;
    // Past the last line, next returns <end>, so a cut-off entry fails a check with a readable
    // value instead of reading out of range.
    auto next = [&] { return i < lines.size() ? lines[i++] : QStringLiteral("<end>"); };
    int entries = 0;
    // Each entry is a rule, an empty line, a heading, an empty line, and then paragraph lines up
    // to the next empty line or rule.
    while (i < lines.size()) {
        const QString where = QStringLiteral("entry %1, line %2").arg(entries + 1).arg(i + 1);
        QVERIFY2(next() == rule, qPrintable(where + u": a rule line"_s));
        QVERIFY2(next().isEmpty(), qPrintable(where + u": an empty line after the rule"_s));
        const QString heading = next();
        QVERIFY2(!heading.trimmed().isEmpty() && heading != rule, qPrintable(where + u": a heading"_s));
        QVERIFY2(next().isEmpty(), qPrintable(where + u": an empty line after the heading"_s));
        int paragraphs = 0;
        // Each paragraph is one line. The loop stops at an empty line, a rule, or the end of the
        // lines.
        while (i < lines.size() && !lines[i].isEmpty() && lines[i] != rule) {
            const QString p = next();
            QVERIFY2(p.size() <= 1100, qPrintable(where + u": a paragraph line of up to about a thousand characters"_s));
            QVERIFY2(p.contains(u'о') && p.contains(u' '), qPrintable(where + u": Russian prose"_s));
            ++paragraphs;
        }
        ++entries;
        // Running out of lines right after the heading's empty line marks the final entry.
        if (i == lines.size()) {
            QCOMPARE(paragraphs, 0); // the last entry is a heading only
            QVERIFY2(heading.contains(u"сайт"_s), "the last entry sends the reader to the web site");
            break;
        }
        // Every other entry has one to three paragraph lines, then an empty line before the next
        // rule.
        QVERIFY2(paragraphs >= 1 && paragraphs <= 3,
                 qPrintable(where + QStringLiteral(": %1 paragraph lines").arg(paragraphs)));
        QVERIFY2(next().isEmpty(), qPrintable(where + u": an empty line after the paragraphs"_s));
    }
    // Seventeen entries, the final heading-only one included.
    QCOMPARE(entries, 17);
}

void tst_About::helpLabelHiddenDuringRun_data()
{
    QTest::addColumn<State>("help");
    QTest::newRow("help window never made") << State::NotCreated;
    QTest::newRow("help window closed") << State::Closed;
}

void tst_About::helpLabelHiddenDuringRun()
{
    QFETCH(State, help);
    reach(help);
    // A run starts: the Help label is hidden, so a click where it was opens nothing.
    testing::click(m_game->widget(), testing::Label1Pixels.center());
    QCOMPARE(m_game->form1.running(), std::int16_t(1));
    QVERIFY(!m_game->form1.label5().visible());
    clickHelpLabel();
    QCOMPARE(helpWindows(), 0);
    // The click where the Help label was leaves the help window's state as it was before the run.
    QCOMPARE(name(state()), name(help));
    // Only the game window is loaded, so no help window was made or loaded.
    QCOMPARE(m_game->program.loadedWindows(), 1);
}

void tst_About::helpWindowStaysDuringRun()
{
    // An open help window keeps working through a run: it stays the only one, it keeps blinking,
    // and its links still open.
    openHelp();
    About &a = about();
    // A run starts: the Help label is hidden, so a click there opens nothing more.
    testing::click(m_game->widget(), testing::Label1Pixels.center());
    QCOMPARE(m_game->form1.running(), std::int16_t(1));
    QVERIFY(!m_game->form1.label5().visible());
    clickHelpLabel();
    QCOMPARE(helpWindows(), 1);
    std::vector<Colour> log;
    logBlink(log);
    QTRY_VERIFY_WITH_TIMEOUT(log.size() >= 2, 5000);
    recordLinks();
    clickLabel(a.Label9);
    QCOMPARE(m_opener.links.size(), std::size_t(1));
    QVERIFY2(m_game->guard.errors.isEmpty(), qPrintable(m_game->guard.errors.join(u'\n')));
}

// QTEST_MAIN makes the application object and runs the private slots, each one between init and
// cleanup.
QTEST_MAIN(tst_About)
#include "tst_about.moc"
