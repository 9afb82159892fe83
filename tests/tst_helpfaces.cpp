// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window's link labels in whatever face fontconfig gives for the
// default font (run again with a wider face, FONTCONFIG_FILE): each lies on
// the line where Label5's paragraph ends, covers exactly its own text and
// none of Label5's words, and a click on its first and last letters hands
// over its own link. Measured with Qt's own metrics.
#include "gametest.h"

#include "help/about.h"
#include "help/aboutdesign.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <memory>
#include <vector>

using testing::qpoint;
using testing::qrect;
using testing::qstring;

namespace {

class RecordingOpener : public help::LinkOpener
{
public:
    explicit RecordingOpener(std::vector<tk::String> &links) : m_links(links) { }
    void Navigate(tk::StringView url, std::int16_t) override { m_links.emplace_back(url); }

private:
    std::vector<tk::String> &m_links;
};

} // namespace

class tst_HelpFaces : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { m_game.reset(); }
    void theFaceIsTheOneAsked();
    void linkLabelsCoverTheirOwnText_data();
    void linkLabelsCoverTheirOwnText();

private:
    help::About &about() { return m_game->windows.about(); }
    QFontMetrics metrics(const tk::Label &label) const
    {
        return QFontMetrics(m_game->platform.qtFonts().qfont(label.font()));
    }

    std::unique_ptr<testing::Game> m_game;
    std::vector<tk::String> m_links;
};

void tst_HelpFaces::init()
{
    m_links.clear();
    m_game = std::make_unique<testing::Game>();
    QVERIFY(m_game->start());
    testing::click(m_game->widget(), testing::Label5Pixels.center());
    QVERIFY(about().isLoaded());
    QVERIFY(QTest::qWaitForWindowExposed(qt::widget(*about().window())));
    about().makeBrowser = [this] { return std::make_unique<RecordingOpener>(m_links); };
}

void tst_HelpFaces::theFaceIsTheOneAsked()
{
    // ZIGUN_EXPECTED_FACE names the face the test's font setup gives.
    const QString expected = qEnvironmentVariable("ZIGUN_EXPECTED_FACE");
    if (expected.isEmpty())
        QSKIP("no face named");
    const QFont font = m_game->platform.qtFonts().qfont(about().Label5->font());
    QCOMPARE(QFontInfo(font).family(), expected);
}

void tst_HelpFaces::linkLabelsCoverTheirOwnText_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("paragraph");
    QTest::addColumn<QString>("link");
    QTest::newRow("Label9") << "Label9" << 0 << qstring(help::link::Mail);
    QTest::newRow("Label10") << "Label10" << 1 << qstring(help::link::WebSite);
    QTest::newRow("Label4") << "Label4" << 2 << qstring(help::link::Messenger);
}

void tst_HelpFaces::linkLabelsCoverTheirOwnText()
{
    QFETCH(QString, label);
    QFETCH(int, paragraph);
    QFETCH(QString, link);
    help::About &a = about();
    tk::Label *l = label == u"Label9" ? a.Label9 : label == u"Label10" ? a.Label10 : a.Label4;

    // Label5's lines as Qt measures them, and the line its paragraph ends on.
    const QFontMetrics fm = metrics(*a.Label5);
    const QRect label5 = qrect(a.Label5->bounds());
    const std::vector<tk::String> lines = a.Label5->lines();
    const QStringList paragraphs = qstring(a.Label5->caption()).split(QStringLiteral("\r\n"));
    int last = -1;
    QString sofar;
    for (int k = 0, p = 0; k < int(lines.size()) && p <= paragraph; ++k) {
        sofar += (sofar.isEmpty() ? QString() : QStringLiteral(" ")) + qstring(lines[std::size_t(k)]);
        if (sofar == paragraphs.value(p)) {
            last = k;
            sofar.clear();
            ++p;
        }
    }
    QVERIFY2(last >= 0, "Label5 draws the paragraph");
    const int lineTop = label5.top() + last * fm.height();
    const int lineEnd = label5.left() + fm.horizontalAdvance(qstring(lines[std::size_t(last)]));

    const QRect r = qrect(l->bounds());
    if (lineTop + fm.height() > label5.bottom() + 1) {
        QVERIFY2(r.height() < fm.height(), "on a line Label5 cuts, the label is cut as well");
        return;
    }
    QCOMPARE(r.top(), lineTop);
    QCOMPARE(r.height(), fm.height());
    QVERIFY2(r.left() > lineEnd && r.left() <= lineEnd + fm.horizontalAdvance(u' ') + 1,
             qPrintable(QStringLiteral("follows the line's end at %1 by a blank: at %2").arg(lineEnd).arg(r.left())));
    const int width = fm.horizontalAdvance(qstring(l->caption()));
    QVERIFY2(r.width() >= width && r.width() <= width + 1,
             qPrintable(QStringLiteral("as wide as its text, %1 px: %2 px").arg(width).arg(r.width())));
    for (int k = 0; k < int(lines.size()); ++k) {
        const QRect words(label5.left(), label5.top() + k * fm.height(),
                          fm.horizontalAdvance(qstring(lines[std::size_t(k)])), fm.height());
        QVERIFY2(!words.intersects(r), qPrintable(QStringLiteral("covers none of Label5's line %1").arg(k)));
    }
    // Where the frame cuts the label's end off in this face, its last
    // column that shows stands for its last letter.
    const QRect frame = qrect(a.Frame1->bounds());
    const int lastColumn = std::min(r.right() - 1, frame.right() - 2);

    QWidget *help = qt::widget(*a.window());
    for (const QPoint at : { QPoint(r.left() + 1, r.center().y()), QPoint(lastColumn, r.center().y()) }) {
        m_links.clear();
        testing::click(help, at);
        QCOMPARE(m_links.size(), std::size_t(1));
        QCOMPARE(qstring(m_links.front()), link);
    }
}

QTEST_MAIN(tst_HelpFaces)
#include "tst_helpfaces.moc"
