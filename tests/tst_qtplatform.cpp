// The window toolkit layer on a small window of its own: drawing order and
// read-back, the drawing rule, input routing, errors, timers, the message
// box and the program's end.
#include "events.h"

#include "toolkit/form.h"
#include "toolkit/messagebox.h"
#include "toolkit/program.h"
#include "toolkit/surface.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using tk::Colour;

namespace {

constexpr Colour Blue { 0xFF0000 };
constexpr Colour Pink { 0xFFC0FF };
constexpr Colour Yellow { 0xC0FFFF };
constexpr Colour Red { 0x0000FF };
constexpr Colour Green { 0x00FF00 };

// 200 x 100 pixels at 96 dpi, scale unit points. From the bottom up: an
// opaque label, a line across it, a circle on the line, a second label.
constexpr tk::WindowDesign TestDesign {
    .caption = u"test",
    .back = Blue,
    .client = { 0, 0, 3000, 1500 },
    .twipsPerScaleUnit = tk::TwipsPerPoint,
};

class TestForm : public tk::Form
{
public:
    explicit TestForm(tk::Program &program) : tk::Form(program, QStringLiteral("TestForm")) { }

    tk::Label *Label1 = nullptr; // 20..79 x 20..59, pink, bottom of the list
    tk::Line *Line1 = nullptr;   // y = 40, x 10..190, 20 px wide, yellow
    tk::Shape *Shape1 = nullptr; // circle in 100..108 x 36..44, red
    tk::Label *Label2 = nullptr; // 150..189 x 70..89, top of the list, no font
    tk::Timer *Timer1 = nullptr;
    tk::ControlArray<tk::Shape> Shapes;

    std::vector<QPointF> moves;
    std::function<void()> onMove;

protected:
    const tk::WindowDesign &design() const override { return TestDesign; }
    void createControls(tk::Surface &w) override
    {
        Label1 = &w.addLabel(QStringLiteral("Label1"),
                             { .rect = { 300, 300, 900, 600 }, .caption = u"", .back = Pink });
        Line1 = &w.addLine(QStringLiteral("Line1"),
                           { .from = { 150, 600 }, .to = { 2850, 600 }, .colour = Yellow,
                             .widthPixels = 20 });
        Shape1 = &w.addShape(QStringLiteral("Shape1"),
                             { .rect = { 1500, 540, 135, 135 }, .fill = Red });
        Shapes.place(0, *Shape1);
        Label2 = &w.addLabel(QStringLiteral("Label2"),
                             { .rect = { 2250, 1050, 600, 300 }, .caption = u"", .back = Green });
        Timer1 = &w.addTimer(QStringLiteral("Timer1"), 20);
        w.mouseMove = [this](std::int16_t, std::int16_t, double x, double y) {
            moves.emplace_back(x, y);
            if (onMove)
                onMove();
        };
    }
    void controlsUnloaded() override
    {
        Label1 = Label2 = nullptr;
        Line1 = nullptr;
        Shape1 = nullptr;
        Timer1 = nullptr;
        Shapes = {};
    }
};

// Reads the colour at a pixel of the window through the scale unit.
Colour at(const tk::Form &form, int px, int py)
{
    return form.point(px * 0.75, py * 0.75);
}

} // namespace

class tst_Toolkit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drawingOrder_data();
    void drawingOrder();
    void hiddenControlsUncover();
    void readBackOutside_data();
    void readBackOutside();
    void changesShowWhenHandlerReturns();
    void screenShowsThePicture();
    void pointerRouting_data();
    void pointerRouting();
    void clicks_data();
    void clicks();
    void errorEndsHandlerAndIsReported();
    void timerTicksWhileLoaded();
    void messageBox();
    void messageBoxKeepsTimersAndBlocksInput();
    void programEndsWithLastWindow();
    void unloadCanBeCancelled();
    void labelLines_data();
    void labelLines();
    void disabledLabelLooksDisabled();

private:
    std::unique_ptr<tk::Program> m_program;
    std::unique_ptr<TestForm> m_form;
    QStringList m_errors;
};

void tst_Toolkit::init()
{
    m_program = std::make_unique<tk::Program>(tk::Units(15));
    m_errors.clear();
    m_program->errorSink = [this](const QString &line) { m_errors << line; };
    m_form = std::make_unique<TestForm>(*m_program);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form->window()));
}

void tst_Toolkit::cleanup()
{
    m_form.reset();
    m_program.reset();
}

void tst_Toolkit::drawingOrder_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("field") << QPoint(5, 5) << Blue.packed();
    QTest::newRow("label only") << QPoint(25, 22) << Pink.packed();
    QTest::newRow("line over label") << QPoint(40, 40) << Yellow.packed();
    QTest::newRow("line over field") << QPoint(150, 40) << Yellow.packed();
    QTest::newRow("line's round end") << QPoint(3, 40) << Yellow.packed();
    QTest::newRow("circle over line") << QPoint(104, 40) << Red.packed();
    QTest::newRow("circle's edge") << QPoint(100, 40) << Red.packed();
    QTest::newRow("circle's corner is not circle") << QPoint(100, 36) << Yellow.packed();
    QTest::newRow("top label") << QPoint(160, 80) << Green.packed();
}

void tst_Toolkit::drawingOrder()
{
    QFETCH(QPoint, pixel);
    QFETCH(quint32, colour);
    QCOMPARE(at(*m_form, pixel.x(), pixel.y()).packed(), colour);
}

void tst_Toolkit::hiddenControlsUncover()
{
    tk::Surface *w = m_form->window();
    w->dispatch(QStringLiteral("test"), [&] { m_form->Shape1->setVisible(false); });
    QCOMPARE(at(*m_form, 104, 40), Yellow);
    w->dispatch(QStringLiteral("test"), [&] { m_form->Line1->setVisible(false); });
    QCOMPARE(at(*m_form, 104, 40), Blue);
    QCOMPARE(at(*m_form, 40, 40), Pink);
    w->dispatch(QStringLiteral("test"), [&] { m_form->Label1->setVisible(false); });
    QCOMPARE(at(*m_form, 40, 40), Blue);
    // Showing again draws it again, under what lies above it.
    w->dispatch(QStringLiteral("test"), [&] {
        m_form->Shape1->setVisible(true);
        m_form->Label1->setVisible(true);
    });
    QCOMPARE(at(*m_form, 104, 40), Red);
    QCOMPARE(at(*m_form, 40, 40), Pink);
}

void tst_Toolkit::readBackOutside_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("left of the window") << -0.75 << 10.0;
    QTest::newRow("above") << 10.0 << -0.01;
    QTest::newRow("right edge") << 150.0 << 10.0;
    QTest::newRow("bottom edge") << 10.0 << 75.0;
    QTest::newRow("far away") << 1e6 << -1e6;
}

void tst_Toolkit::readBackOutside()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QCOMPARE(m_form->point(x, y), Colour::none());
    // The last pixel inside still reads the field.
    QCOMPARE(m_form->point(149.25, 74.25), Blue);
}

void tst_Toolkit::changesShowWhenHandlerReturns()
{
    tk::Surface *w = m_form->window();
    Colour inside;
    w->dispatch(QStringLiteral("test"), [&] {
        m_form->Shape1->setVisible(false);
        inside = at(*m_form, 104, 40);
    });
    QCOMPARE(inside, Red); // still the picture as last drawn
    QCOMPARE(at(*m_form, 104, 40), Yellow);

    // A move's handler sees what the previous handler changed.
    m_form->onMove = [&] { inside = at(*m_form, 104, 40); };
    w->dispatch(QStringLiteral("test"), [&] { m_form->Shape1->setVisible(true); });
    testing::move(w, QPoint(104, 40));
    QCOMPARE(inside, Red);
}

void tst_Toolkit::screenShowsThePicture()
{
    tk::Surface *w = m_form->window();
    w->dispatch(QStringLiteral("test"), [&] { m_form->Line1->setVisible(false); });
    const QImage shown = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), w->picture().size());
    QVERIFY2(shown == w->picture(), "the widget paints exactly the read-back picture");
}

void tst_Toolkit::pointerRouting_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("label1Enabled");
    QTest::addColumn<bool>("label1Visible");
    QTest::addColumn<bool>("toWindow");
    QTest::newRow("field") << QPoint(5, 5) << true << true << true;
    QTest::newRow("enabled label") << QPoint(25, 22) << true << true << false;
    QTest::newRow("disabled label") << QPoint(25, 22) << false << true << true;
    QTest::newRow("hidden label") << QPoint(25, 22) << true << false << true;
    QTest::newRow("line over enabled label") << QPoint(40, 40) << true << true << false;
    QTest::newRow("line over disabled label") << QPoint(40, 40) << false << true << true;
    QTest::newRow("circle") << QPoint(104, 40) << true << true << true;
}

void tst_Toolkit::pointerRouting()
{
    QFETCH(QPoint, pixel);
    QFETCH(bool, label1Enabled);
    QFETCH(bool, label1Visible);
    QFETCH(bool, toWindow);
    m_form->Label1->setEnabled(label1Enabled);
    m_form->Label1->setVisible(label1Visible);
    testing::move(m_form->window(), pixel);
    QCOMPARE(m_form->moves.size(), std::size_t(toWindow ? 1 : 0));
    if (toWindow)
        QCOMPARE(m_form->moves.front(), QPointF(pixel.x() * 0.75, pixel.y() * 0.75));
}

void tst_Toolkit::clicks_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("clicks");
    QTest::newRow("on the label") << QPoint(25, 22) << QPoint(26, 23) << true << true << 1;
    QTest::newRow("through the line") << QPoint(40, 40) << QPoint(40, 40) << true << true << 1;
    QTest::newRow("disabled") << QPoint(25, 22) << QPoint(25, 22) << false << true << 0;
    QTest::newRow("hidden") << QPoint(25, 22) << QPoint(25, 22) << true << false << 0;
    QTest::newRow("released outside") << QPoint(25, 22) << QPoint(5, 5) << true << true << 0;
    QTest::newRow("pressed outside") << QPoint(5, 5) << QPoint(25, 22) << true << true << 0;
}

void tst_Toolkit::clicks()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);
    QFETCH(int, clicks);
    int count = 0;
    m_form->Label1->click = [&] { ++count; };
    m_form->Label1->setEnabled(enabled);
    m_form->Label1->setVisible(visible);
    tk::Surface *w = m_form->window();
    testing::sendMouse(w, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    testing::sendMouse(w, QEvent::MouseButtonRelease, release, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(count, clicks);
    // The right button never clicks.
    testing::sendMouse(w, QEvent::MouseButtonPress, press, Qt::RightButton, Qt::RightButton);
    testing::sendMouse(w, QEvent::MouseButtonRelease, press, Qt::RightButton, Qt::NoButton);
    QCOMPARE(count, clicks);
}

void tst_Toolkit::errorEndsHandlerAndIsReported()
{
    bool after = false;
    m_form->Label1->click = [&] {
        m_form->Shape1->setVisible(false);
        m_form->Shapes(1).setVisible(false); // no element 1
        after = true;
    };
    testing::click(m_form->window(), QPoint(25, 22));
    QVERIFY2(!after, "the error ends the handler");
    QCOMPARE(m_errors.size(), 1);
    QVERIFY2(m_errors.front().contains(QLatin1String("TestForm.Label1_Click")), qPrintable(m_errors.front()));
    QVERIFY2(m_errors.front().contains(QLatin1String("'1'")), qPrintable(m_errors.front()));
    QVERIFY2(!m_errors.front().contains(QLatin1Char('\n')), "one line");
    // What the handler did before the error is drawn; the program goes on.
    QCOMPARE(at(*m_form, 104, 40), Yellow);
    m_form->Label1->click = [&] { after = true; };
    testing::click(m_form->window(), QPoint(25, 22));
    QVERIFY(after);

    // An overflow and a bad property value end a handler the same way.
    m_form->Label1->click = [&] {
        std::int16_t v = 32767;
        v = tk::add16(v, 1);
    };
    testing::click(m_form->window(), QPoint(25, 22));
    m_form->Label1->click = [&] { m_form->Label1->setFontSize(0); };
    testing::click(m_form->window(), QPoint(25, 22));
    QCOMPARE(m_errors.size(), 3);
    QVERIFY2(m_errors.at(1).contains(QLatin1String("Overflow")), qPrintable(m_errors.at(1)));
    QVERIFY2(m_errors.at(2).contains(QLatin1String("Invalid property value")), qPrintable(m_errors.at(2)));
}

void tst_Toolkit::timerTicksWhileLoaded()
{
    int ticks = 0;
    m_form->Timer1->tick = [&] {
        ++ticks;
        m_form->Shape1->setVisible(!m_form->Shape1->visible());
    };
    QCOMPARE(m_form->Timer1->interval(), 20);
    QTRY_VERIFY2(ticks >= 3, "the timer ticks while its window is loaded");
    // Each tick's change is drawn when the tick is over.
    QCOMPARE(at(*m_form, 104, 40), m_form->Shape1->visible() ? Red : Yellow);
    m_form->unload();
    const int atUnload = ticks;
    QTest::qWait(100);
    QCOMPARE(ticks, atUnload);
}

void tst_Toolkit::messageBox()
{
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::Warning;
    QList<QAbstractButton *> buttons;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        buttons = box->buttons();
        QCOMPARE(box->textFormat(), Qt::PlainText);
        box->button(QMessageBox::Ok)->click();
    });
    tk::msgBox(QStringLiteral("one\r\n\r\n   two"), QString());
    QCOMPARE(text, QStringLiteral("one\n\n   two"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons.size(), 1);
    QVERIFY2(!title.isEmpty(), "an empty title must not fall back to the application name");
    QVERIFY2(title.trimmed().remove(QChar(0x200B)).isEmpty(), qPrintable(title));

    // Escape and the close box dismiss it too.
    for (int key : { int(Qt::Key_Escape), -1 }) {
        QTimer::singleShot(0, [key] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            if (key < 0)
                box->close();
            else
                QTest::keyClick(box, Qt::Key(key));
        });
        tk::msgBox(QStringLiteral("x"), QString());
    }
}

void tst_Toolkit::messageBoxKeepsTimersAndBlocksInput()
{
    int ticks = 0;
    m_form->Timer1->tick = [&] {
        ++ticks;
        m_form->Shape1->setVisible(!m_form->Shape1->visible());
    };
    Colour seen[2];
    bool blocked = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(ticks >= 3);
        // Ticks inside the box are drawn as usual.
        seen[0] = at(*m_form, 104, 40);
        seen[1] = m_form->Shape1->visible() ? Red : Yellow;
        // Real pointer input through the window system does not get through.
        QWindow *window = m_form->window()->windowHandle();
        QTest::mouseMove(window, QPoint(5, 5));
        QTest::mouseMove(window, QPoint(6, 6));
        blocked = m_form->moves.empty();
        QApplication::activeModalWidget()->close();
    });
    tk::msgBox(QStringLiteral("x"), QString());
    QCOMPARE(seen[0], seen[1]);
    QVERIFY2(blocked, "pointer moves reached a window while the box was open");
    // The same delivery does reach the window once the box is gone.
    QTest::mouseMove(m_form->window()->windowHandle(), QPoint(7, 7));
    QVERIFY2(!m_form->moves.empty(), "window-system moves are delivered without a box");
}

void tst_Toolkit::programEndsWithLastWindow()
{
    QCOMPARE(m_program->loadedWindows(), 1);
    TestForm second(*m_program);
    second.show();
    QCOMPARE(m_program->loadedWindows(), 2);
    second.show(); // shown again: no second window
    QCOMPARE(m_program->loadedWindows(), 2);
    second.unload();
    second.unload(); // not loaded: nothing
    QCOMPARE(m_program->loadedWindows(), 1);
    QVERIFY(!second.isLoaded());

    // The user's close box unloads too.
    m_form->window()->close();
    QVERIFY(!m_form->isLoaded());
    QCOMPARE(m_program->loadedWindows(), 0);
}

void tst_Toolkit::unloadCanBeCancelled()
{
    std::int16_t cancel = 1;
    m_form->onUnload = [&](std::int16_t &c) { c = cancel; };
    m_form->window()->close();
    QVERIFY2(m_form->isLoaded(), "a cancelled unload keeps the window");
    cancel = 0;
    m_form->unload();
    QVERIFY(!m_form->isLoaded());
    // Loading again rebuilds the window from its design.
    m_form->show();
    QVERIFY(m_form->isLoaded());
    QCOMPARE(at(*m_form, 104, 40), Red);
}

void tst_Toolkit::labelLines_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("widthTwips");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits") << QStringLiteral("ab cd") << 12 << 2250 << QStringList { u"ab cd"_qs };
    QTest::newRow("CR LF breaks") << QStringLiteral("ab\r\ncd") << 12 << 2250
                                  << QStringList { u"ab"_qs, u"cd"_qs };
    QTest::newRow("doubled blank kept") << QStringLiteral("a.  b") << 12 << 2250
                                        << QStringList { u"a.  b"_qs };
    QTest::newRow("long word stays whole") << QStringLiteral("WWWWWWWWWWWW") << 12 << 300
                                           << QStringList { u"WWWWWWWWWWWW"_qs };
}

void tst_Toolkit::labelLines()
{
    QFETCH(QString, caption);
    QFETCH(int, points);
    QFETCH(int, widthTwips);
    QFETCH(QStringList, lines);
    const QString design = caption;
    tk::Label label(*m_form->window(), QStringLiteral("L"),
                    { .rect = { 0, 0, widthTwips, 840 }, .caption = design,
                      .font = tk::FontDesign { .family = u"Times New Roman", .points = points } });
    QCOMPARE(label.lines(), lines);
}

void tst_Toolkit::disabledLabelLooksDisabled()
{
    tk::Surface *w = m_form->window();
    w->dispatch(QStringLiteral("test"), [&] {
        m_form->Label2->setCaption(QStringLiteral("MMMM"));
        m_form->Label2->setForeColour(Colour(0));
    });
    const QImage enabled = w->picture().copy(150, 70, 40, 20);
    w->dispatch(QStringLiteral("test"), [&] { m_form->Label2->setEnabled(false); });
    const QImage disabled = w->picture().copy(150, 70, 40, 20);
    QVERIFY2(enabled != disabled, "a disabled caption is drawn differently");
    // The platform's disabled text colour is there, black is not.
    const QRgb disabledText = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText).rgb();
    bool hasDisabled = false, hasBlack = false;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x) {
            hasDisabled |= disabled.pixel(x, y) == disabledText;
            hasBlack |= disabled.pixel(x, y) == qRgb(0, 0, 0);
        }
    QVERIFY2(hasDisabled && !hasBlack, "disabled text in the platform's disabled colour");
}

QTEST_MAIN(tst_Toolkit)
#include "tst_toolkit.moc"
