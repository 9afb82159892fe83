// The help window with the game window's two handlers that open and close
// it: its states and how each event moves between them, its design, the
// blink, the enlargement, the links, the programs text and its pictures.
#include "events.h"

#include "game/form1.h"
#include "help/about.h"
#include "help/aboutdesign.h"
#include "help/helplink.h"
#include "help/personal.h"
#include "toolkit/defaultfont.h"
#include "toolkit/frame.h"
#include "toolkit/picturebox.h"
#include "toolkit/program.h"
#include "toolkit/surface.h"
#include "toolkit/textbox.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImageReader>
#include <QScreen>
#include <QScrollBar>
#include <QStringDecoder>
#include <QTest>
#include <QToolTip>

#include <map>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

using help::About;
using tk::Colour;

namespace {

enum class State { NotCreated, Closed, Open, Enlarged, Other };
enum class Trigger { HelpLabelClick, Label6Click, LinkClick, UserCloses, GameUnloads };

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
    int made = 0;
    std::vector<std::pair<QString, std::int16_t>> links;
    int failuresToCome = 0;
};

class RecordingOpener : public help::LinkOpener
{
public:
    explicit RecordingOpener(OpenerLog &log) : m_log(log) { }
    void Navigate(const QString &url, std::int16_t flags) override
    {
        m_log.links.emplace_back(url, flags);
        if (m_log.failuresToCome > 0) {
            --m_log.failuresToCome;
            throw tk::Error(tk::Error::OperationFailed, QStringLiteral("Method 'Navigate' failed"));
        }
    }

private:
    OpenerLog &m_log;
};

QString text(QStringView v)
{
    return v.toString();
}

// The colours of the opaque pixels of a picture.
std::set<QRgb> colours(const QImage &image)
{
    std::set<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                out.insert(image.pixel(x, y) | 0xff000000u);
    return out;
}

bool hasPixel(const QImage &image, const QRect &area, QRgb colour)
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
    const double d[3] = { double(qRed(ink) - qRed(back)), double(qGreen(ink) - qGreen(back)),
                          double(qBlue(ink) - qBlue(back)) };
    const double len2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    double best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            const double v[3] = { double(qRed(c) - qRed(back)), double(qGreen(c) - qGreen(back)),
                                  double(qBlue(c) - qBlue(back)) };
            const double t = (v[0] * d[0] + v[1] * d[1] + v[2] * d[2]) / len2;
            double off = 0;
            for (int k = 0; k < 3; ++k)
                off += std::abs(v[k] - t * d[k]);
            if (off < 24)
                best = std::max(best, t);
        }
    return best;
}

tk::Label *labelNamed(const About &a, const QString &name)
{
    const std::map<QString, tk::Label *> labels = {
        { u"Label1"_qs, a.Label1 }, { u"Label2"_qs, a.Label2 }, { u"Label5"_qs, a.Label5 },
        { u"Label6"_qs, a.Label6 }, { u"Label9"_qs, a.Label9 }, { u"Label10"_qs, a.Label10 },
        { u"Label4"_qs, a.Label4 },
    };
    return labels.at(name);
}

//! The surface a label lies on: the window, or the frame for the others.
tk::Surface *containerOf(const About &a, const QString &name)
{
    return name == u"Label1" || name == u"Label2" ? a.window() : a.Frame1;
}

QByteArray resource(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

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
    void oneOpenerForAllClicks();
    void failingHandOver();
    void openerCannotBeMade();
    void tooltips_data();
    void tooltips();
    void pointers();
    void tabOrder();
    void programsTextLayout();
    void textBoxShowsTheProgramsText();
    void textBoxCannotBeEdited();
    void textBoxScrolls();
    void pictureBoxDrawsThePicture();
    void frameHasEtchedBorder();
    void pictures_data();
    void pictures();
    void helpWindowStaysDuringRun();

private:
    About &about() { return m_help->about(); }
    tk::Units units() const { return m_program->units(); }
    State state() const;
    int helpWindows() const;
    void reach(State s);
    void trigger(Trigger t);
    void clickHelpLabel();
    //! Opens the help window with the Help label and waits until it is drawn.
    void openHelp();
    void clickLabel(tk::Label *label);
    //! Replaces the timer's handler with one that also logs Label6's colour.
    void logBlink(std::vector<Colour> &log);

    std::unique_ptr<tk::Program> m_program;
    std::unique_ptr<game::Form1> m_form1;
    std::unique_ptr<help::HelpLink> m_help;
    QStringList m_errors;
    OpenerLog m_opener;
};

void tst_About::init()
{
    m_program = std::make_unique<tk::Program>(tk::Units(15));
    m_errors.clear();
    m_opener = {};
    m_program->errorSink = [this](const QString &line) { m_errors << line; };
    m_form1 = std::make_unique<game::Form1>(*m_program);
    m_help = std::make_unique<help::HelpLink>(*m_program, *m_form1);
    m_form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form1->window()));
}

void tst_About::cleanup()
{
    m_help.reset();
    m_form1.reset();
    m_program.reset();
}

State tst_About::state() const
{
    if (!m_help->about.exists())
        return State::NotCreated;
    const About &a = *m_help->about.get();
    if (!a.isLoaded())
        return State::Closed;
    if (!a.window()->isVisible())
        return State::Other;
    const int outer = a.window()->frameGeometry().height();
    const int frame = outer - a.window()->geometry().height();
    if (outer == units().pixels(help::EnlargedOuterHeight))
        return State::Enlarged;
    if (outer == units().pixels(help::WindowDesign.client.height) + frame)
        return State::Open;
    return State::Other;
}

int tst_About::helpWindows() const
{
    int n = 0;
    for (const QWidget *w : QApplication::topLevelWidgets())
        n += w->isVisible() && w->windowTitle() == QStringView(help::personal::AuthorName);
    return n;
}

void tst_About::clickHelpLabel()
{
    testing::click(m_form1->window(), m_form1->Label5->bounds().center());
}

void tst_About::openHelp()
{
    clickHelpLabel();
    QVERIFY(QTest::qWaitForWindowExposed(about().window()));
    QCoreApplication::processEvents();
}

void tst_About::clickLabel(tk::Label *label)
{
    QVERIFY2(label, "the label exists");
    testing::click(about().Frame1, label->bounds().center());
}

void tst_About::reach(State s)
{
    switch (s) {
    case State::NotCreated:
    case State::Other:
        break;
    case State::Closed:
        clickHelpLabel();
        about().window()->close();
        break;
    case State::Open:
        clickHelpLabel();
        break;
    case State::Enlarged:
        clickHelpLabel();
        clickLabel(about().Label6);
        break;
    }
    QCOMPARE(name(state()), name(s));
}

void tst_About::trigger(Trigger t)
{
    switch (t) {
    case Trigger::HelpLabelClick:
        clickHelpLabel();
        break;
    case Trigger::Label6Click:
        clickLabel(about().Label6);
        break;
    case Trigger::LinkClick:
        clickLabel(about().Label10);
        break;
    case Trigger::UserCloses:
        about().window()->close();
        break;
    case Trigger::GameUnloads:
        m_form1->window()->close();
        break;
    }
}

void tst_About::logBlink(std::vector<Colour> &log)
{
    About &a = about();
    a.Timer1->tick = [&a, &log] {
        a.Timer1_Timer();
        log.push_back(a.Label6->foreColour());
    };
}

void tst_About::stateTable_data()
{
    QTest::addColumn<State>("from");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<State>("to");
    QTest::addColumn<bool>("programEnds");

    QTest::newRow("not created, Help label") << State::NotCreated << Trigger::HelpLabelClick << State::Open << false;
    QTest::newRow("not created, game unloads") << State::NotCreated << Trigger::GameUnloads << State::Closed << true;
    QTest::newRow("closed, Help label") << State::Closed << Trigger::HelpLabelClick << State::Open << false;
    QTest::newRow("closed, game unloads") << State::Closed << Trigger::GameUnloads << State::Closed << true;
    QTest::newRow("open, Label6") << State::Open << Trigger::Label6Click << State::Enlarged << false;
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
    if (m_help->about.exists())
        about().makeBrowser = [this] {
            ++m_opener.made;
            return std::make_unique<RecordingOpener>(m_opener);
        };
    const QRect before = from == State::Open || from == State::Enlarged
            ? about().window()->frameGeometry() : QRect();

    this->trigger(trigger);

    QCOMPARE(name(state()), name(to));
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    QVERIFY2(helpWindows() <= 1, "never a second help window");
    QCOMPARE(helpWindows(), to == State::Open || to == State::Enlarged ? 1 : 0);
    QCOMPARE(m_program->loadedWindows() == 0, programEnds);
    if (!programEnds)
        QVERIFY2(m_form1->isLoaded(), "the game window stays");
    if (trigger == Trigger::LinkClick) {
        QCOMPARE(m_opener.links.size(), std::size_t(1));
        QCOMPARE(m_opener.links.front().first, text(help::link::WebSite));
    }
    // The window an event leaves open stays where it was, at its width.
    if (before.isValid() && (to == State::Open || to == State::Enlarged)) {
        QCOMPARE(about().window()->frameGeometry().topLeft(), before.topLeft());
        QCOMPARE(about().window()->frameGeometry().width(), before.width());
    }
    // A window opened anew is loaded from its design.
    if (from == State::Closed && to == State::Open) {
        QCOMPARE(about().Label6->foreColour(), help::Blue);
        QCOMPARE(about().Text1->verticalScrollBar()->value(), 0);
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
    QFETCH(State, help);
    reach(help);
    m_form1->window()->close();
    QCOMPARE(m_program->loadedWindows(), 0);
    QVERIFY2(m_help->about.exists(), "the Unload makes the help window object if need be");
    QVERIFY2(!about().isLoaded(), "the help window is unloaded");
    QCOMPARE(helpWindows(), 0);
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

void tst_About::windowAsDesigned()
{
    QVERIFY2(!m_help->about.exists(), "the help window is not made at start");
    clickHelpLabel();
    QVERIFY2(m_help->about.exists(), "the Help label makes it");
    About &a = about();
    QVERIFY(QTest::qWaitForWindowExposed(a.window()));
    tk::Surface *w = a.window();

    QCOMPARE(w->windowTitle(), QString::fromUtf16(help::personal::AuthorName));
    QCOMPARE(w->size(), QSize(455, 175));
    QCOMPARE(w->minimumSize(), w->maximumSize()); // not resizable
    const Qt::WindowFlags flags = w->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // no taskbar entry
    QVERIFY2(flags & Qt::WindowCloseButtonHint, "a close button");
    QVERIFY2(!(flags & Qt::WindowMinimizeButtonHint), "no minimize button");
    QVERIFY2(!(flags & Qt::WindowMaximizeButtonHint), "no maximize button");
    QVERIFY2(!w->windowIcon().isNull(), "its own icon");
    QCOMPARE(w->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(QStringLiteral(":/icons/about.xpm")).convertToFormat(QImage::Format_ARGB32));
    const QPoint centre = w->screen()->availableGeometry().center();
    QVERIFY2((w->frameGeometry().center() - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("centred: window centre (%1, %2), screen centre (%3, %4)")
                                .arg(w->frameGeometry().center().x()).arg(w->frameGeometry().center().y())
                                .arg(centre.x()).arg(centre.y())));
    QVERIFY2(!a.Text1->isVisible() || a.Text1->geometry().top() >= w->height(),
             "the programs text lies below the client area");
    QCOMPARE(a.Label6->foreColour(), help::Blue);
    QCOMPARE(a.Timer1->interval(), 200);
    QVERIFY2(!a.Browser, "no link opener before the first link click");
    QVERIFY2(m_form1->isLoaded() && m_form1->window()->isVisible(), "the game window stays open");
}

void tst_About::controlPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("pixels"); // in its container
    QTest::newRow("Text1") << "Text1" << QRect(10, 177, 437, 141);
    QTest::newRow("Frame1") << "Frame1" << QRect(135, 104, 312, 60);
    QTest::newRow("Picture2") << "Picture2" << QRect(8, 6, 121, 160);
    QTest::newRow("Label2") << "Label2" << QRect(146, 76, 265, 31);
    QTest::newRow("Label1") << "Label1" << QRect(146, 8, 293, 65);
    QTest::newRow("Label5") << "Label5" << QRect(6, 13, 233, 40);
}

void tst_About::controlPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, pixels);
    openHelp();
    About &a = about();
    QRect actual;
    if (control == u"Text1")
        actual = a.Text1->geometry();
    else if (control == u"Frame1")
        actual = a.Frame1->geometry();
    else if (control == u"Picture2")
        actual = a.Picture2->geometry();
    else if (control == u"Label2")
        actual = a.Label2->bounds();
    else if (control == u"Label1")
        actual = a.Label1->bounds();
    else if (control == u"Label5")
        actual = a.Label5->bounds();
    QCOMPARE(actual, pixels);
    if (control == u"Frame1")
        QCOMPARE(a.Frame1->parentWidget(), a.window());
}

void tst_About::labelTexts_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("transparent");
    QTest::addColumn<Colour>("fore");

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
    QTest::newRow("Label9") << "Label9" << text(help::personal::Email) << false << Colour(0xFF0000);
    QTest::newRow("Label10") << "Label10" << text(help::personal::WebHost) << false << Colour(0xFF0000);
    QTest::newRow("Label4") << "Label4" << text(help::personal::MessengerNumber) << false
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
    QCOMPARE(l->caption(), caption);
    QCOMPARE(l->foreColour(), fore);
    QCOMPARE(l->backColour(), Colour::system(Colour::System::ButtonFace));

    tk::Surface *surface = containerOf(a, label);
    const QRect r = l->bounds();
    const QRgb ink = fore.isRgb() ? fore.toQRgb()
                                  : QApplication::palette().color(QPalette::ButtonText).rgb();
    const double inked = inkiness(surface->picture(), r, ink,
                                  QApplication::palette().color(QPalette::Button).rgb());
    QVERIFY2(inked > 0.8, qPrintable(QStringLiteral("the caption is drawn in the label's text colour "
                                                    "(at most %1 of the way)").arg(inked)));

    // An opaque label fills its rectangle with its back colour; through a
    // transparent one what lies beneath shows, whatever its back colour.
    constexpr Colour Red { 0x0000FF };
    surface->dispatch(QStringLiteral("test"), [&] { l->setBackColour(Red); });
    QCOMPARE(hasPixel(surface->picture(), r, Red.toQRgb()), !transparent);
}

void tst_About::label5LinesAndTheLabelsOnThem()
{
    openHelp();
    About &a = about();
    const QStringList lines = a.Label5->lines();
    QCOMPARE(lines, QStringList({ QStringLiteral("Отзывы и свои предложения присылайте на"),
                                  QStringLiteral("Другие мои программы Вы найдёте на"),
                                  QStringLiteral("Режим On-Line тоже приветствуется на ICQ") }));
    const QFontMetrics metrics(a.Label5->font());
    const int line = metrics.height();
    QCOMPARE(line * 15, tk::defaultLineTwips(units()));
    const QRect label5 = a.Label5->bounds();
    QVERIFY2(3 * line <= label5.height(), "Label5 shows its three lines");

    // Each link label on its line, right of the line's end; Label6 at the
    // start of the second line.
    const std::vector<std::pair<tk::Label *, int>> onLines = {
        { a.Label9, 0 }, { a.Label6, 1 }, { a.Label10, 1 }, { a.Label4, 2 }
    };
    for (const auto &[label, k] : onLines) {
        QCOMPARE(label->bounds().top(), label5.top() + k * line);
        QVERIFY2(label->bounds().bottom() < label5.top() + (k + 1) * line + 2,
                 qPrintable(label->name() + u" reaches no further into the next line than designed"_qs));
    }
    QCOMPARE(a.Label6->bounds().left(), label5.left());
    for (const auto &[label, k] : onLines) {
        if (label == a.Label6)
            continue;
        const int end = label5.left() + metrics.horizontalAdvance(lines[k]);
        QVERIFY2(label->bounds().left() > end,
                 qPrintable(QStringLiteral("%1 at %2 follows the end of line %3 at %4")
                                    .arg(label->name()).arg(label->bounds().left()).arg(k).arg(end)));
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
    About &a = about();
    tk::Label *l = label == u"Label6" ? a.Label6
            : label == u"Label9"      ? a.Label9
            : label == u"Label10"     ? a.Label10
                                      : a.Label4;
    QCOMPARE(l->lines(), QStringList(l->caption()));
    const int width = QFontMetrics(l->font()).horizontalAdvance(l->caption());
    QVERIFY2(width <= l->bounds().width(),
             qPrintable(QStringLiteral("caption %1 px wide in a label of %2 px").arg(width).arg(l->bounds().width())));
    QVERIFY2(QFontMetrics(l->font()).height() <= l->bounds().height(), "the line is not cut off below");
}

void tst_About::clickOnTheWordsReachesLabel6()
{
    openHelp();
    About &a = about();
    const QFontMetrics metrics(a.Label5->font());
    const QRect label5 = a.Label5->bounds();
    const QRect words(label5.left(), label5.top() + metrics.height(),
                      metrics.horizontalAdvance(QStringLiteral("Другие мои программы")), metrics.height());
    QVERIFY2(a.Label6->bounds().contains(words), "Label6 covers the words");
    // The words show in Label6's colour: blue pixels among them.
    QVERIFY2(hasPixel(a.Frame1->picture(), words, help::Blue.toQRgb()), "the words are blue");

    // A click just past the words is Label5's, which handles none.
    testing::click(a.Frame1, QPoint(words.right() + 12, words.center().y()));
    QCOMPARE(name(state()), name(State::Open));
    for (const QPoint p : { words.topLeft(), words.center(), words.bottomRight() }) {
        a.window()->setFixedHeight(175);
        QCOMPARE(name(state()), name(State::Open));
        testing::click(a.Frame1, p);
        QVERIFY2(state() == State::Enlarged,
                 qPrintable(QStringLiteral("a click at (%1, %2) reaches Label6").arg(p.x()).arg(p.y())));
    }
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

void tst_About::blinkSequence()
{
    clickHelpLabel();
    QCOMPARE(about().Label6->foreColour(), help::Blue);
    std::vector<Colour> log;
    logBlink(log);
    QTRY_VERIFY_WITH_TIMEOUT(log.size() >= 4, 5000);
    QCOMPARE(log[0], help::Black);
    QCOMPARE(log[1], help::Blue);
    QCOMPARE(log[2], help::Black);
    QCOMPARE(log[3], help::Blue);

    // The colour reaches the picture: the words have pixels of the current
    // colour and none of the other.
    About &a = about();
    const QRect r = a.Label6->bounds();
    for (int i = 0; i < 2; ++i) {
        a.window()->dispatch(QStringLiteral("test"), [&] { a.Timer1_Timer(); });
        a.Frame1->render();
        const Colour now = a.Label6->foreColour();
        const Colour other = now == help::Blue ? help::Black : help::Blue;
        QVERIFY2(hasPixel(a.Frame1->picture(), r, now.toQRgb()), "the current colour is drawn");
        QVERIFY2(!hasPixel(a.Frame1->picture(), r, other.toQRgb()), "the other colour is gone");
    }

    // Nothing else changes with the blink.
    const Colour label9 = a.Label9->foreColour();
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
    clickHelpLabel();
    QCOMPARE(a.Label6->foreColour(), help::Blue);
    log.clear();
    logBlink(log);
    QTRY_VERIFY_WITH_TIMEOUT(log.size() >= 1, 5000);
    QCOMPARE(log[0], help::Black);
}

void tst_About::enlargement()
{
    openHelp();
    About &a = about();
    const QRect before = a.window()->frameGeometry();
    QVERIFY2(a.Text1->geometry().top() >= a.window()->height(), "Text1 hidden at design height");

    for (int click = 1; click <= 2; ++click) {
        clickLabel(a.Label6);
        const QRect after = a.window()->frameGeometry();
        QCOMPARE(after.height(), 352); // 5280 twips
        QCOMPARE(after.top(), before.top());
        QCOMPARE(after.left(), before.left());
        QCOMPARE(after.width(), before.width());
        QVERIFY2(a.window()->rect().contains(a.Text1->geometry()), "Text1 fully in view");
    }
    // Opening it again from the game window changes nothing.
    clickHelpLabel();
    QCOMPARE(a.window()->frameGeometry().height(), 352);

    a.unload();
    clickHelpLabel();
    QCOMPARE(a.window()->height(), 175);
    QCOMPARE(name(state()), name(State::Open));
}

void tst_About::links_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("link");
    using namespace help::personal;
    QTest::newRow("Label9") << "Label9" << u"mailto:"_qs + text(Email);
    QTest::newRow("Label10") << "Label10" << u"http://"_qs + text(WebHost);
    QTest::newRow("Label4") << "Label4"
                            << u"http://"_qs + text(MessengerHost) + u"/whitepages/cmd.php?uin="_qs
                    + text(MessengerNumber) + u"&action=add"_qs;
}

void tst_About::links()
{
    QFETCH(QString, label);
    QFETCH(QString, link);
    openHelp();
    About &a = about();
    a.makeBrowser = [this] {
        ++m_opener.made;
        return std::make_unique<RecordingOpener>(m_opener);
    };
    tk::Label *l = label == u"Label9" ? a.Label9 : label == u"Label10" ? a.Label10 : a.Label4;
    // The link is the program's own, whatever the caption says.
    a.window()->dispatch(QStringLiteral("test"), [&] { l->setCaption(QStringLiteral("x")); });
    clickLabel(l);
    QCOMPARE(m_opener.made, 1);
    QCOMPARE(m_opener.links.size(), std::size_t(1));
    QCOMPARE(m_opener.links.front().first, link);
    QCOMPARE(m_opener.links.front().second, std::int16_t(1));
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
    QCOMPARE(name(state()), name(State::Open));
}

void tst_About::oneOpenerForAllClicks()
{
    openHelp();
    About &a = about();
    a.makeBrowser = [this] {
        ++m_opener.made;
        return std::make_unique<RecordingOpener>(m_opener);
    };
    clickLabel(a.Label9);
    const help::LinkOpener *first = a.Browser.get();
    QVERIFY2(first, "the first link click makes the opener");
    clickLabel(a.Label10);
    clickLabel(a.Label4);
    a.window()->close();
    QCOMPARE(a.Browser.get(), first);
    clickHelpLabel();
    clickLabel(a.Label6);
    clickLabel(a.Label4);
    clickLabel(a.Label9);
    QCOMPARE(a.Browser.get(), first);
    QCOMPARE(m_opener.made, 1);
    const std::vector<std::pair<QString, std::int16_t>> expected = {
        { text(help::link::Mail), 1 }, { text(help::link::WebSite), 1 },
        { text(help::link::Messenger), 1 }, { text(help::link::Messenger), 1 },
        { text(help::link::Mail), 1 },
    };
    QVERIFY2(m_opener.links == expected, "each click hands its link once, with flags 1");
    m_form1->window()->close();
    QCOMPARE(a.Browser.get(), first);
}

void tst_About::failingHandOver()
{
    openHelp();
    About &a = about();
    a.makeBrowser = [this] {
        ++m_opener.made;
        return std::make_unique<RecordingOpener>(m_opener);
    };
    m_opener.failuresToCome = 1;
    clickLabel(a.Label10);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.front().contains(u"about.Label10_Click"_qs), qPrintable(m_errors.front()));
    QVERIFY2(a.Browser, "the opener stays after a failed hand-over");
    QCOMPARE(m_program->loadedWindows(), 2);
    QCOMPARE(name(state()), name(State::Open));
    // The program goes on, and the next click uses the same opener.
    const help::LinkOpener *opener = a.Browser.get();
    clickLabel(a.Label9);
    QCOMPARE(a.Browser.get(), opener);
    QCOMPARE(m_opener.made, 1);
    QCOMPARE(m_opener.links.size(), std::size_t(2));
    QCOMPARE(m_errors.size(), 1);
}

void tst_About::openerCannotBeMade()
{
    openHelp();
    About &a = about();
    a.makeBrowser = []() -> std::unique_ptr<help::LinkOpener> {
        throw tk::Error(tk::Error::CannotCreateObject, QStringLiteral("Cannot create object"));
    };
    clickLabel(a.Label4);
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.front().contains(u"about.Label4_Click"_qs), qPrintable(m_errors.front()));
    QVERIFY2(!a.Browser, "no opener");
    a.makeBrowser = [] { return std::unique_ptr<help::LinkOpener>(); };
    clickLabel(a.Label4);
    QCOMPARE(m_errors.size(), 2);
    QVERIFY2(!a.Browser, "still no opener");
    a.makeBrowser = [this] {
        ++m_opener.made;
        return std::make_unique<RecordingOpener>(m_opener);
    };
    clickLabel(a.Label4);
    QVERIFY2(a.Browser, "made at the next click");
    QCOMPARE(m_opener.links.size(), std::size_t(1));
    QCOMPARE(name(state()), name(State::Open));
}

void tst_About::tooltips_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tip");
    const QString genitive = text(help::personal::AuthorNameGenitive);
    QTest::newRow("Label6") << "Label6" << QStringLiteral(" Показать список программ ");
    QTest::newRow("Label9") << "Label9" << QStringLiteral(" Только без мата !!! ");
    QTest::newRow("Label10")
            << "Label10"
            << QStringLiteral(" Бесплатные программы для учащихся, учителей, программистов и Web-дизайнеров ");
    QTest::newRow("Label4") << "Label4"
                            << u" Добавить "_qs + genitive + u" в свой список ICQ контактов "_qs;
    QTest::newRow("Picture2") << "Picture2"
                              << u"  Добавить "_qs + genitive + u" в свой список ICQ контактов "_qs;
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
    if (control == u"Picture2") {
        QCOMPARE(a.Picture2->toolTip(), tip);
        return;
    }
    tk::Label *l = labelNamed(a, control);
    QCOMPARE(l->toolTip(), tip);
    // The surface shows it when asked over the label.
    tk::Surface *surface = containerOf(a, control);
    QPoint at = l->bounds().center();
    if (l == a.Label5) // below the labels that lie on it
        at = QPoint(l->bounds().left() + 30, l->bounds().top() + 4);
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, at, surface->mapToGlobal(at));
    QApplication::sendEvent(surface, &event);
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
    for (tk::Label *l : { a.Label6, a.Label9, a.Label10, a.Label4 }) {
        testing::move(a.Frame1, l->bounds().center());
        QCOMPARE(a.Frame1->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(a.Frame1->cursor().hotSpot(), QPoint(12, 1));
        QCOMPARE(a.Frame1->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 QImage(QStringLiteral(":/pointers/link.xpm")).convertToFormat(QImage::Format_ARGB32));
        // Off the link labels, on Label5's words: the default pointer.
        testing::move(a.Frame1, QPoint(a.Label5->bounds().left() + 150, a.Label5->bounds().top() + 4));
        QCOMPARE(a.Frame1->cursor().shape(), Qt::ArrowCursor);
    }
    QCOMPARE(a.Picture2->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(a.Picture2->cursor().hotSpot(), QPoint(6, 0));
    QCOMPARE(a.Picture2->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             QImage(QStringLiteral(":/pointers/picture.xpm")).convertToFormat(QImage::Format_ARGB32));
    QCOMPARE(a.window()->cursor().shape(), Qt::ArrowCursor);
}

void tst_About::tabOrder()
{
    openHelp();
    About &a = about();
    a.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.window()));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a.Picture2));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a.Text1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(a.Picture2));
}

void tst_About::programsTextLayout()
{
    const QByteArray bytes = resource(QStringLiteral(":/texts/programs.txt"));
    QVERIFY2(!bytes.isEmpty(), "the programs text is a resource");
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString all = utf8(bytes);
    QVERIFY2(!utf8.hasError(), "UTF-8");
    // CR LF and nothing else ends a line.
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] == u'\n')
            QVERIFY2(i > 0 && all[i - 1] == u'\r', qPrintable(QStringLiteral("LF without CR at %1").arg(i)));
        if (all[i] == u'\r')
            QVERIFY2(i + 1 < all.size() && all[i + 1] == u'\n', qPrintable(QStringLiteral("CR without LF at %1").arg(i)));
    }
    const QString rule(69, u'-');
    QVERIFY2(all.endsWith(rule + u"\r\n"_qs), "ends with a rule line and a line break");
    QVERIFY2(all.size() > 15000 && all.size() < 17500,
             qPrintable(QStringLiteral("about 16,000 characters, not %1").arg(all.size())));

    QStringList lines = all.split(u"\r\n"_qs);
    QCOMPARE(lines.takeLast(), QString()); // after the final line break
    QCOMPARE(lines.takeLast(), rule);      // the final rule line
    qsizetype i = 0;
    auto next = [&] { return i < lines.size() ? lines[i++] : QStringLiteral("<end>"); };
    int entries = 0;
    while (i < lines.size()) {
        const QString where = QStringLiteral("entry %1, line %2").arg(entries + 1).arg(i + 1);
        QVERIFY2(next() == rule, qPrintable(where + u": a rule line"_qs));
        QVERIFY2(next().isEmpty(), qPrintable(where + u": an empty line after the rule"_qs));
        const QString heading = next();
        QVERIFY2(!heading.trimmed().isEmpty() && heading != rule, qPrintable(where + u": a heading"_qs));
        QVERIFY2(next().isEmpty(), qPrintable(where + u": an empty line after the heading"_qs));
        int paragraphs = 0;
        while (i < lines.size() && !lines[i].isEmpty() && lines[i] != rule) {
            const QString p = next();
            QVERIFY2(p.size() <= 1100, qPrintable(where + u": a paragraph line of up to about a thousand characters"_qs));
            QVERIFY2(p.contains(u'о') && p.contains(u' '), qPrintable(where + u": Russian prose"_qs));
            ++paragraphs;
        }
        ++entries;
        if (i == lines.size()) {
            QCOMPARE(paragraphs, 0); // the last entry is a heading only
            QVERIFY2(heading.contains(u"сайт"_qs), "the last entry sends the reader to the web site");
            break;
        }
        QVERIFY2(paragraphs >= 1 && paragraphs <= 3,
                 qPrintable(where + QStringLiteral(": %1 paragraph lines").arg(paragraphs)));
        QVERIFY2(next().isEmpty(), qPrintable(where + u": an empty line after the paragraphs"_qs));
    }
    QCOMPARE(entries, 17);
}

void tst_About::textBoxShowsTheProgramsText()
{
    openHelp();
    About &a = about();
    const QString file = QString::fromUtf8(resource(QStringLiteral(":/texts/programs.txt")));
    QCOMPARE(a.Text1->text(), file);
    QCOMPARE(a.Text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(a.Text1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(a.Text1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(a.Text1->font().family(), tk::defaultFont(units()).family());
    QCOMPARE(a.Text1->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

void tst_About::textBoxCannotBeEdited()
{
    openHelp();
    About &a = about();
    clickLabel(a.Label6);
    a.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.window()));
    a.Text1->setFocus();
    const QString before = a.Text1->text();
    QTest::keyClicks(a.Text1, QStringLiteral("abc"));
    QTest::keyClick(a.Text1, Qt::Key_Return);
    QTest::keyClick(a.Text1, Qt::Key_Delete);
    QTest::keyClick(a.Text1, Qt::Key_Backspace);
    QTest::keyClick(a.Text1, Qt::Key_X, Qt::ControlModifier); // cut
    QTest::keyClick(a.Text1, Qt::Key_V, Qt::ControlModifier); // paste
    QCOMPARE(a.Text1->text(), before);
    QVERIFY(a.Text1->isReadOnly());
    // It can be selected, all of it, and copied.
    QTest::keyClick(a.Text1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(a.Text1->textCursor().selectedText().size(), a.Text1->toPlainText().size());
    QCOMPARE(a.Text1->text(), before);
}

void tst_About::textBoxScrolls()
{
    openHelp();
    About &a = about();
    clickLabel(a.Label6);
    QVERIFY(QTest::qWaitForWindowExposed(a.window()));
    QScrollBar *bar = a.Text1->verticalScrollBar();
    QVERIFY2(bar->isVisible() && bar->maximum() > 0, "there is more text than the box shows");
    QCOMPARE(a.Text1->horizontalScrollBar()->maximum(), 0); // lines wrap instead
    QCOMPARE(bar->value(), 0);
    const int firstLine = a.Text1->cursorForPosition(QPoint(5, 5)).blockNumber();
    // A click on the scroll bar below its slider pages down.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
    QVERIFY2(bar->value() > 0, "the scroll bar scrolls");
    QVERIFY2(a.Text1->cursorForPosition(QPoint(5, 5)).blockNumber() > firstLine,
             "later lines come into view");
    // And the keyboard goes to the end.
    a.Text1->setFocus();
    QTest::keyClick(a.Text1, Qt::Key_End, Qt::ControlModifier);
    const int bottom = a.Text1->viewport()->height() - 5;
    QVERIFY2(a.Text1->cursorForPosition(QPoint(5, bottom)).blockNumber()
                     >= a.Text1->document()->blockCount() - 2,
             "the last lines come into view");
}

void tst_About::pictureBoxDrawsThePicture()
{
    openHelp();
    About &a = about();
    QVERIFY(QTest::qWaitForWindowExposed(a.window()));
    const QImage jpeg(QStringLiteral(":/pictures/portrait.jpg"));
    const QImage shot = a.Picture2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inside = a.Picture2->inside();
    QCOMPARE(inside, QRect(2, 2, 117, 156));
    // The picture at its own size from the top-left inside the border, cut
    // off at the right; the border around it.
    for (const QPoint p : { QPoint(0, 0), QPoint(116, 0), QPoint(0, 155), QPoint(116, 155), QPoint(60, 70) })
        QVERIFY2(shot.pixel(inside.topLeft() + p) == (jpeg.pixel(p) | 0xff000000u),
                 qPrintable(QStringLiteral("picture pixel (%1, %2)").arg(p.x()).arg(p.y())));
    // The sunken border: dark and shadow at the top left, light at the
    // bottom right.
    const QPalette pal = QApplication::palette();
    QCOMPARE(shot.pixel(0, 0), pal.color(QPalette::Dark).rgb());
    QCOMPARE(shot.pixel(1, 1), pal.color(QPalette::Shadow).rgb());
    QCOMPARE(shot.pixel(120, 159), pal.color(QPalette::Light).rgb());
}

void tst_About::frameHasEtchedBorder()
{
    openHelp();
    About &a = about();
    const QImage &p = a.Frame1->picture();
    const QPalette pal = QApplication::palette();
    const QRgb dark = pal.color(QPalette::Dark).rgb();
    const QRgb light = pal.color(QPalette::Light).rgb();
    const int w = p.width(), h = p.height();
    QCOMPARE(p.pixel(w / 2, 0), dark);
    QCOMPARE(p.pixel(w / 2, 1), light);
    QCOMPARE(p.pixel(0, h / 2), dark);
    QCOMPARE(p.pixel(1, h / 2), light);
    QCOMPARE(p.pixel(w / 2, h - 1), light);
    QCOMPARE(p.pixel(w - 1, h / 2), light);
    QCOMPARE(p.pixel(w / 2, 5), pal.color(QPalette::Button).rgb()); // inside: button face
}

void tst_About::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("minColours");
    QTest::addColumn<int>("maxColours");
    QTest::addColumn<QPoint>("hotspot"); // (-1, -1): none
    QTest::newRow("icon") << ":/icons/about.xpm" << QSize(32, 32) << 17 << 256 << QPoint(-1, -1);
    QTest::newRow("link pointer") << ":/pointers/link.xpm" << QSize(32, 32) << 3 << 16 << QPoint(12, 1);
    QTest::newRow("picture pointer") << ":/pointers/picture.xpm" << QSize(32, 32) << 2 << 2 << QPoint(6, 0);
    QTest::newRow("picture") << ":/pictures/portrait.jpg" << QSize(120, 156) << 0 << 0 << QPoint(-1, -1);
}

void tst_About::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, minColours);
    QFETCH(int, maxColours);
    QFETCH(QPoint, hotspot);
    QImageReader reader(path);
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    if (path.endsWith(u".jpg"_qs)) {
        QCOMPARE(format, QByteArray("jpeg"));
        QVERIFY2(!image.allGray(), "a colour picture");
        return;
    }
    const auto used = colours(image.convertToFormat(QImage::Format_ARGB32));
    QVERIFY2(int(used.size()) >= minColours && int(used.size()) <= maxColours,
             qPrintable(QStringLiteral("%1 colours").arg(used.size())));
    if (hotspot.x() >= 0) {
        QVERIFY2(qAlpha(image.pixel(hotspot)) == 255, "the hotspot lies on the fingertip");
        QVERIFY2(qAlpha(image.pixel(hotspot - QPoint(0, 1))) == 0 || hotspot.y() == 0,
                 "nothing above the fingertip");
        QVERIFY2(qAlpha(image.pixel(0, 31)) == 0, "the pointer is transparent around the hand");
    }
}

void tst_About::helpWindowStaysDuringRun()
{
    openHelp();
    About &a = about();
    // A run starts: the Help label is hidden, so a click there opens nothing more.
    testing::click(m_form1->window(), m_form1->Label1->bounds().center());
    QCOMPARE(m_form1->Running, std::int16_t(1));
    QVERIFY(!m_form1->Label5->visible());
    clickHelpLabel();
    QCOMPARE(helpWindows(), 1);
    std::vector<Colour> log;
    logBlink(log);
    QTRY_VERIFY_WITH_TIMEOUT(log.size() >= 2, 5000);
    a.makeBrowser = [this] {
        ++m_opener.made;
        return std::make_unique<RecordingOpener>(m_opener);
    };
    clickLabel(a.Label9);
    QCOMPARE(m_opener.links.size(), std::size_t(1));
    QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'\n')));
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
