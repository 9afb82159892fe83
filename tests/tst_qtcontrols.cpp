// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of the toolkit on the Qt platform that the help window is
// made of: the locked text box, the picture box and the frame, placed as the
// help window places them, and the picture files they show.
#include "gametest.h"

#include "help/aboutdesign.h"
#include "toolkit/font.h"
#include "toolkit/form.h"
#include "toolkit/frame.h"
#include "toolkit/picturebox.h"
#include "toolkit/textbox.h"

#include <QFile>
#include <QImageReader>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <memory>
#include <set>

using namespace Qt::StringLiterals;

using testing::qrect;
using testing::qstring;
using tk::Colour;

namespace {

// As tall as the enlarged help window, so that the text box is in view.
constexpr tk::WindowDesign ControlsDesign {
    .caption = u"Controls",
    .client = { 0, 0, 6825, 4950 },
    .placement = tk::WindowDesign::Placement::CentreScreen,
};

//! A window with the help window's text box, frame and picture box.
class Controls : public tk::Form
{
public:
    // The help window's three controls, added with the help window's own designs so their places
    // and looks match it.
    explicit Controls(tk::Program &program) : tk::Form(program, u"controls") { }

    // Set by createControls and cleared again by controlsUnloaded, so each pointer is valid only
    // while the window is loaded.
    tk::TextBox *Text1 = nullptr;
    tk::Frame *Frame1 = nullptr;
    tk::PictureBox *Picture2 = nullptr;

protected:
    const tk::WindowDesign &design() const override { return ControlsDesign; }
    void createControls(tk::Window &window) override
    {
        Text1 = &window.addTextBox(u"Text1", help::Text1Design);
        Frame1 = &window.addFrame(u"Frame1", help::Frame1Design);
        Picture2 = &window.addPictureBox(u"Picture2", help::Picture2Design);
    }
    // Clears the pointers when the controls go away, so reading one after an unload gives null
    // instead of a pointer to a removed control.
    void controlsUnloaded() override
    {
        Text1 = nullptr;
        Frame1 = nullptr;
        Picture2 = nullptr;
    }
};

// Members are built top to bottom and destroyed in reverse: the program needs the platform, the
// controls need the program, and the guard is destroyed first.
struct Fixture
{
    qt::QtPlatform platform;
    tk::Program program { platform, tk::Units(15) };
    Controls controls { program };
    testing::Guard guard { program };
};

// The colours of the opaque pixels of a picture.
std::set<QRgb> colours(const QImage &image)
{
    // A set, so each distinct colour counts once however many pixels use it; pixels that are not
    // fully opaque, such as a pointer's transparent surround, are left out.
    std::set<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                out.insert(image.pixel(x, y) | 0xff000000u);
    return out;
}

QByteArray resource(tk::StringView name)
{
    QFile file(qt::resourcePath(name));
    // An unreadable resource gives an empty array, so a comparison against it fails unless the
    // text box is empty too.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test gets a fresh Fixture with the Controls window shown; the helpers reach its widgets and
// its drawn picture.
class tst_QtControls : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void onlyTheTextBoxIsAWidget();
    void textBoxShowsTheProgramsText();
    void textBoxCannotBeEdited();
    void textBoxScrolls();
    void pictureBoxDrawsThePicture();
    void frameHasEtchedBorder();
    void pictures_data();
    void pictures();

private:
    Controls &controls() { return m_fixture->controls; }
    // The Qt widget behind the window; the frame and picture box have no widgets of their own.
    QWidget *widget() { return qt::widget(*controls().window()); }
    QPlainTextEdit *text1() { return qt::editor(*controls().Text1); }
    QImage picture() { return testing::toImage(controls().window()->picture()); }
    // Reads colours from the same platform that drew the window, so the border checks follow its
    // system colours.
    tk::Rgb32 system(Colour::System which) { return m_fixture->platform.systemColour(which); }

    std::unique_ptr<Fixture> m_fixture;
};

void tst_QtControls::init()
{
    m_fixture = std::make_unique<Fixture>();
    controls().show();
    QVERIFY(controls().isLoaded());
    // Waits for the window to be exposed, because the scroll and keyboard tests need real widget
    // geometry.
    QVERIFY(QTest::qWaitForWindowExposed(widget()));
}

void tst_QtControls::cleanup()
{
    m_fixture.reset();
    // Dispatches events still queued from the destroyed fixture, so they are handled before the
    // next test builds a new one.
    QCoreApplication::sendPostedEvents();
}

void tst_QtControls::onlyTheTextBoxIsAWidget()
{
    // The frame and the picture box are drawn into the window's picture.
    const QList<QWidget *> children = widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Exactly one direct child: the text box's editor.
    QCOMPARE(children.size(), 1);
    QCOMPARE(children.front(), static_cast<QWidget *>(text1()));
}

void tst_QtControls::textBoxShowsTheProgramsText()
{
    QPlainTextEdit *e = text1();
    // The text box must show this resource unchanged.
    const QString file = QString::fromUtf8(resource(u"texts/programs.txt"));
    QCOMPARE(qstring(controls().Text1->text()), file);
    QCOMPARE(e->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(e->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(e->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The editor's font must be the toolkit's default font at the program's units, matched by
    // family and pixel size.
    const QFont font = m_fixture->platform.qtFonts().qfont(tk::defaultFont(m_fixture->program.units()));
    QCOMPARE(e->font().family(), font.family());
    QCOMPARE(e->font().pixelSize(), font.pixelSize());
    // The editor keeps the application palette's base colour, not one of its own.
    QCOMPARE(e->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

void tst_QtControls::textBoxCannotBeEdited()
{
    QPlainTextEdit *e = text1();
    widget()->activateWindow();
    // The window must be active before key clicks reach the focused editor.
    QVERIFY(QTest::qWaitForWindowActive(widget()));
    e->setFocus();
    const QString before = qstring(controls().Text1->text());
    // Typing, Return, Delete, Backspace, cut and paste together cover each way of changing the
    // text.
    QTest::keyClicks(e, QStringLiteral("abc"));
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier); // cut
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier); // paste
    QCOMPARE(qstring(controls().Text1->text()), before);
    QVERIFY(e->isReadOnly());
    // It can be selected, all of it, and copied.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selecting as many characters as the editor holds shows that the whole text is
    // selected.
    QCOMPARE(e->textCursor().selectedText().size(), e->toPlainText().size());
    QCOMPARE(qstring(controls().Text1->text()), before);
}

void tst_QtControls::textBoxScrolls()
{
    QPlainTextEdit *e = text1();
    QScrollBar *bar = e->verticalScrollBar();
    // Needs more text than fits, or paging and Ctrl+End would not move the view.
    QVERIFY2(bar->isVisible() && bar->maximum() > 0, "there is more text than the box shows");
    QCOMPARE(e->horizontalScrollBar()->maximum(), 0); // lines wrap instead
    QCOMPARE(bar->value(), 0);
    // The block under the top-left corner of the viewport is the first line in view.
    const int firstLine = e->cursorForPosition(QPoint(5, 5)).blockNumber();
    // A click on the scroll bar below its slider pages down.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 20));
    QVERIFY2(bar->value() > 0, "the scroll bar scrolls");
    QVERIFY2(e->cursorForPosition(QPoint(5, 5)).blockNumber() > firstLine,
             "later lines come into view");
    // And the keyboard goes to the end.
    e->setFocus();
    QTest::keyClick(e, Qt::Key_End, Qt::ControlModifier);
    // Five pixels above the viewport's bottom: the block there must be the last or the one before
    // it.
    const int bottom = e->viewport()->height() - 5;
    QVERIFY2(e->cursorForPosition(QPoint(5, bottom)).blockNumber() >= e->document()->blockCount() - 2,
             "the last lines come into view");
}

void tst_QtControls::pictureBoxDrawsThePicture()
{
    const tk::PictureBox &box = *controls().Picture2;
    // The same picture file the picture box shows; its expected size, 120 by 156, is checked in
    // the pictures test.
    const QImage jpeg(QStringLiteral(":/pictures/portrait.jpg"));
    const QImage shot = picture();
    const QRect bounds = qrect(box.bounds());
    const QRect inside = qrect(box.inside());
    QCOMPARE(bounds, QRect(8, 6, 121, 160));
    // The 2-pixel border on each side makes inside 4 smaller than bounds: 121 − 4 = 117 and 160 −
    // 4 = 156. The 120-pixel-wide picture therefore loses its last 3 columns, and the sample
    // points 116 and 155 are the last inside pixels.
    QCOMPARE(inside, QRect(10, 8, 117, 156));
    // The picture at its own size from the top-left inside the border, cut
    // off at the right; the border around it.
    for (const QPoint p : { QPoint(0, 0), QPoint(116, 0), QPoint(0, 155), QPoint(116, 155), QPoint(60, 70) })
        QVERIFY2(shot.pixel(inside.topLeft() + p) == (jpeg.pixel(p) | 0xff000000u),
                 qPrintable(QStringLiteral("picture pixel (%1, %2)").arg(p.x()).arg(p.y())));
    // The sunken border: shadow and dark shadow at the top left, highlight
    // and light at the bottom right.
    using S = Colour::System;
    QCOMPARE(shot.pixel(bounds.topLeft()), system(S::ButtonShadow));
    QCOMPARE(shot.pixel(bounds.topLeft() + QPoint(1, 1)), system(S::DarkShadow));
    QCOMPARE(shot.pixel(bounds.bottomRight()), system(S::ButtonHighlight));
    QCOMPARE(shot.pixel(bounds.bottomRight() - QPoint(1, 1)), system(S::ButtonLight));
    // The middle of each side, so the colour runs along the whole border and not only at the
    // corners.
    QCOMPARE(shot.pixel(bounds.center().x(), bounds.top()), system(S::ButtonShadow));
    QCOMPARE(shot.pixel(bounds.left() + 1, bounds.center().y()), system(S::DarkShadow));
    QCOMPARE(shot.pixel(bounds.center().x(), bounds.bottom()), system(S::ButtonHighlight));
    QCOMPARE(shot.pixel(bounds.right() - 1, bounds.center().y()), system(S::ButtonLight));
}

void tst_QtControls::frameHasEtchedBorder()
{
    const QImage p = picture();
    const QRect frame = qrect(controls().Frame1->bounds());
    // The frame's outer rectangle; the checks below sample the middle of each side at (mx, my).
    QCOMPARE(frame, QRect(135, 104, 312, 60));
    using S = Colour::System;
    // An etched border uses only these two colours: shadow then highlight at the top and left,
    // highlight outermost with shadow inside it at the bottom and right.
    const QRgb dark = system(S::ButtonShadow);
    const QRgb light = system(S::ButtonHighlight);
    const int mx = frame.center().x(), my = frame.center().y();
    QCOMPARE(p.pixel(mx, frame.top()), dark);
    QCOMPARE(p.pixel(mx, frame.top() + 1), light);
    QCOMPARE(p.pixel(frame.left(), my), dark);
    QCOMPARE(p.pixel(frame.left() + 1, my), light);
    QCOMPARE(p.pixel(mx, frame.bottom()), light);
    QCOMPARE(p.pixel(frame.right(), my), light);
    // The shadow line inside the highlight at the bottom and right.
    QCOMPARE(p.pixel(mx, frame.bottom() - 1), dark);
    QCOMPARE(p.pixel(frame.right() - 1, my), dark);
    // Five pixels in from the top is past both border lines, on the frame's inside.
    QCOMPARE(p.pixel(mx, frame.top() + 5), system(S::ButtonFace)); // inside: button face
}

void tst_QtControls::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("minColours");
    QTest::addColumn<int>("maxColours");
    // Rows with no hotspot skip the pointer checks.
    QTest::addColumn<QPoint>("hotspot"); // (-1, -1): none
    QTest::newRow("icon") << ":/icons/about.xpm" << QSize(32, 32) << 17 << 256 << QPoint(-1, -1);
    QTest::newRow("link pointer") << ":/pointers/link.xpm" << QSize(32, 32) << 3 << 16 << QPoint(12, 1);
    QTest::newRow("picture pointer") << ":/pointers/picture.xpm" << QSize(32, 32) << 2 << 2 << QPoint(6, 0);
    // For the picture row the colour limits go unused, because the JPEG branch returns before they
    // are checked.
    QTest::newRow("picture") << ":/pictures/portrait.jpg" << QSize(120, 156) << 0 << 0 << QPoint(-1, -1);
}

void tst_QtControls::pictures()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFETCH(int, minColours);
    QFETCH(int, maxColours);
    QFETCH(QPoint, hotspot);
    QImageReader reader(path);
    // The format is read before read(), while the reader still holds the file's detected format.
    const QByteArray format = reader.format();
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    if (path.endsWith(u".jpg"_s)) {
        QCOMPARE(format, QByteArray("jpeg"));
        QVERIFY2(!image.allGray(), "a colour picture");
        return;
    }
    // Converted to ARGB32 so indexed XPM colours and transparency become plain per-pixel values.
    const auto used = colours(image.convertToFormat(QImage::Format_ARGB32));
    QVERIFY2(int(used.size()) >= minColours && int(used.size()) <= maxColours,
             qPrintable(QStringLiteral("%1 colours").arg(used.size())));
    if (hotspot.x() >= 0) {
        QVERIFY2(qAlpha(image.pixel(hotspot)) == 255, "the hotspot lies on the fingertip");
        // The pixel above the hotspot must be transparent, except when the hotspot lies in the top
        // row.
        QVERIFY2(qAlpha(image.pixel(hotspot - QPoint(0, 1))) == 0 || hotspot.y() == 0,
                 "nothing above the fingertip");
        // The bottom-left corner of the 32-by-32 pointer must be transparent.
        QVERIFY2(qAlpha(image.pixel(0, 31)) == 0, "the pointer is transparent around the hand");
    }
}

QTEST_MAIN(tst_QtControls)
#include "tst_qtcontrols.moc"
