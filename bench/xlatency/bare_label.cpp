// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor for the start label's latency: a bare Qt window, at the game
// window's place and size, that makes the same visible change as the game
// when the pointer reaches the blue field during a run. A click on the start
// label turns it pale yellow with the instruction; the next pointer move off
// the label, onto the blue, refills only the label's rectangle pale pink and
// draws the start caption, in the game's fonts. zigun_xlatency (run.sh
// beside this file) times it beside the game.
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStringView>
#include <QWidget>

namespace {

// Where the game window's client area and its start label are, in pixels
// at 96 dpi.
constexpr QRect WindowRect(3, 22, 648, 536);
constexpr QRect LabelRect(377, 186, 150, 56);

constexpr QRgb FieldBlue = qRgb(0, 0, 255);

struct Look
{
    QRgb back;
    int pixelSize; // 18 pt and 12 pt at 96 dpi
    QStringView caption;
    int flags;
};

// The start caption is «   Старт игры»; its leading blanks would push it
// past the label's right edge, so the game draws it without them on one
// line, and so does this window.
constexpr Look StartLook { qRgb(255, 192, 255), 24, u"Старт игры", Qt::AlignHCenter | Qt::AlignTop };
constexpr Look RunLook { qRgb(255, 255, 192), 16, u"Иди к красному кружку, не выходя на синее поле",
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap };

QFont labelFont(int pixelSize)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setItalic(true);
    return font;
}

class BareLabel : public QWidget
{
public:
    BareLabel()
    {
        setWindowTitle(QStringLiteral("Bare label window"));
        setGeometry(WindowRect);
        setFixedSize(WindowRect.size());
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), QColor(FieldBlue));
        if (!event->rect().intersects(LabelRect))
            return;
        p.fillRect(LabelRect, QColor(m_look->back));
        p.setFont(m_look == &StartLook ? m_startFont : m_runFont);
        p.setPen(Qt::black);
        p.drawText(LabelRect, m_look->flags, m_look->caption.toString());
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && m_look == &StartLook
            && LabelRect.contains(event->position().toPoint()))
            setLook(RunLook);
    }

    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (m_look == &RunLook && !LabelRect.contains(event->position().toPoint()))
            setLook(StartLook);
    }

private:
    void setLook(const Look &look)
    {
        m_look = &look;
        update(LabelRect);
    }

    const QFont m_startFont = labelFont(StartLook.pixelSize);
    const QFont m_runFont = labelFont(RunLook.pixelSize);
    const Look *m_look = &StartLook;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    BareLabel window;
    window.show();
    return QApplication::exec();
}
