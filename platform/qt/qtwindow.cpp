// SPDX-FileCopyrightText: 2026 The Zigun developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The widget that shows a toolkit window's picture.
#include "qtwindow.h"

#include "qtplatform.h"
#include "qttextbox.h"
#include "scaling.h"
#include "x11desktop.h"

#include "toolkit/window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qt {

namespace {

tk::PointerState stateOf(const QMouseEvent *event)
{
    const Qt::MouseButtons b = event->buttons();
    const Qt::KeyboardModifiers m = event->modifiers();
    return { std::int16_t((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0)
                          | (b & Qt::MiddleButton ? 4 : 0)),
             std::int16_t((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
                          | (m & Qt::AltModifier ? 4 : 0)) };
}

// The pixel of the picture that the screen shows under the pointer, so the
// colour the pupil sees is the colour read back at its position.
tk::Point pixelOf(const QWidget *widget, const QMouseEvent *event)
{
    const QPointF p = event->position();
    const qreal ratio = widget->devicePixelRatio();
    return { pointerPixel(p.x(), ratio, widget->width()), pointerPixel(p.y(), ratio, widget->height()) };
}

// The device pixels that show the logical pixels of \a area (and a few
// more), as an image of that ratio whose offset() is its device position.
// Each one copies its logical pixel: nothing is smoothed.
QImage devicePixels(const QImage &picture, const QRect &area, qreal ratio)
{
    const QRect all(0, 0, int(std::ceil(picture.width() * ratio)),
                    int(std::ceil(picture.height() * ratio)));
    const QRect device = QRect(QPoint(int(std::floor((area.left() - 1) * ratio)),
                                      int(std::floor((area.top() - 1) * ratio))),
                               QPoint(int(std::ceil((area.right() + 2) * ratio)),
                                      int(std::ceil((area.bottom() + 2) * ratio))))
                                 .intersected(all);
    QImage out(device.size(), QImage::Format_RGB32);
    std::vector<int> columns(std::size_t(device.width()));
    for (int x = 0; x < device.width(); ++x)
        columns[std::size_t(x)] = shownPixel(device.left() + x, ratio, picture.width());
    for (int y = 0; y < device.height(); ++y) {
        const int row = shownPixel(device.top() + y, ratio, picture.height());
        const auto *from = reinterpret_cast<const QRgb *>(picture.constScanLine(row));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < device.width(); ++x)
            to[x] = from[columns[std::size_t(x)]];
    }
    out.setDevicePixelRatio(ratio);
    out.setOffset(device.topLeft());
    return out;
}

Qt::WindowFlags flagsFor(const tk::WindowDesign &d)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    // A window without a taskbar entry is a tool window to the window
    // manager; that is the only way Qt has to ask for it.
    flags |= d.showInTaskbar ? Qt::Window : Qt::Tool;
    if (d.minButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (d.maxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

QRect qrect(const tk::Rect &r)
{
    return { r.left, r.top, r.width, r.height };
}

} // namespace

PictureWidget::PictureWidget(QtPlatform &platform, tk::WindowEvents &events)
    : m_platform(platform), m_events(&events)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_homeLook.setSingleShot(true);
    connect(&m_homeLook, &QTimer::timeout, this, &PictureWidget::goHome);
}

bool PictureWidget::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const tk::ToolTip tip = m_events ? m_events->toolTipAt({ help->pos().x(), help->pos().y() })
                                     : tk::ToolTip();
    if (!tip.text.empty())
        QToolTip::showText(help->globalPos(), toQString(tip.text), this, qrect(tip.area));
    else
        QToolTip::hideText();
    return true;
}

void PictureWidget::paintEvent(QPaintEvent *event)
{
    if (m_events)
        m_events->render();
    QPainter p(this);
    const qreal ratio = devicePixelRatio();
    if (ratio == 1) {
        for (const QRect &r : event->region())
            p.drawImage(r, m_image, r);
        return;
    }
    const QImage shown = devicePixels(m_image, event->region().boundingRect(), ratio);
    p.drawImage(QPointF(shown.offset()) / ratio, shown);
}

void PictureWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (m_events)
        m_events->pointerMoved(pixelOf(this, event), stateOf(event));
}

void PictureWidget::mousePressEvent(QMouseEvent *event)
{
    if (m_events && event->button() == Qt::LeftButton)
        m_events->pointerPressed(pixelOf(this, event));
}

void PictureWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_events && event->button() == Qt::LeftButton)
        m_events->pointerDoubleClicked(pixelOf(this, event));
}

void PictureWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_events && event->button() == Qt::LeftButton)
        m_events->pointerReleased(pixelOf(this, event));
}

void PictureWidget::closeEvent(QCloseEvent *event)
{
    if (m_events && !m_events->closeRequested())
        event->ignore();
}

namespace {
// Requests to go back before the program leaves the window where the
// window manager keeps it, and the time between them.
constexpr int HomeTries = 20, LookAgainMs = 500;
} // namespace

void PictureWidget::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    if (!m_pinnedAt || !isVisible() || m_goingHome || geometry().topLeft() == home())
        return;
    // Deferred: the window manager is still in the middle of the move. While
    // a look is due, it sees to this move too.
    if (m_homeTries < HomeTries && !m_homeLook.isActive())
        m_homeLook.start(0);
}

/*
    Asks to go back to the window's place, and looks again a moment later
    in case the window manager left the request undone (it may still be in
    the middle of its own move). Qt takes the window to be where it asked,
    so a request sent again first names the place where the window really
    is. A window manager that places windows itself and refuses every move
    (a tiling one) gets one request each LookAgainMs, HomeTries in all, not
    one for each of its answers: then the window stays where it is put
    until it is seen at its place again.
*/
void PictureWidget::goHome()
{
    if (!m_pinnedAt || !isVisible())
        return;
    const QPoint target = home();
    const QPoint now = x11desktop::clientOnScreen(windowHandle()).value_or(geometry().topLeft());
    if (now == target && geometry().topLeft() == target) {
        m_homeTries = 0;
        return;
    }
    if (m_homeTries >= HomeTries)
        return;
    ++m_homeTries;
    m_goingHome = true;
    if (geometry().topLeft() == target)
        setGeometry(QRect(now, size()));
    setGeometry(QRect(target, size()));
    m_goingHome = false;
    m_homeLook.start(LookAgainMs);
}

QPoint PictureWidget::home() const
{
    const QScreen *s = screen();
    return s ? x11desktop::titleBarInside(windowHandle(), *m_pinnedAt, s->availableGeometry()) : *m_pinnedAt;
}

QtWindow::QtWindow(QtPlatform &platform, const tk::WindowDesign &design, tk::Units units,
                   tk::WindowEvents &events)
    : m_platform(platform), m_units(units), m_widget(new PictureWidget(platform, events))
{
    PictureWidget &w = *m_widget;
    const tk::Rect client = units.pixels(design.client);
    w.setWindowFlags(flagsFor(design));
    w.setWindowTitle(toQString(design.caption));
    if (!design.icon.empty())
        w.setWindowIcon(platform.icon(design.icon));
    w.setFixedSize(client.width, client.height);
    // The window manager offers only what the design allows: never a
    // resize, a move only where the window is movable. Qt's own hints
    // always allow both.
    {
        using namespace x11desktop;
        w.winId();
        setMotifHints(w.windowHandle(),
                      function::Close | (design.movable ? function::Move : 0)
                              | (design.minButton ? function::Minimize : 0)
                              | (design.maxButton ? function::Maximize : 0),
                      decoration::Border | decoration::Title | decoration::Menu
                              | (design.minButton ? decoration::Minimize : 0)
                              | (design.maxButton ? decoration::Maximize : 0));
    }
    if (design.placement == tk::WindowDesign::Placement::Design) {
        w.setGeometry(qrect(client));
        // Where a window manager ignores the hints, the window refuses the
        // move as it begins, and goes back if it still leaves its place.
        if (!design.movable) {
            x11desktop::cancelMoves(w.windowHandle());
            w.pinAt({ client.left, client.top });
        }
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The window the user sees is centred, frame and all.
        x11desktop::centre(w.windowHandle(), screen->availableGeometry());
    }
}

QtWindow::~QtWindow()
{
    m_widget->detach();
    m_widget->hide();
    delete m_widget;
}

tk::Picture QtWindow::picture(tk::Size size)
{
    QImage &image = m_widget->image();
    image = QImage(size.width, size.height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return tk::Picture(size, reinterpret_cast<tk::Rgb32 *>(image.bits()),
                       image.bytesPerLine() / qsizetype(sizeof(tk::Rgb32)));
}

void QtWindow::update(const tk::Rect &area)
{
    const QRect r = qrect(area);
    // Scaled, the device pixels of a logical pixel reach up to half a pixel
    // beyond it (shownPixel()).
    m_widget->update(m_widget->devicePixelRatio() == 1 ? r : r.adjusted(-1, -1, 1, 1));
}

void QtWindow::show()
{
    if (!m_widget->isVisible()) {
        m_widget->show();
        return;
    }
    // A minimised window comes back first: a window without a taskbar
    // entry has no other way back.
    x11desktop::restoreAndActivate(m_widget);
}

void QtWindow::hide()
{
    m_widget->hide();
}

int QtWindow::frameHeight() const
{
    // The frame as the window manager says it is now: Qt learns of a frame
    // it changed (mutter puts on the title bar after the border) only later.
    if (const auto frame = x11desktop::frameExtents(m_widget->windowHandle())) {
        const qreal ratio = m_widget->devicePixelRatio();
        return qRound(frame->top() / ratio) + qRound(frame->bottom() / ratio);
    }
    return m_widget->frameGeometry().height() - m_widget->geometry().height();
}

void QtWindow::setClientHeight(int pixels)
{
    m_widget->setFixedHeight(pixels);
}

void QtWindow::setPointer(const tk::Pointer &pointer)
{
    if (pointer.isDefault())
        m_widget->unsetCursor();
    else
        m_widget->setCursor(m_platform.cursor(pointer));
}

std::unique_ptr<tk::NativeTextBox> QtWindow::addTextBox(const tk::TextBoxDesign &design,
                                                        const tk::Rect &area, tk::StringView text)
{
    return std::make_unique<QtTextBox>(*m_widget, m_platform, design, qrect(area), m_units, text);
}

} // namespace qt
